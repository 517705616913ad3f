#!/bin/sh
# installer_test.sh SETUP VERSION: installs poisk silently into the wine prefix of
# $WINEPREFIX, checks the program, the Start-menu entry and the entry in the
# list of installed programs, then uninstalls silently and checks that all of
# them are gone.
set -u
setup=$1
version=$2
root="$WINEPREFIX/drive_c"
folder="$root/Program Files/poisk"
shortcut="$root/ProgramData/Microsoft/Windows/Start Menu/Programs/Поиск подстроки.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\poisk'
failed=0
check() { # check DESCRIPTION COMMAND...
    what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failed=$((failed + 1)); fi
}
registered() { wine reg query "$key" /v "$1" 2>/dev/null | grep -q "$2"; }
absent() { ! wine reg query "$key" >/dev/null 2>&1; }

wine "$setup" /S </dev/null >/dev/null 2>&1
check "installed the program" test -f "$folder/poisk.exe"
check "installed the README and licence" test -f "$folder/README.txt" -a -f "$folder/LICENSE.txt"
check "installed an uninstaller" test -f "$folder/uninstall.exe"
check "made a Start-menu entry" test -f "$shortcut"
# (reg prints names in the console's code page, so the Russian one is only
# looked for.)
check "listed as installed" registered DisplayName REG_SZ
check "with its version" registered DisplayVersion "$version"
check "with its uninstaller" registered UninstallString 'uninstall.exe'

# The uninstaller copies itself away and goes on from there.
wine "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1
for _ in $(seq 60); do
    [ -e "$folder" ] || break
    sleep 0.5
done
check "removed the program's folder" test ! -e "$folder"
check "removed the Start-menu entry" test ! -e "$shortcut"
check "no longer listed" absent
echo "$failed failed"
exit "$failed"
