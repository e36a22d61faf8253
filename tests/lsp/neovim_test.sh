#!/usr/bin/env bash
# Neovim's own language client, headless, on a copy of an example project: it opens a module,
# receives the server's diagnostics, applies the first quick fix of the first one and writes the
# buffer; the file must then hold exactly the bytes expected. Exit 77 (skipped) without Neovim.
#   neovim_test.sh LEXICANT SOURCE_DIR WORK_DIR
set -euo pipefail
lexicant=$1 source=$2 work=$3
if ! command -v nvim >/dev/null; then
    echo "Neovim (nvim) is not installed: test skipped (scripts/install-deps installs it)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/project" "$work/home"
cp "$source"/examples/vb4/* "$work/project/"
module="$work/project/Inventory.bas"
# The first word reported in the module is line 4's "inventroy"; its first fix is "inventory".
sed '4s/inventroy/inventory/' "$source/examples/vb4/Inventory.bas" >"$work/expected.bas"

export LEXICANT="$lexicant" MODULE="$module" LEXICANT_HOME="$work/home"
status=0
timeout 90 nvim --headless -u NONE -i NONE -n \
    -c "luafile $source/tests/lsp/neovim_fix.lua" >"$work/nvim.log" 2>&1 || status=$?
cat "$work/nvim.log"
if [[ $status -ne 0 ]]; then
    echo "nvim failed (status $status)"
    exit 1
fi
if ! cmp "$work/expected.bas" "$module"; then
    diff "$work/expected.bas" "$module" || true
    exit 1
fi
echo "The quick fix was written as expected"
