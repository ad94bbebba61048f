#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install.sh BUILD PREFIX: "cmake --install BUILD" into a temporary DESTDIR, then checks the
# program, menu entry, icon, AppStream data, project file type and manual page it puts under PREFIX.
set -euo pipefail
build="$1"
prefix="$2"
destdir="$(mktemp -d)"
trap 'rm -rf "$destdir"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

DESTDIR="$destdir" cmake --install "$build" >"$destdir/install.log"
root="$destdir$prefix"
id=example.leafsmith.Leafsmith

# Nothing lands outside the prefix.
outside="$(cd "$destdir" && find . -type f ! -path "./${prefix#/}/*" ! -name install.log)"
[ -z "$outside" ] || fail "installed outside $prefix: $outside"

expected=(
    bin/leafsmith
    "share/applications/$id.desktop"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/metainfo/$id.metainfo.xml"
    "share/mime/packages/$id.xml"
    share/man/man1/leafsmith.1.gz
    share/doc/leafsmith/README.md
    share/doc/leafsmith/examples/sample.lfp
    share/doc/leafsmith/examples/sample.odt
    share/doc/leafsmith/examples/header.png
)
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "missing $prefix/$file"
done
[ -d "$root/share/doc/leafsmith/examples/site" ] || fail "missing $prefix/share/doc/leafsmith/examples/site/"
[ "$failures" -eq 0 ] || exit 1

# The program runs from its installed place and tells its version and exit codes.
"$root/bin/leafsmith" --version | grep -qx 'Leafsmith Version [0-9.]*' || fail "leafsmith --version"
"$root/bin/leafsmith" --help | grep -q '130  the run was stopped' || fail "leafsmith --help lacks the exit codes"
set +e
"$root/bin/leafsmith" --frobnicate 2>/dev/null
[ $? -eq 2 ] || fail "an unknown option does not exit 2"
# Without a display the window is not tried: a message that names the way without one, exit 1.
message="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/leafsmith" 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display: exit $status instead of 1"
grep -q '^No display: ' <<<"$message" || fail "without a display: $message"
grep -q 'leafsmith build PROJECT.lfp' <<<"$message" || fail "the no-display message does not name leafsmith build"

desktop="$root/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Exec=leafsmith %f' "$desktop" || fail "Exec line"
grep -qx "Icon=$id" "$desktop" || fail "Icon line"
grep -qx 'MimeType=application/x-leafsmith-project;' "$desktop" || fail "MimeType line"
# The window's X11 class (its application name), so that the desktop puts the window under this entry.
grep -qx 'StartupWMClass=Leafsmith' "$desktop" || fail "StartupWMClass line"
for key in Name Comment Categories; do
    grep -q "^$key=." "$desktop" || fail "no $key in the desktop file"
done

metainfo="$root/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate $metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
[ "$(grep -c '<caption>' "$metainfo")" -eq "$(grep -c '<screenshot[ >]' "$metainfo")" ] ||
    fail "a screenshot without a caption"
if grep -q '@[A-Z_]*@' "$metainfo"; then fail "metainfo not configured"; fi

# The MIME database built from our entry alone knows *.lfp.
mime="$root/share/mime"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -qx 'application/x-leafsmith-project:\*\.lfp' "$mime/globs" || fail "no *.lfp glob in the MIME database"
icon="$root/share/icons/hicolor/scalable/apps/$id.svg"
python3 -c 'import sys, xml.dom.minidom as m; assert m.parse(sys.argv[1]).documentElement.tagName == "svg"' "$icon" ||
    fail "the icon is no well-formed SVG"

# The manual page formats without a warning and has its sections.
page="$destdir/leafsmith.1"
gzip -dc "$root/share/man/man1/leafsmith.1.gz" >"$page"
warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
[ -z "$warnings" ] || fail "groff warnings: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES 'SEE ALSO'; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || fail "manual page without $section"
done
for code in 0 1 2 130; do
    grep -q "^\.B $code\$" "$page" || fail "manual page without exit code $code"
done

[ "$failures" -eq 0 ] || exit 1
echo "Installed and checked: ${expected[*]} under $prefix"
