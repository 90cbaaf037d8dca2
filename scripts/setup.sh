#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the project.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev libcjson-dev libpng-dev zlib1g-dev
    clang-format-15
    faketime
)

# The camera build: Debian's arm-linux-gnueabihf cross compilers, the armhf libraries
# through multiarch, qemu-user to run the cross-built tests, ccache to share compiles
# between the steps of a test run.
cross_arch=armhf
packages+=(
    crossbuild-essential-armhf qemu-user ccache
    libsqlite3-dev:armhf libcjson-dev:armhf libpng-dev:armhf zlib1g-dev:armhf
    libgtest-dev:armhf libgmock-dev:armhf libfaketime:armhf
)

# velox-sim's window (SDL2) and its test under a virtual X server (Xvfb, XTest).
packages+=(libsdl2-dev xvfb libxtst-dev)

# Static analysis (scripts/analyze.sh): clang-tidy, cppcheck, and python3 to read the
# compile database.
packages+=(clang-tidy-15 cppcheck python3)

# The fuzz targets (scripts/fuzz.sh): clang with libFuzzer and its sanitizers.
packages+=(clang-14 libclang-rt-14-dev)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
# Another engineer's set-up may hold the package manager's lock: wait for it.
apt_opts=(-o DPkg::Lock::Timeout=600)

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx "$cross_arch"; then
    echo "setup: adding the $cross_arch architecture"
    "${sudo_cmd[@]}" dpkg --add-architecture "$cross_arch"
    need_update=1
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    need_update=1
fi
if ((need_update)); then
    "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq
fi
if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
fi
