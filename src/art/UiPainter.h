#pragma once
// Screen furniture: rounded panels and dialog frames (9-slice), 3D buttons in several colours, the star
// bar, stars, switches, title ribbons and level-map nodes. Every function fills the image it is given;
// the borders that a 9-slice keeps unstretched are returned by the matching *Border function, in texels
// of that image.
#include "art/Raster.h"
#include "engine/render/Sprite.h"

namespace Art::UiPainter {

// A cream panel with a soft drop shadow.
void Panel(engine::Image& image);
engine::SpriteBorder PanelBorder(const engine::Image& image);
// A dark see-through panel for counters over the board.
void PanelDark(engine::Image& image);
// A recessed area inside a panel (lists, amounts).
void PanelInset(engine::Image& image);
// The big dialog: a coloured frame around a cream face.
void DialogFrame(engine::Image& image);
engine::SpriteBorder DialogBorder(const engine::Image& image);
// The in-game top bar: square top, rounded bottom corners.
void TopBar(engine::Image& image);
engine::SpriteBorder TopBarBorder(const engine::Image& image);

// A raised button with a darker lip under its face.
void Button(engine::Image& image, Color base);
engine::SpriteBorder ButtonBorder(const engine::Image& image);
void RoundButton(engine::Image& image, Color base);

// Star bar: its track and its fill (the fill is cut by the bar's fill amount, not stretched).
void BarFrame(engine::Image& image);
void BarFill(engine::Image& image);
engine::SpriteBorder BarBorder(const engine::Image& image);

void Star(engine::Image& image, bool lit);
// On/off switch of the settings dialog.
void Toggle(engine::Image& image, bool on);
// A title ribbon across the top of a dialog.
void Ribbon(engine::Image& image, Color base);
// The small red counter badge on prop buttons (the number is text drawn over it).
void CountBadge(engine::Image& image);
// Level-map stops: 0 locked, 1 passed/open, 2 the current level.
void MapNode(engine::Image& image, int state);

} // namespace Art::UiPainter
