#!/usr/bin/env bash
# Runs one example host under Wine on the sample skin and checks what it did:
#
#   check-example.sh c-host|dynamic-host PROGRAM SAMPLE_DIR WORK_DIR
#
# The host starts in the sample skin's folder with the relative path
# "skin.xml", as a user standing there would start it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/wine-env.sh"
source "$here/bmp.sh"
source "$here/check.sh"
example=$1 program=$(realpath "$2") samples=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
cd "$samples"

# Runs the program; its output without carriage returns goes to $work/$1.txt
# and its exit status is printed.
run() {
    local log=$work/$1.txt status=0
    shift
    wine "$@" >"$log" 2>&1 || status=$?
    sed -i 's/\r$//' "$log"
    echo "$status"
}

case $example in
c-host)
    shot=$work/c-host.bmp
    status=$(run shot "$program" skin.xml --screenshot "$(winepath -w "$shot")")
    check "c-host exits with 0" "$status" 0
    check "the screenshot's size is the window's" "$(bmp_size "$shot")" "400 300"
    # Screenshot pixels of items drawn from images.bmp without scaling: the
    # "display" item tiles the "lcd" image (88, 32, 8 x 8) from (52, 32), the
    # "statusbar" tiles "statusBase" (128, 32, 8 x 24) along the bottom 24 rows.
    while read -r x y ix iy; do
        check "screenshot pixel ($x, $y)" "$(bmp_pixel "$shot" "$x" "$y")" \
            "$(bmp_pixel images.bmp "$ix" "$iy")"
    done <<'PIXELS'
52 32 88 32
59 39 95 39
60 32 88 32
0 276 128 32
9 280 129 36
PIXELS
    check "a missing skin exits with 1" "$(run missing "$program" missing.xml)" 1
    check "the library's error, converted to UTF-8" "$(cat "$work/missing.txt")" \
        "skin failed to load: 스킨 파일 'missing.xml'가 존재하지 않습니다."
    ;;
dynamic-host)
    # The items' rectangles on a 400 x 300 client: "display" is left 52, top 32,
    # width -62 (to 62 pixels from the right edge), height 48; "statusbar" is
    # the bottom 24 rows.
    check "dynamic-host exits with 0" "$(run rects "$program" skin.xml display statusbar)" 0
    check "item rectangles" "$(cat "$work/rects.txt")" \
        "$(printf 'display: 52,32-390,80\nstatusbar: 0,276-400,300')"
    check "an unknown item exits with 1" "$(run unknown "$program" skin.xml nothing)" 1
    check "an unknown item is reported" "$(cat "$work/unknown.txt")" "nothing: no item of that name"
    # Alone in a folder, without Quorva.dll.
    cp "$program" "$work/alone.exe"
    check "without the library it exits with 1" "$(run alone "$work/alone.exe" skin.xml)" 1
    check "without the library it says so" "$(sed -E 's/ \(error [0-9]+\)//' "$work/alone.txt")" \
        "cannot load Quorva.dll"
    ;;
*)
    echo "unknown example: $example" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] && exit 0
for log in "$work"/*.txt; do
    echo "--- output of the run in $(basename "$log")"
    cat "$log"
done
exit 1
