# Sourced by the SDK checks that compare what a program did with what it
# should have done: one "ok:" or "FAILED:" line a comparison, the failures
# counted in $failures.
failures=0

# check WHAT GOT EXPECTED
check() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: expected '$3', got '$2'"
        failures=$((failures + 1))
    fi
}
