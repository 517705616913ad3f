#!/usr/bin/env bash
# Sets up, builds, runs and tests poisk on Debian 12 or 13.
#
#   ./dev.sh run     install what the build needs, build, start the program
#   ./dev.sh test    also the test tools; build, run every test (also under ASan and UBSan)
#   ./dev.sh bench   also Google Benchmark; time each method against its uncounted peer
#   ./dev.sh bench-guards   the benchmark's guarded rows alone; fails where one is too slow
#   ./dev.sh fuzz [SECONDS]   clang and libFuzzer; fuzz the search core (default 60 s)
#   ./dev.sh deb     also the packaging tools; build build/poisk_*.deb and check it with lintian
#   ./dev.sh screenshot   also Xvfb and a window manager; remake screenshot.png
#   ./dev.sh windows  MinGW-w64, wine and NSIS; cross-build the Windows program, run its
#                     tests under wine, write its zip and installer into build-windows/
#   ./dev.sh windows-screenshot   also Xvfb; remake screenshot-windows.png under wine
#   ./dev.sh figures  also gnuplot and fortunes-ru; remake the README's figures in figures/
#   ./dev.sh web [ENGINE]   emscripten and three browser engines; build the page into
#                    build-web/site/, run its tests (the core under node, the page in
#                    Chromium, Firefox and WebKit, or only in ENGINE: chromium, firefox, webkit)
#   ./dev.sh serve [PORT]   serve build-web/site/ on 127.0.0.1 (default port 8000)
#   ./dev.sh web-screenshot   remake the page's pictures, screenshot-web*.png
#
# Each command installs only the Debian packages it needs, with apt-get when run
# as root; otherwise it prints the one command to run and stops. Run as root in
# a checkout that belongs to someone else, it installs as root and builds as
# the checkout's owner, so that the owner's next run finds every file writable.
# Each command has its own build tree, so that none inherits another's
# settings: build/ (run, deb, screenshot), build-test/ and build-sanitize/
# (test), build-bench/ (bench, bench-guards, figures), build-fuzz/,
# build-windows/ (windows, windows-screenshot), build-web/ (web, serve,
# web-screenshot).
set -euo pipefail
cd "$(dirname "$0")"

# gettext: msgfmt, for the command line's Russian catalogue.
RUN_PACKAGES=(cmake ninja-build g++ gettext qt6-base-dev libxkbcommon-dev fonts-wine)
# xvfb, dbus and python3-pyatspi: the trace window over AT-SPI, and in a real X
# session (libxcb-cursor0: Qt's xcb platform needs it from Qt 6.5); man-db:
# the manual pages checked; locales: a Russian locale for the command line's
# messages.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev desktop-file-utils appstream xvfb xauth dbus
    at-spi2-core python3-pyatspi libxcb-cursor0 man-db locales)
# fortunes-ru: Russian prose for the rows of real text.
BENCH_PACKAGES=(cmake ninja-build g++ gettext libbenchmark-dev fortunes-ru)
FIGURES_PACKAGES=("${BENCH_PACKAGES[@]}" gnuplot-nox)
# clang and its sanitizer and libFuzzer runtime, both of the release's default
# version (14 on Debian 12, 19 on Debian 13).
FUZZ_PACKAGES=(cmake ninja-build clang gettext libclang-rt-dev)
DEB_PACKAGES=("${RUN_PACKAGES[@]}" dpkg-dev file lintian)
SCREENSHOT_PACKAGES=("${RUN_PACKAGES[@]}" xvfb openbox xdotool x11-utils x11-xkb-utils imagemagick)
# The cross compiler, wine to run the tests (fonts-wine for Tahoma), NSIS for
# the installer, rsvg-convert and icotool for the icon, and GoogleTest's
# sources, built for Windows with the tests.
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis
    librsvg2-bin icoutils libgtest-dev)
WINDOWS_SCREENSHOT_PACKAGES=("${WINDOWS_PACKAGES[@]}" xvfb openbox xdotool x11-utils imagemagick)
# The cross build, with its tests (the screenshot shares its tree).
WINDOWS_BUILD=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPOISK_TESTS=ON -DPOISK_BENCH=OFF
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

# The page: emscripten for the core (with GoogleTest's sources for its tests,
# run under node); for the page's tests, Chromium with its driver and
# Selenium, Firefox ESR with python3-websocket for its WebDriver BiDi socket,
# WebKitGTK's driver with Xvfb for its MiniBrowser; and npm for axe-core. node's own package brings npm where it is not
# Debian's, and says it conflicts with Debian's npm, so npm is asked for only
# where there is none.
WEB_PACKAGES=(cmake ninja-build emscripten libgtest-dev chromium chromium-driver python3-selenium
    firefox-esr python3-websocket webkit2gtk-driver xvfb xauth)
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
WEB_BUILD=(-DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release
    -DPOISK_TESTS=ON -DPOISK_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

# setup PACKAGE...: installs those that are missing.
setup() {
    local missing=() p
    for p in "$@"; do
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

# as_owner COMMAND...: root in someone else's checkout goes on as that owner,
# after handing back any build tree an earlier root run left behind.
as_owner() {
    local uid gid home tree
    uid=$(stat -c %u .)
    gid=$(stat -c %g .)
    [ "$(id -u)" -eq 0 ] && [ "$uid" -ne 0 ] || return 0
    for tree in build build-test build-sanitize build-bench build-fuzz build-windows build-web; do
        [ -e "$tree" ] && chown -R "$uid:$gid" "$tree"
    done
    home=$(getent passwd "$uid" | cut -d: -f6) || home=
    exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
        env HOME="${home:-/nonexistent}" XDG_RUNTIME_DIR= "$0" "$@"
}

# build DIR [cmake options...]: configure (quick when nothing changed), then
# build what changed.
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}

run_tests() {
    local dir=$1
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --no-tests=error \
        -j "$(nproc)"
}

# three_reports: the pictures' input, typed into the window and its three
# buttons pressed, through the caller's `click X Y` (a point of the window's
# client area). While the server's keyboard map settles, the first click
# after typing and the first key after a click can be lost (wine takes its
# first Cyrillic key): each field is clicked twice, apart, and a space is
# typed and taken back before the first text.
three_reports() {
    click 448 74 # the source field
    click 448 74
    xdotool type --delay 60 ' '
    xdotool key BackSpace
    sleep 0.7
    xdotool type --delay 60 'барабан на баране'
    sleep 0.7
    click 448 138 # the pattern field
    click 448 138
    xdotool type --delay 60 'баран'
    sleep 0.7
    click 448 200 # Простой поиск
    click 448 272 # Бауэр-Мур
    click 448 344 # Кнут-Морис-Пратт
}

# three_steps: F6 from the form to the trace window's "Вперёд", and three
# presses of it.
three_steps() {
    xdotool key F6
    sleep 0.7
    for _ in 1 2 3; do
        xdotool key Return
        sleep 0.5
    done
}

# screenshot PROGRAM PNG [trace]: the window with the three reports on one
# input, as a person makes them: under Xvfb with a window manager and a
# Russian keyboard, typing into the fields and clicking the three buttons,
# then the window with its frame and a margin of the desktop. With `trace`,
# on a screen wide enough for the trace window to stand beside the form,
# three steps taken in it, and both windows in the picture.
screenshot() {
    local program=$1 png=$2 with=${3:-} window trace left right top bottom x y width height
    local screen=1000x720
    # With the trace window: a screen high enough for all of its parts.
    [ "$with" = trace ] && screen=1600x1280
    export DISPLAY=:97
    Xvfb "$DISPLAY" -screen 0 "${screen}x24" -nolisten tcp &
    trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
    sleep 1
    setxkbmap -layout ru
    openbox &
    sleep 1
    "$program" &
    sleep 2
    window=$(xdotool search --onlyvisible --name '^Form1$' | tail -1)
    click() { # a point of the window's client area
        xdotool mousemove --window "$window" "$1" "$2"
        sleep 0.3
        xdotool click 1
        sleep 0.7
    }
    three_reports
    # The client area, grown by the frame the window manager drew around it.
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    eval "$(xwininfo -id "$window" |
        awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
             /Width/ {print "width=" $2} /Height/ {print "height=" $2}')"
    if [ "$with" = trace ]; then
        # The picture runs on to the trace window's right edge.
        three_steps
        trace=$(xdotool search --onlyvisible --name '^Ход поиска$' | tail -1)
        width=$(($(xwininfo -id "$trace" | awk '/Absolute upper-left X/ {print $4}') +
            $(xwininfo -id "$trace" | awk '/Width/ {print $2}') - x))
        height=$(($(xwininfo -id "$trace" | awk '/Absolute upper-left Y/ {print $4}') +
            $(xwininfo -id "$trace" | awk '/Height/ {print $2}') - y > height ?
            $(xwininfo -id "$trace" | awk '/Absolute upper-left Y/ {print $4}') +
            $(xwininfo -id "$trace" | awk '/Height/ {print $2}') - y : height))
    fi
    import -window root -crop \
        "$((width + left + right + 20))x$((height + top + bottom + 20))+$((x - left - 10))+$((y - top - 10))" \
        +repage "$png"
}

# windows_screenshot PROGRAM PNG: the Windows window with the three reports on
# one input, under wine in a virtual desktop (so that wine draws the frame as
# Windows does) on Xvfb, typed into and clicked as a person would, then the
# frame with a margin of the desktop.
windows_screenshot() {
    local program=$1 png=$2 with=${3:-} screen=1000x720 crop=631x541+348+149
    # With `trace`: a desktop wide and high enough for the trace window beside
    # the form, where it stands by itself (at the form's right, as high as the
    # desktop lets it), three steps taken in it, and both windows in the
    # picture.
    if [ "$with" = trace ]; then
        screen=1920x1300
        crop=1322x1300+348+0
    fi
    export DISPLAY=:96 WINEPREFIX=$PWD/build-windows/wine-screen WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree=;mshtml="
    Xvfb "$DISPLAY" -screen 0 "${screen}x24" -nolisten tcp &
    trap 'wineserver -k 2>/dev/null || true; kill $(jobs -p) 2>/dev/null || true' EXIT
    sleep 1
    if [ ! -e "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ]; then
        wineboot -i >/dev/null 2>&1 </dev/null
        cp /usr/share/wine/fonts/{tahoma,tahomabd,marlett}.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        wineserver -w
    fi
    setxkbmap -layout ru
    wine explorer /desktop=poisk,"$screen" "$program" >/dev/null 2>&1 </dev/null &
    sleep 5
    click() { # a point of the window's client area, which starts at 362,186 on the desktop
        xdotool mousemove "$((362 + $1))" "$((186 + $2))"
        sleep 0.3
        xdotool click 1
        sleep 0.7
    }
    three_reports
    [ "$with" = trace ] && three_steps
    import -window root -crop "$crop" +repage "$png"
}

# figures: the README's figures, as SVG in figures/: the comparisons per
# character counted by the core, and the benchmark's two tables, its run
# pinned to one CPU. Each caption names the machine and the compiler.
figures() {
    local machine
    machine="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1 |
        sed 's/ [0-9]*-Core Processor//'), g++ $(g++ -dumpfullversion)"
    build-bench/figures/figure_counts >build-bench/counts.dat
    taskset -c 0 build-bench/bench/search_bench | tee build-bench/bench.txt
    # The tables as tab-separated data: a block per method of input, counted
    # ns/byte, peer ns/byte; and case, method, m, ms, with the KMP pass as a
    # method of its own.
    awk -F' [|] ' '/^[|] [a-z].*m=|^[|] a[*]/ && NF == 6 && $1 !~ /^[|] (found|absent)/ {
        sub(/^[|] /, "", $1); rows[$2] = rows[$2] $1 "\t" $3 "\t" $5 "\n" }
        END { printf "%s\n\n%s\n\n%s", rows["SimpleSearch"], rows["BoyerMooreSearch"],
              rows["KmpSearch"] }' build-bench/bench.txt \
        >build-bench/speed.dat
    awk -F' [|] ' '/^[|] (found|absent) .*n=1000000, m=/ {
        sub(/^[|] /, "", $1); m = $1; sub(/.*m=/, "", m); c = $1; sub(/, n=.*/, "", c)
        print c "\t" $2 "\t" m "\t" $3
        if (!((c, m) in pass)) { pass[c, m] = $4; print c "\tKMP pass\t" m "\t" $4 } }' \
        build-bench/bench.txt | sort -t "$(printf '\t')" -k1,1 -k2,2 -k3,3n >build-bench/worst.dat
    gnuplot -e "data='build-bench/counts.dat'; output='figures/comparisons.svg'; machine='$machine'" \
        figures/comparisons.gp
    gnuplot -e "speed='build-bench/speed.dat'; worst='build-bench/worst.dat'; machine='$machine'" \
        -e "speed_output='figures/speed.svg'; worst_output='figures/worst.svg'" figures/speed.gp
    ls -l figures/*.svg
}

# web_site: the page built into build-web/site/, with axe-core from npm
# (as the lock file fixes it) beside it for the tests.
web_site() {
    if ! cmp -s web/tests/package-lock.json build-web/npm/package-lock.json ||
        [ ! -e build-web/npm/node_modules/axe-core/axe.min.js ]; then
        mkdir -p build-web/npm
        cp web/tests/package.json web/tests/package-lock.json build-web/npm/
        (cd build-web/npm && npm ci --no-audit --no-fund --loglevel=error)
    fi
    build build-web "${WEB_BUILD[@]}"
}

command=${1:-}
case "$command" in
run) setup "${RUN_PACKAGES[@]}" ;;
test) setup "${TEST_PACKAGES[@]}" ;;
bench | bench-guards) setup "${BENCH_PACKAGES[@]}" ;;
fuzz) setup "${FUZZ_PACKAGES[@]}" ;;
deb) setup "${DEB_PACKAGES[@]}" ;;
screenshot) setup "${SCREENSHOT_PACKAGES[@]}" ;;
windows) setup "${WINDOWS_PACKAGES[@]}" ;;
figures) setup "${FIGURES_PACKAGES[@]}" ;;
windows-screenshot) setup "${WINDOWS_SCREENSHOT_PACKAGES[@]}" ;;
web | web-screenshot) setup "${WEB_PACKAGES[@]}" ;;
serve) setup python3 ;;
*)
    sed -n '2,19s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
as_owner "$@"

case "$command" in
run)
    build build -DPOISK_TESTS=OFF -DPOISK_BENCH=OFF
    exec build/qt/poisk
    ;;
test)
    build build-test -DPOISK_TESTS=ON -DPOISK_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    run_tests build-test
    build build-sanitize -DPOISK_TESTS=ON -DPOISK_BENCH=OFF -DPOISK_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    run_tests build-sanitize
    ;;
bench)
    build build-bench -DPOISK_WINDOW=OFF -DPOISK_TESTS=OFF -DPOISK_BENCH=ON
    build-bench/bench/search_bench
    ;;
bench-guards)
    build build-bench -DPOISK_WINDOW=OFF -DPOISK_TESTS=OFF -DPOISK_BENCH=ON
    build-bench/bench/search_bench --guards
    ;;
fuzz)
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DPOISK_FUZZ=ON -DPOISK_WINDOW=OFF \
        -DPOISK_TESTS=OFF -DPOISK_BENCH=OFF
    mkdir -p build-fuzz/corpus
    # New inputs go to build-fuzz/corpus; fuzz/seeds is only read.
    build-fuzz/fuzz/search_fuzz -max_total_time="${2:-60}" -max_len=2048 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ build-fuzz/corpus fuzz/seeds
    ;;
deb)
    build build -DPOISK_TESTS=OFF -DPOISK_BENCH=OFF
    rm -f build/poisk_*.deb
    (cd build && cpack -G DEB)
    # Debian's own checks: any error or warning fails.
    lintian --fail-on error,warning build/poisk_*.deb
    ;;
screenshot)
    build build -DPOISK_TESTS=OFF -DPOISK_BENCH=OFF
    (screenshot build/qt/poisk screenshot.png)
    (screenshot build/qt/poisk screenshot-trace.png trace)
    ;;
windows)
    build build-windows "${WINDOWS_BUILD[@]}"
    ctest --test-dir build-windows --output-on-failure --no-tests=error
    ls -l build-windows/poisk-*-windows-x64.zip build-windows/poisk-*-setup-x64.exe
    ;;
figures)
    build build-bench -DPOISK_WINDOW=OFF -DPOISK_TESTS=OFF -DPOISK_BENCH=ON
    figures
    ;;
windows-screenshot)
    build build-windows "${WINDOWS_BUILD[@]}"
    (windows_screenshot build-windows/win32/poisk.exe screenshot-windows.png)
    (windows_screenshot build-windows/win32/poisk.exe screenshot-windows-trace.png trace)
    ;;
web)
    case "${2:-}" in
    '') only=() ;;
    chromium | firefox | webkit) only=(-R "^(metod_test.*|page_test_$2)\$") ;;
    *)
        echo "./dev.sh web: no such browser engine '$2' (chromium, firefox or webkit)" >&2
        exit 2
        ;;
    esac
    web_site
    ctest --test-dir build-web --output-on-failure --no-tests=error "${only[@]}"
    echo "The page: build-web/site/index.html (./dev.sh serve serves it)"
    ;;
serve)
    if [ ! -e build-web/site/index.html ]; then
        echo "There is no page yet: ./dev.sh web builds it." >&2
        exit 1
    fi
    port=${2:-8000}
    echo "poisk: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
    ;;
web-screenshot)
    web_site
    /usr/bin/python3 web/tests/screenshots.py build-web/site screenshot-web.png \
        screenshot-web-phone.png screenshot-web-trace.png screenshot-web-trace-phone.png \
        screenshot-web-work.png
    ;;
esac
