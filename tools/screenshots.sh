#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the window under Xvfb and saves pictures of it into docs/screenshots (or the folder given as the
# first argument): step1.png ... step4.png, built.png (the end of a build of the sample project, made with
# LibreOffice) and dark-step1.png ... dark-step4.png (the steps in a dark palette). The screenshot tool is
# built with the tests (BUILD_TESTING); the program itself holds none of this.
#   LEAFSMITH_SCREENSHOTS_BINARY  the tool (default: build/tests/screenshots/leafsmith-screenshots,
#                                 built first when missing)
#   SCALE   QT_SCALE_FACTOR for the run (default 1); pictures are then named with it
#   SCREEN  the X screen, WIDTHxHEIGHT (default 1600x1200); the window fits what it has free
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:-$ROOT/docs/screenshots}")"
BINARY="${LEAFSMITH_SCREENSHOTS_BINARY:-$ROOT/build/tests/screenshots/leafsmith-screenshots}"
SCALE="${SCALE:-1}"
SCREEN="${SCREEN:-1600x1200}"
if [ ! -x "$BINARY" ]; then
    . "$ROOT/cmake/setup.sh"
    leafsmith_install_packages
    leafsmith_build
fi
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
PREFIX=""
[ "$SCALE" = 1 ] || PREFIX="scale$SCALE-"
[ "$SCREEN" = 1600x1200 ] || PREFIX="screen$SCREEN-$PREFIX"

run() {
    env QT_SCALE_FACTOR="$SCALE" timeout 300 xvfb-run -a -s "-screen 0 ${SCREEN}x24 -dpi 96" "$BINARY" "$OUT" "$@"
}
run --prefix "$PREFIX" --project "$ROOT/examples/sample.lfp" --output "$WORK/Herb site"
run --prefix "${PREFIX}dark-" --dark
if [ -z "$PREFIX" ]; then
    for name in step1 step2 step3 step4 built dark-step1 dark-step2 dark-step3 dark-step4; do
        [ -s "$OUT/$name.png" ] || { echo "screenshots: $name.png is missing" >&2; exit 1; }
    done
fi
echo "Saved the pictures in $OUT"
