#!/usr/bin/env bash
# Builds the benchmark for Windows and runs it once under Wine, then the
# native XML benchmark. It prints figures for this machine; it has no pass or
# fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target bench
cmake --preset bench-native >/dev/null
cmake --build --preset bench-native -j "$(nproc)"

source scripts/wine-env.sh
trap quorva_stop_wine EXIT
quorva_start_display
quorva_start_wine
wine build/windows/bin/bench.exe
echo
build/bench-native/tools/xmlbench/xmlbench
