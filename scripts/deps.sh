# Sourced by ./run, ./test and ./package: installs the Debian packages the build needs, when missing.
tx_ensure_packages() {
    local wanted=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev googletest libgtest-dev
                  qt6-svg-dev qt6-serialport-dev clang-format
                  libgmock-dev "$@")
    local missing=()
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}
