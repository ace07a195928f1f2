#!/usr/bin/env bash
# The game's window destroyed from outside (as a window manager's "destroy" or `xdotool windowclose`
# does) while a level is played: the game must end by itself with exit code 0, without an X error, and
# keep what the player changed. Run on its own virtual display, once drawing in software (--software) and
# once on the default path.
#
#   window_close_test.sh path/to/bubblebay
#
# The player presses Esc (the pause dialog opens), switches the music off, presses Esc again (the dialog
# closes), then the window is destroyed. The data folder's preferences must then be a sound SQLite file
# holding the music switch off and the game's progress. Exit codes: 0 passed, 1 failed, 77 skipped.
#
# Environment: BB_WINDOW_TEST_SLOW=N stretches every wait N times (sanitizer builds are slower).
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_window_test "window close test" "${1:-}" Xvfb xdotool
have_sqlite=1
command -v sqlite3 >/dev/null || have_sqlite=0

# The level is what this test plays: a game without the "Game" scene has nothing to test here.
"$game" --headless --frames 1 --scene Game --data-dir "$tmp/probe" >"$tmp/probe.log" 2>&1 ||
    skip "no Game scene to play (headless probe: $(tail -n 1 "$tmp/probe.log"))"
extra_args=()
# Without cash rewards no welcome gift covers the level at the start.
"$game" --help 2>/dev/null | grep -q -- "--cash" && extra_args+=(--cash off)
# Straight into a level (not the loading screen and the map), so Esc pauses there.
extra_args+=(--scene Game)

start_display

# One run: play, destroy the window, check how the game ended and what it kept.
run_case() {
    local label=$1 asan=$2
    shift 2
    local data="$tmp/data-$label"
    game_log="$tmp/game-$label.log"
    ASAN_OPTIONS="$asan" SDL_VIDEODRIVER=x11 "$game" "$@" "${extra_args[@]}" --data-dir "$data" >"$game_log" 2>&1 &
    game_pid=$!
    local window
    window=$(timeout $((20 * slow)) xdotool search --sync --onlyvisible --name "^${kTitle}\$" 2>/dev/null | head -n 1)
    alive "$game_pid" || fail "$label: bubblebay ended while opening its window"
    [ -n "$window" ] || fail "$label: no visible window named \"$kTitle\" within $((20 * slow)) s"
    first_frame() {
        alive "$game_pid" || fail "$label: bubblebay ended before its first frame"
        grep -q "First frame shown" "$game_log"
    }
    wait_until 20 first_frame || fail "$label: no frame drawn within $((20 * slow)) s"
    local geometry win_w win_h
    geometry=$(xdotool getwindowgeometry --shell "$window") || fail "$label: no geometry for window $window"
    win_w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    win_h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")

    # The level settles, Esc pauses, the music switch (at 71% across, 36% down in the pause dialog)
    # goes off, Esc closes the dialog with its close button.
    sleep "$((2 * slow))"
    xdotool key --window "$window" Escape || fail "$label: xdotool could not press Esc"
    sleep "$slow"
    xdotool mousemove --window "$window" $((win_w * 713 / 1000)) $((win_h * 359 / 1000)) click 1 ||
        fail "$label: xdotool click failed"
    sleep "$slow"
    xdotool key --window "$window" Escape || fail "$label: xdotool could not press Esc"
    sleep "$slow"
    alive "$game_pid" || fail "$label: bubblebay ended while being played"

    xdotool windowclose "$window" || fail "$label: xdotool could not destroy window $window"
    closed() { ! alive "$game_pid"; }
    wait_until 10 closed || fail "$label: bubblebay still runs $((10 * slow)) s after its window was destroyed"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$label: bubblebay ended with exit code $status after its window was destroyed"
    if grep -qE "BadWindow|X Error" "$game_log"; then
        fail "$label: an X error was reported: $(grep -m 1 -E "BadWindow|X Error" "$game_log")"
    fi
    grep -q "destroyed from outside" "$game_log" || fail "$label: the game did not notice its window was destroyed"

    local prefs="$data/prefs.db"
    [ -s "$prefs" ] || fail "$label: no preferences file $prefs"
    if [ "$have_sqlite" = 1 ]; then
        local check music progress
        check=$(sqlite3 "$prefs" "PRAGMA integrity_check" 2>&1) || fail "$label: sqlite3 cannot read $prefs: $check"
        [ "$check" = ok ] || fail "$label: the preferences file is damaged: $check"
        music=$(sqlite3 "$prefs" "SELECT value FROM prefs WHERE key = '_can_play_music'")
        [ "$music" = 0 ] || fail "$label: the music switch was not kept off (stored: \"$music\")"
        progress=$(sqlite3 "$prefs" "SELECT count(*) FROM prefs WHERE key = 'GAMEDataSave'")
        [ "$progress" = 1 ] || fail "$label: the game's progress was not saved"
    else
        echo "$label: sqlite3 is not installed: the saved values are not looked at"
    fi
    # The game starts again from what it kept.
    "$game" --headless --frames 2 --data-dir "$data" >"$tmp/restart-$label.log" 2>&1 ||
        fail "$label: the game does not start again from its data folder: $(tail -n 3 "$tmp/restart-$label.log")"
    echo "$label: ended cleanly after its window was destroyed, settings and progress kept"
}

asan_options=${ASAN_OPTIONS:-}
run_case software "$asan_options" --software
# On a display without a GPU the default path runs the OpenGL driver's software rasterizer, which leaks a
# few bytes from a library it unloads again, so that no suppression can name it (a sanitizer build only;
# other builds ignore ASAN_OPTIONS). The game's own leaks are checked by the software case.
run_case default "${asan_options:+$asan_options:}detect_leaks=0"
echo "passed: a destroyed window ends the game cleanly, in software and on the default path"
