#!/usr/bin/env bash
# The game in a real window on its own virtual display: start bubblebay, take a screenshot, act like a
# player with the mouse, take another, and check that the picture changed where it should and that the
# game is still running; then the game must shut down cleanly when asked to.
#
#   window_test.sh path/to/bubblebay
#
# In the "Game" scene (when the game has it) the player aims and shoots into the play field; otherwise
# the demo scene's button opens its dialog. Exit codes: 0 passed, 1 failed, 77 skipped (tools missing).
#
# Environment: BB_WINDOW_TEST_SHOTS=DIR keeps the screenshots there; BB_WINDOW_TEST_SLOW=N stretches
# every wait N times (sanitizer builds start and draw several times slower).
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Colour differences below this are noise from scaling and blending, not a change in the picture.
readonly kFuzz="5%"

start_window_test "window test" "${1:-}" Xvfb xdotool import compare convert
game_log="$tmp/game.log"

# Which scene: "Game" when the game knows it (unknown scenes end with exit code 2).
scene=EngineDemo
probe_status=0
timeout $((60 * slow)) "$game" --headless --frames 1 --scene Game --data-dir "$tmp/probe" \
    >"$tmp/probe.log" 2>&1 || probe_status=$?
case "$probe_status" in
0) scene=Game ;;
2) scene=EngineDemo ;;
*) fail "the headless probe run of the Game scene ended with exit code $probe_status: $(tail -n 3 "$tmp/probe.log")" ;;
esac
echo "scene: $scene"

start_display

game_args=(--software --data-dir "$tmp/data" --scene "$scene")
# Without cash rewards no welcome gift covers the board at the start: the first level is there to play.
if [ "$scene" = Game ] && "$game" --help 2>/dev/null | grep -q -- "--cash"; then
    game_args+=(--cash off)
fi
SDL_VIDEODRIVER=x11 "$game" "${game_args[@]}" >"$tmp/game.log" 2>&1 &
game_pid=$!

window=$(timeout $((20 * slow)) xdotool search --sync --onlyvisible --name "^${kTitle}\$" 2>/dev/null | head -n 1)
alive "$game_pid" || fail "bubblebay ended while opening its window"
[ -n "$window" ] || fail "no visible window named \"$kTitle\" within $((20 * slow)) s"
first_frame() {
    alive "$game_pid" || fail "bubblebay ended before its first frame"
    grep -q "First frame shown" "$tmp/game.log"
}
wait_until 20 first_frame || fail "no frame drawn within $((20 * slow)) s of the window opening"

# The window's place on the screen (no window manager: it stays where it was made).
geometry=$(xdotool getwindowgeometry --shell "$window") || fail "no geometry for window $window"
win_x=$(sed -n 's/^X=//p' <<<"$geometry")
win_y=$(sed -n 's/^Y=//p' <<<"$geometry")
win_w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
win_h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
[[ "$win_w" -gt 0 && "$win_h" -gt 0 ]] 2>/dev/null || fail "odd window geometry: $geometry"
echo "window: $window at ${win_x},${win_y} size ${win_w}x${win_h}"

# What a desktop shows of the game: its title, its own icon, the class its desktop entry names, the
# process name.
if command -v xprop >/dev/null; then
    props=$(xprop -id "$window" _NET_WM_NAME WM_CLASS _NET_WM_ICON 2>&1 | head -n 4)
    grep -qF "_NET_WM_NAME(UTF8_STRING) = \"$kTitle\"" <<<"$props" || fail "the window's title: $props"
    grep -qF 'WM_CLASS(STRING) = "bubblebay"' <<<"$props" || fail "the window's class: $props"
    grep -qF "Icon (128 x 128)" <<<"$props" || fail "the window carries no 128x128 icon: $props"
else
    echo "xprop missing (x11-utils): the window's title, class and icon are not checked"
fi
[ "$(cat "/proc/$game_pid/comm" 2>/dev/null)" = bubblebay ] ||
    fail "the process calls itself \"$(cat "/proc/$game_pid/comm" 2>/dev/null)\", not bubblebay"

# Window coordinates from fractions of its size (in thousandths).
wx() { echo $((win_w * $1 / 1000)); }
wy() { echo $((win_h * $1 / 1000)); }

shot() {
    import -window root "$tmp/$1.png" 2>>"$tmp/import.log" || fail "import could not take screenshot $1"
}

# region_diff A B X Y W H (window thousandths): pixels that differ between two screenshots there.
region_diff() {
    local a=$1 b=$2
    local geom
    geom="$(wx "$5")x$(wy "$6")+$((win_x + $(wx "$3")))+$((win_y + $(wy "$4")))"
    convert "$tmp/$a.png" -crop "$geom" +repage "$tmp/$a-crop.png" || fail "cannot crop $a"
    convert "$tmp/$b.png" -crop "$geom" +repage "$tmp/$b-crop.png" || fail "cannot crop $b"
    local out status=0
    out=$(compare -metric AE -fuzz "$kFuzz" "$tmp/$a-crop.png" "$tmp/$b-crop.png" null: 2>&1) || status=$?
    # 0: same, 1: different; anything else is an error of compare itself.
    [ "$status" -le 1 ] || fail "compare failed on $a and $b: $out"
    awk '{ printf "%d\n", $1 }' <<<"$out"
}

# The screen settles (opening animations), then a picture before the player acts and one after the same
# wait without acting: what moves by itself there is the yardstick for what the player's action changed.
settle=1.5
sleep "$settle"
shot before
sleep "$settle"
shot idle

if [ "$scene" = Game ]; then
    # Aim like a finger: press above the launcher, drag up and to the left, let go to shoot.
    xdotool mousemove --window "$window" "$(wx 500)" "$(wy 600)" mousedown 1 || fail "xdotool press failed"
    for step in 1 2 3 4 5; do
        sleep 0.05
        xdotool mousemove --window "$window" "$(wx $((500 - 18 * step)))" "$(wy $((600 - 15 * step)))" ||
            fail "xdotool move failed"
    done
    sleep 0.2
    xdotool mouseup 1 || fail "xdotool release failed"
    # The board below the top bar and the upper part of the ball's path (the hint's hand moves below).
    region=(0 135 1000 335)
    action="aim and shoot"
else
    # The demo's "BtnOpenDialog" sits at the canvas' (0, -620) from the centre: 82% down the window.
    xdotool mousemove --window "$window" "$(wx 500)" "$(wy 823)" click 1 || fail "xdotool click failed"
    # The dialog's panel in the middle of the window.
    region=(100 250 800 400)
    action="open the dialog"
fi
sleep "$settle"
shot after

alive "$game_pid" || fail "bubblebay is no longer running after the player's action ($action)"

idle_diff=$(region_diff before idle "${region[@]}") || fail "no comparison of the idle screenshots"
action_diff=$(region_diff idle after "${region[@]}") || fail "no comparison of the screenshots around \"$action\""
area=$(($(wx "${region[2]}") * $(wy "${region[3]}")))
echo "region ${region[*]} (thousandths of the window, $area pixels): $idle_diff pixels moved by themselves," \
    "$action_diff changed after \"$action\""
# The action must change a clear part of the region (1%), and clearly more than what moves by itself.
[ "$action_diff" -ge $((area / 100)) ] ||
    fail "the screen barely changed after \"$action\" ($action_diff of $area pixels)"
[ "$action_diff" -ge $((2 * idle_diff)) ] ||
    fail "the change after \"$action\" ($action_diff pixels) is not clearly more than the idle motion ($idle_diff)"

if [ -n "${BB_WINDOW_TEST_SHOTS:-}" ]; then
    mkdir -p "$BB_WINDOW_TEST_SHOTS" && cp "$tmp"/{before,idle,after}.png "$BB_WINDOW_TEST_SHOTS"/ &&
        echo "screenshots kept in $BB_WINDOW_TEST_SHOTS"
fi

# Asked to end (as a desktop does on logout), the game closes its window and exits cleanly.
kill -TERM "$game_pid"
closed() { ! alive "$game_pid"; }
wait_until 10 closed || fail "bubblebay did not end within $((10 * slow)) s of SIGTERM"
game_status=0
wait "$game_pid" || game_status=$?
game_pid=""
[ "$game_status" -eq 0 ] || fail "bubblebay ended with exit code $game_status after SIGTERM"

# The game as it starts by default: the loading screen, then the home map; the sign-in button opens the
# calendar over it. Both pictures are kept with the others.
if [ "$scene" = Game ]; then
    SDL_VIDEODRIVER=x11 "$game" --software --cash off --data-dir "$tmp/data-home" >"$tmp/home.log" 2>&1 &
    game_pid=$!
    map_open() {
        alive "$game_pid" || fail "bubblebay ended before its map opened: $(tail -n 3 "$tmp/home.log")"
        grep -q "Home: the map opens" "$tmp/home.log"
    }
    wait_until 30 map_open || fail "no home map within $((30 * slow)) s of the start"
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window for the second start"
    sleep "$settle" # the map glides into place
    shot map
    # The sign-in button: the canvas' bottom right corner, 130 and 170 units in (of 1080 by 1920).
    xdotool mousemove --window "$window" "$(wx 880)" "$(wy 911)" click 1 || fail "xdotool click failed"
    sleep "$settle"
    shot signin
    calendar_diff=$(region_diff map signin 100 200 800 500) || fail "no comparison of the map and calendar"
    [ "$calendar_diff" -ge $(($(wx 800) * $(wy 500) / 10)) ] ||
        fail "the sign-in button did not open the calendar over the map ($calendar_diff pixels changed)"
    [ -n "${BB_WINDOW_TEST_SHOTS:-}" ] && cp "$tmp"/{map,signin}.png "$BB_WINDOW_TEST_SHOTS"/
    kill -TERM "$game_pid"
    wait_until 10 closed || fail "bubblebay did not end within $((10 * slow)) s of SIGTERM (second start)"
    wait "$game_pid" || fail "bubblebay's second start ended with an error after SIGTERM"
    game_pid=""
fi

echo "passed: the window opened, \"$action\" changed the screen and the game stayed up and ended cleanly;" \
    "the default start opened the map and its sign-in calendar"
