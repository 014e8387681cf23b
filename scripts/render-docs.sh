#!/usr/bin/env bash
# Makes the generated parts of the skin format guide again: the pictures, each
# example skin under docs/examples/<type>/ rendered through quorva-render at
# 240 x 140, with the steps of its steps.txt when it has one, into
# docs/examples/<type>/<type>.png; and the reference tables, which
# quorva-lint --tables prints from the item-type schema.
#
#   scripts/render-docs.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

bash "$repo/scripts/setup.sh"
(cd "$repo" && cmake --preset windows >/dev/null &&
    cmake --build --preset windows --target quorva-render quorva-lint -j "$(nproc)" >/dev/null)

source "$repo/scripts/wine-env.sh"
trap quorva_stop_wine EXIT
quorva_start_display
quorva_start_wine

render=$repo/build/windows/bin/quorva-render.exe
for folder in "$repo"/docs/examples/*/; do
    type=$(basename "$folder")
    args=(skin.xml "$type.png" --size 240x140)
    [ -f "$folder/steps.txt" ] && args+=(--script steps.txt)
    # Relative names in the skin and the script resolve from the example's folder.
    (cd "$folder" && wine "$render" "${args[@]}" | tr -d '\r' | sed "s|^|$type: |")
done

guide=$repo/docs/skin-format.md
tables=$(mktemp)
wine "$repo/build/windows/bin/quorva-lint.exe" --tables | tr -d '\r' >"$tables"
awk -v tables="$tables" '
    /^<!-- End of the printed tables\. -->$/ { skip = 0 }
    !skip { print }
    /^<!-- The tables below are printed by quorva-lint --tables\. -->$/ {
        print ""
        while ((getline line < tables) > 0) print line
        skip = 1
    }' "$guide" >"$guide.new"
mv "$guide.new" "$guide"
rm -f "$tables"
echo "tables: $guide"
