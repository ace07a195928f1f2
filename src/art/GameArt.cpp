/*
 * Turns the catalogue's picture descriptions into images and then into backend textures, on demand
 * by name or all at once. Each catalogue index has one entry holding the painted image, a flag for
 * it and the sprite. A request finds the index, paints if needed, makes the texture and then drops
 * the image, so the pixels are not held twice. PaintAll may spread the painting over threads,
 * while textures are made afterwards on the caller's thread.
 */
#include "art/GameArt.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "art/Raster.h"
#include "engine/core/Log.h"

namespace Art {

namespace {

// Negative and too large indexes both give an empty view. The views point at string literals, so
// callers may keep them.
template <std::size_t N> std::string_view Pick(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && index < static_cast<int>(N) ? names[index] : std::string_view{};
}

// Pictures this large or larger can be let go by the renderer while unused and painted again.
constexpr std::size_t kRepaintableBytes = 1u << 20;

// Uses no GameArt state, so PaintAll's threads can run it side by side and the backend's repaint
// callback can call it later with the same arguments.
engine::Image PaintPicture(const PictureSpec& spec, engine::Size2i size, const ArtSettings& settings) {
    engine::Image image = BlankImage(size.w, size.h);
    spec.paint(image, settings);
    BleedEdges(image);
    return image;
}

// NaN fails the first test and infinity the second; both become 1, as do zero and negative scales.
float SanitisedScale(float scale) {
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

} // namespace

// entries_ gets its full size here and is never resized, so entry addresses and indexes hold for
// the object's life.
GameArt::GameArt(ArtSettings settings, engine::IRenderBackend* backend)
    : settings_(settings), backend_(backend), entries_(Catalog().size()) {
    if (SanitisedScale(settings_.scale) != settings_.scale) {
        engine::Log::Warn("GameArt: scale {} is not usable, painting at 1", settings_.scale);
        settings_.scale = 1.0f;
    }
    // Written as a negated test so that NaN is caught too. Zero makes ScaleOf fall back to the
    // general scale.
    if (!(settings_.worldScale >= 0 && std::isfinite(settings_.worldScale)))
        settings_.worldScale = 0.0f;
}

GameArt::~GameArt() {
    ReleaseTextures();
}

const std::vector<std::string_view>& GameArt::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const PictureSpec& spec : Catalog())
            out.push_back(spec.name);
        return out;
    }();
    return names;
}

// With scale 0.5 and worldScale 2, world pictures are painted at 2 and the others at 0.5; with
// worldScale 0 they all use 0.5.
float GameArt::ScaleOf(const PictureSpec& spec) const {
    return spec.space == PictureSpace::World && settings_.worldScale > 0 ? settings_.worldScale
                                                                         : settings_.scale;
}

engine::Size2i GameArt::SizeOf(std::string_view name) const {
    const PictureSpec* spec = FindPicture(name);
    return spec ? ScaledSize(spec->designSize, ScaleOf(*spec)) : engine::Size2i{};
}

// The position in the catalogue is also the position in entries_, so callers get the index back by
// subtracting entries_.data().
GameArt::Entry* GameArt::Find(std::string_view name) {
    const auto specs = Catalog();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].name == name)
            return &entries_[i];
    }
    return nullptr;
}

// Takes no lock: during PaintAll each index goes to one thread only, and that thread touches just
// its own entry.
void GameArt::Paint(std::size_t index) {
    Entry& e = entries_[index];
    if (e.painted)
        return;
    const PictureSpec& spec = Catalog()[index];
    e.image = PaintPicture(spec, ScaledSize(spec.designSize, ScaleOf(spec)), settings_);
    e.painted = true;
}

const engine::Image& GameArt::Picture(std::string_view name) {
    Entry* e = Find(name);
    if (!e) {
        WarnOnce(name, "no such picture");
        return empty_;
    }
    Paint(static_cast<std::size_t>(e - entries_.data()));
    return e->image;
}

void GameArt::DropPicture(Entry& e) {
    // The texture holds the picture; a copy here would only double what the map's large blocks cost.
    // Picture() paints it again if anyone asks.
    if (!e.painted)
        return;
    // Image and flag change together; with the flag left set, Paint would return early and Picture
    // would hand out an empty image.
    e.image = engine::Image();
    e.painted = false;
}

// Needs a backend, which both callers check first. A live texture is reused, and a picture painted
// again by Picture() since then is dropped. A missing or dead texture is made anew.
engine::Sprite GameArt::Upload(std::size_t index) {
    Entry& e = entries_[index];
    if (e.sprite.valid() && backend_->IsAlive(e.sprite.texture)) {
        DropPicture(e);
        return e.sprite;
    }
    Paint(index);
    const PictureSpec& spec = Catalog()[index];
    const engine::TextureId id = backend_->CreateTexture(e.image);
    // On failure the painted image stays in the entry, so the next attempt need not paint it
    // again.
    if (id.empty())
        return {};
    // World pictures share the ball's density: a ball 88 texels wide after scaling, over a 0.88
    // unit cell, gives 100 texels per unit. Other pictures at scale 0.5 get 50.
    const float ppu =
        spec.space == PictureSpace::World
            ? ScaledSize({kBallDesignTexels, kBallDesignTexels}, ScaleOf(spec)).w / kCellWorldUnits
            : 100.0f * settings_.scale;
    engine::Sprite sprite = engine::Sprite::Whole(id, {e.image.width(), e.image.height()}, ppu);
    sprite.pivot = spec.pivot;
    // The borders are worked out from the painted pixels, so this must come before DropPicture.
    // Pictures without a border function are not sliced.
    if (spec.border)
        sprite.border = spec.border(e.image);
    e.sprite = sprite;
    // The limit is 1,048,576 bytes. The callback holds its own copies of size and settings, as the
    // image is dropped below, but refers to the catalogue's spec, which must outlive it.
    if (e.image.pixels().size() >= kRepaintableBytes) {
        // Large pictures (the map's blocks, the backgrounds) may be let go while off screen; painting
        // one again is what its first showing cost.
        backend_->SetRepaint(id, [&spec, size = engine::Size2i{e.image.width(), e.image.height()},
                                  settings = settings_] { return PaintPicture(spec, size, settings); });
    }
    DropPicture(e);
    return sprite;
}

engine::Sprite GameArt::GetSprite(std::string_view name) {
    Entry* e = Find(name);
    if (!e) {
        WarnOnce(name, "no such picture");
        return {};
    }
    if (!backend_) {
        WarnOnce(name, "no render backend to make a texture with");
        return {};
    }
    return Upload(static_cast<std::size_t>(e - entries_.data()));
}

void GameArt::PaintAll(int workers) {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // The count includes the calling thread. With workers 0, a 16-thread machine gives 8;
    // hardware_concurrency may report 0 when it cannot tell, which gives 1.
    const int n = std::clamp(workers > 0 ? workers : std::max(hardware, 1), 1, 8);
    if (n == 1) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            Paint(i);
        return;
    }
    // Largest pictures first so no thread is left with a background at the end.
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto area = [](std::size_t i) {
        const engine::Size2i d = Catalog()[i].designSize;
        return static_cast<long>(d.w) * d.h;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    // next++ hands out each position once, so no two threads paint the same entry. A thread stops
    // when its number reaches the end of the list.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next++; k < order.size(); k = next++)
            Paint(order[k]);
    };
    {
        // The calling thread works too, so n = 4 starts three more. Leaving this block joins them,
        // so all painting is done before the function returns.
        std::vector<std::jthread> threads;
        for (int t = 1; t < n; ++t)
            threads.emplace_back(work);
        work();
    }
}

int GameArt::UploadAll(int workers) {
    PaintAll(workers);
    if (!backend_) {
        engine::Log::Warn("GameArt: no render backend, pictures painted but not registered");
        return 0;
    }
    int alive = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        alive += Upload(i).valid() ? 1 : 0;
    return alive;
}

// Clearing the sprite sends the next Upload down the full path. Images still held in the entries
// are left alone.
void GameArt::ReleaseTextures() {
    for (Entry& e : entries_) {
        if (backend_ && e.sprite.valid())
            backend_->DestroyTexture(e.sprite.texture);
        e.sprite = {};
    }
}

int64_t GameArt::PictureBytes() const {
    int64_t bytes = 0;
    for (const Entry& e : entries_)
        bytes += static_cast<int64_t>(e.image.pixels().size());
    return bytes;
}

// The name alone is the key, so a second problem with the same name is not logged.
void GameArt::WarnOnce(std::string_view name, const char* what) {
    if (warned_.insert(std::string(name)).second)
        engine::Log::Warn("GameArt: \"{}\": {}", name, what);
}

std::string_view GameArt::BallPictureName(int index) {
    static constexpr std::array<std::string_view, 14> names{
        "ball_red",       "ball_violet", "ball_green",     "ball_blue",  "ball_yellow",
        "ball_bomb",      "ball_laser",  "ball_colouring", "ball_flash", "ball_figure",
        "ball_colourful", "ball_arrows", "ball_stone",     "ball_ice"};
    return Pick(names, index);
}

std::string_view GameArt::DoublePictureName(int index) {
    static constexpr std::array<std::string_view, 5> names{"double_red", "double_violet", "double_green",
                                                           "double_blue", "double_yellow"};
    return Pick(names, index);
}

// The index is the badge's number less 3: index 2 gives "figure_badge_5".
std::string_view GameArt::FigureBadgeName(int index) {
    static constexpr std::array<std::string_view, 6> names{"figure_badge_3", "figure_badge_4",
                                                           "figure_badge_5", "figure_badge_6",
                                                           "figure_badge_7", "figure_badge_8"};
    return Pick(names, index);
}

std::string_view GameArt::AimDotName(int index) {
    static constexpr std::array<std::string_view, 6> names{"aim_dot_0", "aim_dot_1", "aim_dot_2",
                                                           "aim_dot_3", "aim_dot_4", "aim_dot_5"};
    return Pick(names, index);
}

// Shifted by one because 0 means no glow: 1 picks the first name, while 0 becomes -1 and Pick
// returns an empty view.
std::string_view GameArt::LauncherGlowName(int index) {
    static constexpr std::array<std::string_view, 5> names{"launcher_glow_ball", "launcher_glow_bomb",
                                                           "launcher_glow_laser", "launcher_glow_colouring",
                                                           "launcher_glow_flash"};
    return Pick(names, index - 1);
}

std::string_view GameArt::PropIconName(int propType) {
    static constexpr std::array<std::string_view, 4> names{"prop_bomb", "prop_laser", "prop_colouring",
                                                           "prop_flash"};
    return Pick(names, propType);
}

} // namespace Art
