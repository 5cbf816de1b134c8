#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the desktop integration files.
# Usage: install_check.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/zarvento bin/zarvento-snapshot \
            "share/applications/$id.desktop" \
            "share/metainfo/$id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "installed and valid"
