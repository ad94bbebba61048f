#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# .ci/debian-root.sh PACKAGE.deb: installs the package with apt-get into a minimal Debian 12 root, as on
# a fresh machine; a normal user copies the installed example to their folder and builds it without a
# display; then apt-get purge must take away every file the package brought, and autoremove the rest.
# The root (mmdebstrap --variant=minbase from this machine's package sources) and the packages apt-get
# downloads are kept in LEAFSMITH_CI_CACHE (default ~/.cache/leafsmith-ci) from run to run.
set -euo pipefail
deb="$(realpath "$1")"
cd "$(dirname "$0")/.."
cache="${LEAFSMITH_CI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/leafsmith-ci}"
mkdir -p "$cache/archives/partial"
work="$(realpath -m build-deb/root)"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# This machine's package sources, so that the root gets what this machine gets.
sources="$work/sources"
if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null; then
    cat /etc/apt/sources.list.d/*.sources >"$sources"
else
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null >"$sources"
fi

# One root a week per set of sources; older ones go.
key="$( (cat "$sources"; date +%G-%V) | sha256sum | cut -c1-16)"
tarball="$cache/bookworm-minbase-$key.tar"
if [ ! -f "$tarball" ]; then
    find "$cache" -maxdepth 1 -name 'bookworm-minbase-*.tar' -delete
    mmdebstrap --quiet --variant=minbase \
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
        --setup-hook="sync-in '$cache/archives' /var/cache/apt/archives" \
        --customize-hook="sync-out /var/cache/apt/archives '$cache/archives'" \
        bookworm "$tarball.new" "$sources"
    mv "$tarball.new" "$tarball"
fi
root="$work/root"
mkdir "$root"
tar -C "$root" -xf "$tarball"
cp "$deb" "$root/tmp/leafsmith.deb"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e '/\/$/d' >"$root/tmp/package-files"

# The root runs as its own system: its own processes, the host's /proc and /dev (the office's jail
# inside needs a /proc it may mount again), the downloaded packages cached outside.
in_root() {
    bwrap --bind "$root" / --dev-bind /dev /dev --bind /proc /proc \
        --bind "$cache/archives" /var/cache/apt/archives --ro-bind /etc/resolv.conf /etc/resolv.conf \
        --unshare-pid --unshare-ipc --unshare-uts --hostname debian12 --die-with-parent \
        --clearenv --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin --setenv HOME /root --setenv LANG C.UTF-8 \
        --setenv DEBIAN_FRONTEND noninteractive "$@"
}

in_root /bin/bash -euo pipefail -c '
    # What the system holds, outside the package manager'\''s own records and caches.
    snapshot() {
        find /etc /usr /var /opt -xdev \( -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/cache \
            -o -path /var/log -o -path /var/tmp \) -prune -o -print | sort
    }
    useradd --create-home --shell /bin/bash reader
    snapshot >/tmp/before
    apt-get update -qq
    start=$SECONDS
    apt-get install -y -qq /tmp/leafsmith.deb >/tmp/install.log 2>&1 || { tail -n 50 /tmp/install.log; exit 1; }
    echo "installed with $(grep -c "^Setting up " /tmp/install.log) packages in $((SECONDS - start)) s"

    for file in README.md.gz changelog.Debian.gz copyright examples/sample.lfp examples/sample.odt \
        examples/header.png; do
        [ -f "/usr/share/doc/leafsmith/$file" ] || { echo "/usr/share/doc/leafsmith/$file is missing"; exit 1; }
    done

    runuser -u reader -- /bin/bash -euo pipefail -c "
        cd
        set +e
        leafsmith >no-display.txt 2>&1
        status=\$?
        set -e
        if [ \$status -ne 1 ] || ! grep -q \"^No display: \" no-display.txt ||
            ! grep -q \"leafsmith build PROJECT.lfp\" no-display.txt; then
            echo \"leafsmith without a display: exit \$status\"; cat no-display.txt; exit 1
        fi
        cp -r /usr/share/doc/leafsmith/examples .
        leafsmith build examples/sample.lfp
        [ -s examples/site/index.htm ] || { echo \"the example built no index.htm\"; exit 1; }
        echo \"the example built \$(ls examples/site/*.htm | wc -l) pages as a normal user\"
    "

    apt-get purge -y -qq leafsmith >/tmp/purge.log 2>&1 || { cat /tmp/purge.log; exit 1; }
    left=$(while read -r file; do [ -e "$file" ] && echo "$file"; done </tmp/package-files)
    [ -z "$left" ] || { echo "apt-get purge left the package'\''s files:"; echo "$left"; exit 1; }
    mentions=$(grep -rl -e leafsmith /etc /usr/share/mime /usr/share/applications /usr/share/icons \
        /usr/share/metainfo /usr/share/doc 2>/dev/null || true)
    [ -z "$mentions" ] || { echo "apt-get purge left files that name leafsmith:"; echo "$mentions"; exit 1; }
    apt-get autoremove --purge -y -qq >/tmp/autoremove.log 2>&1 || { cat /tmp/autoremove.log; exit 1; }
    snapshot >/tmp/after
    if ! diff /tmp/before /tmp/after >/tmp/left; then
        echo "apt-get purge and autoremove left the system changed:"
        cat /tmp/left
        exit 1
    fi
    echo "apt-get purge and autoremove left the system as it was"
'
