#pragma once
// Pictures of the daily features and the home settings, in the icons' style: full-colour shapes with a
// dark rim, a soft drop shadow and a light gloss.
#include "engine/render/Image.h"

namespace Art::DailyPainter {

// A page-a-day calendar with a tick (the login task).
void Calendar(engine::Image& image);
// A round clock face (minutes online).
void Clock(engine::Image& image);
// A wrapped present with a bow (the click-to-claim task).
void Gift(engine::Image& image);
// A globe with meridians (the language choice).
void Globe(engine::Image& image);
// The round green seal with a tick stamped on a signed day.
void SignedStamp(engine::Image& image);

} // namespace Art::DailyPainter
