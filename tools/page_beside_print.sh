#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A built page as headless Chromium shows it, beside the same page of LibreOffice's print, in one PNG.
# usage: tools/page_beside_print.sh PAGE.htm PRINT.pdf PAGE_NUMBER OUT.png
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 PAGE.htm PRINT.pdf PAGE_NUMBER OUT.png" >&2; exit 2; }
page="$(realpath "$1")" print="$(realpath "$2")" number="$3" out="$(realpath -m "$4")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shot() { # URL WIDTH HEIGHT PNG
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
        --host-resolver-rules="MAP * ~NOTFOUND" --allow-file-access-from-files \
        --user-data-dir="$work/profile" --window-size="$2,$3" --screenshot="$4" "$1" >/dev/null 2>&1
}
shot "file://$page" 900 1200 "$work/page.png"
pdftoppm -r 100 -f "$number" -l "$number" -singlefile -png "$print" "$work/print"
cat >"$work/both.htm" <<HTML
<!DOCTYPE html><html><body style="margin: 0; background: #888; display: flex; gap: 12px; padding: 12px">
<figure style="margin: 0"><img src="page.png" style="height: 1100px; display: block"><figcaption>site</figcaption></figure>
<figure style="margin: 0"><img src="print.png" style="height: 1100px; display: block"><figcaption>print</figcaption></figure>
</body></html>
HTML
shot "file://$work/both.htm" 1720 1160 "$out"
echo "$out"
