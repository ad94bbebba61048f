#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Leafsmith needs, builds it into build/, and runs every test through CTest.
# Extra arguments go to ctest (for example: ./test.sh -L office).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/cmake/setup.sh"
leafsmith_install_packages
leafsmith_build -DLEAFSMITH_WERROR=ON
cd "$ROOT/build"
ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
