#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Leafsmith needs, builds it into build/, then runs it with the given arguments:
#   ./run.sh                         opens the window
#   ./run.sh build PROJECT.lfp       builds a site without a window
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/cmake/setup.sh"
leafsmith_install_packages
leafsmith_build >&2
exec "$ROOT/build/src/app/leafsmith" "$@"
