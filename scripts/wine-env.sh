# Sourced by the scripts that run Windows programs: one Wine prefix, created once
# and reused, code page 949, a display (Xvfb when there is none) and a wineserver
# that stays up for the whole run so each program starts quickly.
export WINEPREFIX="${QUORVA_WINEPREFIX:-$HOME/.cache/quorva/wine-win32}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export LC_ALL=ko_KR.UTF-8
# No debugger: a program that crashes ends at once with its failure instead of
# waiting in the debugger until the test's timeout.
case ";${WINEDLLOVERRIDES:-};" in
*";winedbg.exe=d;"*) ;;
*) export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winedbg.exe=d" ;;
esac

quorva_start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n
    for n in $(seq 90 120); do
        [ -e "/tmp/.X${n}-lock" ] && continue
        Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        QUORVA_XVFB_PID=$!
        export DISPLAY=":${n}"
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X${n}" ] && return 0
            sleep 0.1
        done
        kill "$QUORVA_XVFB_PID" 2>/dev/null || true
    done
    echo "wine-env: could not start Xvfb" >&2
    return 1
}

quorva_start_wine() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineserver -p >/dev/null 2>&1 || true
    # Booting here starts Wine's background services now, with no output of
    # ours: started by the first program instead, they would inherit its
    # output pipes and keep a test runner waiting for them to close. No .NET
    # or HTML engine: their installers would wait for a user.
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree,mshtml=" wineboot </dev/null >/dev/null 2>&1 || true
}

quorva_stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "${QUORVA_XVFB_PID:-}" ]; then
        kill "$QUORVA_XVFB_PID" 2>/dev/null || true
    fi
}
