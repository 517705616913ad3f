#!/usr/bin/env bash
# Sets up, builds, runs and tests poisk on Debian 12.
#
#   ./dev.sh run     install what the build needs, build, start the program
#   ./dev.sh test    install, build, run every test (also under ASan and UBSan)
#   ./dev.sh bench   install, build, time each method against its uncounted peer
#   ./dev.sh fuzz [SECONDS]   fuzz the search core with libFuzzer (default 60 s)
#   ./dev.sh deb     build the Debian package build/poisk_*.deb
#
# Packages are installed with apt-get when run as root; otherwise the script
# prints the one command to run and stops. Build trees: build/, build-sanitize/,
# build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev
          clang libclang-rt-14-dev dpkg-dev file desktop-file-utils fonts-wine)

setup() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    else
        echo "poisk needs Debian packages that are not installed. As root, run:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# build DIR [cmake options...]: configure once, then build what changed.
build() {
    local dir=$1
    shift
    [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}

run_tests() {
    local dir=$1
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
}

case "${1:-}" in
run)
    setup
    build build
    exec build/poisk
    ;;
test)
    setup
    build build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    run_tests build
    build build-sanitize -DPOISK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    run_tests build-sanitize
    ;;
bench)
    setup
    build build
    build/bench/search_bench
    ;;
fuzz)
    setup
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DPOISK_FUZZ=ON -DPOISK_WINDOW=OFF \
        -DPOISK_TESTS=OFF -DPOISK_BENCH=OFF
    mkdir -p build-fuzz/corpus
    # New inputs go to build-fuzz/corpus; fuzz/seeds is only read.
    build-fuzz/fuzz/search_fuzz -max_total_time="${2:-60}" -max_len=2048 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ build-fuzz/corpus fuzz/seeds
    ;;
deb)
    setup
    build build
    (cd build && cpack -G DEB)
    ;;
*)
    sed -n '2,13s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
