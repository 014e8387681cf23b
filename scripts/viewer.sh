#!/usr/bin/env bash
# Builds the library and the viewer and shows a skin file, the bundled sample
# skin by default:
#
#   scripts/viewer.sh [skin.xml] [viewer options...] [--out DIR]
#
# Paths are taken from where you stand. The viewer's options pass through;
# scripts/viewer.sh --help lists them and the viewer's keys. Without a display
# the viewer runs on Xvfb and saves screenshots into DIR (default out/ in the
# repository): viewer.png as loaded and, unless a --show-layout is given,
# viewer-layout1.png with the items of Layout1 shown, viewer-resized.png at
# 640 x 480, viewer-200.png at 200 % (192 DPI), and viewer-layered.png, the
# layered sample layered.xml. A --screenshot FILE of your own replaces them.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

out=$repo/out
args=()
help=0
screenshot=0
layout=0
while [ $# -gt 0 ]; do
    case $1 in
    --out)
        [ $# -ge 2 ] || { echo "viewer.sh: --out needs a folder" >&2; exit 2; }
        out=$2
        shift 2
        continue
        ;;
    --out=*) out=${1#--out=}; shift; continue ;;
    --help | -h) help=1 ;;
    --screenshot) screenshot=1 ;;
    --show-layout) layout=1 ;;
    esac
    args+=("$1")
    shift
done

bash "$repo/scripts/setup.sh"
(cd "$repo" && cmake --preset windows >/dev/null &&
    cmake --build --preset windows --target viewer -j "$(nproc)" >/dev/null)

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
source "$repo/scripts/wine-env.sh"
trap quorva_stop_wine EXIT
quorva_start_display
quorva_start_wine

# Wine starts the viewer in this folder, so relative paths resolve from here;
# absolute ones become Windows paths. The sample skin comes first: a skin of
# the user's, given later, replaces it.
winpath() { case $1 in /*) winepath -w "$1" ;; *) printf '%s\n' "$1" ;; esac; }
viewer_args=("$(winepath -w "$repo/samples/default/skin.xml")")
for arg in ${args[@]+"${args[@]}"}; do
    viewer_args+=("$(winpath "$arg")")
done
viewer() { wine "$repo/build/windows/bin/viewer.exe" "${viewer_args[@]}" "$@"; }

if [ "$help" -eq 1 ]; then
    echo "usage: scripts/viewer.sh [skin.xml] [viewer options...] [--out DIR]"
    echo "  --out DIR  where screenshots go without a display (default out/ in the repository)"
    echo
    viewer | sed 's/\r$//'
elif [ "$headless" -eq 1 ] && [ "$screenshot" -eq 0 ]; then
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    viewer --screenshot "$(winepath -w "$out/viewer.png")"
    if [ "$layout" -eq 0 ]; then
        viewer --show-layout 1 --screenshot "$(winepath -w "$out/viewer-layout1.png")"
        viewer --size 640x480 --screenshot "$(winepath -w "$out/viewer-resized.png")"
        viewer --dpi 192 --screenshot "$(winepath -w "$out/viewer-200.png")"
        viewer "$(winepath -w "$repo/samples/default/layered.xml")" --size 300x200 \
            --screenshot "$(winepath -w "$out/viewer-layered.png")"
    fi
else
    viewer
fi
