# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: install missing Debian packages, then configure and build into build/.
# Sourced, not run; expects $ROOT.

LEAFSMITH_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev
    libxml2-dev libfontconfig-dev
    libreoffice-writer-nogui libreoffice-math-nogui libreoffice-dev bubblewrap
    fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
    poppler-utils python3
    chromium
    xvfb xauth
    desktop-file-utils appstream shared-mime-info groff-base
    dpkg-dev file
    clang libclang-rt-14-dev
    debhelper lintian mmdebstrap bubblewrap ccache
)

leafsmith_install_packages() {
    local missing=()
    local pkg
    for pkg in "${LEAFSMITH_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Extra arguments go to the configure step (test.sh turns warnings into errors).
leafsmith_build() {
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ROOT/build" --parallel "$(nproc)"
}
