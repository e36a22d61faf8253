#!/usr/bin/env bash
# Runs a validator on the desktop files: validate.sh TOOL ARGUMENT... Its result is the tool's;
# a tool that is not installed makes the test skip (exit 77).
set -euo pipefail
if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed (scripts/install-deps installs it)"
    exit 77
fi
"$@"
