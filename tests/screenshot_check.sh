#!/usr/bin/env bash
# Checks that the committed screenshot is byte for byte what the snapshot tool makes now.
# Usage: screenshot_check.sh SNAPSHOT_TOOL SCREENSHOT.png
set -euo pipefail
tool=$1
committed=$2
fresh=$(mktemp --suffix=.png)
trap 'rm -f "$fresh"' EXIT
"$tool" --window "$fresh" 120 20 80 60 >/dev/null
if ! cmp -s "$fresh" "$committed"; then
  echo "$committed differs from the tool's picture; remake it with:"
  echo "  zarvento-snapshot --window $committed 120 20 80 60"
  exit 1
fi
echo "screenshot is current"
