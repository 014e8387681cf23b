#!/usr/bin/env bash
# Builds tests/sdk/msvc-host as a Visual C++ host would be built, against an
# SDK's header and Quorva.lib, runs it under Wine on the SDK's sample skin and
# checks what it did:
#
#   check-msvc-host.sh SDK_DIR VERSION WORK_DIR
#
# clang compiles for the MSVC ABI (i686-pc-windows-msvc) and lld-link links as
# Visual C++'s linker does. MinGW's Windows headers and import libraries stand
# in for the Windows SDK's: under the MSVC target those headers want _X86_,
# which the Windows SDK's own headers define, and GNU attributes
# (-fgnuc-version); their import libraries carry no SafeSEH marker, which
# Visual C++'s linker leaves out by itself and lld-link must be told to.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/wine-env.sh"
source "$here/bmp.sh"
source "$here/check.sh"
sdk=$(realpath "$1") version=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
mingw=/usr/i686-w64-mingw32

clang-14 --target=i686-pc-windows-msvc -D_X86_ -fgnuc-version=4.2.1 -O2 \
    -Wall -Wextra -Werror -I"$sdk/include" -isystem "$mingw/include" \
    -c "$here/msvc-host/msvc_host.c" -o "$work/msvc_host.obj"
lld-link-14 /nologo /entry:HostMain /subsystem:console /nodefaultlib /safeseh:no \
    /out:"$work/msvc-host.exe" "$work/msvc_host.obj" "$sdk/lib/Quorva.lib" \
    "$mingw/lib/libkernel32.a" "$mingw/lib/libuser32.a" "$mingw/lib/libgdi32.a"
cp "$sdk/bin/Quorva.dll" "$work/"

# The program imports the plain names that the DLL exports.
imports=$(i686-w64-mingw32-objdump -p "$work/msvc-host.exe" |
    awk '/DLL Name:/{on = ($3 == "Quorva.dll"); next} on && NF == 3 && $1 ~ /^[0-9a-f]+$/{print $3}' | sort)
check "imports from Quorva.dll" "$(tr '\n' ' ' <<<"$imports")" \
    "QuorvaCreate QuorvaDestroy QuorvaFinalize QuorvaInitialize QuorvaLastErrorMessage QuorvaWindowProc "

samples=$sdk/share/quorva/samples/default
status=0
(cd "$samples" && wine "$work/msvc-host.exe") >"$work/run.txt" 2>&1 || status=$?
sed -i 's/\r$//' "$work/run.txt"
check "msvc-host exits with 0" "$status" 0
check "the header's version" "$(sed -n 's/^version //p' "$work/run.txt")" "$version"
# Painted pixels against the images they come from: the "display" item tiles
# "lcd" (images.bmp 88, 32, 8 x 8) from (52, 32); "prev" (controls.bmp 0, 0)
# stands at (10, 344) on the 460 x 400 client.
while read -r x y file ix iy; do
    check "pixel ($x, $y)" "$(sed -n "s/^pixel $x $y //p" "$work/run.txt")" \
        "$(bmp_pixel "$samples/$file" "$ix" "$iy")"
done <<'PIXELS'
52 32 images.bmp 88 32
60 40 images.bmp 88 32
14 348 controls.bmp 4 4
30 360 controls.bmp 20 16
PIXELS
check "notifications" "$(sed -n 's/^notify //p' "$work/run.txt")" "prev OnClick 0 0"

[ "$failures" -eq 0 ] && exit 0
echo "--- output of the run"
cat "$work/run.txt"
exit 1
