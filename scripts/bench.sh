#!/usr/bin/env bash
# Builds the benchmark for Windows and runs it once under Wine. It prints
# figures for this machine; it has no pass or fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target bench

source scripts/wine-env.sh
quorva_start_display
quorva_start_wine
# The wineserver of the shared prefix may be serving other runs: only the
# display started here is stopped.
trap '[ -z "${QUORVA_XVFB_PID:-}" ] || kill "$QUORVA_XVFB_PID" 2>/dev/null || true' EXIT
wine build/windows/bin/bench.exe
