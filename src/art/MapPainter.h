#pragma once
// The blocks of the home map: nine pictures of one stretch of the bay each ("package_0" .. "package_8"),
// with a sandy path that enters at the bottom middle (on the starting beach it begins at level 1), passes
// the block's four level spots and leaves at the top middle, so blocks stacked in any order join into one
// journey. Also the map's small pictures: the current-level pin and the task and calendar icons of the
// home buttons.
#include <array>
#include <vector>

#include "art/Raster.h"

namespace Art::MapPainter {

inline constexpr int kBlockTemplates = 9;
// Design size of a block picture (canvas units at scale 1). The starting beach is taller, so that the
// first level stands clear of the home screen's bottom buttons.
inline constexpr float kBlockWidth = 1080.0f;
inline constexpr float kBlockHeight = 760.0f;
inline constexpr float kStartBlockHeight = 1060.0f;
constexpr float BlockHeight(int templateIndex) {
    return templateIndex == 0 ? kStartBlockHeight : kBlockHeight;
}

// Where the four level buttons of a block template stand: design units from the block's bottom-left
// corner (y up), first level lowest. Out-of-range templates give template 0's spots.
std::array<Vec2, 4> LevelSpots(int templateIndex);
// The centres of a block's path dots, in the same units: from the bottom middle (on the starting beach,
// from level 1) through the spots to the top middle.
std::vector<Vec2> PathDots(int templateIndex);

// Block template 0..8 (0 the starting beach).
void Block(engine::Image& image, int templateIndex);
// The pin over the current level.
void Pin(engine::Image& image);
// A locked level's button: a plain grey ball (its number goes on top; no padlock under the number).
void LockedNode(engine::Image& image);
// The flag at the top of the map, where the journey ends for now.
void FinishFlag(engine::Image& image);
// White play triangle.
void PlayIcon(engine::Image& image);
// White glyphs for the home buttons: a task list and a calendar.
void TaskIcon(engine::Image& image);
void CalendarIcon(engine::Image& image);

} // namespace Art::MapPainter
