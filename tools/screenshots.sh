#!/usr/bin/env bash
# Starts Leafsmith under Xvfb, shows each of the four wizard steps and saves a picture of each as
# docs/screenshots/step1.png ... step4.png (or into the folder given as the first argument).
#   LEAFSMITH_BINARY  the program to run (default: build/src/app/leafsmith, built first when missing)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:-$ROOT/docs/screenshots}")"
BINARY="${LEAFSMITH_BINARY:-$ROOT/build/src/app/leafsmith}"
if [ ! -x "$BINARY" ]; then
    . "$ROOT/cmake/setup.sh"
    leafsmith_install_packages
    leafsmith_build
fi
mkdir -p "$OUT"
# The program saves the pictures itself (QWidget::grab) when LEAFSMITH_SCREENSHOTS names a folder.
LEAFSMITH_SCREENSHOTS="$OUT" xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$BINARY"
for step in 1 2 3 4; do
    [ -s "$OUT/step$step.png" ] || { echo "screenshots: step$step.png is missing" >&2; exit 1; }
done
echo "Saved $OUT/step1.png ... step4.png"
