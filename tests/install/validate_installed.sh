#!/usr/bin/env bash
# Installs the build into a temporary prefix and validates the installed tree as a software
# centre reads it: the metainfo, the desktop entry it launches and the icons, together.
# Usage: validate_installed.sh BUILD-FOLDER
set -euo pipefail
if ! command -v appstreamcli >/dev/null; then
    echo "SKIP: appstreamcli is not installed (scripts/install-deps installs it)"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$1" --prefix "$tmp/usr" >/dev/null
appstreamcli validate-tree --no-net "$tmp/usr"
