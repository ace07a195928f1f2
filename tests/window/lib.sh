# shellcheck shell=bash
# Shared by the window tests (sourced, not run): the common start (start_window_test), process handling
# and waits on a display of their own. wait_until stretches its waits by `slow`, which start_window_test sets.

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

readonly kSkip=77
# shellcheck disable=SC2034 # read by the tests that source this file
readonly kTitle="Bubble Bay"

skip() {
    echo "skipped: $*"
    exit "$kSkip"
}

# Ends the test as failed, with the last lines of `game_log` (when set and not empty) and the temporary
# folder kept for a look. Needs `test_name`.
fail() {
    echo "$test_name FAILED: $*" >&2
    if [ -s "${game_log:-}" ]; then
        echo "--- last lines of the game's log ($game_log) ---" >&2
        tail -n 20 "$game_log" >&2
    fi
    keep_failed=1
    exit 1
}

# start_window_test NAME GAME TOOL...: what every window test does first. Reads the wait stretch
# (BB_WINDOW_TEST_SLOW) into `slow`, checks that GAME is an executable, skips when a TOOL is missing,
# makes the temporary folder `tmp` and stops the game and the display (`game_pid`, `xvfb_pid`) at exit,
# removing `tmp` unless the test failed. Then the game's environment is cleaned.
start_window_test() {
    test_name=$1
    game=$2
    shift 2
    slow=${BB_WINDOW_TEST_SLOW:-1}
    [[ "$slow" =~ ^[1-9][0-9]*$ ]] || slow=1
    if [ -z "$game" ] || [ ! -x "$game" ]; then
        echo "usage: $0 path/to/bubblebay (got \"$game\", not an executable)" >&2
        exit 1
    fi
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
    done
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/bb-${test_name// /-}.XXXXXX") || fail "no temporary folder"
    xvfb_pid=""
    game_pid=""
    keep_failed=0
    trap finish_window_test EXIT
    trap 'exit 130' INT TERM
    clean_game_environment
}

finish_window_test() {
    stop_process "$game_pid" bubblebay
    stop_process "$xvfb_pid" Xvfb
    if [ "$keep_failed" = 1 ]; then
        echo "screenshots, logs and data kept in $tmp" >&2
    else
        rm -rf "$tmp"
    fi
}

# A display of our own (phone-sized): Xvfb picks a free number and writes it to fd 3 once it accepts
# clients. Sets `xvfb_pid` and exports DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 10 display_ready || fail "Xvfb did not start within $((10 * slow)) s"
    DISPLAY=":$(head -n 1 "$tmp/display")"
    export DISPLAY
    echo "display: $DISPLAY (Xvfb $xvfb_pid)"
}

display_ready() {
    alive "$xvfb_pid" || fail "Xvfb stopped: $(tail -n 3 "$tmp/xvfb.log")"
    grep -qE '^[0-9]+$' "$tmp/display" 2>/dev/null
}
