#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the sample: sample.odt (a short illustrated guide of several pages with headings, a table
# across a page end and pictures) and header.png, written by our own generator and stored by LibreOffice.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
python3 "$HERE/make_sample.py" "$WORK/sample.fodt" "$HERE/header.png"
for attempt in 1 2; do # the first start of a fresh profile only sets the profile up
    /usr/lib/libreoffice/program/soffice.bin "-env:UserInstallation=file://$WORK/profile" --headless \
        --norestore --convert-to odt --outdir "$WORK" "$WORK/sample.fodt" >/dev/null 2>&1 || true
    [ -f "$WORK/sample.odt" ] && break
done
cp "$WORK/sample.odt" "$HERE/sample.odt"
echo "Wrote $HERE/sample.odt and $HERE/header.png"
