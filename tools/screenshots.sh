#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Leafsmith under Xvfb and saves pictures of the window into docs/screenshots (or the folder given
# as the first argument): step1.png ... step4.png, built.png (the end of a build of the sample project,
# made with LibreOffice) and dark-step1.png ... dark-step4.png (the steps in a dark palette).
#   LEAFSMITH_BINARY  the program to run (default: build/src/app/leafsmith, built first when missing)
#   SCALE             QT_SCALE_FACTOR for the run (default 1); pictures are then named with it
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:-$ROOT/docs/screenshots}")"
BINARY="${LEAFSMITH_BINARY:-$ROOT/build/src/app/leafsmith}"
SCALE="${SCALE:-1}"
if [ ! -x "$BINARY" ]; then
    . "$ROOT/cmake/setup.sh"
    leafsmith_install_packages
    leafsmith_build
fi
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
SUFFIX=""
[ "$SCALE" = 1 ] || SUFFIX="scale$SCALE-"

# The program saves the pictures itself (QWidget::grab) when LEAFSMITH_SCREENSHOTS names a folder.
run() {
    env QT_SCALE_FACTOR="$SCALE" LEAFSMITH_SCREENSHOTS="$OUT" "$@" \
        timeout 300 xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" "$BINARY"
}
run LEAFSMITH_SCREENSHOT_PREFIX="$SUFFIX" LEAFSMITH_SCREENSHOT_PROJECT="$ROOT/examples/sample.lfp" \
    LEAFSMITH_SCREENSHOT_OUTPUT="$WORK/Herb site"
run LEAFSMITH_SCREENSHOT_PREFIX="${SUFFIX}dark-" LEAFSMITH_PALETTE=dark
if [ "$SCALE" = 1 ]; then
    for name in step1 step2 step3 step4 built dark-step1 dark-step2 dark-step3 dark-step4; do
        [ -s "$OUT/$name.png" ] || { echo "screenshots: $name.png is missing" >&2; exit 1; }
    done
fi
echo "Saved the pictures in $OUT"
