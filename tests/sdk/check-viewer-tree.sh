#!/usr/bin/env bash
# Runs the viewer under Wine on the sample skin with --dump-accessible and
# checks that the tree it prints holds each control of the sample by name,
# with the values the viewer gives them:
#
#   check-viewer-tree.sh VIEWER SAMPLE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/wine-env.sh"
viewer=$(realpath "$1") samples=$2
cd "$samples"
tree=$(wine "$viewer" skin.xml --dump-accessible 2>/dev/null | tr -d '\r')

failures=0
expect() {
    if grep -qF -- "$1" <<<"$tree"; then
        echo "ok: $1"
    else
        echo "FAILED: no line with: $1"
        failures=$((failures + 1))
    fi
}
expect '"Quorva viewer" value=""'
expect '"Back to the start" value=""'
expect '"Play / pause" value="'
expect '"Seek forward; hold to keep seeking" value=""'
expect '"Volume" value="'
expect '"Position" value="'
expect '"File" value=""'
expect '"View" value=""'
expect '"Help" value=""'
expect '"playlist" value=""'
expect 'value="Type here: the skin'"'"'s editor item hosts this edit control"'
if [ "$failures" -ne 0 ]; then
    echo "$tree"
    exit 1
fi
