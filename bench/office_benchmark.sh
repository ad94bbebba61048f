#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole builds (`leafsmith build`) of documents of about 10, 50 and 200 pages (.docx), phase by phase
# from the build's own progress, and in the same run one whole-document HTML export by LibreOffice itself;
# prints both, the build's peak memory and their ratio. Run it several times: the machine is noisy.
#   bench/office_benchmark.sh [path/to/leafsmith]      (default: build/src/app/leafsmith)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
LEAFSMITH="$(realpath "${1:-$ROOT/build/src/app/leafsmith}")"
SOFFICE=/usr/lib/libreoffice/program/soffice.bin
[ -x "$LEAFSMITH" ] || { echo "No leafsmith at $LEAFSMITH: cmake --build build" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# One private profile for the whole-document exports; its first start only sets it up.
"$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --terminate_after_init >/dev/null 2>&1 || true

seconds() { date +%s.%N; }
peak_mb() { awk '/Maximum resident set size/ { printf "%.0f", $NF / 1024 }' "$1"; }
# Seconds from the first line that starts with $2 to the first line that starts with $3 (or the end).
phase() { awk -v from="$2" -v to="$3" -v end="$4" '
    index($0, " " from) && !a { a = $1 } index($0, " " to) && !b { b = $1 }
    END { if (!b) b = end; printf "%.2f", b - a }' "$1"; }

printf '%-6s %5s %7s %7s %7s %7s %7s %8s %7s %9s %6s\n' target pages start_s layout_s export_s cut_s write_s \
    build_s peak_MB lo_html_s ratio
for target in 10 50 200; do
    sections=$(( (target * 10 + 7) / 14 )) # the generator's sections average 1.4 pages
    dir="$WORK/doc$target"
    mkdir -p "$dir/site" "$dir/plain"
    python3 "$ROOT/tests/office/make_document.py" "$dir/source.fodt" "$sections" "Benchmark $target"
    "$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --norestore \
        --convert-to 'docx:MS Word 2007 XML' --outdir "$dir" "$dir/source.fodt" >/dev/null 2>&1
    # The sample project, pointed at this document and folder.
    sed -e '6s/.*/\r/' -e '10s/.*/source.docx\r/' -e '18s/.*/site\r/' "$ROOT/examples/sample.lfp" >"$dir/p.lfp"

    start=$(seconds)
    /usr/bin/time -v -o "$dir/build.time" "$LEAFSMITH" build "$dir/p.lfp" 2>&1 >/dev/null |
        perl -MTime::HiRes=time -ne 'printf "%.4f %s", time, $_' >"$dir/progress"
    build=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
        for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$dir/build.time")
    end=$(awk -v a="$start" -v b="$build" 'BEGIN { printf "%.4f", a + b }')
    pages=$(ls "$dir/site"/*.htm | wc -l)
    start_s=$(awk -v s="$start" 'index($0, " Laying out") { printf "%.2f", $1 - s; exit }' "$dir/progress")

    start=$(seconds)
    "$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --norestore \
        --convert-to 'html:HTML (StarWriter)' --outdir "$dir/plain" "$dir/source.docx" >/dev/null 2>&1
    plain=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')

    printf '%-6s %5s %7s %7s %7s %7s %7s %8.2f %7s %9.2f %6.2f\n' "$target" "$pages" "$start_s" \
        "$(phase "$dir/progress" "Laying out" "Exporting" "$end")" \
        "$(phase "$dir/progress" "Exporting" "Converting" "$end")" \
        "$(phase "$dir/progress" "Converting" "Writing" "$end")" \
        "$(phase "$dir/progress" "Writing" "Built" "$end")" \
        "$build" "$(peak_mb "$dir/build.time")" "$plain" "$(awk -v a="$build" -v b="$plain" 'BEGIN { print a / b }')"
done
echo "start_s: office start; layout_s: open, complete layout and page starts; export_s: markers and one HTML"
echo "export (the office's end included); cut_s: cutting the export into pages, with the pictures; write_s:"
echo "writing the site's pages; build_s: the whole 'leafsmith build'; lo_html_s: one LibreOffice run that"
echo "exports the same .docx to HTML; ratio: build_s / lo_html_s."
