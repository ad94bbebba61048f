#!/usr/bin/env bash
# Times the office side of a build, phase by phase, on documents of about 10, 50 and 200 pages (.docx), and
# in the same run one whole-document HTML export by LibreOffice itself; prints both, peak memory and ratio.
#   bench/office_benchmark.sh [path/to/office_phases]      (default: build/tests/office/office_phases)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PHASES="$(realpath "${1:-$ROOT/build/tests/office/office_phases}")"
SOFFICE=/usr/lib/libreoffice/program/soffice.bin
[ -x "$PHASES" ] || { echo "No office_phases at $PHASES: cmake --build build --target office_phases" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# One private profile for the whole-document exports; its first start only sets it up.
"$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --terminate_after_init >/dev/null 2>&1 || true

seconds() { date +%s.%N; }
peak_mb() { awk '/Maximum resident set size/ { printf "%.0f", $NF / 1024 }' "$1"; }

printf '%-7s %6s %8s %8s %8s %8s %8s %8s %8s %9s %7s\n' target pages start_s open_s marks_s export_s total_s \
    peak_MB markers lo_html_s ratio
for target in 10 50 200; do
    sections=$(( (target * 10 + 7) / 14 )) # the generator's sections average 1.4 pages
    dir="$WORK/doc$target"
    mkdir -p "$dir/export" "$dir/plain"
    python3 "$ROOT/tests/office/make_document.py" "$dir/source.fodt" "$sections" "Benchmark $target"
    "$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --norestore \
        --convert-to 'docx:MS Word 2007 XML' --outdir "$dir" "$dir/source.fodt" >/dev/null 2>&1

    start=$(seconds)
    /usr/bin/time -v -o "$dir/phases.time" "$PHASES" "$dir/source.docx" "$dir/export" b >"$dir/phases.out"
    total=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')
    read -r _ pages _ start_s _ open_s _ marks_s _ export_s _ <"$dir/phases.out"
    markers=$(grep -o '\[\[LeafsmithPageb-[0-9]*\]\]' "$dir/export/export.htm" | wc -l)

    start=$(seconds)
    "$SOFFICE" "-env:UserInstallation=file://$WORK/profile" --headless --norestore \
        --convert-to 'html:HTML (StarWriter)' --outdir "$dir/plain" "$dir/source.docx" >/dev/null 2>&1
    plain=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')

    printf '%-7s %6s %8.2f %8.2f %8.2f %8.2f %8.2f %8s %8s %9.2f %7.2f\n' "$target" "$pages" "$start_s" "$open_s" \
        "$marks_s" "$export_s" "$total" "$(peak_mb "$dir/phases.time")" "$markers" "$plain" \
        "$(awk -v a="$total" -v b="$plain" 'BEGIN { print a / b }')"
done
echo "start_s: office start; open_s: load, complete layout and page starts; marks_s: hidden markers;"
echo "export_s: one HTML export; total_s: the whole office_phases run (quit included); lo_html_s: one"
echo "LibreOffice run that exports the same .docx to HTML; ratio: total_s / lo_html_s."
