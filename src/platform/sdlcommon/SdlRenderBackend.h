#pragma once
// The draw-list renderer over an SDL renderer: the same code draws into the window (GPU or software) and
// into the headless software surface. Canvas pixels are fitted into the output with bars (CanvasFit).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/SlotTable.h"
#include "engine/render/CanvasFit.h"
#include "engine/render/IRenderBackend.h"
#include "platform/sdlcommon/FontLocator.h"
#include "platform/sdlcommon/SoftBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::sdl {

class SdlText;
struct TextPicture;

struct SdlRenderOptions {
    Size2i canvas{1080, 1920};
    // Filtering of scaled pictures: linear on the GPU; bilinear in the direct software writes for sprites
    // and for UI pictures drawn smaller than painted (stretched panels repeat their texels; pictures
    // drawn at their painted size are copied texel for texel either way). SDL's own software drawing
    // stays nearest, which is much faster there.
    bool smoothScaling = true;
    FontChoice fonts;
    std::optional<FontFiles> resolvedFonts; // skips the font lookup when already done
    // The surface a software renderer draws into, when the caller owns it (headless). Plain sprites and
    // rectangles are then written straight into it, which is much faster than SDL's blitters.
    SDL_Surface* softwareTarget = nullptr;
    // The window a software renderer draws, for the same direct writes into its surface (fetched
    // again every frame: a resized window gets a new one).
    SDL_Window* softwareWindow = nullptr;
    // On a direct software target, each frame draws over only the places whose items changed since the
    // previous frame (the target keeps its pixels between frames), and a window shows only those. A
    // GPU output draws into a texture that keeps the frame the same way, and shows it whole. A frame
    // like the last is neither drawn nor shown.
    bool redrawChangesOnly = false;
    // Textures that can be repainted (SetRepaint) let their pixels go after this many frames in which
    // no item drew them (0: never).
    int releaseUnusedAfterFrames = 180;
};

class SdlRenderBackend final : public IRenderBackend {
public:
    // Whole output pixels: x0 <= x < x1, y0 <= y < y1.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // Takes ownership of `renderer` (destroyed with the backend).
    SdlRenderBackend(SDL_Renderer* renderer, const SdlRenderOptions& options);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    TextureId CreateTexture(const Image& image) override;
    TextureId CreateTextureRGBA(int width, int height, std::span<const uint8_t> rgba) override;
    TextureId LoadTexture(std::span<const uint8_t> encoded) override;
    void DestroyTexture(TextureId id) override;
    void SetRepaint(TextureId id, std::function<Image()> repaint) override;
    bool IsAlive(TextureId id) const override;
    Size2i TextureSize(TextureId id) const override;

    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) override;
    float PreferredWidth(std::string_view text, const TextStyle& style) override;

    Size2i CanvasSize() const override { return canvas_; }
    Size2i OutputSize() const override;
    // The fit used by the last Draw (and by pointer mapping).
    CanvasFit Fit() const { return CanvasFit(canvas_, OutputSize()); }

    void Draw(const DrawList& list) override;
    void Present() override;
    Image ReadPixels() override;
    std::vector<uint8_t> ScreenshotPng() override;
    bool SaveScreenshot(const std::string& path) override;
    RenderStats stats() const override;

    bool software() const { return software_; }
    // The window behind the output was destroyed from outside: from now on nothing is drawn, shown or
    // read back, and the output keeps its last size.
    void SetOutputGone();
    // The next frame is drawn whole (the window was exposed or resized; its old pixels are not to be
    // trusted).
    void RedrawAll() { redrawAll_ = true; }
    // Plain pictures, rectangles and texts are written straight into the output's pixels this frame.
    bool drawsDirectly() const { return softTarget_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Slot {
        SDL_Texture* texture = nullptr; // on a direct target: only once SDL had to draw the picture
        int width = 0, height = 0;
        uint32_t mod = 0xFFFFFFFFu; // colour and alpha modulation currently set on the texture
        bool opaque = false;        // every pixel opaque: drawn without blending when not faded
        int blend = -1;             // blend mode currently set on the texture
        std::vector<uint32_t> soft; // premultiplied pixels for the direct software path
        std::vector<uint32_t> half; // their half-size copy, made when first drawn at half size or less
        int halfWidth = 0, halfHeight = 0;
        std::function<Image()> repaint; // makes the pixels again once they were let go
        bool resident = true;           // false: pixels let go, `repaint` brings them back
        uint64_t lastListed = 0;        // the last frame an item drew it
    };
    struct OutputBox {
        float x0, y0, x1, y1;
    };
    // Where a text's picture goes, in output pixels.
    struct TextPlace {
        const TextPicture* picture = nullptr;
        float x = 0, y = 0; // the fill picture's top-left before scaling and rotating
        Vec2 pivot;
        Vec2 scale{1, 1};
        float cos = 1, sin = 0;
        bool plain = true; // neither scaled nor rotated
        Vec2 Map(float px, float py) const {
            const float dx = (px - pivot.x) * scale.x, dy = (py - pivot.y) * scale.y;
            return {pivot.x + dx * cos - dy * sin, pivot.y + dx * sin + dy * cos};
        }
    };

    SDL_Texture* MakeSdlTexture(int w, int h, std::span<const uint32_t> argb);
    // Fills a slot's pixels (its premultiplied copy on a direct target, else SDL's texture) from
    // straight-alpha ARGB; false when SDL could make no texture.
    bool FillSlot(Slot& slot, std::span<const uint32_t> argb);
    // Notes which textures this frame's items draw, bringing back the pixels of any that were let go.
    void MarkListed(const DrawList& list);
    void MarkListed(TextureId id);
    // Lets go the pixels of repaintable textures no frame has drawn for a while.
    void ReleaseUnused();
    // The slot's SDL texture, made from its premultiplied copy on first need; null on failure.
    SDL_Texture* SdlTexture(Slot& slot);
    Slot* Lookup(TextureId id);
    const Slot* Lookup(TextureId id) const;
    void SetMod(Slot& slot, Color c);
    void SetMod(SDL_Texture* texture, Color c);
    bool UseClip(uint16_t clip, const DrawList& list);
    bool CoversCanvas(const DrawList& list) const;
    void Clear(const DrawList& list);
    bool DrawBackdrop(const Backdrop& backdrop);
    // Black over the whole output, within the clip.
    void ClearOutput();
    // On a GPU output redrawing only changes: draws into the kept frame (made, or made again at a new
    // output size, here).
    void UseKeptFrame();
    // Lays the frame's dimmer shade over the bars (drawn with the backdrop).
    void ShadeBars(Color shade);
    void SetBlend(Slot& slot, bool blend);
    // Before touching the target's pixels directly, SDL's queued drawing must have landed.
    void SyncSdl();
    void SdlDrew() { sdlPending_ = true; }
    bool Visible(const OutputBox& box) const;
    void Flush();
    void DrawQuad(const Quad& q);
    void DrawRect(const RectItem& r);
    void DrawMesh(const DrawList& list, const MeshItem& m);
    // Meshes made of upright quads (textured, or of one colour each without a texture: `slot` null),
    // written straight into the software target; false when the mesh has another shape (SDL draws it).
    bool DrawMeshDirect(Slot* slot, std::span<const int> indices);
    void DrawText(const DrawList& list, const TextItem& t);
    std::optional<TextPlace> PlaceText(const DrawList& list, const TextItem& t);
    // The output pixels an item may touch (empty when it draws nothing).
    OutputBox Bounds(const DrawList& list, const DrawItem& item);
    // Chooses the regions this frame draws over: the whole output, or where items changed.
    void PlanRedraw(const DrawList& list);
    void DrawItems(const DrawList& list);
    // `c` limited to the region being drawn.
    soft::Clip Within(soft::Clip c) const;
    void AppendQuad(SDL_Texture* texture, const Vec2 corners[4], const float uv[4], Color tint);
    Vec2 Out(Vec2 canvasPoint) const { return fit_.ToOutput(canvasPoint); }
    // Sprites: any size; UI meshes (sliced panels): smaller only.
    soft::Filter SpriteFilter() const { return smooth_ ? soft::Filter::Smooth : soft::Filter::Nearest; }
    soft::Filter PanelFilter() const { return smooth_ ? soft::Filter::SmoothSmaller : soft::Filter::Nearest; }

    SDL_Renderer* renderer_;
    Size2i canvas_;
    bool software_ = false;
    bool smooth_ = true;
    SDL_Surface* softTarget_ = nullptr; // this frame's direct target, if any
    SDL_Window* softWindow_ = nullptr;  // whose surface is the target, fetched every frame
    bool direct_ = false;               // textures keep pixels for direct writes
    bool sdlPending_ = false;
    bool outputGone_ = false;
    Size2i goneSize_;
    bool changesOnly_ = false;
    bool redrawAll_ = true;
    bool wholeFrame_ = true;         // this frame drew the whole output
    std::vector<PixelBox> regions_;  // what this frame drew over
    PixelBox frameClip_{};           // the region being drawn
    uint64_t lastSettings_ = 0;
    std::vector<uint64_t> digests_, lastDigests_;
    std::vector<OutputBox> boxes_, lastBoxes_;
    uint64_t frameNumber_ = 0;
    int releaseAfter_ = 0;
    SDL_Texture* frame_ = nullptr; // the kept frame of a GPU output
    Size2i frameSize_;
    bool frameFailed_ = false;
    // By TextureId; index 0 is the empty id. The slot freed last is reused first.
    SlotTable<Slot> slots_{SlotReuse::LatestFreed, 1};
    std::unique_ptr<SdlText> text_;

    // Per-frame state.
    CanvasFit fit_;
    OutputBox clipBox_{};
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0; // the clip in whole pixels
    int currentClip_ = -1;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<SDL_Vertex> scratch_;
    RenderStats stats_;
};

} // namespace engine::sdl
