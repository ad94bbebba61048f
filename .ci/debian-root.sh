#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# .ci/debian-root.sh PACKAGE.deb: installs the package with apt-get into a minimal Debian 12 root, as on
# a fresh machine; a normal user copies the installed example to their folder and builds it without a
# display; then apt-get purge must leave the system as it was before the install.
# Kept in LEAFSMITH_CI_CACHE (default ~/.cache/leafsmith-ci) from run to run: the minimal root
# (mmdebstrap --variant=minbase from this machine's package sources, made anew every week), that root
# with what apt-get installed for the package (made anew when the package's relations change), and the
# packages apt-get downloaded.
set -euo pipefail
deb="$(realpath "$1")"
cd "$(dirname "$0")/.."
cache="${LEAFSMITH_CI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/leafsmith-ci}"
mkdir -p "$cache/archives/partial"
work="$(realpath -m build-deb/root)"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
root="$work/root"

# This machine's package sources, so that the root gets what this machine gets.
sources="$work/sources"
if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null; then
    cat /etc/apt/sources.list.d/*.sources >"$sources"
else
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null >"$sources"
fi

# The root runs as its own system, with the host's /proc and /dev (the office's jail inside needs a /proc
# it may mount again) and the downloaded packages cached outside. Not in a process namespace of its own:
# the jail's bubblewrap reads its child's entry in /proc, which must be the /proc of its own processes.
in_root() {
    bwrap --bind "$root" / --dev-bind /dev /dev --bind /proc /proc \
        --bind "$cache/archives" /var/cache/apt/archives --ro-bind /etc/resolv.conf /etc/resolv.conf \
        --unshare-ipc --unshare-uts --hostname debian12 --die-with-parent \
        --clearenv --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin --setenv HOME /root --setenv LANG C.UTF-8 \
        --setenv DEBIAN_FRONTEND noninteractive /bin/bash -euo pipefail -c "$1"
}
# What the system holds, outside the package manager's own records and caches.
snapshot='snapshot() {
    find /etc /usr /var /opt -xdev \( -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/cache \
        -o -path /var/log -o -path /var/tmp \) -prune -o -print | sort
}'

# dpkg skips its fsync calls in this throw-away root.
options=(--variant=minbase --format=tar --dpkgopt=force-unsafe-io)
minbase="$cache/bookworm-minbase-$( (cat "$sources"; echo "${options[*]}"; date +%G-%V) | sha256sum | cut -c1-16).tar"
if [ ! -f "$minbase" ]; then
    rm -rf "$cache"/bookworm-*.tar "$cache/partial"
    mkdir "$cache/partial"
    mmdebstrap --quiet "${options[@]}" \
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives' \
        --setup-hook="sync-in '$cache/archives' /var/cache/apt/archives" \
        --customize-hook="sync-out /var/cache/apt/archives '$cache/archives'" \
        bookworm "$cache/partial/root.tar" "$sources"
    mv "$cache/partial/root.tar" "$minbase"
    rmdir "$cache/partial"
fi

# The minimal root with the package installed by apt-get, as a user would, then purged: what it pulled
# in stays. The install below then needs no download.
relations="$(dpkg-deb --field "$deb" Depends Recommends)"
installed="$cache/bookworm-installed-$( (basename "$minbase"; echo "$relations") | sha256sum | cut -c1-16).tar"
if [ ! -f "$installed" ]; then
    rm -f "$cache"/bookworm-installed-*.tar
    mkdir "$root"
    tar -C "$root" -xf "$minbase"
    cp "$deb" "$root/tmp/leafsmith.deb"
    start=$SECONDS
    in_root '
        useradd --create-home --shell /bin/bash reader
        apt-get update -qq
        apt-get install -y -qq /tmp/leafsmith.deb >/tmp/install.log 2>&1 || { tail -n 50 /tmp/install.log; exit 1; }
        echo "apt-get installed the package with $(grep -c "^Setting up " /tmp/install.log) packages"
        apt-get purge -y -qq leafsmith >/dev/null
        apt-get autoclean -qq # the cache outside keeps the packages that can still be downloaded
        rm /tmp/leafsmith.deb /tmp/install.log'
    echo "made the root with the package's dependencies in $((SECONDS - start)) s"
    tar -C "$root" -cf "$installed.partial" .
    mv "$installed.partial" "$installed"
    rm -rf "$root"
fi

mkdir "$root"
tar -C "$root" -xf "$installed"
cp "$deb" "$root/tmp/leafsmith.deb"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' -e '/^\.\?$/d' >"$root/tmp/package-files"
in_root "$snapshot"'
    snapshot >/tmp/before
    apt-get install -y -qq /tmp/leafsmith.deb >/tmp/install.log 2>&1 || { tail -n 50 /tmp/install.log; exit 1; }
    for file in README.md.gz changelog.Debian.gz copyright examples/sample.lfp examples/sample.odt \
        examples/header.png examples/site; do
        [ -e "/usr/share/doc/leafsmith/$file" ] || { echo "/usr/share/doc/leafsmith/$file is missing"; exit 1; }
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
        leafsmith build --quiet examples/sample.lfp
        [ -s examples/site/index.htm ] || { echo \"the example built no index.htm\"; exit 1; }
        echo \"a normal user built the installed example: \$(ls examples/site/*.htm | wc -l) pages, \$(ls examples/site/images | wc -l) pictures\"
    "

    apt-get purge -y -qq leafsmith >/tmp/purge.log 2>&1 || { cat /tmp/purge.log; exit 1; }
    left=$(while read -r file; do if [ -e "$file" ] && [ ! -d "$file" ]; then echo "$file"; fi; done </tmp/package-files)
    [ -z "$left" ] || { echo "apt-get purge left the package'\''s files:"; echo "$left"; exit 1; }
    mentions=$(grep -rl -e leafsmith /etc /usr/share/mime /usr/share/applications /usr/share/icons \
        /usr/share/metainfo 2>/dev/null || true)
    [ -z "$mentions" ] || { echo "apt-get purge left files that name leafsmith:"; echo "$mentions"; exit 1; }
    snapshot >/tmp/after
    if ! diff /tmp/before /tmp/after >/tmp/left; then
        echo "apt-get purge left the system changed:"
        cat /tmp/left
        exit 1
    fi
    echo "apt-get purge left the system as it was before the install"
'
