#!/usr/bin/env bash
# Builds everything and runs all tests: the platform-free code natively under
# AddressSanitizer and UBSan, its fuzz target for two minutes, then the Windows
# build under Wine.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
jobs=$(nproc)

status=0
summaries=()
run_ctest() {
    local preset=$1 log
    log=$(mktemp)
    ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    summaries+=("$(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1)")
    rm -f "$log"
}

# The host SDK as users take it: install tree, zip, a consumer of the
# installed package and an add_subdirectory consumer, their hosts run under Wine.
run_sdk_checks() {
    local log work
    log=$(mktemp)
    work=$(mktemp -d)
    bash tests/sdk/check-package.sh build/windows "$work" 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    local pass fail
    pass=$(grep -c '^PASS: ' "$log")
    fail=$(grep -c '^FAIL: ' "$log")
    summaries+=("sdk checks: ${pass} tests passed, ${fail} tests failed out of $((pass + fail))")
    rm -rf "$log" "$work"
}

echo "== native build =="
if cmake --preset native >/dev/null && cmake --build --preset native -j "$jobs"; then
    run_ctest native
else
    status=1
fi

# The fuzz target for a bounded time: one entry of the summary.
echo "== fuzzing, 120 s =="
fuzz_passed=0
fuzz_failed=0
if bash scripts/fuzz.sh 120; then
    fuzz_passed=1
else
    fuzz_failed=1
    status=1
fi

echo "== Windows build, tests under Wine =="
source scripts/wine-env.sh
trap quorva_stop_wine EXIT
quorva_start_display || exit 1
quorva_start_wine || exit 1
if cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs"; then
    ln -sf build/windows/compile_commands.json compile_commands.json
    run_ctest windows
    echo "== SDK: install tree, zip, package and subproject consumers =="
    run_sdk_checks
else
    status=1
fi

passed=0
failed=0
for line in "${summaries[@]}"; do
    [ -n "$line" ] || continue
    f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + t - f))
    failed=$((failed + f))
done
passed=$((passed + fuzz_passed))
failed=$((failed + fuzz_failed))
echo
[ "$status" -eq 0 ] || [ "$failed" -gt 0 ] || failed=1
echo "Summary: ${passed} passed, ${failed} failed"
exit "$status"
