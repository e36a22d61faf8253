#!/usr/bin/env bash
# Builds the Debian package from a finished build into a temporary folder and inspects it: its
# control fields and declared dependencies, the exact list of its files (no bundled library, all
# under /usr), that dpkg installs it into a scratch root and removes it without a trace, and that
# apt finds every dependency on this machine.
# Usage: package_contents.sh BUILD-FOLDER
set -euo pipefail

for tool in cpack dpkg-deb dpkg; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
debs=("$tmp"/out/*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || { echo "FAIL: expected one .deb in ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "Package: $(basename "$deb")"

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == lexicant ]] || fail "package name is '$(field Package)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture '$(field Architecture)'"
[[ -n $(field Maintainer) && -n $(field Description) && -n $(field Version) ]] ||
    fail "Maintainer, Description or Version is empty"

# Qt 6, Hunspell and the dictionaries of the default options (en_US, en_GB) are declared, one
# package each.
depends=$(field Depends)
echo "Depends: $depends"
for wanted in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 'libhunspell-[0-9.-]+' \
    hunspell-en-us hunspell-en-gb; do
    grep -Eq "(^|, )$wanted( \(|,|$)" <<<"$depends" || fail "Depends lacks $wanted"
done

# The exact list of files: nothing bundled, nothing outside /usr.
dpkg-deb -c "$deb" >"$tmp/listing"
awk '$1 !~ /^d/ { print $6 }' "$tmp/listing" | sed 's|^\./|/|' | sort >"$tmp/files"
{
    echo /usr/bin/lexicant
    # The desktop's windows, which the program loads only when it opens them.
    echo "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/lexicant/lexicant-desktop.so"
    echo /usr/share/applications/lexicant.desktop
    echo /usr/share/doc/lexicant/SCOWL.copyright
    echo /usr/share/doc/lexicant/copyright
    for size in 16 22 24 32 48 64 128; do
        echo "/usr/share/icons/hicolor/${size}x${size}/apps/lexicant.png"
    done
    echo /usr/share/icons/hicolor/scalable/apps/lexicant.svg
    echo /usr/share/lexicant/LEXICANT.HLP
    echo /usr/share/metainfo/org.lexicant.Lexicant.metainfo.xml
    echo /usr/share/mime/packages/lexicant.xml
    # The word lists that install-deps fetched, when the build found them.
    for f in /usr/local/share/lexicant/wordlists/*.txt /usr/local/share/lexicant/wordlists/*.LICENSE; do
        [[ -f "$f" ]] && echo "/usr/share/lexicant/wordlists/$(basename "$f")"
    done
} | sort >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/files"; then
    fail "the package's files differ from the expected list (- expected, + packaged)"
fi
# The program is packaged executable, the rest readable by everyone.
grep -q '^-rwxr-xr-x .* \./usr/bin/lexicant$' "$tmp/listing" || fail "/usr/bin/lexicant is not 0755"
if awk '$1 !~ /^d/ && $6 != "./usr/bin/lexicant" && $1 != "-rw-r--r--"' "$tmp/listing" | grep .; then
    fail "a data file is not 0644"
fi

# dpkg installs it into an empty root and removes it again without leaving a file behind (the
# dependencies live in the real system, not in that root).
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
    { cat "$tmp/dpkg.log"; fail "dpkg could not install the package"; }
[[ -x "$root/usr/bin/lexicant" ]] || fail "dpkg did not install /usr/bin/lexicant"
dpkg --root="$root" --force-not-root -r lexicant >>"$tmp/dpkg.log" 2>&1 ||
    { cat "$tmp/dpkg.log"; fail "dpkg could not remove the package"; }
if [[ -e "$root/usr" ]]; then
    fail "files were left after removal:"
    find "$root/usr"
fi

# Every dependency is there on this machine (or can come from its archive): apt simulates.
if command -v apt-get >/dev/null; then
    apt-get -s -q install "$deb" >"$tmp/apt.log" 2>&1 ||
        { cat "$tmp/apt.log"; fail "apt cannot satisfy the package's dependencies"; }
fi

[[ $failed == 0 ]] && echo "The package holds the expected files and declares its dependencies."
exit $failed
