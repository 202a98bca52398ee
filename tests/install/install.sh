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
    share/man/man1/dravik.1.gz share/man/man1/dravik-viewer.1.gz \
    share/doc/dravik-viewer/copyright share/doc/dravik-viewer/changelog.gz; do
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
# The manual pages: a dated title, the usual sections, and lines that fit 80 columns
# as man lays them out.
for page in dravik dravik-viewer; do
    file="$prefix/share/man/man1/$page.1.gz"
    title=$(echo "$page" | tr a-z A-Z)
    zcat "$file" | grep -q "^\.TH $title 1 \"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" ||
        fail "$page(1) has no dated title"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES; do
        zcat "$file" | grep -qx "\.SH $section" || fail "$page(1) has no $section section"
    done
    if command -v man >/dev/null; then
        MANWIDTH=80 man -l "$file" 2>/dev/null | python3 -c '
import sys
long = [line for line in sys.stdin.read().split("\n") if len(line) > 80]
print("\n".join(long), file=sys.stderr)
sys.exit(1 if long else 0)' || fail "$page(1) has lines wider than 80 columns"
    fi
done
zcat "$prefix/share/man/man1/dravik.1.gz" | grep -qx '\.SH COMMANDS' || fail "dravik(1) has no COMMANDS"
zcat "$prefix/share/man/man1/dravik.1.gz" | grep -q 'config compare' || fail "dravik(1) lacks the help"

# The installed programs run from the prefix, with settings of their own.
export DRAVIK_SETTINGS_DIR="$prefix/settings"
mkdir -p "$DRAVIK_SETTINGS_DIR"
"$prefix/bin/dravik" --version | grep -q '^dravik ' || fail "the installed dravik does not run"
QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/dravik-viewer" --screenshots "$prefix/shots" \
    >"$prefix/viewer.out" 2>"$prefix/viewer.err" || fail "the installed viewer failed: $(cat "$prefix/viewer.err")"
for shot in main-general chart configurator; do
    [ -s "$prefix/shots/$shot.png" ] || fail "the installed viewer drew no $shot window"
done

# Both programs answer --help and --version without a display.
for program in dravik dravik-viewer; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version \
        >"$prefix/version.out" 2>&1 && grep -qx "$program [0-9.]*" "$prefix/version.out" ||
        fail "$program --version without a display: $(cat "$prefix/version.out")"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help \
        >"$prefix/help.out" 2>&1 && grep -q "^Usage: $program" "$prefix/help.out" ||
        fail "$program --help without a display: $(head -3 "$prefix/help.out")"
done

# The Debian package passes lintian without an error or a warning.
if command -v lintian >/dev/null && command -v cpack >/dev/null; then
    (cd "$build" && cpack -B "$prefix/package" >"$prefix/cpack.log" 2>&1) ||
        fail "cpack: $(tail -3 "$prefix/cpack.log")"
    for deb in "$prefix"/package/*.deb; do
        lintian --allow-root "$deb" >"$prefix/lintian.log" 2>&1
        grep -E '^(E|W):' "$prefix/lintian.log" && fail "lintian finds errors or warnings in $deb"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
