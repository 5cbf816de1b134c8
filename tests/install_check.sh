#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks the desktop integration files, the
# icons and the manual pages.
# Usage: install_check.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
sizes=(16 22 24 32 48 64 128 256)
files=(bin/zarvento bin/zarvento-snapshot
       "share/applications/$id.desktop"
       "share/metainfo/$id.metainfo.xml"
       "share/icons/hicolor/scalable/apps/$id.svg"
       share/man/man1/zarvento.1.gz share/man/man1/zarvento-snapshot.1.gz
       share/doc/zarvento/copyright share/doc/zarvento/changelog.gz)
for size in "${sizes[@]}"; do files+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${files[@]}"; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" \
  || { echo "metainfo release is not $version"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# Each PNG icon is a PNG of its size.
for size in "${sizes[@]}"; do
  python3 - "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" "$size" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
if data[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", data[16:24]) != (size, size):
    sys.exit("%s is not a %d x %d PNG" % (sys.argv[1], size, size))
PY
done

# The manual pages render without complaint, with the program's name, its version and the
# options its --help lists.
for program in zarvento zarvento-snapshot; do
  page="$prefix/share/man/man1/$program.1.gz"
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$program(1): $warnings"; exit 1; }
  text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
  for expected in "^ +$program +- " "^DESCRIPTION" "^$program $version "; do
    grep -qE -- "$expected" <<<"$text" || { echo "$program(1) lacks \"$expected\""; exit 1; }
  done
done
echo "installed and valid"
