#!/usr/bin/env bash
# Keeps the layers apart: the engine includes only the engine; a platform backend includes the engine,
# its own folder and the shared SDL folder (platform/sdlcommon), never another backend nor the game.
# The engine also stays free of the platform's libraries. The board's rules build without the game:
# src/board includes nothing of src/game nor of src/sim, which plays the whole game (the game builds on
# the board). Lists every include that breaks this.
# Usage: include_rules.sh <src folder>
set -u
src=${1:?usage: include_rules.sh <src folder>}
cd "$src" || exit 2
[[ -d engine && -d platform && -d board ]] || { echo "no engine/, platform/ and board/ below $src"; exit 2; }

# The folders of src/ (engine, platform and the game's subsystems): an include starting with one of them
# names a header of this tree, whether written with quotes or angle brackets.
declare -A tree=()
for d in */; do tree[${d%/}]=1; done
# Libraries only a backend may use.
platform_libs='^(SDL|sqlite3\.h$|fontconfig/|X11/)'
include_re='include[[:space:]]*([<"])([^>"]+)[>"]'

broken=0
seen=0
report() {
    echo "$1: $2  ($3)"
    broken=$((broken + 1))
}

while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ $include_re ]] || continue
    seen=$((seen + 1))
    quoted=0
    [[ ${BASH_REMATCH[1]} == '"' ]] && quoted=1
    target=${BASH_REMATCH[2]}
    top=${target%%/*}
    [[ $target == */* ]] || top=""
    where="$file:$line"
    case $file in
    engine/*)
        if [[ -n $top && ${tree[$top]+set} && $top != engine ]]; then
            report "$where" "$text" "the engine includes only the engine"
        elif [[ $quoted == 1 && $top != engine ]]; then
            report "$where" "$text" "the engine includes only the engine"
        elif [[ $quoted == 0 && $target =~ $platform_libs ]]; then
            report "$where" "$text" "the platform's libraries stay in src/platform"
        fi
        ;;
    platform/*)
        own=${file#platform/}
        own=${own%%/*}
        if [[ -n $top && ${tree[$top]+set} && $top != engine && $top != platform ]]; then
            report "$where" "$text" "a backend includes no game header"
        elif [[ $top == platform ]]; then
            sub=${target#platform/}
            sub=${sub%%/*}
            if [[ $sub != "$own" && $sub != sdlcommon ]]; then
                report "$where" "$text" "platform/$own includes only itself, platform/sdlcommon and the engine"
            fi
        elif [[ $quoted == 1 && $top != engine ]]; then
            report "$where" "$text" "a backend includes only the engine, its own folder and platform/sdlcommon"
        fi
        ;;
    board/*)
        if [[ $top == game || $top == sim ]]; then
            report "$where" "$text" "the board includes nothing of the game"
        fi
        ;;
    esac
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' engine platform board)

# A pattern that matched nothing would pass everything.
if ((seen == 0)); then
    echo "no include lines found below $src"
    exit 2
fi
if ((broken > 0)); then
    echo "$broken include(s) break the layering"
    exit 1
fi
echo "include layering kept ($seen include lines)"
