/*
 * Describes the game's pictures as data: a name, a design size, a space, a pivot and callables
 * that paint the picture or measure its slice border. Nothing is painted while the list is built;
 * the painters are stored and run later with an image and the settings. The first call to
 * Catalog() constructs one static Builder, which the Add functions fill in turn, and later calls
 * reuse it. Specs hold views into names the same Builder owns, so the two must live equally long.
 */
#include "art/ArtCatalog.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtPalette.h"
#include "art/BallPainter.h"
#include "art/DailyPainter.h"
#include "art/IconPainter.h"
#include "art/MapPainter.h"
#include "art/ScenePainter.h"
#include "art/UiPainter.h"

namespace Art {

namespace {

using engine::Image;
using engine::Size2i;
using Paint = std::function<void(Image&, const ArtSettings&)>;
using Border = std::function<engine::SpriteBorder(const Image&)>;

constexpr int B = kBallDesignTexels;

struct Builder {
    std::vector<PictureSpec> specs;
    // Names built from parts (badges, dots) need storage that outlives the list.
    std::vector<std::unique_ptr<std::string>> names;

    // Each string gets its own heap allocation, so its characters stay put when the vector grows.
    // With plain std::string elements, a reallocation would move short strings, whose characters
    // sit inside the object, and leave the returned views dangling.
    std::string_view Name(std::string text) {
        names.push_back(std::make_unique<std::string>(std::move(text)));
        return *names.back();
    }
    // The name is kept as a view, so pass a literal or the result of Name(), not a temporary
    // string.
    void World(std::string_view name, Size2i size, Paint paint, engine::Vec2 pivot = {0.5f, 0.5f}) {
        specs.push_back({name, size, PictureSpace::World, pivot, std::move(paint), nullptr});
    }
    void Ui(std::string_view name, Size2i size, Paint paint, Border border = nullptr) {
        specs.push_back({name, size, PictureSpace::Ui, {0.5f, 0.5f}, std::move(paint), std::move(border)});
    }
};

// Adapts a painter that takes no settings. The callable is captured by copy, so it may hold loop
// values but not references to locals. A painter that depends on a setting such as
// colorBlindSymbols needs its own lambda, as the plain balls have.
template <class F> Paint Simple(F f) {
    return [f](Image& image, const ArtSettings&) { f(image); };
}

// Must keep the order of Palette::BallColors(): the same index picks the name here and the colour
// in the painter, so index 2 gives ball_green and #3DC454.
constexpr std::array<const char*, 5> kColourNames{"red", "violet", "green", "blue", "yellow"};

void AddBalls(Builder& b) {
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value because the painter runs after the loop has ended. The
        // symbol setting is read at paint time, so one list serves both choices.
        b.World(
            b.Name(std::string("ball_") + kColourNames[i]), {B, B},
            [i](Image& image, const ArtSettings& s) { BallPainter::Plain(image, i, s.colorBlindSymbols); });
    }
    b.World("ball_bomb", {B, B}, Simple(BallPainter::Bomb));
    b.World("ball_laser", {B, B}, Simple(BallPainter::Laser));
    b.World("ball_colouring", {B, B}, Simple(BallPainter::Colouring));
    b.World("ball_flash", {B, B}, Simple(BallPainter::Flash));
    b.World("ball_figure", {B, B}, Simple(BallPainter::Figure));
    b.World("ball_colourful", {B, B}, Simple(BallPainter::Colourful));
    b.World("ball_arrows", {B, B}, Simple(BallPainter::Arrows));
    b.World("ball_stone", {B, B}, Simple(BallPainter::Stone));
    b.World("ball_ice", {B, B}, Simple(BallPainter::Ice));
    for (int i = 0; i < 5; ++i) {
        b.World(b.Name(std::string("double_") + kColourNames[i]), {B, B},
                [i](Image& image, const ArtSettings& s) {
                    BallPainter::DoubleHalf(image, i, s.colorBlindSymbols);
                });
    }
    // The number goes into both the name and the painted text: figure_badge_3 shows "+3".
    for (int n = 3; n <= 8; ++n)
        b.World(b.Name("figure_badge_" + std::to_string(n)), {60, 44},
                Simple([n](Image& i) { BallPainter::FigureBadge(i, n); }));
    b.World("arrows_pointer", {B, B}, Simple(BallPainter::ArrowPointer));
    b.World("ball_cloud", {112, 112}, Simple(BallPainter::Cloud));
    b.World("redpacket_bubble", {B, B}, Simple(BallPainter::RedPacketBubble));
    b.World("redpacket_ball_packet", {56, 68}, Simple(BallPainter::RedPacketSmall));
    b.World("ball_select", {116, 116}, Simple(BallPainter::SelectRing));
}

void AddPlayField(Builder& b) {
    for (int i = 0; i <= 5; ++i)
        b.World(b.Name("aim_dot_" + std::to_string(i)), {36, 36},
                Simple([i](Image& im) { ScenePainter::AimDot(im, i); }));
    b.World("aim_marker", {B, B}, Simple(ScenePainter::AimMarker));
    // The pivot height comes from the painter's own constant, so a change there reaches the
    // catalogue as well.
    b.World("launcher", {160, 240}, Simple(ScenePainter::Launcher), {0.5f, ScenePainter::kLauncherPivotY});
    b.World("launcher_base", {260, 160}, Simple(ScenePainter::LauncherBase), {0.5f, 0.0f});
    b.World("next_holder", {120, 120}, Simple(ScenePainter::NextHolder));
    b.World("swap_ring", {160, 160}, Simple(ScenePainter::SwapRing));
    const std::array<const char*, 5> glows{"ball", "bomb", "laser", "colouring", "flash"};
    for (int i = 0; i < 5; ++i) {
        // The painter is given indices from 1 up, so "ball" passes 1 and "flash" passes 5.
        b.World(b.Name(std::string("launcher_glow_") + glows[i]), {200, 200},
                Simple([i](Image& im) { ScenePainter::LauncherGlow(im, i + 1); }));
    }
    b.World("particle_dot", {64, 64}, Simple(ScenePainter::ParticleDot));
    b.World("particle_spark", {64, 64}, Simple(ScenePainter::ParticleSpark));
    b.World("particle_ring", {128, 128}, Simple(ScenePainter::ParticleRing));
    b.World("particle_star", {64, 64}, Simple(ScenePainter::ParticleStar));
}

void AddScreens(Builder& b) {
    b.Ui("bg_board", {1080, 1920}, Simple(ScenePainter::BoardBackground));
    b.Ui("bg_home", {1080, 1920}, Simple(ScenePainter::HomeBackground));
    b.Ui("panel", {128, 128}, Simple(UiPainter::Panel), UiPainter::PanelBorder);
    b.Ui("panel_dark", {128, 128}, Simple(UiPainter::PanelDark), UiPainter::PanelBorder);
    // The border is measured from the painted image, not the design size, so it follows the scale:
    // a height of 96 gives 30, 48 gives 15, and 24 gives 7.5, rounded to 8.
    b.Ui("panel_inset", {96, 96}, Simple(UiPainter::PanelInset), [](const Image& i) {
        const float e = std::round(30.0f * i.height() / 96.0f);
        return engine::SpriteBorder{e, e, e, e};
    });
    b.Ui("dialog_frame", {192, 192}, Simple(UiPainter::DialogFrame), UiPainter::DialogBorder);
    b.Ui("top_bar", {128, 128}, Simple(UiPainter::TopBar), UiPainter::TopBarBorder);
    const struct {
        const char* name;
        Color color;
    } buttons[] = {{"green", Palette::ButtonGreen()},   {"blue", Palette::ButtonBlue()},
                   {"orange", Palette::ButtonOrange()}, {"red", Palette::ButtonRed()},
                   {"purple", Palette::ButtonPurple()}, {"grey", Palette::ButtonGrey()}};
    for (const auto& btn : buttons) {
        const Color c = btn.color;
        b.Ui(b.Name(std::string("button_") + btn.name), {160, 112},
             Simple([c](Image& i) { UiPainter::Button(i, c); }), UiPainter::ButtonBorder);
    }
    for (const auto& btn : buttons) {
        // Purple and grey get no round version. The comparison goes through string_view, since ==
        // on two char pointers would compare addresses.
        if (std::string_view(btn.name) == "purple" || std::string_view(btn.name) == "grey")
            continue;
        const Color c = btn.color;
        b.Ui(b.Name(std::string("button_round_") + btn.name), {128, 128},
             Simple([c](Image& i) { UiPainter::RoundButton(i, c); }));
    }
    b.Ui("bar_frame", {256, 56}, Simple(UiPainter::BarFrame), UiPainter::BarBorder);
    b.Ui("bar_fill", {256, 56}, Simple(UiPainter::BarFill), UiPainter::BarBorder);
    b.Ui("star_on", {160, 160}, Simple([](Image& i) { UiPainter::Star(i, true); }));
    b.Ui("star_off", {160, 160}, Simple([](Image& i) { UiPainter::Star(i, false); }));
    b.Ui("star_small_on", {64, 64}, Simple([](Image& i) { UiPainter::Star(i, true); }));
    b.Ui("star_small_off", {64, 64}, Simple([](Image& i) { UiPainter::Star(i, false); }));
    b.Ui("toggle_on", {144, 72}, Simple([](Image& i) { UiPainter::Toggle(i, true); }));
    b.Ui("toggle_off", {144, 72}, Simple([](Image& i) { UiPainter::Toggle(i, false); }));
    // These two literals equal ButtonRed() and ButtonBlue() but are not tied to them, so a palette
    // change does not reach the ribbons.
    b.Ui("ribbon_red", {480, 120}, Simple([](Image& i) { UiPainter::Ribbon(i, Hex("#F4504E")); }));
    b.Ui("ribbon_blue", {480, 120}, Simple([](Image& i) { UiPainter::Ribbon(i, Hex("#3A9BF4")); }));
    b.Ui("badge_count", {48, 48}, Simple(UiPainter::CountBadge));
    b.Ui("map_node_locked", {128, 128}, Simple([](Image& i) { UiPainter::MapNode(i, 0); }));
    b.Ui("map_node_open", {128, 128}, Simple([](Image& i) { UiPainter::MapNode(i, 1); }));
    b.Ui("map_node_current", {128, 128}, Simple([](Image& i) { UiPainter::MapNode(i, 2); }));
    b.Ui("map_pin", {96, 128}, Simple(MapPainter::Pin));
    b.Ui("map_node_grey", {128, 128}, Simple(MapPainter::LockedNode));
    b.Ui("map_flag", {160, 180}, Simple(MapPainter::FinishFlag));
    for (int t = 0; t < MapPainter::kBlockTemplates; ++t) {
        const Size2i block{static_cast<int>(MapPainter::kBlockWidth),
                           static_cast<int>(MapPainter::BlockHeight(t))};
        b.Ui(b.Name("package_" + std::to_string(t)), block,
             Simple([t](Image& i) { MapPainter::Block(i, t); }));
    }
}

void AddIcons(Builder& b) {
    using G = IconPainter::Glyph;
    const struct {
        const char* name;
        G glyph;
    } glyphs[] = {{"icon_pause", G::Pause},
                  {"icon_settings", G::Settings},
                  {"icon_home", G::Home},
                  {"icon_map", G::Map},
                  {"icon_retry", G::Retry},
                  {"icon_next", G::Next},
                  {"icon_close", G::Close},
                  {"icon_sound_on", G::SoundOn},
                  {"icon_sound_off", G::SoundOff},
                  {"icon_music_on", G::MusicOn},
                  {"icon_music_off", G::MusicOff},
                  {"icon_vibration", G::Vibration},
                  {"icon_vibration_off", G::VibrationOff},
                  {"icon_plus", G::Plus},
                  {"icon_check", G::Check},
                  {"icon_lock", G::Lock}};
    for (const auto& g : glyphs) {
        const G glyph = g.glyph;
        // The table is local, but its names are string literals with static storage, so the views
        // in the specs stay valid.
        b.Ui(g.name, {96, 96}, Simple([glyph](Image& i) { IconPainter::GlyphIcon(i, glyph); }));
    }
    b.Ui("icon_play", {96, 96}, Simple(MapPainter::PlayIcon));
    b.Ui("icon_task", {96, 96}, Simple(MapPainter::TaskIcon));
    b.Ui("icon_signin", {96, 96}, Simple(MapPainter::CalendarIcon));
    b.Ui("icon_coin", {96, 96}, Simple(IconPainter::Coin));
    b.Ui("icon_redpacket", {80, 96}, Simple(IconPainter::RedPacket));
    b.Ui("icon_video", {96, 96}, Simple(IconPainter::Video));
    b.Ui("icon_balls", {96, 96}, Simple(IconPainter::Balls));
    b.Ui("guide_hand", {128, 128}, Simple(IconPainter::Hand));
    // The position is the index IconPainter::Prop takes, and BallPainter::Colouring also asks for
    // prop 2 by number. Reordering the names alone would put them on the wrong pictures.
    const std::array<const char*, 4> props{"prop_bomb", "prop_laser", "prop_colouring", "prop_flash"};
    for (int i = 0; i < 4; ++i)
        b.Ui(props[i], {120, 120}, Simple([i](Image& im) { IconPainter::Prop(im, i); }));
    b.Ui("reward_rays", {512, 512}, Simple(ScenePainter::RewardRays));
    b.Ui("redpacket_big", {360, 480}, Simple(ScenePainter::RedPacketBig));
}

// The daily features and the home settings.
void AddDaily(Builder& b) {
    b.Ui("icon_calendar", {96, 96}, Simple(DailyPainter::Calendar));
    b.Ui("icon_clock", {96, 96}, Simple(DailyPainter::Clock));
    b.Ui("icon_gift", {96, 96}, Simple(DailyPainter::Gift));
    b.Ui("icon_globe", {96, 96}, Simple(DailyPainter::Globe));
    b.Ui("signin_stamp", {128, 128}, Simple(DailyPainter::SignedStamp));
}

// The order of these calls is the order of the catalogue.
struct CatalogData {
    Builder builder;
    CatalogData() {
        AddBalls(builder);
        AddPlayField(builder);
        AddScreens(builder);
        AddIcons(builder);
        AddDaily(builder);
    }
};

// The local static is built on the first call, once even if several threads arrive together. It is
// const and lives until program exit, so spans and spec pointers taken from it stay valid until
// then.
const CatalogData& Data() {
    static const CatalogData data;
    return data;
}

} // namespace

std::span<const PictureSpec> Catalog() {
    return Data().builder.specs;
}

// Exact, case-sensitive match by a linear scan; with a duplicate name the earlier entry would win.
// The pointer refers to the static list, so the caller must not free it.
const PictureSpec* FindPicture(std::string_view name) {
    for (const PictureSpec& spec : Catalog()) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

engine::Size2i ScaledSize(engine::Size2i design, float scale) {
    // Zero, negative, infinite and NaN scales all count as 1; NaN fails the first comparison. A
    // worldScale of 0 therefore means 1 here, not `scale`, so it has to be resolved before the
    // call.
    const float s = scale > 0 && std::isfinite(scale) ? scale : 1.0f;
    // lround gives the nearest texel: 100 at 0.44 becomes 44. The lower limit matters at tiny
    // scales, where 36 at 0.01 rounds to 0 and is raised to 1.
    return {std::max(1, static_cast<int>(std::lround(design.w * s))),
            std::max(1, static_cast<int>(std::lround(design.h * s)))};
}

} // namespace Art
