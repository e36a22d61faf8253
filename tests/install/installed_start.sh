#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program under Xvfb, with a
# HOME of its own: it must make its application folder (SETTINGS, LOG, BACKUPS) in that HOME's
# data folder, find its help (F1 opens "Lexicant Help"), and write user.fil there when File >
# Exit ends it. A second start with LEXICANT_HOME keeps everything in that folder instead.
# Usage: installed_start.sh BUILD-FOLDER
set -euo pipefail

if [[ "${1:-}" == --in-x ]]; then
    # Inside the X server: start the program, press F1, then leave through File > Exit.
    program=$2
    "$program" &
    pid=$!
    main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Lexicant$' | head -1)
    xdotool windowfocus --sync "$main" key F1
    if ! timeout 30 xdotool search --sync --onlyvisible --name '^Lexicant Help$' >/dev/null; then
        echo "FAIL: F1 did not open the help viewer"
        kill "$pid"
        exit 1
    fi
    xdotool windowfocus --sync "$main" key alt+f x
    if ! timeout 30 tail --pid="$pid" -f /dev/null; then
        echo "FAIL: File > Exit did not end the program"
        kill "$pid"
        exit 1
    fi
    wait "$pid"
    exit
fi

self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
build=$(cd "$1" && pwd)
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
        exit 77
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
touch "$tmp/installed"
unset XDG_DATA_HOME XDG_CONFIG_HOME LEXICANT_HOME QT_QPA_PLATFORM
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$tmp"

failed=0
expect_app_folder() {
    local folder=$1
    for name in SETTINGS LOG BACKUPS; do
        [[ -d "$folder/$name" ]] || { echo "FAIL: no folder $folder/$name"; failed=1; }
    done
    [[ -f "$folder/user.fil" ]] || { echo "FAIL: no $folder/user.fil"; failed=1; }
}

start() {
    xvfb-run -a -s "-screen 0 1280x1024x24" "$self" --in-x "$tmp/usr/bin/lexicant" ||
        { echo "FAIL: the installed program did not start and end as expected"; failed=1; }
}

start
expect_app_folder "$HOME/.local/share/Lexicant"
# Nothing of the application folder is written beside the installed program.
if find "$tmp/usr" -newer "$tmp/installed" | grep -q .; then
    echo "FAIL: the program wrote into its installation:"
    find "$tmp/usr" -newer "$tmp/installed"
    failed=1
fi

export LEXICANT_HOME=$tmp/elsewhere/lexicant
rm -rf "$HOME/.local/share/Lexicant"
start
expect_app_folder "$LEXICANT_HOME"
[[ ! -e "$HOME/.local/share/Lexicant" ]] ||
    { echo "FAIL: LEXICANT_HOME was set, yet the user's data folder was made"; failed=1; }

[[ $failed == 0 ]] && echo "The installed program keeps its files in the home folder and finds its help."
exit $failed
