#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# .ci/debian-package.sh build|again|lintian [OUT]: the Debian package from debian/, made as a packager
# makes it, in OUT (default build-deb) beside the tree.
#   build    copies the tree to OUT/1 and runs dpkg-buildpackage -us -uc -b there (with its tests)
#   again    the same in OUT/2, in another folder and with nocheck (no tests built), then compares:
#            the two packages must be byte for byte the same
#   lintian  runs lintian on the package of OUT/1; an error or a warning fails
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
OUT="$(realpath -m "${2:-build-deb}")"
VERSION="$(dpkg-parsechangelog -SVersion)"
ARCH="$(dpkg --print-architecture)"
DEB="leafsmith_${VERSION}_${ARCH}.deb"

# The tree as git sees it (tracked files and new ones not ignored), so build folders stay out.
copy_tree() {
    local target="$1/leafsmith-${VERSION%-*}"
    rm -rf "$1"
    mkdir -p "$target"
    git -C "$ROOT" ls-files -z --cached --others --exclude-standard |
        tar -C "$ROOT" --null -T - -cf - | tar -C "$target" -xf -
    echo "$target"
}

build() {
    local source
    source="$(copy_tree "$1")"
    # The compiler cache may not rewrite paths (base_dir): file names compiled into the program would then
    # be relative where a build without the cache has them as dpkg-buildflags maps them ("./...").
    (cd "$source" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" CCACHE_BASEDIR= \
        dpkg-buildpackage -us -uc -b >../build.log 2>&1) || {
        tail -n 100 "$source/../build.log"
        echo "dpkg-buildpackage failed; the whole log is $source/../build.log" >&2
        exit 1
    }
    [ -f "$source/../$DEB" ] || { echo "dpkg-buildpackage made no $DEB" >&2; exit 1; }
    echo "$(realpath "$source/../$DEB") ($(du -h "$source/../$DEB" | cut -f1))"
}

# Where two packages differ: the members, then the files whose content differs.
show_difference() {
    local a="$1" b="$2" work
    work="$(mktemp -d)"
    mkdir -p "$work/a" "$work/b"
    (cd "$work/a" && ar x "$a" && mkdir data control && tar -xf data.tar.* -C data && tar -xf control.tar.* -C control)
    (cd "$work/b" && ar x "$b" && mkdir data control && tar -xf data.tar.* -C data && tar -xf control.tar.* -C control)
    diff <(tar -tvf "$work"/a/data.tar.*) <(tar -tvf "$work"/b/data.tar.*) || true
    diff -r "$work/a/control" "$work/b/control" || true
    diff -rq "$work/a/data" "$work/b/data" || true
    rm -rf "$work"
}

case "${1:-}" in
    build)
        build "$OUT/1"
        ;;
    again)
        [ -f "$OUT/1/$DEB" ] || { echo "no first package: run $0 build first" >&2; exit 1; }
        DEB_BUILD_OPTIONS="nocheck" build "$OUT/2"
        if cmp "$OUT/1/$DEB" "$OUT/2/$DEB"; then
            echo "the two packages are the same ($(sha256sum <"$OUT/1/$DEB" | cut -c1-16))"
        else
            show_difference "$OUT/1/$DEB" "$OUT/2/$DEB"
            echo "two builds of the same tree made different packages" >&2
            exit 1
        fi
        ;;
    lintian)
        # Overridden hints (debian/leafsmith.lintian-overrides, each with its reason) are not shown:
        # with --show-overrides lintian counts them as failures.
        lintian --fail-on error,warning --display-info "$OUT/1/$DEB"
        echo "lintian: no error, no warning; overridden: $(grep -c '^[a-z]' debian/leafsmith.lintian-overrides)"
        ;;
    *)
        echo "usage: $0 build|again|lintian [OUT]" >&2
        exit 2
        ;;
esac
