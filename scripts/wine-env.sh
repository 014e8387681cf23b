# Sourced by the scripts that run Windows programs: code page 949, a display
# (Xvfb when there is none) and a wineserver that stays up for the whole run so
# each program starts quickly.
#
# Each run that calls quorva_start_wine gets a Wine prefix of its own, a copy of
# a cached one (booted once under ~/.cache/quorva), so two runs at once share
# neither a wineserver nor the pointer it keeps. The programs that the run
# starts find that prefix in QUORVA_WINEPREFIX; a program started outside any
# run uses the cached prefix itself.
QUORVA_WINE_CACHE="${QUORVA_WINE_CACHE:-$HOME/.cache/quorva/prefix-win32}"
export WINEPREFIX="${QUORVA_WINEPREFIX:-$QUORVA_WINE_CACHE}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine derives the ANSI code page from the locale. A shell that started before
# setup generated the locale cannot switch to it (the C library reads its
# locales once per process) and would warn; the programs it starts get it.
export LC_ALL=ko_KR.UTF-8 2>/dev/null
# No debugger: a program that crashes ends at once with its failure instead of
# waiting in the debugger until the test's timeout.
case ";${WINEDLLOVERRIDES:-};" in
*";winedbg.exe=d;"*) ;;
*) export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winedbg.exe=d" ;;
esac

# Starts Xvfb on a display number that it picks itself, so that two runs
# starting at once never end up on one display.
quorva_start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local dir n=
    dir=$(mktemp -d) || return 1
    mkfifo "$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
    QUORVA_XVFB_PID=$!
    read -r -t 30 n <"$dir/display" || true
    rm -rf "$dir"
    if [ -z "$n" ]; then
        kill "$QUORVA_XVFB_PID" 2>/dev/null || true
        echo "wine-env: could not start Xvfb" >&2
        return 1
    fi
    export DISPLAY=":${n}"
}

# Boots a prefix: Wine's background services start now, with no output of ours;
# started by the first program instead, they would inherit its output pipes and
# keep a test runner waiting for them to close. No .NET or HTML engine: their
# installers would wait for a user.
quorva_boot_prefix() {
    WINEPREFIX=$1 WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree,mshtml=" wineboot \
        </dev/null >/dev/null 2>&1
}

# The cached prefix, booted once; a lock keeps two first runs from booting it
# together, and the mark tells a finished prefix from one cut short, which the
# next boot completes.
quorva_cached_prefix() {
    mkdir -p "$(dirname "$QUORVA_WINE_CACHE")" || return 1
    (
        flock 9 || exit 1
        [ -f "$QUORVA_WINE_CACHE/.quorva-ready" ] && exit 0
        quorva_boot_prefix "$QUORVA_WINE_CACHE" || exit 1
        WINEPREFIX=$QUORVA_WINE_CACHE wineserver -w
        touch "$QUORVA_WINE_CACHE/.quorva-ready"
    ) 9>"$QUORVA_WINE_CACHE.lock"
}

quorva_start_wine() {
    if ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf8'; then
        echo "wine-env: the ko_KR.UTF-8 locale is missing; run scripts/setup.sh as root" >&2
        return 1
    fi
    if [ -z "${QUORVA_WINEPREFIX:-}" ]; then
        quorva_cached_prefix || { echo "wine-env: could not make the Wine prefix" >&2; return 1; }
        QUORVA_RUN_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quorva-wine.XXXXXX") || return 1
        cp -a "$QUORVA_WINE_CACHE/." "$QUORVA_RUN_PREFIX/" || return 1
        export QUORVA_WINEPREFIX=$QUORVA_RUN_PREFIX WINEPREFIX=$QUORVA_RUN_PREFIX
    fi
    quorva_boot_prefix "$WINEPREFIX" || true
}

# Ends what quorva_start_display and quorva_start_wine started, and removes the
# run's prefix.
quorva_stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "${QUORVA_RUN_PREFIX:-}" ]; then
        wineserver -w >/dev/null 2>&1 || true
        rm -rf "$QUORVA_RUN_PREFIX"
        unset QUORVA_RUN_PREFIX QUORVA_WINEPREFIX
    fi
    if [ -n "${QUORVA_XVFB_PID:-}" ]; then
        kill "$QUORVA_XVFB_PID" 2>/dev/null || true
    fi
}
