#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The office side's speed, against LibreOffice's own HTML export of the same .docx, in runs interleaved
# on the same machine; prints every run and then the medians:
#   200    `leafsmith build` of a ~200-page document (a new process, the prepared profile ready) against one
#          `soffice --convert-to html` of it in the same run (target: at most 1.3x); and the second build in
#          a running window, office warm (build/bench/warm_build, the window's code path), against that same
#          export (target: at most 1.0x)
#   1000, 3000  the build against the export (at most 1.5x), the cut's share of the build (under 10%) and
#          the peak memory of leafsmith itself, the office not counted
#   five   five projects (~50 pages each, one folder) in one `leafsmith build` run against five runs
#          (target: at most 0.7x)
# The machine may be shared: say what else ran. Usage:
#   bench/office_benchmark.sh [RUNS [SIZE...]]     (default: 3 runs of 200 1000 3000 five)
# LEAFSMITH and WARM_BUILD name other builds of the program and of build/bench/warm_build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUNS="${1:-3}"
shift || true
SIZES=("${@:-200 1000 3000 five}")
read -r -a SIZES <<<"${SIZES[*]}"
LEAFSMITH="$(realpath "${LEAFSMITH:-$ROOT/build/src/app/leafsmith}")"
WARM_BUILD="$(realpath "${WARM_BUILD:-$ROOT/build/bench/warm_build}")"
SOFFICE=/usr/lib/libreoffice/program/soffice.bin
for program in "$LEAFSMITH" "$WARM_BUILD"; do
    [ -x "$program" ] || { echo "No $program: cmake --build build" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_CACHE_HOME="$WORK/cache" # the prepared profile of these runs, made by the first build

# Profiles for LibreOffice's own conversions, set up before anything is timed.
"$SOFFICE" "-env:UserInstallation=file://$WORK/lo-profile" --headless --terminate_after_init >/dev/null 2>&1 || true
cp -r "$WORK/lo-profile" "$WORK/lo-fresh"
# As a profile that has seen a window: without its own version recorded, every headless start of the office
# takes itself for an upgrade and first runs seconds of graphics self-tests, which would pad the baseline.
version=$(perl -0ne 'print $1 if /<prop oor:name="ooSetupVersion">\s*<value>([0-9.]+)</' /usr/lib/libreoffice/share/registry/main.xcd)
sed -i "s#</oor:items>#<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>$version</value></prop></item></oor:items>#" \
    "$WORK/lo-profile/user/registrymodifications.xcu"
lo() { soffice "-env:UserInstallation=file://$WORK/lo-profile" --headless --norestore "$@" >/dev/null 2>&1; }
# The same office in a profile as its headless first start leaves it, self-tests at every start included.
lofresh() { soffice "-env:UserInstallation=file://$WORK/lo-fresh" --headless --norestore "$@" >/dev/null 2>&1; }

now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
record() { echo "$3" >>"$WORK/figures.$1.$2"; } # size, name, value

# A .docx of about $2 pages in folder $1, and a project beside it that builds it into site/.
make_document() {
    local dir="$1" pages="$2" name="${3:-source}"
    mkdir -p "$dir/site-$name"
    python3 "$ROOT/tests/office/make_document.py" "$dir/$name.fodt" $(((pages * 10 + 7) / 14)) "Benchmark $pages"
    lo --convert-to 'docx:MS Word 2007 XML' --outdir "$dir" "$dir/$name.fodt"
    rm "$dir/$name.fodt"
    sed -e '6s/.*/\r/' -e "10s/.*/$name.docx\r/" -e "18s/.*/site-$name\r/" "$ROOT/examples/sample.lfp" >"$dir/$name.lfp"
}

# Runs `leafsmith build ARGS...`, progress lines timed into $1; prints seconds and leafsmith's own peak MB.
build() {
    local progress="$1"
    shift
    local start
    start=$(now)
    "$LEAFSMITH" build "$@" 2> >(perl -MTime::HiRes=time -ne 'printf "%.4f %s", time, $_' >"$progress") >/dev/null &
    local pid=$! peak=0 hwm
    while kill -0 "$pid" 2>/dev/null; do
        hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$hwm" ] && peak=$hwm
        sleep 0.1
    done
    wait "$pid"
    echo "$(since "$start") $((peak / 1024))"
}

# Seconds from the first progress line naming $2 to the first naming $3.
phase() { awk -v from="$2" -v to="$3" 'index($0, " " from) && !a { a = $1 } index($0, " " to) && !b { b = $1 }
    END { printf "%.2f", (b ? b : a) - a }' "$1"; }

for size in "${SIZES[@]}"; do
    dir="$WORK/$size"
    mkdir -p "$dir"
    if [ "$size" = five ]; then
        for n in 1 2 3 4 5; do make_document "$dir" 50 "part$n"; done
    else
        make_document "$dir" "$size"
    fi
done
# The first build makes the prepared profile; it is not timed.
build "$WORK/first.progress" "$WORK/${SIZES[0]}"/*.lfp >/dev/null

printf '%-5s %3s %7s %8s %8s %7s %7s %8s %7s %8s %8s\n' size run lo_s fresh_s build_s ratio fratio warm_s ratio cut_% peak_MB
for run in $(seq 1 "$RUNS"); do
    for size in "${SIZES[@]}"; do
        dir="$WORK/$size"
        if [ "$size" = five ]; then
            # Alternating which goes first spreads the machine's drift over both.
            if [ $((run % 2)) -eq 1 ]; then
                read -r one _ < <(build "$dir/one.progress" "$dir"/part?.lfp)
                start=$(now); for n in 1 2 3 4 5; do build "$dir/p$n.progress" "$dir/part$n.lfp" >/dev/null; done; apart=$(since "$start")
            else
                start=$(now); for n in 1 2 3 4 5; do build "$dir/p$n.progress" "$dir/part$n.lfp" >/dev/null; done; apart=$(since "$start")
                read -r one _ < <(build "$dir/one.progress" "$dir"/part?.lfp)
            fi
            record five apart "$apart"; record five one "$one"; record five ratio "$(ratio "$one" "$apart")"
            printf '%-5s %3s %7s %8s %7s   (five runs %ss, one run %ss)\n' five "$run" - - "$(ratio "$one" "$apart")" "$apart" "$one"
            continue
        fi
        rm -rf "$dir/plain"
        if [ $((run % 2)) -eq 1 ]; then
            read -r built peak < <(build "$dir/progress" "$dir/source.lfp")
            start=$(now); lo --convert-to 'html:HTML (StarWriter)' --outdir "$dir/plain" "$dir/source.docx"; plain=$(since "$start")
            start=$(now); lofresh --convert-to 'html:HTML (StarWriter)' --outdir "$dir/plain" "$dir/source.docx"; fresh=$(since "$start")
        else
            start=$(now); lofresh --convert-to 'html:HTML (StarWriter)' --outdir "$dir/plain" "$dir/source.docx"; fresh=$(since "$start")
            start=$(now); lo --convert-to 'html:HTML (StarWriter)' --outdir "$dir/plain" "$dir/source.docx"; plain=$(since "$start")
            read -r built peak < <(build "$dir/progress" "$dir/source.lfp")
        fi
        cut=$(phase "$dir/progress" "Converting" "Writing")
        cutshare=$(awk -v c="$cut" -v b="$built" 'BEGIN { printf "%.1f", 100 * c / b }')
        warm=-
        warmratio=-
        if [ "$size" = 200 ]; then
            warm=$("$WARM_BUILD" "$dir/source.lfp" 2 | awk '$2 == 2 { print $6 }')
            warmratio=$(ratio "$warm" "$plain")
            record "$size" warm "$warmratio"
        fi
        record "$size" ratio "$(ratio "$built" "$plain")"
        record "$size" fratio "$(ratio "$built" "$fresh")"
        record "$size" cut "$cutshare"
        record "$size" peak "$peak"
        printf '%-5s %3s %7s %8s %8s %7s %7s %8s %7s %8s %8s\n' "$size" "$run" "$plain" "$fresh" "$built" \
            "$(ratio "$built" "$plain")" "$(ratio "$built" "$fresh")" "$warm" "$warmratio" "$cutshare" "$peak"
    done
done

echo
echo "Medians of $RUNS runs (pages of each document: $(for s in "${SIZES[@]}"; do [ "$s" = five ] || printf '%s=%s ' "$s" "$(ls "$WORK/$s/site-source" | grep -c '\.htm$')"; done)):"
for size in "${SIZES[@]}"; do
    if [ "$size" = five ]; then
        echo "five  one run / five runs: $(median <"$WORK/figures.five.ratio")x  (target <= 0.7x)"
        continue
    fi
    line="$size  build / LibreOffice's export: $(median <"$WORK/figures.$size.ratio")x"
    line+=" (against the self-testing profile: $(median <"$WORK/figures.$size.fratio")x)"
    if [ "$size" = 200 ]; then
        line+=" (target <= 1.3x); warm window build / export: $(median <"$WORK/figures.200.warm")x (target <= 1.0x)"
    else
        line+=" (target <= 1.5x); cut: $(median <"$WORK/figures.$size.cut")% of the build (target < 10%)"
    fi
    echo "$line; leafsmith's own peak memory: $(median <"$WORK/figures.$size.peak") MB"
done
echo "lo_s: one 'soffice --convert-to html' of the .docx, in a profile that knows the office's version; fresh_s:"
echo "the same in a profile as the office's headless first start leaves it (graphics self-tests at every start;"
echo "fratio is the build against it); build_s: 'leafsmith build' (a new process); warm_s: the second build"
echo "through the window's kept office; cut_%: cutting the export into pages, with the pictures."
