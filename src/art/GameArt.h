#pragma once
// All of the game's pictures, painted by code at start-up (or on first use) and registered by name as
// textures and sprites through the render backend. Nothing is loaded from files.
//
//     Art::GameArt art(backend, {.scale = 0.5f});      // paint for a 540x960 output
//     art.UploadAll();                                 // start-up: paint and register everything
//     engine::Sprite red = art.GetSprite("ball_red");  // or any single picture on first use
//
// World pictures (balls, launcher, aim, particles) have as many texels per world unit as make one ball
// 0.88 units (one cell) wide; UI pictures have 100 * scale texels per unit, i.e. one texel per canvas
// pixel at scale 1. Sliced pictures carry their 9-slice borders in the sprite.
//
// Picture names (stable; the contact sheet docs/art-sheet.png shows them in this order):
//   Balls, in the ball picture index order 0..13 (BallPictureName):
//     ball_red ball_violet ball_green ball_blue ball_yellow (heart, diamond, leaf, drop, star symbols)
//     ball_bomb ball_laser ball_colouring ball_flash ball_figure ball_colourful ball_arrows ball_stone
//     ball_ice
//   Ball decorations: double_red double_violet double_green double_blue double_yellow (second colour
//     of a double ball, drawn over the first), figure_badge_3 .. figure_badge_8, arrows_pointer (points
//     up; turned by the ball), ball_cloud, redpacket_bubble, redpacket_ball_packet, ball_select
//   Play field: aim_dot_0 .. aim_dot_5 (0 neutral, 1..5 red..yellow), aim_marker, launcher (pivot at the
//     ball in its breech), launcher_base (pivot bottom centre), next_holder, swap_ring,
//     launcher_glow_ball launcher_glow_bomb launcher_glow_laser launcher_glow_colouring launcher_glow_flash,
//     particle_dot particle_spark particle_ring particle_star (white, for tinting)
//   Screens: bg_board bg_home, panel* panel_dark* panel_inset* dialog_frame* top_bar*,
//     button_green* button_blue* button_orange* button_red* button_purple* button_grey*,
//     button_round_green button_round_blue button_round_orange button_round_red,
//     bar_frame* bar_fill*, star_on star_off star_small_on star_small_off, toggle_on toggle_off,
//     ribbon_red ribbon_blue, badge_count, map_node_locked map_node_open map_node_current   (* = 9-slice)
//     map_pin map_node_grey map_flag, package_0 .. package_8 (the home map's blocks, see MapPainter)
//   Icons: icon_pause icon_settings icon_home icon_map icon_retry icon_next icon_close icon_sound_on
//     icon_sound_off icon_music_on icon_music_off icon_vibration icon_vibration_off icon_plus icon_check
//     icon_lock icon_play icon_task icon_signin (white glyphs), icon_coin icon_redpacket icon_video icon_balls guide_hand,
//     prop_bomb prop_laser prop_colouring prop_flash (PropIconName), reward_rays redpacket_big
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtCatalog.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace Art {

class GameArt {
public:
    // Without a backend only pictures are painted (tests, tools); sprites then stay invalid.
    // The backend must outlive this object, which destroys its textures when it goes.
    explicit GameArt(ArtSettings settings = {}, engine::IRenderBackend* backend = nullptr);
    explicit GameArt(engine::IRenderBackend& backend, ArtSettings settings = {})
        : GameArt(settings, &backend) {}
    ~GameArt();
    GameArt(const GameArt&) = delete;
    GameArt& operator=(const GameArt&) = delete;

    const ArtSettings& settings() const { return settings_; }

    // Every picture name, in contact-sheet order.
    static const std::vector<std::string_view>& Names();
    static bool Has(std::string_view name) { return FindPicture(name) != nullptr; }

    // The texel size a picture is painted at; {0, 0} for an unknown name.
    engine::Size2i SizeOf(std::string_view name) const;
    // The picture, painted on first use. An unknown name gives an empty image (logged once). The
    // reference holds until the picture is made a texture (GetSprite, UploadAll), which lets it go.
    const engine::Image& Picture(std::string_view name);
    // The registered sprite, painted and made a texture on first use. Invalid for an unknown name or
    // without a backend (logged once per name). Once a texture, the picture is kept only there.
    engine::Sprite GetSprite(std::string_view name);

    // Start-up: paint every picture now, on `workers` threads (0: as many as the machine has, at most 8).
    // Each picture is painted on its own, so the result is the same whatever the number of threads;
    // the calling thread waits for all of them.
    void PaintAll(int workers = 0);
    // Start-up: paint (as PaintAll) and register every picture now; returns how many textures are alive.
    // Textures are made on the calling thread.
    int UploadAll(int workers = 0);
    // Frees every texture; sprites are painted and made again on next use.
    void ReleaseTextures();

    // Bytes of painted pictures kept here (those not yet made textures, or painted without a backend).
    int64_t PictureBytes() const;

    // Names by the game's indexes; empty for an index out of range.
    // Ball picture index 0..13: red, violet, green, blue, yellow, bomb, laser, colouring, flash, figure,
    // colourful, arrows, stone, ice.
    static std::string_view BallPictureName(int index);
    // Second-colour picture of a double ball, 0..4 (red..yellow).
    static std::string_view DoublePictureName(int index);
    // Figure badge for 3..8 extra balls, by badge index 0..5 (extra balls - 3).
    static std::string_view FigureBadgeName(int index);
    // Aim dot 0..5: neutral, red, violet, green, blue, yellow.
    static std::string_view AimDotName(int index);
    // Launcher glow 1..5: plain ball, bomb, laser, colouring, flash prop (0 is "off": no picture).
    static std::string_view LauncherGlowName(int index);
    // Prop icon by prop type 0..3: Bomb, Laser, Colouring, Flash.
    static std::string_view PropIconName(int propType);

private:
    struct Entry {
        engine::Image image;
        bool painted = false;
        engine::Sprite sprite;
    };
    Entry* Find(std::string_view name);
    float ScaleOf(const PictureSpec& spec) const;
    void Paint(std::size_t index);
    engine::Sprite Upload(std::size_t index);
    static void DropPicture(Entry& e);
    void WarnOnce(std::string_view name, const char* what);

    ArtSettings settings_;
    engine::IRenderBackend* backend_;
    std::vector<Entry> entries_; // parallel to Catalog()
    std::set<std::string, std::less<>> warned_;
    const engine::Image empty_;
};

} // namespace Art
