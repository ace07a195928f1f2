# Shared by the window tests (sourced, not run): process handling and waits on a display of their own.
# Needs `slow` (every wait is stretched that many times) set before wait_until is used.

# Ends a process this script started: politely, then for good.
stop_process() {
    local pid=$1 name=${2:-process}
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$name ($pid) did not stop on SIGTERM: killing it" >&2
        kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
    return 0
}

# Running, not a zombie waiting to be reaped (kill -0 succeeds on those too).
alive() {
    local pid=$1 state
    kill -0 "$pid" 2>/dev/null || return 1
    state=$(ps -o stat= -p "$pid" 2>/dev/null) || return 1
    [[ -n "$state" && "$state" != Z* ]]
}

# wait_until SECONDS COMMAND...: polls the command every 0.1 s until it succeeds or time runs out.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds * slow))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Leave the game no display, driver or data folder from the caller's environment.
clean_game_environment() {
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER BUBBLEBAY_DATA_DIR
    export SDL_AUDIODRIVER=dummy
    # Sanitizer builds: system libraries' own leaks are not the game's (ignored by other builds).
    LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    export LSAN_OPTIONS
}
