#!/usr/bin/env bash
# Builds the library and the viewer and shows a skin file (the bundled sample
# skin by default). Without a display the viewer runs on Xvfb and saves
# screenshots: out/viewer.png as loaded, out/viewer-layout1.png with the
# items of Layout1 shown, out/viewer-resized.png at another size.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target viewer -j "$(nproc)" >/dev/null

skin=${1:-samples/default/skin.xml}
[ -f "$skin" ] || { echo "viewer: no skin file at $skin" >&2; exit 1; }

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
source scripts/wine-env.sh
quorva_start_display
quorva_start_wine
trap quorva_stop_wine EXIT
case "$skin" in /*) ;; *) skin="$PWD/$skin" ;; esac
viewer() { wine build/windows/bin/viewer.exe "$(winepath -w "$skin")" "$@"; }
if [ "$headless" -eq 1 ]; then
    mkdir -p out
    viewer --screenshot "$(winepath -w "$PWD/out/viewer.png")"
    viewer --show-layout 1 --screenshot "$(winepath -w "$PWD/out/viewer-layout1.png")"
    viewer --size 560x360 --screenshot "$(winepath -w "$PWD/out/viewer-resized.png")"
else
    viewer
fi
