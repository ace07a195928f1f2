#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a temporary prefix, then the installed game runs
# headless from an unrelated working folder with no BUBBLEBAY_ASSETS_DIR, must take its assets from the
# prefix and draw the same picture as the build tree's game; the installed simulator plays a level; the
# desktop entry and metainfo validate; the icons and man pages are where desktops and man look.
#
#   install_test.sh CMAKE BUILD_DIR BUILD_TREE_GAME APP_ID "ICON_SIZES"
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -uo pipefail

readonly kSkip=77
readonly kFrames=40
readonly kGameArgs=(--headless --frames "$kFrames" --seed 17 --clock 2027-03-01T10:00:00 --cash off)

cmake=${1:-} build=${2:-} built_game=${3:-} app_id=${4:-} icon_sizes=${5:-}
if [ -z "$icon_sizes" ] || [ ! -x "$built_game" ] || [ ! -d "$build" ]; then
    echo "usage: $0 CMAKE BUILD_DIR BUILD_TREE_GAME APP_ID \"ICON_SIZES\"" >&2
    exit 1
fi
for tool in "$cmake" desktop-file-validate appstreamcli cmp gzip file; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps)"; exit "$kSkip"; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/bb-install-test.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "install test FAILED: $*" >&2
    exit 1
}

prefix="$tmp/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 5 "$tmp/install.log")"

share="$prefix/share"
for f in bin/bubblebay bin/bubblebay-sim; do
    [ -x "$prefix/$f" ] || fail "$f is not installed"
done
[ -f "$share/bubblebay/assets/CSVRoot/CSVLevel.csv" ] || fail "the level table is not under share/bubblebay/assets"
for size in $icon_sizes; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    file -b "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "no ${size}x${size} RGBA icon at $icon: $(file -b "$icon" 2>&1)"
done
for page in bubblebay bubblebay-sim; do
    gzip -dc "$share/man/man6/$page.6.gz" 2>/dev/null | grep -q "^\.TH ${page^^} 6" ||
        fail "no man page $page(6) in $share/man/man6"
done
desktop-file-validate "$share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$tmp/appstream.log")"

# Far from the source and build trees, with nothing in the environment pointing at the assets.
mkdir -p "$tmp/elsewhere"
unset BUBBLEBAY_ASSETS_DIR BUBBLEBAY_DATA_DIR BUBBLEBAY_CLOCK
(cd "$tmp/elsewhere" && "$prefix/bin/bubblebay" "${kGameArgs[@]}" --data-dir "$tmp/data-installed" \
    --screenshot "$tmp/installed.png") >"$tmp/installed.log" 2>&1 ||
    fail "the installed game failed: $(tail -n 5 "$tmp/installed.log")"
grep -qF "assets from $share/bubblebay/assets" "$tmp/installed.log" ||
    fail "the installed game did not take the installed assets: $(grep -F "assets from" "$tmp/installed.log")"
(cd "$tmp/elsewhere" && "$built_game" "${kGameArgs[@]}" --data-dir "$tmp/data-built" \
    --screenshot "$tmp/built.png") >"$tmp/built.log" 2>&1 ||
    fail "the build tree's game failed: $(tail -n 5 "$tmp/built.log")"
if ! cmp -s "$tmp/installed.png" "$tmp/built.png"; then
    command -v compare >/dev/null || fail "the installed game drew another picture than the build tree's"
    # Not the same bytes: at most a few pixels a hair apart are the same picture.
    differing=$(compare -metric AE -fuzz 1% "$tmp/installed.png" "$tmp/built.png" null: 2>&1)
    [ "${differing%%.*}" -le 20 ] 2>/dev/null ||
        fail "the installed game drew another picture than the build tree's ($differing pixels differ)"
fi

(cd "$tmp/elsewhere" && BUBBLEBAY_LOG=1 "$prefix/bin/bubblebay-sim" --level 0 --bot) >"$tmp/sim.json" \
    2>"$tmp/sim.log" || fail "the installed simulator failed: $(tail -n 5 "$tmp/sim.log")"
grep -qF "assets from $share/bubblebay/assets" "$tmp/sim.log" ||
    fail "the installed simulator did not take the installed assets"
grep -q '"state"' "$tmp/sim.json" || fail "the installed simulator printed no result: $(head -c 200 "$tmp/sim.json")"
echo "install test passed: $prefix drew the same $kFrames frames as the build tree"
