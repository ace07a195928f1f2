// Contact sheet of every game picture: each one at its painted size on a tile with its name, sliced
// pictures also stretched, and three mock-ups (in-game screen, win dialog, red-packet offer) put
// together from the same sprites, so the art can be judged as the player will see it.
//
//     bubblebay-art-sheet [output.png] [--scale S] [--no-symbols]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "platform/headless/HeadlessPlatform.h"

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// The width is fixed while the height is worked out in main from a measuring pass, so adding
// pictures makes the sheet taller and leaves the columns alone.
constexpr int kSheetWidth = 2600;
// Serves both as the gap between tiles and as the margin inside a tile, so changing it moves the
// pictures within their tiles as well as the tiles themselves.
constexpr int kPad = 16;
constexpr int kLabel = 26;
constexpr int kMockTop = 60;

Color C(const char* hex, float a = 1.0f) {
    return Color::FromHex(hex).WithAlpha(a);
}

// Draws in top-down sheet coordinates onto the bottom-up canvas.
class Sheet {
public:
    // Keeps references, so the list and the art must outlive the sheet. The height must equal the
    // canvas height, because each y is flipped by subtracting it from that value; another number
    // would shift the whole drawing up or down.
    Sheet(DrawList& list, Art::GameArt& art, int height) : list_(list), art_(art), height_(height) {}

    void Tile(float x, float y, float w, float h, Color c) {
        // The rectangle is given by its lower-left corner, hence the extra minus h. On a canvas
        // 3000 high, a tile at y 60 with height 100 starts at 2840 and reaches up to 2940, which
        // is 60 below the top.
        list_.AddRect({{x, height_ - y - h, w, h}, c, 10.0f}, {0, order_++});
    }
    void Text(std::string_view text, float x, float y, float w, float size, Color c,
              engine::TextAlign align = engine::TextAlign::Center, bool bold = false) {
        engine::TextRun run;
        run.text = text;
        run.style.pixelSize = size;
        run.style.align = align;
        run.style.bold = bold;
        run.color = c;
        // Here y is the top of the text box, not the baseline. The box is 1.3 times the pixel size
        // high, so text of size 30 takes 39 pixels, and callers leave room for that.
        run.box = {x, height_ - y - size * 1.3f, w, size * 1.3f};
        list_.AddText(run, {0, order_++});
    }
    void Outlined(std::string_view text, float x, float y, float w, float size, Color c) {
        engine::TextRun run;
        run.text = text;
        run.style.pixelSize = size;
        run.style.align = engine::TextAlign::Center;
        run.style.bold = true;
        // Small text keeps a 2 pixel outline and larger text grows its own: size 22 would give
        // 1.76 and is raised to 2, while size 44 gives 3.52.
        run.style.outlineWidth = std::max(2.0f, size * 0.08f);
        run.color = c;
        run.outlineColor = C("#2E2466");
        run.box = {x, height_ - y - size * 1.3f, w, size * 1.3f};
        list_.AddText(run, {0, order_++});
    }
    // Picture with its top-left at (x, y), `k` times its texel size, turned about its centre.
    void Picture(std::string_view name, float x, float y, float k = 1.0f, float degrees = 0,
                 Color tint = Color::White()) {
        const Sprite s = art_.GetSprite(name);
        // An unknown or unusable picture is left out without a message, so a gap on the sheet can
        // mean a misspelt name.
        if (!s.valid())
            return;
        const Vec2 size = s.PixelSize() * k;
        engine::Quad q;
        q.texture = s.texture;
        // The quad is placed by its centre, so half the scaled size is added to the corner. That
        // is also what makes the rotation turn about the middle.
        q.position = {x + size.x * 0.5f, height_ - y - size.y * 0.5f};
        q.size = size;
        q.rotation = degrees;
        q.tint = tint;
        list_.AddQuad(q, {0, order_++});
    }
    // Centred on (x, y).
    void At(std::string_view name, float x, float y, float k = 1.0f, float degrees = 0) {
        const Sprite s = art_.GetSprite(name);
        const Vec2 size = s.PixelSize() * k;
        // Turns the centre into the top-left corner that Picture expects; Picture adds the same
        // half size back, so both must use the same k.
        Picture(name, x - size.x * 0.5f, y - size.y * 0.5f, k, degrees);
    }
    // Around a pivot (the sprite's own pivot) at (x, y).
    void Pivoted(std::string_view name, float x, float y, float k, float degrees) {
        const Sprite s = art_.GetSprite(name);
        if (!s.valid())
            return;
        engine::Quad q;
        q.texture = s.texture;
        // No half-size offset here: the position is the point the pivot lands on, and the picture
        // swings around it. This lets a part turn about a joint that is not its middle.
        q.position = {x, height_ - y};
        q.size = s.PixelSize() * k;
        q.pivot = s.pivot;
        q.rotation = degrees;
        list_.AddQuad(q, {0, order_++});
    }
    // The left part of a picture (a filled bar).
    void Cropped(std::string_view name, float x, float y, float w, float h, float fraction) {
        const Sprite s = art_.GetSprite(name);
        if (!s.valid())
            return;
        engine::Quad q;
        q.texture = s.texture;
        // The source and the drawn width are cut by the same fraction, so the visible part keeps
        // its proportions instead of being squeezed. At 0.62 a bar 210 wide is drawn 130.2 wide
        // from the left 62 percent of the texture. The fraction is expected to lie between 0 and
        // 1.
        q.source = {0, 0, static_cast<int>(s.textureSize.w * fraction), s.textureSize.h};
        q.size = {w * fraction, h};
        // The pivot is the top-left corner in bottom-up terms, so the bar stays fixed at its left
        // edge whatever the fraction.
        q.pivot = {0, 1};
        q.position = {x, height_ - y};
        list_.AddQuad(q, {0, order_++});
    }
    // A 9-slice stretched over a box: borders kept, the middle stretched. `k` scales the borders.
    void Sliced(std::string_view name, float x, float y, float w, float h, float k = 1.0f) {
        const Sprite s = art_.GetSprite(name);
        if (!s.valid())
            return;
        const float tw = static_cast<float>(s.textureSize.w), th = static_cast<float>(s.textureSize.h);
        const engine::SpriteBorder b = s.border;
        // Four cut lines per axis give nine cells. The outer ones have the border size times k and
        // the middle takes what is left, so w must be at least (left + right) * k and h at least
        // (top + bottom) * k, or the inner lines cross and the cells fold over.
        const float xs[4] = {x, x + b.left * k, x + w - b.right * k, x + w};
        // Texture cuts are fractions of the full texture and ignore k: k changes how large a
        // border is drawn, not which texels belong to it.
        const float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
        const float ys[4] = {y, y + b.top * k, y + h - b.bottom * k, y + h}; // top-down
        const float vs[4] = {0, b.top / th, 1 - b.bottom / th, 1};
        // Sixteen shared corners, stored row by row from the top, so the corner in column i of row
        // j has index j * 4 + i. The index loop below depends on this order.
        std::vector<engine::Vertex> v;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                v.push_back({{xs[i], height_ - ys[j]}, Color::White(), {us[i], vs[j]}});
        std::vector<int> idx;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // The top-left corner of a cell. Its neighbours are a + 1 to the right, a + 4
                // below and a + 5 across, which makes two triangles. The last cell has a = 10 and
                // uses corners 10, 11, 15 and 14.
                const int a = j * 4 + i;
                idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            }
        }
        list_.AddMesh(s.texture, v, idx, {0, order_++});
    }
    // Takes a top-down box like the other methods. Each call needs a matching Unclip, or the clip
    // would carry over to what is drawn next.
    void Clip(float x, float y, float w, float h) { list_.PushClip({x, height_ - y - h, w, h}); }
    void Unclip() { list_.PopClip(); }

private:
    DrawList& list_;
    Art::GameArt& art_;
    int height_;
    // Goes up by one with each draw and is shared by all the drawing methods, so paint order
    // follows call order: whatever is called later lies on top. The mock-ups build their layers
    // this way.
    int order_ = 0;
};

struct Section {
    const char* title;
    // Views, not copies, in the order the tiles are laid out.
    std::vector<std::string_view> names;
};

std::vector<Section> Sections() {
    const auto& all = Art::GameArt::Names();
    // Picks a run of names, both ends included, by their order in GameArt::Names(). A picture
    // added between two ends shows up by itself, while one outside the ranges gets no tile. If the
    // first name is missing or comes after the last, the section is empty; if the last is missing,
    // the run goes on to the end of the list.
    const auto from = [&](std::string_view first, std::string_view last) {
        std::vector<std::string_view> out;
        bool on = false;
        for (std::string_view n : all) {
            on = on || n == first;
            if (on)
                out.push_back(n);
            if (n == last)
                break;
        }
        return out;
    };
    return {{"Balls (picture index 0..13)", from("ball_red", "ball_ice")},
            {"Ball decorations", from("double_red", "ball_select")},
            {"Play field", from("aim_dot_0", "particle_star")},
            {"Panels, buttons, bars, stars", from("panel", "map_node_current")},
            {"Home map blocks (bottom to top: 0, then 2, 3..8, 1 in a cycle)", from("map_pin", "package_8")},
            {"Icons, props and rewards", from("icon_pause", "redpacket_big")}};
}

// Chooses the tile colour by name. An icon_ picture gets the dark tile unless it is one of the
// four exceptions, so icon_pause is on dark and icon_coin on the lighter blue; a new icon lands on
// dark until it is added here.
bool DarkTile(std::string_view name) {
    const bool colourIcon =
        name == "icon_coin" || name == "icon_redpacket" || name == "icon_video" || name == "icon_balls";
    return name.starts_with("particle_") || (name.starts_with("icon_") && !colourIcon) ||
           name.starts_with("launcher_glow") || name == "ball_select" || name == "aim_marker" ||
           name == "redpacket_bubble" || name == "ball_cloud" || name == "swap_ring" || name == "reward_rays";
}

// Lays the tiles out in rows; returns the height used. With `sheet` null it only measures.
float LayoutTiles(Sheet* sheet, Art::GameArt& art, float top) {
    float y = top;
    for (const Section& section : Sections()) {
        if (sheet)
            sheet->Text(section.title, kPad, y, 1200, 30, C("#FFFFFF"), engine::TextAlign::Left, true);
        y += 50;
        float x = kPad, rowH = 0;
        for (std::string_view name : section.names) {
            if (name == "bg_board" || name == "bg_home")
                continue; // shown in the mock-ups
            const engine::Size2i size = art.SizeOf(name);
            const bool sliced = Art::FindPicture(name)->border != nullptr;
            // Room for the picture and its margins, at least 150 so that short names fit better,
            // plus 340 for the stretched copy. A sliced picture 200 wide gets a tile of 572: the
            // copy starts at 248 and ends at 548.
            const float tileW = std::max(150.0f, size.w + 2.0f * kPad) + (sliced ? 340.0f : 0.0f);
            // A sliced tile is at least as high as its 180 pixel stretched copy; margins and the
            // name strip come on top. A plain picture 100 high gives 100 + 32 + 26 = 158.
            const float tileH =
                std::max(static_cast<float>(size.h), sliced ? 180.0f : 0.0f) + 2.0f * kPad + kLabel;
            // The right limit is 2600 - 16 = 2584. A tile 300 wide at x 2300 would end at 2600, so
            // it opens a new row, placed below the tallest tile of the row just finished.
            if (x + tileW > kSheetWidth - kPad) {
                x = kPad;
                y += rowH + kPad;
                rowH = 0;
            }
            if (sheet) {
                sheet->Tile(x, y, tileW, tileH, DarkTile(name) ? C("#2A2F4E") : C("#7A86B8"));
                sheet->Picture(name, x + kPad, y + kPad);
                if (sliced)
                    sheet->Sliced(name, x + size.w + 3 * kPad, y + kPad, 300, 180);
                sheet->Text(name, x, y + tileH - kLabel - 4, tileW, 18, C("#FFFFFF"));
            }
            x += tileW + kPad;
            rowH = std::max(rowH, tileH);
        }
        // The last row of a section was never closed by a wrap, so its height is added here, with
        // a double gap before the next title.
        y += rowH + 2 * kPad;
    }
    return y - top;
}

// ---- mock-ups (540 x 960 each: the design canvas at half size) ----------------------------------------

constexpr float kMockW = 540, kMockH = 960, kHalf = 0.5f;

void MockGame(Sheet& s, float ox, float oy) {
    s.Clip(ox, oy, kMockW, kMockH);
    s.Picture("bg_board", ox, oy, kHalf);
    // Board: 0.88-unit cells, 11 across the 1080 design width.
    const float d = 1080.0f / 11.0f * kHalf;
    // A picture 100 texels wide fills exactly one cell: d is about 49.1 pixels, so k is about
    // 0.491.
    const float k = d / 100.0f;
    // One character per cell: 0 is empty, a to e are the plain colours, and the other letters are
    // handled in the switch below. Strings must hold 11 and 10 characters in turn, starting with
    // 11, because the loop reads that many without looking at their length.
    const char* rows[] = {"aabbccddeea", "aabbcxddee",  "ccddeeaabbc", "cfdgeeaabh", "bbaaiijjkkd",
                          "ddccmmnneb",  "eeaabbzzccd", "0eab0ll0cd",  "00c0000d000"};
    const float boardTop = oy + 118;
    for (int line = 0; line < 9; ++line) {
        const bool odd = line % 2 == 0;
        for (int col = 0; col < (odd ? 11 : 10); ++col) {
            const char ch = rows[line][col];
            if (ch == '0')
                continue;
            // Narrow rows start half a cell further in, so their balls sit over the gaps of the
            // wide rows. Centres run from about 24.5 to 515.5 in a wide row and from 49.1 to 490.9
            // in a narrow one, both centred in the 540 width.
            const float cx = ox + (odd ? d * 0.5f : d) + col * d;
            // Rows are sqrt(3)/2 of a cell apart. With the half-cell shift, this puts neighbours
            // in adjacent rows exactly one diameter apart, so the balls touch without overlapping.
            const float cy = boardTop + d * 0.5f + line * d * 0.8660254f;
            // Letters a to e become colours 0 to 4. Others get -1 and start from ball_red, which
            // the switch then replaces; a letter added to the rows without a case would show as a
            // red ball.
            const int colour = (ch >= 'a' && ch <= 'e') ? ch - 'a' : -1;
            std::string_view pic = colour >= 0 ? Art::GameArt::BallPictureName(colour) : "ball_red";
            switch (ch) {
            case 'f':
                pic = "ball_bomb";
                break;
            case 'g':
                pic = "ball_laser";
                break;
            case 'h':
                pic = "ball_colouring";
                break;
            case 'i':
                pic = "ball_flash";
                break;
            case 'j':
                pic = "ball_figure";
                break;
            case 'k':
                pic = "ball_colourful";
                break;
            case 'l':
                pic = "ball_arrows";
                break;
            case 'm':
                pic = "ball_stone";
                break;
            case 'n':
                pic = "ball_ice";
                break;
            case 'x':
                pic = "ball_blue";
                break;
            case 'z':
                pic = "ball_green";
                break;
            default:
                break;
            }
            s.At(pic, cx, cy, k);
            // Decorations share the ball's centre and scale and must come after it, or the ball
            // would cover them. For x and z the switch picks an ordinary ball, and the decoration
            // is what makes it special.
            if (ch == 'z')
                s.At("double_yellow", cx, cy, k);
            // The two arrow balls are in columns 5 and 6 of their row, so the first pointer is
            // turned by 45 degrees and the second by -90.
            if (ch == 'l')
                s.At("arrows_pointer", cx, cy, k, col == 5 ? 45.0f : -90.0f);
            if (ch == 'j')
                s.At("figure_badge_5", cx, cy + d * 0.32f, k);
            if (ch == 'x')
                s.At("ball_cloud", cx, cy, k);
            if (line == 6 && (col == 0 || col == 1))
                s.At("ball_select", cx, cy, k);
        }
    }
    // Aim line with one bounce and the landing marker.
    const Vec2 launch{ox + kMockW * 0.5f, oy + kMockH - 170};
    const Vec2 wall{ox + 14, oy + 560};
    const Vec2 end{ox + 150, oy + 410};
    // Runs from 1 to 10 of 11 steps, which keeps dots off both the launcher ball and the wall
    // point. The second leg starts at step 0, so it draws the dot at the bounce, and stops before
    // the end, where the marker goes.
    for (int i = 1; i < 11; ++i)
        s.At(Art::GameArt::AimDotName(1), launch.x + (wall.x - launch.x) * i / 11.0f,
             launch.y + (wall.y - launch.y) * i / 11.0f, k * 0.9f);
    for (int i = 0; i < 4; ++i)
        s.At(Art::GameArt::AimDotName(1), wall.x + (end.x - wall.x) * i / 4.0f,
             wall.y + (end.y - wall.y) * i / 4.0f, k * 0.9f);
    s.At("aim_marker", end.x, end.y - 12, k);
    // Top bar with level, score, star bar and pause.
    s.Sliced("top_bar", ox, oy - 20, kMockW, 120, kHalf);
    s.Outlined("Level 12", ox + 78, oy + 16, 160, 22, C("#FFFFFF"));
    s.Outlined("12 480", ox + 78, oy + 48, 160, 26, C("#FFE45C"));
    s.Sliced("bar_frame", ox + 240, oy + 34, 210, 28, kHalf);
    // Drawn over the frame with the same box. The fill ends at about ox + 370, level with the
    // second star, which is why two stars are lit and the third is not.
    s.Cropped("bar_fill", ox + 240, oy + 34, 210, 28, 0.62f);
    s.At("star_small_on", ox + 300, oy + 48, 0.55f);
    s.At("star_small_on", ox + 370, oy + 48, 0.55f);
    s.At("star_small_off", ox + 440, oy + 48, 0.55f);
    s.At("button_round_orange", ox + 498, oy + 46, 0.42f);
    s.At("icon_pause", ox + 498, oy + 44, 0.4f);
    s.At("button_round_blue", ox + 34, oy + 46, 0.42f);
    s.At("icon_settings", ox + 34, oy + 44, 0.4f);
    // Launcher, next ball, swap ring and the ball counter.
    s.At("launcher_glow_ball", launch.x, launch.y, kHalf * 1.2f);
    // The base has its pivot 62 pixels below the launch point, while the launcher turns about the
    // launch point itself. The ball follows last and stays on top, centred where the aim line
    // begins.
    s.Pivoted("launcher_base", launch.x, launch.y + 62, kHalf, 0);
    s.Pivoted("launcher", launch.x, launch.y, kHalf, -28);
    s.At("ball_blue", launch.x, launch.y, k);
    const Vec2 next{ox + 160, oy + kMockH - 110};
    s.At("swap_ring", next.x, next.y, kHalf);
    s.At("next_holder", next.x, next.y, kHalf * 0.9f);
    s.At("ball_violet", next.x, next.y, k * 0.8f);
    s.Sliced("panel_dark", ox + 352, oy + kMockH - 160, 150, 56, kHalf);
    s.At("icon_balls", ox + 384, oy + kMockH - 132, 0.4f);
    s.Outlined("23", ox + 400, oy + kMockH - 148, 90, 26, C("#FFFFFF"));
    // Prop buttons.
    const float propY = oy + kMockH - 40;
    const float propX[] = {ox + 40, ox + 108, ox + 432, ox + 500};
    for (int p = 0; p < 4; ++p) {
        s.At("button_round_blue", propX[p], propY, 0.46f);
        s.At(Art::GameArt::PropIconName(p), propX[p], propY - 3, 0.4f);
        s.At("badge_count", propX[p] + 20, propY - 22, 0.55f);
        // The number's box is 24 wide from 8 pixels right of the button centre, so its middle is
        // at 20, the same as the badge. The second prop shows 0 to present a used-up count.
        s.Outlined(p == 1 ? "0" : "3", propX[p] + 8, propY - 34, 24, 14, C("#FFFFFF"));
    }
    s.Unclip();
}

void MockWin(Sheet& s, float ox, float oy) {
    s.Clip(ox, oy, kMockW, kMockH);
    s.Picture("bg_home", ox, oy, kHalf);
    // A see-through veil over the background only: the rays and the dialog are drawn later and
    // keep their full brightness.
    s.Tile(ox, oy, kMockW, kMockH, C("#10183A", 0.45f));
    s.At("reward_rays", ox + kMockW * 0.5f, oy + 330, 0.9f);
    s.Sliced("dialog_frame", ox + 50, oy + 250, 440, 430, kHalf * 1.2f);
    // Comes after the frame and is centred 12 pixels below its top edge, so the ribbon lies across
    // the edge and the title fits on it.
    s.At("ribbon_red", ox + kMockW * 0.5f, oy + 262, 0.85f);
    s.Outlined("Level 12", ox + 170, oy + 236, 200, 30, C("#FFFFFF"));
    s.At("star_on", ox + 170, oy + 372, 0.62f);
    s.At("star_on", ox + 270, oy + 346, 0.78f);
    s.At("star_off", ox + 370, oy + 372, 0.62f);
    s.Sliced("panel_inset", ox + 110, oy + 448, 320, 70, kHalf);
    s.Text("Score", ox + 110, oy + 452, 320, 18, C("#9A6A3A"));
    s.Outlined("12 480", ox + 110, oy + 474, 320, 30, C("#FFC83A"));
    s.Sliced("button_blue", ox + 90, oy + 560, 150, 80, kHalf);
    s.At("icon_home", ox + 165, oy + 596, 0.45f);
    s.Sliced("button_green", ox + 260, oy + 560, 190, 80, kHalf);
    s.Outlined("Next", ox + 260, oy + 576, 190, 28, C("#FFFFFF"));
    s.At("button_round_red", ox + 470, oy + 262, 0.42f);
    s.At("icon_close", ox + 470, oy + 260, 0.38f);
    s.Unclip();
}

void MockRedPacket(Sheet& s, float ox, float oy) {
    s.Clip(ox, oy, kMockW, kMockH);
    s.Picture("bg_home", ox, oy, kHalf);
    s.Tile(ox, oy, kMockW, kMockH, C("#10183A", 0.6f));
    s.At("reward_rays", ox + kMockW * 0.5f, oy + 400, 1.1f);
    s.At("redpacket_big", ox + kMockW * 0.5f, oy + 420, 0.95f);
    s.Outlined("+$0.50", ox + 120, oy + 480, 300, 44, C("#FFE45C"));
    s.Sliced("button_orange", ox + 120, oy + 660, 300, 90, kHalf);
    s.At("icon_video", ox + 175, oy + 700, 0.5f);
    // The text box starts to the right of the video icon, so the word is centred in the rest of
    // the button, not in the whole of it.
    s.Outlined("Open", ox + 200, oy + 684, 200, 32, C("#FFFFFF"));
    s.Text("No, thanks", ox + 120, oy + 780, 300, 22, C("#DDE4FF"));
    s.At("icon_coin", ox + 60, oy + 60, 0.6f);
    s.Sliced("panel_dark", ox + 90, oy + 36, 150, 48, kHalf);
    s.Outlined("1 250", ox + 96, oy + 46, 140, 22, C("#FFFFFF"));
    s.At("icon_redpacket", ox + 300, oy + 60, 0.6f);
    s.Sliced("panel_dark", ox + 330, oy + 36, 150, 48, kHalf);
    s.Outlined("$3.20", ox + 336, oy + 46, 140, 22, C("#FFFFFF"));
    // The red-packet ball in its launcher, as the board shows it.
    s.At("redpacket_bubble", ox + 100, oy + 880, 0.9f);
    s.At("redpacket_ball_packet", ox + 100, oy + 880, 0.9f, 18);
    s.At("guide_hand", ox + 150, oy + 920, 0.7f);
    s.Unclip();
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "docs/art-sheet.png";
    Art::ArtSettings settings;
    for (int i = 1; i < argc; ++i) {
        // The value is taken from the next argument, and the extra step of i keeps it from being
        // read as the output path. Words that match no option set the path, and the last one wins.
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            settings.scale = std::strtof(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--no-symbols") == 0)
            settings.colorBlindSymbols = false;
        else
            out = argv[i];
    }
    // Built without a renderer, just to ask for picture sizes. The canvas needs its height before
    // the platform can be made, and the drawing art needs the platform's renderer. Both must get
    // the same settings, or the measured height would not match the tiles drawn.
    Art::GameArt measure(settings);
    // 60 + 960 + 70 = 1090: the tiles start below the mock-ups.
    const float tilesTop = kMockTop + kMockH + 70;
    const int height = static_cast<int>(tilesTop + LayoutTiles(nullptr, measure, tilesTop) + kPad);

    engine::headless::HeadlessConfig config;
    config.canvas = {kSheetWidth, height};
    // Surface and canvas have the same size, so one sheet unit is one pixel in the saved image.
    config.surface = config.canvas;
    engine::headless::HeadlessPlatform platform(config);
    if (!platform.ok()) {
        std::fprintf(stderr, "art sheet: no headless surface\n");
        return 1;
    }
    // Must come after the platform, whose renderer it uses; being declared later, it is also
    // destroyed first.
    Art::GameArt art(platform.renderer(), settings);
    art.UploadAll();

    DrawList list;
    list.SetClearColor(Color::FromHex("#1B1F36"));
    Sheet sheet(list, art, height);
    sheet.Text("Bubble Bay - game art", kPad, 10, 1200, 34, C("#FFFFFF"), engine::TextAlign::Left, true);
    MockGame(sheet, kPad, kMockTop);
    MockWin(sheet, kPad * 2 + kMockW, kMockTop);
    MockRedPacket(sheet, kPad * 3 + kMockW * 2, kMockTop);
    // At quarter size, half that of the mock-ups, a background takes 270 by 480, which is why the
    // names below are put 484 down.
    sheet.Picture("bg_board", kPad * 4 + kMockW * 3, kMockTop, 0.25f);
    sheet.Picture("bg_home", kPad * 5 + kMockW * 3 + 270, kMockTop, 0.25f);
    sheet.Text("bg_board", kPad * 4 + kMockW * 3, kMockTop + 484, 270, 18, C("#FFFFFF"));
    sheet.Text("bg_home", kPad * 5 + kMockW * 3 + 270, kMockTop + 484, 270, 18, C("#FFFFFF"));
    LayoutTiles(&sheet, art, tilesTop);

    // Up to here the draws have only been recorded in the list. The frame has to be finished with
    // that list before the screenshot can hold anything of it.
    platform.BeginFrame();
    platform.EndFrame(list);
    if (!platform.SaveScreenshot(out)) {
        std::fprintf(stderr, "art sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    // The count is the full name list, not the number of tiles: the two backgrounds have no tile
    // but are counted.
    std::printf("%s: %zu pictures, %dx%d\n", out.c_str(), Art::GameArt::Names().size(), kSheetWidth, height);
    return 0;
}
