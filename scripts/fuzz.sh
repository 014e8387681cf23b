#!/usr/bin/env bash
# Builds the fuzz target (clang with libFuzzer, AddressSanitizer and UBSan, in
# build/fuzz) and runs it for the given number of seconds, 60 by default. It
# starts from the committed corpus (fuzz/corpus), the sample skins and what
# earlier runs found (build/fuzz/corpus, where new inputs go). A crash or a
# broken property fails the run and leaves its input in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh [seconds]" >&2
    exit 2
fi
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build/fuzz
rm -rf "$out/seeds"
mkdir -p "$out/corpus" "$out/seeds" "$out/artifacts"
# Every sample skin is called skin.xml: each seed is named after its folder.
while IFS= read -r -d '' skin; do
    name=${skin#samples/}
    cp "$skin" "$out/seeds/${name//\//_}"
done < <(find samples -name skin.xml -print0)

log=$out/fuzz.log
echo "fuzz: running for ${seconds} s, log in $log"
if "$out/fuzz/skin_text_fuzz" -max_total_time="$seconds" -timeout=10 -dict=fuzz/skin.dict \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/" \
    "$out/corpus" fuzz/corpus "$out/seeds" >"$log" 2>&1; then
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log")
    echo "fuzz: ${runs:-?} inputs in ${seconds} s, no failure"
else
    tail -n 60 "$log"
    echo "fuzz: failed; the input is in $out/artifacts/, the whole output in $log" >&2
    exit 1
fi
