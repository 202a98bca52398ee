#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, checks
# every file lands where the desktop expects it, and starts the installed programs:
# `dravik --version` and the viewer offscreen, which must draw its windows.
# Usage: install.sh BUILD-DIR
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

for file in bin/dravik-viewer bin/dravik \
    share/applications/dravik-viewer.desktop \
    share/icons/hicolor/scalable/apps/dravik-viewer.svg \
    share/mime/packages/dravik-viewer.xml \
    share/man/man1/dravik.1; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/dravik-viewer" ] || fail "dravik-viewer is not executable"

# The desktop entry names the installed program, its icon and the archive type, and the
# type's description claims *.dvk.
grep -qx 'Exec=dravik-viewer %F' "$prefix/share/applications/dravik-viewer.desktop" ||
    fail "the desktop entry does not start dravik-viewer"
grep -qx 'MimeType=application/x-dravik-graph-archive;' "$prefix/share/applications/dravik-viewer.desktop" ||
    fail "the desktop entry does not open graph archives"
grep -q 'type="application/x-dravik-graph-archive"' "$prefix/share/mime/packages/dravik-viewer.xml" &&
    grep -q 'pattern="\*.dvk"' "$prefix/share/mime/packages/dravik-viewer.xml" ||
    fail "the file type does not claim *.dvk"
python3 -c 'import sys, xml.dom.minidom as m; [m.parse(f) for f in sys.argv[1:]]' \
    "$prefix/share/icons/hicolor/scalable/apps/dravik-viewer.svg" \
    "$prefix/share/mime/packages/dravik-viewer.xml" || fail "an installed XML file does not parse"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/dravik-viewer.desktop" ||
        fail "the desktop entry is not valid"
fi
grep -q '^\.TH DRAVIK 1' "$prefix/share/man/man1/dravik.1" || fail "the manual page has no title"
grep -q 'config compare' "$prefix/share/man/man1/dravik.1" || fail "the manual page lacks the help"

# The installed programs run from the prefix, with settings of their own.
export DRAVIK_SETTINGS_DIR="$prefix/settings"
mkdir -p "$DRAVIK_SETTINGS_DIR"
"$prefix/bin/dravik" --version | grep -q '^dravik ' || fail "the installed dravik does not run"
QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/dravik-viewer" --screenshots "$prefix/shots" \
    >"$prefix/viewer.out" 2>"$prefix/viewer.err" || fail "the installed viewer failed: $(cat "$prefix/viewer.err")"
for shot in main-general chart configurator; do
    [ -s "$prefix/shots/$shot.png" ] || fail "the installed viewer drew no $shot window"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
