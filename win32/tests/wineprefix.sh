#!/bin/sh
# wineprefix.sh PREFIX DPI: makes, once, a wine prefix for the tests, with no
# display (wine's null graphics driver), the dpi given and Tahoma, then starts
# its wineserver to stay for the tests that follow (stopped by
# `wineprefix.sh PREFIX stop`), with a warm-up run: otherwise each test waits
# seconds for a server of its own.
set -eu
# Every wine process here keeps nothing of ctest's output open, so ctest can
# go on while the server stays.
exec </dev/null >/dev/null 2>&1
export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
if [ "$2" = stop ]; then
    wineserver -k 2>/dev/null || true
    exit 0
fi
if [ ! -e "$WINEPREFIX/poisk-dpi-$2" ]; then
    rm -rf "$WINEPREFIX"
    DISPLAY= wineboot -i
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$WINEPREFIX/poisk-dpi-$2"
fi
wineserver -p
wine cmd /c exit
