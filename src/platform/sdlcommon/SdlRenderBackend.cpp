/*
 * Draws a list of items through an SDL renderer or, where a suitable software surface exists,
 * straight into that surface's pixels. Draw fits the canvas to the output, brings back textures
 * that were let go, plans the regions to redraw and runs the items once per region; Present then
 * shows those regions, so it belongs after Draw. A texture slot may hold a premultiplied copy for
 * direct writes, an SDL texture, or both. Both ways of drawing end in the same pixels, so batched
 * and queued SDL work must be finished before a direct write.
 */
#include "platform/sdlcommon/SdlRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Tessellate.h"
#include "platform/sdlcommon/ImageCodec.h"
#include "platform/sdlcommon/SdlText.h"
#include "platform/sdlcommon/SoftBlit.h"

namespace engine::sdl {

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128. Clamping first
// keeps the result within a byte.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Surfaces the direct writes understand: 32-bit pixels, blue in the low byte, no locking.
bool DirectSurface(const SDL_Surface* s) {
    // A surface that must be locked has pixels that may only be touched between lock and unlock,
    // and the direct writes do neither.
    if (!s || SDL_MUSTLOCK(s) || !s->pixels)
        return false;
    // The two formats place red, green and blue alike; they differ only in whether the top byte
    // means alpha.
    const uint32_t format = s->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// The bars beside the canvas in output pixels (left, right, top, bottom), rounded outwards into the
// canvas so that no pixel at a seam is left to neither; empty ones have x1 <= x0 or y1 <= y0.
std::array<soft::Clip, 4> BarClips(const OutputRect& area, Size2i out) {
    // With an output 1000 wide and a canvas from 100.4 to 899.6, the left bar is 0 to 101 and the
    // right one 899 to 1000. Each reaches into a partly covered column, which the canvas is drawn
    // over later. A canvas as high as the output gives empty top and bottom bars.
    const int ax0 = static_cast<int>(std::ceil(area.x)), ay0 = static_cast<int>(std::ceil(area.y));
    const int ax1 = static_cast<int>(std::floor(area.x + area.w));
    const int ay1 = static_cast<int>(std::floor(area.y + area.h));
    return {soft::Clip{0, 0, ax0, out.h}, soft::Clip{ax1, 0, out.w, out.h}, soft::Clip{0, 0, out.w, ay0},
            soft::Clip{0, ay1, out.w, out.h}};
}

bool Empty(const soft::Clip& c) {
    return c.x1 <= c.x0 || c.y1 <= c.y0;
}

// Packs the rounded bytes, so two colours that SDL could not tell apart also compare equal. White
// packs to 0xFFFFFFFF, the value recorded for a newly made texture.
uint32_t PackMod(Color c) {
    const SDL_Color s = ToSdl(c);
    return (uint32_t{s.r} << 24) | (uint32_t{s.g} << 16) | (uint32_t{s.b} << 8) | s.a;
}

} // namespace

// Takes over the renderer, which the destructor destroys. Direct drawing is considered only for a
// software renderer: a surface given in the options comes first, then the surface of the given
// window. If neither is usable, drawing goes through SDL.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, const SdlRenderOptions& options)
    : renderer_(renderer), canvas_(options.canvas), smooth_(options.smoothScaling) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log::Info("Render: {} renderer, output {}x{}, canvas {}x{}", info.name, OutputSize().w,
                  OutputSize().h, canvas_.w, canvas_.h);
    }
    if (software_ && DirectSurface(options.softwareTarget)) {
        softTarget_ = options.softwareTarget;
    } else if (software_ && options.softwareWindow &&
               DirectSurface(SDL_GetWindowSurface(options.softwareWindow))) {
        // The window is remembered along with its surface because SDL replaces that surface when
        // the window is resized; Draw asks for it again each frame.
        softWindow_ = options.softwareWindow;
        softTarget_ = SDL_GetWindowSurface(softWindow_);
        Log::Info("Render: software window, drawn straight into its pixels");
    }
    // Decides in which form FillSlot stores pictures. It stays set even in a frame where Draw
    // finds no usable surface, and SdlTexture bridges that case.
    direct_ = softTarget_ != nullptr;
    changesOnly_ = options.redrawChangesOnly;
    // Negative values count as 0, which turns the release of unused textures off.
    releaseAfter_ = std::max(0, options.releaseUnusedAfterFrames);
    FontFiles fonts = options.resolvedFonts ? *options.resolvedFonts : FontLocator::Resolve(options.fonts);
    text_ = std::make_unique<SdlText>(renderer_, std::move(fonts), direct_);
}

// The renderer goes last: destroying it also frees the textures made from it, so a texture handle
// destroyed afterwards would already be dangling.
SdlRenderBackend::~SdlRenderBackend() {
    text_.reset();
    if (frame_)
        SDL_DestroyTexture(frame_);
    slots_.ForEach([](auto slot) {
        if (slot.value().texture)
            SDL_DestroyTexture(slot.value().texture);
    });
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
}

// ---- textures -------------------------------------------------------------------------------------------

SDL_Texture* SdlRenderBackend::MakeSdlTexture(int w, int h, std::span<const uint32_t> argb) {
    // Static access suits pictures that are uploaded once and then only drawn. The result is null
    // on failure, which FillSlot passes on as false.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error("Render: cannot create a {}x{} texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    // The pitch is in bytes, four for each pixel, with no padding between rows.
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The software renderer gets nearest scaling even when smooth scaling was asked for.
    SDL_SetTextureScaleMode(t, smooth_ && !software_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Returns the slot's SDL texture and makes it on first need. A slot with neither a texture nor a
// premultiplied copy, such as one that was let go, gives null.
SDL_Texture* SdlRenderBackend::SdlTexture(Slot& slot) {
    if (slot.texture || slot.soft.empty())
        return slot.texture;
    // Drawn directly, a picture lives only as its premultiplied copy; SDL gets one the first time it
    // has to draw the picture itself (a frame without a usable surface, a shape the direct path leaves).
    std::vector<uint32_t> straight;
    // SDL's blend mode multiplies by alpha itself, so premultiplied colours would come out too
    // dark at soft edges.
    soft::Unpremultiply(slot.soft, straight);
    Flush();
    slot.texture = MakeSdlTexture(slot.width, slot.height, straight);
    // A new texture starts with a white modulation, so that is what gets recorded. The blend value
    // -1 equals neither 0 nor 1, which makes the next SetBlend call SDL whatever it asks for.
    slot.mod = 0xFFFFFFFFu;
    slot.blend = -1;
    return slot.texture;
}

TextureId SdlRenderBackend::CreateTexture(const Image& image) {
    return CreateTextureRGBA(image.width(), image.height(), image.pixels());
}

TextureId SdlRenderBackend::CreateTextureRGBA(int width, int height, std::span<const uint8_t> rgba) {
    // A 2x2 picture needs exactly 16 bytes. Widening to size_t before multiplying keeps large
    // sizes from overflowing int, and the exact match keeps the conversion below from reading past
    // the data. A refused picture gives an empty id.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Warn("Render: texture {}x{} with {} bytes refused", width, height, rgba.size());
        return {};
    }
    // The software blitters are fastest from ARGB8888, and GPU renderers take it natively.
    std::vector<uint32_t> argb(static_cast<std::size_t>(width) * height);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width * 4);
    Slot slot;
    slot.width = width;
    slot.height = height;
    // Counts as used now, so a new texture gets the full waiting time before ReleaseUnused may let
    // it go.
    slot.lastListed = frameNumber_;
    // Nothing is added to the slots when the SDL texture could not be made, so the caller sees an
    // empty id instead of one that draws nothing.
    if (!FillSlot(slot, argb))
        return {};
    const auto added = slots_.Add(std::move(slot));
    return {added.index, added.generation};
}

// Stores the pixels in the one form the backend draws from, for new textures and for repainted
// ones alike. The slot's width and height must be set beforehand. False means SDL could not create
// the texture; the direct form does not fail.
bool SdlRenderBackend::FillSlot(Slot& slot, std::span<const uint32_t> argb) {
    std::vector<uint32_t> premultiplied;
    // Premultiply also reports whether the picture is opaque, so it runs even when its pixels are
    // not kept. That flag later allows copies without blending and lets CoversCanvas skip a clear.
    slot.opaque = soft::Premultiply(argb, premultiplied);
    if (direct_) {
        // The direct writes read only the premultiplied copy; SDL's texture is made when first needed.
        slot.soft = std::move(premultiplied);
        return true;
    }
    slot.texture = MakeSdlTexture(slot.width, slot.height, argb);
    slot.mod = 0xFFFFFFFFu;
    slot.blend = -1;
    return slot.texture != nullptr;
}

// A texture with a repaint function becomes a candidate for ReleaseUnused; without one it stays
// until destroyed. The function has to return a picture of the texture's original size. An id that
// is not found is ignored.
void SdlRenderBackend::SetRepaint(TextureId id, std::function<Image()> repaint) {
    if (Slot* s = Lookup(id))
        s->repaint = std::move(repaint);
}

// Notes that a texture is used this frame and, if its pixels were let go, has them painted again.
// After a failed repaint the slot stays not resident, so items using it are culled and the next
// Draw that lists it tries again.
void SdlRenderBackend::MarkListed(TextureId id) {
    if (id.empty())
        return;
    Slot* s = Lookup(id);
    if (!s)
        return;
    s->lastListed = frameNumber_;
    if (s->resident)
        return;
    const Image image = s->repaint ? s->repaint() : Image();
    // The slot's size is what source rectangles are clamped to and what the conversion below
    // reads, so a picture of another size cannot take its place. A missing repaint function ends
    // up here too, with an empty image.
    if (image.width() != s->width || image.height() != s->height) {
        Log::Warn("Render: a let-go {}x{} texture came back {}x{}; drawn as nothing", s->width, s->height,
                  image.width(), image.height());
        return;
    }
    std::vector<uint32_t> argb(static_cast<std::size_t>(s->width) * s->height);
    SDL_ConvertPixels(s->width, s->height, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), s->width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), s->width * 4);
    s->resident = FillSlot(*s, argb);
}

// Runs once per Draw, before any item is drawn, because DrawQuad and DrawMesh skip textures that
// are not resident. It goes through the complete list, so a picture in an unchanged part of the
// screen still counts as used.
void SdlRenderBackend::MarkListed(const DrawList& list) {
    ++frameNumber_;
    MarkListed(list.backdrop().texture);
    for (const DrawItem& item : list.items()) {
        if (item.kind == DrawKind::Quad)
            MarkListed(list.quad(item).texture);
        else if (item.kind == DrawKind::Mesh)
            MarkListed(list.mesh(item).texture);
    }
}

void SdlRenderBackend::ReleaseUnused() {
    // Checked now and then: a picture off screen for a few seconds costs nothing to keep a while longer.
    constexpr uint64_t kEvery = 30;
    // The frame number only moves on in Draw. With a limit of 100, a picture last listed in frame
    // 20 is exactly 100 frames old at the check in frame 120 and stays; it goes at the next check,
    // in frame 150.
    if (releaseAfter_ <= 0 || frameNumber_ % kEvery != 0)
        return;
    bool synced = false;
    slots_.ForEach([&](auto ref) {
        Slot& s = ref.value();
        if (!s.repaint || !s.resident || frameNumber_ - s.lastListed <= static_cast<uint64_t>(releaseAfter_))
            return;
        // Batched or queued drawing may still refer to a texture about to be destroyed. Finishing
        // it once is enough, as nothing new is drawn during this loop.
        if (!synced) {
            Flush();
            SyncSdl();
            synced = true;
        }
        if (s.texture)
            SDL_DestroyTexture(s.texture);
        s.texture = nullptr;
        s.soft = {};
        s.half = {};
        s.halfWidth = s.halfHeight = 0;
        // The slot itself stays, with its size, opaque flag and repaint function. The id therefore
        // remains alive and TextureSize still answers, and MarkListed can fill the slot again.
        s.resident = false;
    });
}

TextureId SdlRenderBackend::LoadTexture(std::span<const uint8_t> encoded) {
    const Image image = ImageCodec::Decode(encoded);
    if (image.empty())
        return {};
    return CreateTexture(image);
}

SdlRenderBackend::Slot* SdlRenderBackend::Lookup(TextureId id) {
    return slots_.Find(id.index, id.generation);
}

const SdlRenderBackend::Slot* SdlRenderBackend::Lookup(TextureId id) const {
    return slots_.Find(id.index, id.generation);
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    Slot* s = Lookup(id);
    if (!s)
        return;
    // Flush hands over the backend's own batch; SyncSdl below then has SDL carry out what it has
    // queued. Both must happen while the texture still exists.
    Flush(); // a pending batch may still use it
    SyncSdl();
    if (s->texture)
        SDL_DestroyTexture(s->texture);
    slots_.Remove(id.index, id.generation); // its pixel copies go with it
}

bool SdlRenderBackend::IsAlive(TextureId id) const {
    return Lookup(id) != nullptr;
}

// An id that is not found gives 0x0.
Size2i SdlRenderBackend::TextureSize(TextureId id) const {
    const Slot* s = Lookup(id);
    return s ? Size2i{s->width, s->height} : Size2i{};
}

void SdlRenderBackend::SetMod(Slot& slot, Color c) {
    const uint32_t packed = PackMod(c);
    if (!slot.texture || slot.mod == packed)
        return;
    slot.mod = packed;
    SetMod(slot.texture, c);
}

// Works like SetMod, with three recorded states: -1 for unknown, 0 for plain copying and 1 for
// blending.
void SdlRenderBackend::SetBlend(Slot& slot, bool blend) {
    if (!slot.texture || slot.blend == static_cast<int>(blend))
        return;
    slot.blend = blend;
    SDL_SetTextureBlendMode(slot.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// SDL collects draw calls and carries them out later. A direct write made before that would end up
// underneath drawing that was issued earlier, so the direct paths call this first, after Flush.
// Without pending work it costs nothing.
void SdlRenderBackend::SyncSdl() {
    if (!sdlPending_)
        return;
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void SdlRenderBackend::SetMod(SDL_Texture* texture, Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}

// ---- text -----------------------------------------------------------------------------------------------

Vec2 SdlRenderBackend::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return text_->Measure(text, style, wrapWidth);
}

float SdlRenderBackend::PreferredWidth(std::string_view text, const TextStyle& style) {
    return text_->PreferredWidth(text, style);
}

// ---- frame ----------------------------------------------------------------------------------------------

Size2i SdlRenderBackend::OutputSize() const {
    // Answers with the size remembered by SetOutputGone, without asking the renderer again.
    if (outputGone_)
        return goneSize_;
    int w = 0, h = 0;
    // With a render target set, SDL reports the size of that target, which is why Draw puts the
    // output back before it asks. Without a renderer the size stays 0x0.
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Boxes that merely touch the clip do not count: one ending at x = 100 is outside a clip starting
// at 100. The inverted box of a mesh without vertices fails as well.
bool SdlRenderBackend::Visible(const OutputBox& b) const {
    return b.x1 > clipBox_.x0 && b.x0 < clipBox_.x1 && b.y1 > clipBox_.y0 && b.y0 < clipBox_.y1;
}

// Sets the clip for the next item to the overlap of the canvas, the region being redrawn and the
// item's own clip, for SDL and the direct writes together. False means nothing of the item can
// show.
bool SdlRenderBackend::UseClip(uint16_t clip, const DrawList& list) {
    // Runs of items sharing a clip take this way out. Draw sets currentClip_ to -1 at each region,
    // so a result from the region before is not reused.
    if (clip == currentClip_)
        return clipBox_.x1 > clipBox_.x0 && clipBox_.y1 > clipBox_.y0;
    // The batch was gathered under the old clip and must be drawn before that changes.
    Flush();
    const OutputRect area = fit_.area();
    OutputBox box{std::max(area.x, static_cast<float>(frameClip_.x0)),
                  std::max(area.y, static_cast<float>(frameClip_.y0)),
                  std::min(area.x + area.w, static_cast<float>(frameClip_.x1)),
                  std::min(area.y + area.h, static_cast<float>(frameClip_.y1))};
    // Clip 0 stands for no clip of the item's own; the canvas and the region still limit it.
    if (clip != 0) {
        const OutputRect r = fit_.RectToOutput(list.clipRect(clip));
        box = {std::max(box.x0, r.x), std::max(box.y0, r.y), std::min(box.x1, r.x + r.w),
               std::min(box.y1, r.y + r.h)};
    }
    // SDL clips to whole pixels, so the box is widened outwards: 10.3 to 20.2 becomes x = 10 with
    // a width of 11. An inverted box gets a width or height of 0 or less before the clamp, and 0
    // after it.
    const SDL_Rect rect{
        static_cast<int>(std::floor(box.x0)), static_cast<int>(std::floor(box.y0)),
        std::max(0, static_cast<int>(std::ceil(box.x1)) - static_cast<int>(std::floor(box.x0))),
        std::max(0, static_cast<int>(std::ceil(box.y1)) - static_cast<int>(std::floor(box.y0)))};
    // Stored before the early return below, so that later items with the same clip can be judged
    // from clipBox_ alone.
    clipBox_ = box;
    currentClip_ = clip;
    // The direct writes bypass SDL and its clip, so they are handed these whole-pixel edges
    // instead.
    clipX0_ = rect.x;
    clipY0_ = rect.y;
    clipX1_ = rect.x + rect.w;
    clipY1_ = rect.y + rect.h;
    if (rect.w <= 0 || rect.h <= 0)
        return false;
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

// For when the window or surface is gone while the backend lives on. From then on Draw, Present
// and ReadPixels return at once, and the surface pointers are dropped so nothing writes through
// them.
void SdlRenderBackend::SetOutputGone() {
    // Must come before the flag is set, since OutputSize would then answer from goneSize_ itself.
    goneSize_ = OutputSize();
    outputGone_ = true;
    softWindow_ = nullptr;
    softTarget_ = nullptr;
}

// Renders the frame without showing it. The order of the steps matters: the fit needs the output's
// own size, planning needs to know whether a kept frame exists, and textures must be resident
// before items are drawn.
void SdlRenderBackend::Draw(const DrawList& list) {
    stats_ = {};
    if (outputGone_)
        return;
    if (softWindow_) {
        // Without a usable surface this frame, SDL's own drawing takes over (the textures are there).
        SDL_Surface* surface = SDL_GetWindowSurface(softWindow_);
        // The pointer is renewed every frame, as a surface from the frame before may no longer
        // exist.
        softTarget_ = DirectSurface(surface) ? surface : nullptr;
    }
    text_->ResetCounters();
    if (frame_)
        SDL_SetRenderTarget(renderer_, nullptr); // the output's own size, not the kept frame's
    fit_ = CanvasFit(canvas_, OutputSize());
    MarkListed(list);
    // Comes before PlanRedraw, which allows partial redraws only when there is a kept frame or a
    // direct target.
    UseKeptFrame();
    PlanRedraw(list);
    // No regions means nothing changed, and the loop does not run. With several, the items are
    // gone through again for each, so an item that reaches into two regions is counted twice in
    // the statistics.
    for (const PixelBox& region : regions_) {
        frameClip_ = region;
        // Matches no clip number, so the first item of the region works its clip out afresh.
        currentClip_ = -1;
        const SDL_Rect rect{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
        // Confines the background as well: Clear runs before the first item has set a clip of its
        // own.
        SDL_RenderSetClipRect(renderer_, wholeFrame_ ? nullptr : &rect);
        Clear(list);
        // Plain shapes (rounded rectangles, lines) blend by the renderer's draw mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        DrawItems(list);
        // The last batch belongs to this region's clip, so it must not wait for the next region.
        Flush();
        stats_.pixelsRedrawn += static_cast<int64_t>(rect.w) * rect.h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Carries out all that is queued, so the surface or kept frame is complete and ReleaseUnused
    // finds nothing waiting on a texture.
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    ReleaseUnused();
    stats_.textCacheHits = text_->hits();
    stats_.textCacheMisses = text_->misses();
    stats_.textTextures = text_->pictureCount();
}

void SdlRenderBackend::UseKeptFrame() {
    // A GPU's back buffer is not to be trusted once shown, so a frame there is drawn into a texture that
    // keeps its pixels; only what changed is drawn over, and the texture is copied out to be shown.
    if (!changesOnly_ || software_ || softTarget_ || frameFailed_)
        return;
    const Size2i out = fit_.output();
    // After a resize the old texture no longer fits. The new size also changes the settings
    // PlanRedraw compares, so the replacement is drawn whole and its undefined pixels are not
    // shown.
    if (frame_ && (frameSize_.w != out.w || frameSize_.h != out.h)) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (!frame_ && out.w > 0 && out.h > 0) {
        if (SDL_RenderTargetSupported(renderer_))
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.w,
                                       out.h);
        if (!frame_) {
            // Remembered so that the attempt and the warning happen once and not in every frame.
            frameFailed_ = true;
            Log::Warn("Render: no texture to keep frames in ({}); every changed frame is drawn whole",
                      SDL_GetError());
            return;
        }
        // The copy to the screen has to replace what is there, whatever alpha the kept frame
        // holds.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
        frameSize_ = out;
    }
    if (frame_)
        SDL_SetRenderTarget(renderer_, frame_);
}

// Items are drawn in list order, later ones over earlier ones. The drawing methods keep that order
// by flushing the batch before they draw in any other way.
void SdlRenderBackend::DrawItems(const DrawList& list) {
    for (const DrawItem& item : list.items()) {
        if (!UseClip(item.clip, list)) {
            ++stats_.itemsCulled;
            continue;
        }
        switch (item.kind) {
        case DrawKind::Quad:
            DrawQuad(list.quad(item));
            break;
        case DrawKind::Rect:
            DrawRect(list.rect(item));
            break;
        case DrawKind::Mesh:
            DrawMesh(list, list.mesh(item));
            break;
        case DrawKind::Text:
            DrawText(list, list.text(item));
            break;
        }
    }
}

// Tells whether the first item hides the canvas completely, in which case Clear can skip filling
// it. Only an unclipped, unrotated quad with an opaque texture and full tint qualifies.
bool SdlRenderBackend::CoversCanvas(const DrawList& list) const {
    const auto items = list.items();
    if (items.empty() || items[0].kind != DrawKind::Quad || items[0].clip != 0)
        return false;
    const Quad& q = list.quad(items[0]);
    const Slot* slot = Lookup(q.texture);
    // Any part of an opaque texture is opaque, so a sub-rectangle (a picture of an atlas) counts too.
    if (!slot || !slot->opaque || q.tint.a < 1.0f || q.rotation != 0.0f)
        return false;
    // The scale is part of the size, and the pivot is the fraction of it that lies left of and
    // below the position. A mirrored quad has a negative width or height and is turned down by the
    // test below.
    const float w = q.size.x * q.scale.x, h = q.size.y * q.scale.y;
    const float x0 = q.position.x - q.pivot.x * w, y0 = q.position.y - q.pivot.y * h;
    // Sizes scaled from world units come back a hair short of the canvas: allow under half a unit.
    constexpr float kSlack = 0.5f;
    // On a canvas 1920 wide, a quad from 0.2 to 1919.8 passes, as 1919.8 is at least 1919.5; one
    // that ends at 1919 does not.
    return w > 0 && h > 0 && x0 <= kSlack && y0 <= kSlack && x0 + w >= canvas_.w - kSlack &&
           y0 + h >= canvas_.h - kSlack;
}

// Paints what lies under the items: first the bars, then the canvas. The bars reach slightly into
// the canvas, so the canvas has to come second.
void SdlRenderBackend::Clear(const DrawList& list) {
    // The bars are black; the canvas takes the clear colour unless an opaque first picture covers it.
    const OutputRect area = fit_.area();
    const Size2i out = fit_.output();
    // Up to half a pixel of difference is taken for rounding and not for a bar.
    const bool bars = area.x > 0.5f || area.y > 0.5f || area.w < out.w - 0.5f || area.h < out.h - 0.5f;
    const bool covered = CoversCanvas(list);
    stats_.canvasCleared = !covered;
    // Full alpha, because the colour overwrites the previous frame and must leave nothing of it.
    const Color bg = list.clearColor().WithAlpha(1.0f);
    if (softTarget_) {
        const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                  softTarget_->w, softTarget_->h};
        // DrawBackdrop returns false when it drew nothing, and only then are the bars filled with
        // black. The shade is meant for a backdrop and is not laid over plain black.
        if (bars && !DrawBackdrop(list.backdrop()))
            soft::Clear(target, Within({0, 0, out.w, out.h}), Color::Black());
        else if (bars)
            ShadeBars(list.barsShade());
        if (!covered) {
            soft::Clear(target,
                        Within({static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                                static_cast<int>(std::lround(area.x + area.w)),
                                static_cast<int>(std::lround(area.y + area.h))}),
                        bg);
        }
        return;
    }
    if (bars && !DrawBackdrop(list.backdrop())) {
        ClearOutput();
        ++stats_.drawCalls;
    } else if (bars) {
        ShadeBars(list.barsShade());
    }
    // The canvas fill replaces the old pixels; blending is switched back on afterwards for shapes
    // with alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (!covered) {
        const SDL_Color c = ToSdl(bg);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        const SDL_FRect areaRect{area.x, area.y, area.w, area.h};
        SDL_RenderFillRectF(renderer_, &areaRect);
        ++stats_.drawCalls;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SdlDrew();
}

// Fills the bars, or with SDL the whole output, with the backdrop picture. False means nothing was
// painted and the caller has to fill the bars itself.
bool SdlRenderBackend::DrawBackdrop(const Backdrop& backdrop) {
    Slot* slot = Lookup(backdrop.texture);
    if (!slot || !slot->resident)
        return false;
    SDL_Rect src{0, 0, slot->width, slot->height};
    // The part asked for is cut to the texture: x = 90 with a width of 20 in a texture 100 wide
    // leaves a width of 10. A part wholly outside ends up with no width and is refused below.
    if (!backdrop.source.whole()) {
        src.x = std::clamp(backdrop.source.x, 0, slot->width);
        src.y = std::clamp(backdrop.source.y, 0, slot->height);
        src.w = std::clamp(backdrop.source.w, 0, slot->width - src.x);
        src.h = std::clamp(backdrop.source.h, 0, slot->height - src.y);
    }
    const Size2i out = fit_.output();
    if (src.w <= 0 || src.h <= 0 || out.w <= 0 || out.h <= 0)
        return false;
    // Cover the output keeping the picture's aspect; the bars are all that stays of it.
    const float k = std::max(static_cast<float>(out.w) / src.w, static_cast<float>(out.h) / src.h);
    const SDL_FRect dst{(out.w - src.w * k) / 2, (out.h - src.h * k) / 2, src.w * k, src.h * k};
    // The tint may recolour the picture but not make it see-through, which would let the previous
    // frame show.
    const Color tint = backdrop.tint.WithAlpha(1.0f);
    if (softTarget_ && !slot->soft.empty()) {
        const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                  softTarget_->w, softTarget_->h};
        const soft::Source source{slot->soft.data(), slot->width, slot->width, slot->height, slot->opaque};
        // Only the bars: the canvas is drawn over the rest anyway.
        for (const soft::Clip& whole : BarClips(fit_.area(), out)) {
            const soft::Clip bar = Within(whole);
            if (Empty(bar))
                continue;
            // Where the picture has transparent texels, black goes underneath; otherwise the last
            // frame's pixels would be blended in.
            if (!slot->opaque)
                soft::Clear(target, bar, Color::Black());
            soft::Blit(target, bar, source, {src.x, src.y, src.w, src.h}, dst.x, dst.y, dst.w, dst.h, tint);
        }
        return true;
    }
    SDL_Texture* texture = SdlTexture(*slot);
    if (!texture)
        return false;
    if (!slot->opaque)
        ClearOutput();
    // Has to follow SdlTexture, because SetMod and SetBlend do nothing while the slot has no
    // texture.
    SetMod(*slot, tint);
    SetBlend(*slot, !slot->opaque);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    ++stats_.drawCalls;
    SdlDrew();
    return true;
}

void SdlRenderBackend::ClearOutput() {
    // A filled rectangle rather than SDL's clear, which would ignore the clip of a partly redrawn frame.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const Size2i out = fit_.output();
    const SDL_Rect all{0, 0, out.w, out.h};
    // Covers the full output, but the clip that Draw set for the region still holds, so the rest
    // of a kept frame is untouched.
    SDL_RenderFillRect(renderer_, &all);
    SdlDrew();
}

// Lays a colour over the backdrop in the bars. A shade without alpha changes nothing, so it
// returns early.
void SdlRenderBackend::ShadeBars(Color shade) {
    if (shade.a <= 0)
        return;
    const Size2i out = fit_.output();
    const auto bars = BarClips(fit_.area(), out);
    if (softTarget_) {
        const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                  softTarget_->w, softTarget_->h};
        for (const soft::Clip& whole : bars) {
            const soft::Clip bar = Within(whole); // only what this frame redraws
            // The rectangle given is the whole output and the clip alone cuts it down to the bar,
            // so the bar's edges get no partly covered pixels.
            if (!Empty(bar))
                soft::Fill(target, bar, 0, 0, static_cast<float>(out.w), static_cast<float>(out.h), shade);
        }
        return;
    }
    // ClearOutput may have left blending off, and without it the shade would replace the backdrop.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color c = ToSdl(shade);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    for (const soft::Clip& bar : bars) {
        if (Empty(bar))
            continue;
        const SDL_Rect r{bar.x0, bar.y0, bar.x1 - bar.x0, bar.y1 - bar.y0};
        SDL_RenderFillRect(renderer_, &r);
        ++stats_.drawCalls;
    }
    SdlDrew();
}

// Submits the gathered quads as one draw call. The batch uses the clip, colour modulation and
// blend mode in force at this moment, so code about to change one of those, or to draw some other
// way, has to call this first. An empty batch costs nothing.
void SdlRenderBackend::Flush() {
    if (batchIndices_.empty())
        return;
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++stats_.drawCalls;
    SdlDrew();
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void SdlRenderBackend::AppendQuad(SDL_Texture* texture, const Vec2 corners[4], const float uv[4],
                                  Color tint) {
    // One geometry call can use one texture, so a different one ends the current batch.
    if (texture != batchTexture_)
        Flush();
    batchTexture_ = texture;
    const SDL_Color c = ToSdl(tint);
    // Indices count from the start of the batch: the second quad starts at vertex 4 and adds 4, 5,
    // 6 and 4, 6, 7.
    const auto base = static_cast<int>(batchVertices_.size());
    // corners: bottom-left, bottom-right, top-right, top-left; uv: u0, v0 (top), u1, v1 (bottom)
    const SDL_FPoint tex[4] = {{uv[0], uv[3]}, {uv[2], uv[3]}, {uv[2], uv[1]}, {uv[0], uv[1]}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = Out(corners[i]);
        batchVertices_.push_back(SDL_Vertex{{p.x, p.y}, c, tex[i]});
    }
    batchIndices_.insert(batchIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Takes one of three ways: straight into the surface's pixels, an SDL copy for upright quads in
// the software renderer, or triangles in the batch. Quads that are fully transparent or have no
// resident texture are culled.
void SdlRenderBackend::DrawQuad(const Quad& q) {
    Slot* slot = Lookup(q.texture);
    if (!slot || !slot->resident || q.tint.a <= 0) {
        ++stats_.itemsCulled;
        return;
    }
    SDL_Rect src{0, 0, slot->width, slot->height};
    if (!q.source.whole()) {
        src.x = std::clamp(q.source.x, 0, slot->width);
        src.y = std::clamp(q.source.y, 0, slot->height);
        // Measured against the x already clamped, so x and width together never pass the texture's
        // right edge.
        src.w = std::clamp(q.source.w, 0, slot->width - src.x);
        src.h = std::clamp(q.source.h, 0, slot->height - src.y);
        if (src.w == 0 || src.h == 0)
            return;
    }
    const float w = q.size.x * q.scale.x, h = q.size.y * q.scale.y;
    // A negative size is let through on purpose: it means a mirrored quad, which goes the way of
    // the turned ones below.
    if (w == 0 || h == 0)
        return;
    const float s = fit_.scale();

    if (q.rotation == 0.0f && w > 0 && h > 0) {
        // The canvas has y going up, so the top edge is above the position by the rest of the
        // pivot. A 100x50 quad at (200, 100) with a centred pivot has its top-left corner at (150,
        // 125) before conversion to output pixels.
        const Vec2 topLeft = Out({q.position.x - q.pivot.x * w, q.position.y + (1.0f - q.pivot.y) * h});
        const SDL_FRect dst{topLeft.x, topLeft.y, w * s, h * s};
        if (!Visible({dst.x, dst.y, dst.x + dst.w, dst.y + dst.h})) {
            ++stats_.itemsCulled;
            return;
        }
        ++stats_.itemsDrawn;
        if (softTarget_ && !slot->soft.empty()) {
            // Earlier items may still sit in the batch or in SDL's queue. They have to reach the
            // pixels first, or they would be painted over this quad.
            Flush();
            SyncSdl();
            const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                      softTarget_->w, softTarget_->h};
            soft::Source source{slot->soft.data(), slot->width, slot->width, slot->height, slot->opaque};
            soft::SourceRect from{src.x, src.y, src.w, src.h};
            // At half size or less in both directions, sampling the full picture would skip
            // texels, so a copy of half the size is used. A 64x64 source drawn at 30x30 is read as
            // 32x32. The small allowance absorbs rounding at exactly one half.
            if (dst.w * 2 <= src.w + 0.01f && dst.h * 2 <= src.h + 0.01f && slot->width > 1 &&
                slot->height > 1) {
                // Built on first need and kept with the slot for later frames, until the texture
                // is let go or destroyed.
                if (slot->half.empty()) {
                    slot->half = soft::HalfSize(slot->soft.data(), slot->width, slot->height, slot->halfWidth,
                                                slot->halfHeight);
                }
                source = {slot->half.data(), slot->halfWidth, slot->halfWidth, slot->halfHeight,
                          slot->opaque};
                // Whole-number halving turns a part one texel wide into 0, so at least one texel
                // is kept.
                from = {src.x / 2, src.y / 2, std::max(1, src.w / 2), std::max(1, src.h / 2)};
            }
            soft::Blit(target, {clipX0_, clipY0_, clipX1_, clipY1_}, source, from, dst.x, dst.y, dst.w, dst.h,
                       q.tint, SpriteFilter());
            return;
        }
        if (software_) {
            // The software renderer blits plain rectangles much faster than it fills triangles.
            Flush();
            SDL_Texture* texture = SdlTexture(*slot);
            SetMod(*slot, q.tint);
            // Blending is needed only if the picture or the tint lets something through; otherwise
            // a plain copy gives the same pixels.
            SetBlend(*slot, !(slot->opaque && q.tint.a >= 1.0f));
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            ++stats_.drawCalls;
            SdlDrew();
            return;
        }
    } else {
        ++stats_.itemsDrawn;
    }
    Vec2 corners[4];
    // The corners run bottom-left, bottom-right, top-right, top-left, as offsets from the
    // position. AppendQuad pairs them with texture coordinates in that order. A negative width
    // swaps left and right and so mirrors the picture.
    const float lx[4] = {-q.pivot.x * w, (1 - q.pivot.x) * w, (1 - q.pivot.x) * w, -q.pivot.x * w};
    const float ly[4] = {-q.pivot.y * h, -q.pivot.y * h, (1 - q.pivot.y) * h, (1 - q.pivot.y) * h};
    // Starts inverted, so that the first corner sets all four edges.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        corners[i] = Tessellate::Rotate(q.position + Vec2{lx[i], ly[i]}, q.position, q.rotation);
        const Vec2 o = Out(corners[i]);
        x0 = std::min(x0, o.x);
        y0 = std::min(y0, o.y);
        x1 = std::max(x1, o.x);
        y1 = std::max(y1, o.y);
    }
    if (!Visible({x0, y0, x1, y1})) {
        // Takes back the count made above, before it was known whether the turned quad reaches the
        // clip.
        --stats_.itemsDrawn;
        ++stats_.itemsCulled;
        return;
    }
    if (softTarget_ && !slot->soft.empty()) {
        // Turned or mirrored: mapped straight into the pixels (SDL's triangle filler is many times slower).
        Flush();
        SyncSdl();
        const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                  softTarget_->w, softTarget_->h};
        // The quad is described by its top-left corner and the two edges leaving it, to the
        // top-right and to the bottom-left. Rotation and mirroring are both contained in those
        // edges and need no separate case.
        const Vec2 topLeft = Out(corners[3]);
        soft::BlitTransformed(target, {clipX0_, clipY0_, clipX1_, clipY1_},
                              {slot->soft.data(), slot->width, slot->width, slot->height, slot->opaque},
                              {src.x, src.y, src.w, src.h}, topLeft, Out(corners[2]) - topLeft,
                              Out(corners[0]) - topLeft, q.tint);
        return;
    }
    // Turns texels into fractions of the texture: texel 32 in a width of 128 is 0.25.
    const float uv[4] = {static_cast<float>(src.x) / slot->width, static_cast<float>(src.y) / slot->height,
                         static_cast<float>(src.x + src.w) / slot->width,
                         static_cast<float>(src.y + src.h) / slot->height};
    SDL_Texture* texture = SdlTexture(*slot);
    if (batchTexture_ != texture)
        Flush();
    // The texture's modulation would be multiplied with the vertex colours. A tint left over from
    // an earlier copy would therefore colour the quad a second time.
    SetMod(*slot, Color::White()); // geometry takes its colour from the vertices
    SetBlend(*slot, true);
    AppendQuad(texture, corners, uv, q.tint);
}

void SdlRenderBackend::DrawRect(const RectItem& r) {
    const OutputRect o = fit_.RectToOutput(r.rect);
    if (!Visible({o.x, o.y, o.x + o.w, o.y + o.h})) {
        ++stats_.itemsCulled;
        return;
    }
    // Quads that come earlier in the list may still be in the batch and belong underneath.
    Flush();
    ++stats_.itemsDrawn;
    if (softTarget_) {
        SyncSdl();
        const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                  softTarget_->w, softTarget_->h};
        soft::Fill(target, {clipX0_, clipY0_, clipX1_, clipY1_}, o.x, o.y, o.w, o.h, r.color);
        return;
    }
    ++stats_.drawCalls;
    const SDL_Color c = ToSdl(r.color);
    // Alpha takes effect because Draw has set the renderer to blend; the rectangle itself carries
    // no blend mode.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{o.x, o.y, o.w, o.h};
    SDL_RenderFillRectF(renderer_, &rect);
    SdlDrew();
}

// Converts the mesh's vertices to output pixels, tries the direct way and otherwise gives the
// triangles to SDL. A mesh without a texture is drawn in its vertex colours, while one whose
// texture is not resident is culled.
void SdlRenderBackend::DrawMesh(const DrawList& list, const MeshItem& m) {
    Slot* slot = nullptr;
    if (!m.texture.empty()) {
        slot = Lookup(m.texture);
        if (!slot || !slot->resident) {
            ++stats_.itemsCulled;
            return;
        }
    }
    // The list keeps the vertices and indices of its meshes in shared arrays. The indices count
    // from the mesh's own first vertex, which is why they fit scratch_ unchanged.
    const auto vertices = list.vertices().subspan(m.firstVertex, m.vertexCount);
    const auto indices = list.indices().subspan(m.firstIndex, m.indexCount);
    scratch_.clear();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& v : vertices) {
        const Vec2 o = Out(v.position);
        x0 = std::min(x0, o.x);
        y0 = std::min(y0, o.y);
        x1 = std::max(x1, o.x);
        y1 = std::max(y1, o.y);
        scratch_.push_back(SDL_Vertex{{o.x, o.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    if (!Visible({x0, y0, x1, y1})) {
        ++stats_.itemsCulled;
        return;
    }
    Flush();
    ++stats_.itemsDrawn;
    // The direct way either handles the complete mesh or returns false before writing a pixel, so
    // falling through to SDL draws nothing twice.
    if (softTarget_ && (!slot || !slot->soft.empty()) && DrawMeshDirect(slot, indices))
        return;
    SDL_Texture* texture = nullptr;
    if (slot) {
        texture = SdlTexture(*slot);
        SetMod(*slot, Color::White());
        SetBlend(*slot, true);
    }
    ++stats_.drawCalls;
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SdlDrew();
}

namespace {

// Compares pixel positions and texture coordinates alike, with room for the rounding left by the
// canvas conversion.
bool Same(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

// A texel edge from a texture coordinate, when it falls on a whole texel.
bool Texel(float uv, int size, int& out) {
    // In a texture 128 wide, 0.25 gives texel 32 and true; 0.3 gives 38.4, so 38 is stored and the
    // result is false. The output is written in both cases.
    const float t = uv * static_cast<float>(size);
    out = static_cast<int>(std::lround(t));
    return std::abs(t - static_cast<float>(out)) < 0.01f;
}

} // namespace

bool SdlRenderBackend::DrawMeshDirect(Slot* slot, std::span<const int> indices) {
    // UI images arrive as meshes of axis-aligned quads (lower-left, upper-left, upper-right, lower-right)
    // over whole texels, or without a texture in one colour (a dialog's dimmer is one such quad over the
    // whole screen); those are written directly. Anything else is left to SDL.
    const std::size_t quads = indices.size() / 6;
    // Two triangles make a quad, so the index count must be a multiple of six. An empty mesh is
    // left to SDL as well.
    if (quads == 0 || indices.size() % 6 != 0)
        return false;
    // Checks all quads before the first is drawn. Refusing halfway through drawing would leave
    // pixels that SDL then blends over again.
    for (std::size_t k = 0; k < quads; ++k) {
        const int* ix = &indices[k * 6];
        const int b = ix[0];
        // The six indices must read b, b+1, b+2, b, b+2, b+3, such as 4, 5, 6, 4, 6, 7, with the
        // last vertex inside scratch_. The drawing loop below relies on this and looks only at the
        // first index of each quad.
        if (b < 0 || static_cast<std::size_t>(b) + 3 >= scratch_.size() || ix[1] != b + 1 || ix[2] != b + 2 ||
            ix[3] != b || ix[4] != b + 2 || ix[5] != b + 3)
            return false;
        const SDL_Vertex* v = &scratch_[static_cast<std::size_t>(b)];
        // The direct fill and blit take one tint for the whole quad, so a colour gradient cannot
        // go this way.
        bool oneColour = true;
        for (int i = 1; i < 4; ++i) {
            const SDL_Color a = v[0].color, c = v[i].color;
            oneColour &= a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
        }
        const bool square = Same(v[0].position.x, v[1].position.x) && Same(v[2].position.x, v[3].position.x) &&
                            Same(v[1].position.y, v[2].position.y) && Same(v[0].position.y, v[3].position.y);
        if (!square || !oneColour)
            return false;
        // Without a texture there are no coordinates to check.
        if (!slot)
            continue;
        const bool squareUv =
            Same(v[0].tex_coord.x, v[1].tex_coord.x) && Same(v[2].tex_coord.x, v[3].tex_coord.x) &&
            Same(v[1].tex_coord.y, v[2].tex_coord.y) && Same(v[0].tex_coord.y, v[3].tex_coord.y);
        // Not mirrored: u grows with x, v with y (both down the screen).
        const bool upright =
            (v[2].position.x - v[0].position.x) * (v[2].tex_coord.x - v[0].tex_coord.x) >= 0 &&
            (v[1].position.y - v[0].position.y) * (v[1].tex_coord.y - v[0].tex_coord.y) >= 0;
        int t[4];
        const bool whole =
            Texel(v[0].tex_coord.x, slot->width, t[0]) && Texel(v[2].tex_coord.x, slot->width, t[1]) &&
            Texel(v[0].tex_coord.y, slot->height, t[2]) && Texel(v[1].tex_coord.y, slot->height, t[3]);
        if (!squareUv || !upright || !whole)
            return false;
    }
    // DrawMesh has already flushed the batch, so only SDL's own queue is left to finish.
    SyncSdl();
    const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                              softTarget_->w, softTarget_->h};
    const soft::Clip clip{clipX0_, clipY0_, clipX1_, clipY1_};
    for (std::size_t k = 0; k < quads; ++k) {
        const SDL_Vertex* v = &scratch_[static_cast<std::size_t>(indices[k * 6])];
        // Corners may come in reverse order on screen. As the check above made sure that the
        // texture coordinates run the same way, taking the smaller edge on both sides keeps
        // picture and place matched.
        const float x = std::min(v[0].position.x, v[2].position.x),
                    y = std::min(v[0].position.y, v[1].position.y);
        const float w = std::abs(v[2].position.x - v[0].position.x),
                    h = std::abs(v[1].position.y - v[0].position.y);
        const SDL_Color c = v[0].color;
        // Judged for each quad, since the mesh as a whole can be visible while some of its quads
        // are not.
        if (c.a == 0 || w <= 0 || h <= 0 || !Visible({x, y, x + w, y + h}))
            continue;
        const Color tint{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        if (!slot) {
            soft::Fill(target, clip, x, y, w, h, tint);
            continue;
        }
        int u0, u1, t0, t1;
        // Called again just for the texel numbers; the first loop has already made sure that these
        // edges fall on whole texels.
        Texel(v[0].tex_coord.x, slot->width, u0);
        Texel(v[2].tex_coord.x, slot->width, u1);
        Texel(v[0].tex_coord.y, slot->height, t0);
        Texel(v[1].tex_coord.y, slot->height, t1);
        const soft::SourceRect src{std::min(u0, u1), std::min(t0, t1), std::abs(u1 - u0), std::abs(t1 - t0)};
        if (src.w <= 0 || src.h <= 0)
            continue;
        soft::Source source{slot->soft.data(), slot->width, slot->width, slot->height, slot->opaque};
        soft::SourceRect from = src;
        // The same switch to the half-size copy as in DrawQuad, judged by this quad's own size on
        // screen.
        if (w * 2 <= src.w + 0.01f && h * 2 <= src.h + 0.01f && slot->width > 1 && slot->height > 1) {
            if (slot->half.empty())
                slot->half = soft::HalfSize(slot->soft.data(), slot->width, slot->height, slot->halfWidth,
                                            slot->halfHeight);
            source = {slot->half.data(), slot->halfWidth, slot->halfWidth, slot->halfHeight, slot->opaque};
            from = {src.x / 2, src.y / 2, std::max(1, src.w / 2), std::max(1, src.h / 2)};
        }
        soft::Blit(target, clip, source, from, x, y, w, h, tint, PanelFilter());
    }
    return true;
}

// Finds the picture of a text and where it goes. DrawText and Bounds both use it, so the area
// planned for redrawing matches the one drawn. No value means there is no picture to draw.
std::optional<SdlRenderBackend::TextPlace> SdlRenderBackend::PlaceText(const DrawList& list,
                                                                        const TextItem& t) {
    const TextRun& run = t.run;
    TextPlace p;
    // The picture is made for the current output scale, so its width and height are used below as
    // output pixels.
    p.picture = text_->Picture(list.textOf(t), run.style, run.box.w, fit_.scale());
    if (!p.picture)
        return std::nullopt;
    // Place the picture in the box (output pixels, y down), then scale and rotate about the box pivot.
    const OutputRect box = fit_.RectToOutput(run.box);
    // The fraction of the spare width that goes to the left. A picture 80 wide centred in a box of
    // 200 starts 60 in; one 240 wide starts at -20 and sticks out equally on both sides.
    const float ax = run.style.align == TextAlign::Left     ? 0.0f
                     : run.style.align == TextAlign::Center ? 0.5f
                                                            : 1.0f;
    const float ay = run.valign == TextVAlign::Top ? 0.0f : run.valign == TextVAlign::Middle ? 0.5f : 1.0f;
    p.x = box.x + (box.w - p.picture->width) * ax;
    p.y = box.y + (box.h - p.picture->height) * ay;
    // The pivot counts upwards from the bottom of the box while output pixels count downwards, so
    // 0.25 lies three quarters of the way down.
    p.pivot = {box.x + run.pivot.x * box.w, box.y + (1.0f - run.pivot.y) * box.h};
    // Exact comparison is intended: with the slightest turn or scaling the text has to go through
    // Map.
    p.plain = run.rotation == 0.0f && run.scale.x == 1.0f && run.scale.y == 1.0f;
    p.scale = run.scale;
    const float rad = -run.rotation * kDeg2Rad; // counter-clockwise on screen with y down
    p.cos = std::cos(rad);
    p.sin = std::sin(rad);
    return p;
}

void SdlRenderBackend::DrawText(const DrawList& list, const TextItem& t) {
    const TextRun& run = t.run;
    // A transparent fill alone is no reason to stop, because an outline can still be visible.
    if (run.color.a <= 0 && (run.style.outlineWidth <= 0 || run.outlineColor.a <= 0))
        return;
    const std::optional<TextPlace> placed = PlaceText(list, t);
    if (!placed)
        return;
    const TextPicture* pic = placed->picture;
    const float px = placed->x, py = placed->y;
    const bool plain = placed->plain;
    const auto place = [&](float x, float y) { return placed->Map(x, y); };

    // Draws one layer of the text, outline or fill. False means the layer lies outside the clip. A
    // transparent layer returns true without drawing, so it does not count as culled.
    const auto draw = [&](SDL_Texture* texture, const std::vector<uint32_t>& pixels, float x, float y,
                          float w, float h, Color c) {
        if (c.a <= 0)
            return true;
        if (plain && softTarget_ && !pixels.empty()) {
            if (!Visible({x, y, x + w, y + h}))
                return false;
            Flush();
            SyncSdl();
            // Nothing is cut off here: the sizes are the picture's whole-number sizes, plus twice
            // a whole outline width for the outline layer.
            const int pw = static_cast<int>(w), ph = static_cast<int>(h);
            const soft::Target target{static_cast<uint32_t*>(softTarget_->pixels), softTarget_->pitch / 4,
                                      softTarget_->w, softTarget_->h};
            // Whole-pixel placement keeps glyphs as sharp as they were rendered.
            soft::Blit(target, {clipX0_, clipY0_, clipX1_, clipY1_}, {pixels.data(), pw, pw, ph, false},
                       {0, 0, pw, ph}, std::round(x), std::round(y), w, h, c);
            return true;
        }
        if (plain) {
            const SDL_FRect dst{x, y, w, h};
            if (!Visible({x, y, x + w, y + h}))
                return false;
            Flush();
            // Applied after Flush, so the colour cannot reach quads that were gathered earlier.
            SetMod(texture, c);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            ++stats_.drawCalls;
            SdlDrew();
            return true;
        }
        // Starts at the bottom-left and goes round by the bottom-right, in output pixels with y
        // down, to match the texture coordinates given to the vertices below.
        const Vec2 o[4] = {place(x, y + h), place(x + w, y + h), place(x + w, y), place(x, y)};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& p : o) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        if (!Visible({x0, y0, x1, y1}))
            return false;
        Flush();
        SetMod(texture, Color::White());
        const SDL_Color col = ToSdl(c);
        const SDL_Vertex v[4] = {{{o[0].x, o[0].y}, col, {0, 1}},
                                 {{o[1].x, o[1].y}, col, {1, 1}},
                                 {{o[2].x, o[2].y}, col, {1, 0}},
                                 {{o[3].x, o[3].y}, col, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
        ++stats_.drawCalls;
        SdlDrew();
        return true;
    };
    bool shown = false;
    if (pic->outline) {
        // The outline picture is larger than the fill by this width on each side. With a width of
        // 3, an 80x20 text has an 86x26 outline starting 3 pixels further left and up, so both
        // stay centred on each other.
        const float o = static_cast<float>(pic->outlineWidth);
        shown |= draw(pic->outline, pic->outlinePixels, px - o, py - o, pic->width + 2 * o,
                      pic->height + 2 * o, run.outlineColor);
    }
    // Comes after the outline so that the fill lies on top. The operator does not short-circuit,
    // so the fill is drawn even when the outline has already been shown.
    shown |= draw(pic->fill, pic->fillPixels, px, py, static_cast<float>(pic->width),
                  static_cast<float>(pic->height), run.color);
    if (shown)
        ++stats_.itemsDrawn;
    else
        ++stats_.itemsCulled;
}

// Shows what the last Draw produced, reading the regions and the wholeFrame_ flag it left behind.
// A software window is updated region by region, a kept frame is copied out in full, and other
// outputs are presented as they are.
void SdlRenderBackend::Present() {
    // Nothing drawn, nothing shown: the screen still has the last frame, and an idle window costs
    // next to nothing.
    if (outputGone_ || regions_.empty())
        return;
    stats_.shown = true;
    if (softWindow_ && softTarget_ && !wholeFrame_) {
        // Only what was drawn over goes to the screen (nothing, when nothing changed).
        std::vector<SDL_Rect> rects;
        for (const PixelBox& r : regions_)
            rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(softWindow_, rects.data(), static_cast<int>(rects.size()));
    } else if (frame_) {
        // The copy has to go to the output itself, so the kept frame must stop being the target
        // first. All of it is copied, even after a small change, since the back buffer may hold
        // anything.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
    text_->EndFrame();
}

// ---- redrawing only what changed ------------------------------------------------------------------------

namespace {

using PixelBox = SdlRenderBackend::PixelBox;

// Multiplies in 64 bits, so the areas of large outputs can be added and compared without overflow.
int64_t Area(const PixelBox& b) {
    return static_cast<int64_t>(b.x1 - b.x0) * (b.y1 - b.y0);
}

PixelBox Unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Joins regions while one box around two costs no more pixels than both (overlapping ones always), then
// the cheapest pairs until at most `most` are left: every region is one more pass over the items.
void MergeRegions(std::vector<PixelBox>& regions, std::size_t most) {
    // Starts over after each join, because the larger box may now be worth joining with one that
    // was passed over before.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                const PixelBox u = Unite(regions[i], regions[j]);
                // Two 10x10 boxes side by side have a union of 200 pixels, no more than 100 + 100,
                // and are joined. With a gap of 10 between them the union is 300, and they stay
                // apart.
                if (Area(u) <= Area(regions[i]) + Area(regions[j])) {
                    regions[i] = u;
                    // The removed index is above i, so the joined box stays where it was put.
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    // Needs `most` to be at least 1, since a single region leaves no pair to join.
    while (regions.size() > most) {
        std::size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                // The number of pixels redrawn only because the two share one box; the pair that
                // wastes the fewest is joined.
                const int64_t extra = Area(Unite(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        }
        regions[bi] = Unite(regions[bi], regions[bj]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// Limits how often DrawItems goes through the list in one frame.
constexpr std::size_t kMostRegions = 4;
// Past this share of the output, one pass over all of it is cheaper than several over parts.
constexpr double kWholeShare = 0.6;
// Around every changed item: rounding of pixel edges and of text placement.
constexpr int kRegionMargin = 2;

} // namespace

// Cuts a clip down to the region being redrawn. The direct writes to the bars and the canvas need
// it because SDL's clip does not hold for them. The result can be inverted when the two do not
// meet, which Empty reports.
soft::Clip SdlRenderBackend::Within(soft::Clip c) const {
    return {std::max(c.x0, frameClip_.x0), std::max(c.y0, frameClip_.y0), std::min(c.x1, frameClip_.x1),
            std::min(c.y1, frameClip_.y1)};
}

// Finds the box an item takes up in output pixels, following the same geometry as the drawing
// methods. The item's own clip is left out, so the box can be larger than what shows, which costs
// some redrawing but misses no change.
SdlRenderBackend::OutputBox SdlRenderBackend::Bounds(const DrawList& list, const DrawItem& item) {
    OutputBox b{1e30f, 1e30f, -1e30f, -1e30f};
    const auto take = [&b](Vec2 p) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    };
    switch (item.kind) {
    case DrawKind::Quad: {
        const Quad& q = list.quad(item);
        const float w = q.size.x * q.scale.x, h = q.size.y * q.scale.y;
        // Only the extremes matter here, so the corners may come in any order, and mirrored sizes
        // need no special care.
        for (const float lx : {-q.pivot.x * w, (1 - q.pivot.x) * w}) {
            for (const float ly : {-q.pivot.y * h, (1 - q.pivot.y) * h})
                take(Out(Tessellate::Rotate(q.position + Vec2{lx, ly}, q.position, q.rotation)));
        }
        break;
    }
    case DrawKind::Rect: {
        const OutputRect o = fit_.RectToOutput(list.rect(item).rect);
        b = {o.x, o.y, o.x + o.w, o.y + o.h};
        break;
    }
    case DrawKind::Mesh: {
        const MeshItem& m = list.mesh(item);
        for (const Vertex& v : list.vertices().subspan(m.firstVertex, m.vertexCount))
            take(Out(v.position));
        break;
    }
    case DrawKind::Text: {
        // May have the text's picture made already at this point; it is needed to know the size.
        const std::optional<TextPlace> p = PlaceText(list, list.text(item));
        if (!p)
            break;
        // The outline reaches beyond the fill on each side and has to be redrawn with it.
        const float o = p->picture->outline ? static_cast<float>(p->picture->outlineWidth) : 0.0f;
        const float x0 = p->x - o, y0 = p->y - o;
        const float x1 = p->x + p->picture->width + o, y1 = p->y + p->picture->height + o;
        // All four corners are mapped because a turned text can have its extremes at any of them.
        take(p->Map(x0, y0));
        take(p->Map(x1, y0));
        take(p->Map(x1, y1));
        take(p->Map(x0, y1));
        break;
    }
    }
    return b;
}

// Compares this frame's items with the last frame's and leaves the areas to draw in regions_. It
// begins with the whole output, so each early return below that does not touch the regions means a
// full redraw.
void SdlRenderBackend::PlanRedraw(const DrawList& list) {
    const Size2i out = fit_.output();
    const PixelBox whole{0, 0, out.w, out.h};
    regions_.assign(1, whole);
    wholeFrame_ = true;
    if (!changesOnly_)
        return;
    // Only a direct target or a kept frame holds its pixels for parts of a frame to be drawn over; any
    // other output is drawn whole or, like the last frame, not at all.
    const bool inParts = softTarget_ != nullptr || frame_ != nullptr;
    // What decides the picture besides the items: the list's settings and the target itself.
    uint64_t settings = list.SettingsDigest() ^ (static_cast<uint64_t>(out.w) << 48) ^
                        (static_cast<uint64_t>(out.h) << 32) ^ (inParts ? 1u : 0u);
    if (softTarget_) {
        // A different surface does not hold the last frame's pixels. Its address and row length
        // are part of the comparison, so a new one leads to a full redraw.
        settings ^= (reinterpret_cast<uintptr_t>(softTarget_->pixels) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<uint64_t>(softTarget_->pitch) << 16);
    } else if (frame_) {
        settings ^= reinterpret_cast<uintptr_t>(frame_) * 0x9E3779B97F4A7C15ull;
    }
    const auto items = list.items();
    digests_.resize(items.size());
    // Boxes are worked out only where parts can be redrawn. Whether that holds is part of the
    // settings, so lastBoxes_ is filled whenever the comparison below goes item by item.
    boxes_.resize(inParts ? items.size() : 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        digests_[i] = list.ItemDigest(items[i]);
        if (inParts)
            boxes_[i] = Bounds(list, items[i]);
    }
    // Items are compared by their place in the list, so a different number of them leaves nothing
    // to match up and the frame is drawn whole.
    const bool full = redrawAll_ || settings != lastSettings_ || digests_.size() != lastDigests_.size();
    redrawAll_ = false;
    lastSettings_ = settings;
    if (!inParts) {
        // Without kept pixels there are two outcomes: the complete frame, or nothing when every
        // digest is the same.
        const bool same = !full && digests_ == lastDigests_;
        std::swap(digests_, lastDigests_);
        if (same) {
            // Empty regions make Draw skip its loop and Present return, which leaves the last
            // frame on the screen.
            regions_.clear();
            wholeFrame_ = false;
        }
        return;
    }
    std::vector<PixelBox> changed;
    const auto add = [&](const OutputBox& b) {
        // A box from 10.4 to 20.6 becomes 8 to 23: rounded outwards to 10 and 21, then widened by
        // the margin. The limits keep it inside the output, and what lies wholly outside is
        // dropped.
        const PixelBox p{std::max(0, static_cast<int>(std::floor(b.x0)) - kRegionMargin),
                         std::max(0, static_cast<int>(std::floor(b.y0)) - kRegionMargin),
                         std::min(out.w, static_cast<int>(std::ceil(b.x1)) + kRegionMargin),
                         std::min(out.h, static_cast<int>(std::ceil(b.y1)) + kRegionMargin)};
        if (p.x1 > p.x0 && p.y1 > p.y0)
            changed.push_back(p);
    };
    if (!full) {
        for (std::size_t i = 0; i < digests_.size(); ++i) {
            if (digests_[i] == lastDigests_[i])
                continue;
            // Where the item was must be redrawn as well as where it is now, or a moved picture
            // would leave its old image behind.
            add(lastBoxes_[i]);
            add(boxes_[i]);
        }
    }
    // Done before the returns below, so that the next frame is compared with this one even when it
    // is drawn whole. Swapping also keeps the memory in use.
    std::swap(digests_, lastDigests_);
    std::swap(boxes_, lastBoxes_);
    if (full)
        return;
    MergeRegions(changed, kMostRegions);
    int64_t area = 0;
    for (const PixelBox& r : changed)
        area += Area(r);
    // On a 1000x500 output the limit is 300000 pixels; above that regions_ keeps the single box
    // covering everything.
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(Area(whole)))
        return;
    // With no changes this moves in an empty list, and nothing is drawn or shown.
    regions_ = std::move(changed);
    wholeFrame_ = false;
}

// ---- read back ------------------------------------------------------------------------------------------

Image SdlRenderBackend::ReadPixels() {
    if (outputGone_)
        return {};
    // Leaves the kept frame set as the render target further down; Draw and Present both set the
    // target themselves before they rely on it.
    const Size2i out = OutputSize();
    if (out.w <= 0 || out.h <= 0)
        return {};
    // After Present the kept frame is no longer the target; it still holds the frame.
    if (frame_)
        SDL_SetRenderTarget(renderer_, frame_);
    Image image(out.w, out.h);
    // Asks for the byte order that Image is also read in by CreateTexture, so a picture read back
    // can be used as a texture without conversion by the caller.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                             image.pitch()) != 0) {
        Log::Error("Render: cannot read the output back: {}", SDL_GetError());
        return {};
    }
    return image;
}

std::vector<uint8_t> SdlRenderBackend::ScreenshotPng() {
    return ImageCodec::EncodePng(ReadPixels());
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    const Image image = ReadPixels();
    // A failed read gives an empty image, which is reported as false and not written to a file.
    return !image.empty() && ImageCodec::SavePng(image, path);
}

// Adds the texture memory at the time of the call to the counters of the last Draw. Both forms of
// a slot count: a 100x100 picture with a premultiplied copy and an SDL texture has 20000 texels
// and takes 80000 bytes.
RenderStats SdlRenderBackend::stats() const {
    RenderStats s = stats_;
    slots_.ForEach([&s](auto ref) {
        const Slot& slot = ref.value();
        const int64_t texels = static_cast<int64_t>(slot.soft.size()) + static_cast<int64_t>(slot.half.size()) +
                               (slot.texture ? static_cast<int64_t>(slot.width) * slot.height : 0);
        s.textureBytes += texels * 4;
    });
    if (frame_)
        s.textureBytes += static_cast<int64_t>(frameSize_.w) * frameSize_.h * 4;
    return s;
}

} // namespace engine::sdl
