#!/usr/bin/env bash
# Builds documents of about 10, 50 and 200 pages with the command line and, in the same run, exports
# each whole to HTML with LibreOffice; prints time per page, build time, peak memory and the ratio.
#   bench/office_benchmark.sh [path/to/leafsmith]      (default: build/src/app/leafsmith)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
LEAFSMITH="$(realpath "${1:-$ROOT/build/src/app/leafsmith}")"
SOFFICE=/usr/lib/libreoffice/program/soffice.bin
[ -x "$LEAFSMITH" ] || { echo "No leafsmith at $LEAFSMITH: build it first (./run.sh --help)." >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# One private profile for the whole-document exports; its first start only sets it up.
"$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --terminate_after_init >/dev/null 2>&1 || true

seconds() { date +%s.%N; }
peak_mb() { awk '/Maximum resident set size/ { printf "%.0f", $NF / 1024 }' "$1"; }

printf '%-7s %6s %10s %10s %10s %12s %12s %7s\n' target pages build_s per_page_s peak_MB export_s export_MB ratio
for target in 10 50 200; do
    sections=$(( (target * 10 + 7) / 14 )) # the generator's sections average 1.4 pages
    dir="$WORK/doc$target"
    mkdir -p "$dir/site" "$dir/export"
    python3 "$ROOT/tests/office/make_document.py" "$dir/source.fodt" "$sections" "Benchmark $target"
    "$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --norestore \
        --convert-to 'docx:MS Word 2007 XML' --outdir "$dir" "$dir/source.fodt" >/dev/null 2>&1
    printf '%s\r\n' "Leafsmith project version 2.0" 0 "Benchmark" "" "" "" "" "" clWhite source.docx "" "" \
        clWhite clWhite clBlue '$00424242' clBlack site page >"$dir/bench.lfp"

    start=$(seconds)
    /usr/bin/time -v -o "$dir/build.time" "$LEAFSMITH" build "$dir/bench.lfp" >"$dir/build.out" 2>&1 ||
        { cat "$dir/build.out" >&2; exit 1; }
    build=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')
    pages=$(sed -n 's/^Built \([0-9]*\) page.*/\1/p' "$dir/build.out")

    start=$(seconds)
    /usr/bin/time -v -o "$dir/export.time" "$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless \
        --norestore --convert-to 'html:HTML (StarWriter)' --outdir "$dir/export" "$dir/source.docx" >/dev/null 2>&1
    export=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')

    printf '%-7s %6s %10.2f %10.3f %10s %12.2f %12s %7.2f\n' "$target" "$pages" "$build" \
        "$(awk -v a="$build" -v b="$pages" 'BEGIN { print a / b }')" "$(peak_mb "$dir/build.time")" "$export" \
        "$(peak_mb "$dir/export.time")" "$(awk -v a="$build" -v b="$export" 'BEGIN { print a / b }')"
done
echo "build_s: whole command-line build (office start, split, pages); export_s: one LibreOffice run that"
echo "exports the same .docx whole to HTML; peak_MB: largest resident set of the process and its children."
