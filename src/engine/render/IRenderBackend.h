#pragma once
// What the engine needs from a renderer: textures by handle, text measurement, drawing a frame's list,
// presenting it and reading it back. The window and the headless software surface implement it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Counters of the last drawn frame, for tests and tuning.
struct RenderStats {
    int itemsDrawn = 0;
    int itemsCulled = 0;
    int drawCalls = 0;
    int textCacheHits = 0;
    int textCacheMisses = 0;
    int textTextures = 0; // text pictures alive in the cache
    bool canvasCleared = false; // false when an opaque first picture covered the canvas instead
    int64_t pixelsRedrawn = 0;  // output pixels drawn over: all of them, unless only changes were redrawn
    bool shown = false; // Present put the frame on the output (not when nothing changed since the last)
    // Not per frame: bytes of texture pixels kept now, the renderer's and the backend's own copies (and
    // a GPU output's kept frame).
    int64_t textureBytes = 0;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // Textures. A failure gives an empty id and one log line; drawing with a stale id draws nothing.
    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual TextureId CreateTextureRGBA(int width, int height, std::span<const uint8_t> rgba) = 0;
    // Decodes PNG (or another format the decoder knows) from memory.
    virtual TextureId LoadTexture(std::span<const uint8_t> encoded) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // A texture whose pixels can be made again: while no frame has drawn it for a while, its pixels
    // may be let go (the id stays alive and keeps its size), and `repaint` makes them again when a frame
    // next draws it. `repaint` must give a picture of the texture's size. Backends that keep every
    // texture ignore this.
    virtual void SetRepaint(TextureId id, std::function<Image()> repaint) {
        (void)id;
        (void)repaint;
    }
    virtual bool IsAlive(TextureId id) const = 0;
    // {0, 0} for an empty or stale id.
    virtual Size2i TextureSize(TextureId id) const = 0;

    // Text layout in canvas pixels: the size of `text` laid out in `style`, wrapped at `wrapWidth` when
    // the style wraps and the width is positive.
    virtual Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) = 0;
    // Width of the text on one line per paragraph (no wrapping): what a layout would like to have.
    virtual float PreferredWidth(std::string_view text, const TextStyle& style) = 0;

    // The logical canvas every draw list is given in, and the pixels it is shown on.
    virtual Size2i CanvasSize() const = 0;
    virtual Size2i OutputSize() const = 0;

    // Clears the output to the list's clear colour (bars in black) and draws the items in order.
    virtual void Draw(const DrawList& list) = 0;
    // Shows the drawn frame; also ages cached text so unused pictures are dropped.
    virtual void Present() = 0;
    // The output as drawn so far this frame (call before Present). Empty on failure. An output that
    // does not keep its pixels (a GPU's) may hold nothing of a frame that was like the last one and so
    // not drawn: ask for a whole frame (the backend's RedrawAll) before drawing one to read back.
    virtual Image ReadPixels() = 0;
    virtual std::vector<uint8_t> ScreenshotPng() = 0;
    virtual bool SaveScreenshot(const std::string& path) = 0;

    virtual RenderStats stats() const = 0;
};

} // namespace engine
