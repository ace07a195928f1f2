#pragma once
// The frame's draw list: the game's renderers add items each frame, a render backend draws them sorted.
// Items are stored in canvas pixels (origin bottom-left, y up); world-space items are mapped through the
// world view that is current when they are added, so set the view before adding world items.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A textured rectangle placed by its pivot: the pivot point (fraction of the size, (0,0) = bottom-left)
// lands on `position`; the rectangle is scaled and then rotated about it.
struct Quad {
    TextureId texture;
    TexRect source; // texels of the texture; empty = whole texture
    Vec2 position;  // pivot position in the item's space
    Vec2 size;      // before scale, in the item's space units
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0.0f;  // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f}; // a negative factor mirrors about the pivot
    Color tint = Color::White();
};

// A filled rectangle, optionally with rounded corners and rotated about its pivot.
struct RectShape {
    Rect rect;
    Color color = Color::White();
    float radius = 0.0f;    // corner radius, clamped to half the shorter side
    float rotation = 0.0f;  // degrees, counter-clockwise, about the pivot
    Vec2 pivot{0.5f, 0.5f}; // fraction of the rectangle
};

// An open or closed line through points with a width; width and colour may change along its length.
struct Polyline {
    std::span<const Vec2> points;
    float width = 4.0f;
    std::optional<float> endWidth; // width at the last point (linear along the length)
    Color color = Color::White();
    std::optional<Color> endColor; // colour at the last point
    bool closed = false;
};

// One vertex of a mesh: uv in 0..1 of the texture (ignored without a texture).
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// A text placed in a layout box: lines wrap at the box width when the style says so, and align inside the
// box. The laid-out box is then scaled and rotated about its pivot (fraction of the box).
struct TextRun {
    std::string_view text;
    TextStyle style;
    Color color = Color::White();
    Color outlineColor = Color::Black();
    Rect box;
    TextVAlign valign = TextVAlign::Middle;
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

enum class DrawKind : uint8_t { Quad, Rect, Mesh, Text };

// What a backend reads back. `index` points into the list of the item's kind.
struct DrawItem {
    uint64_t sortKey = 0;
    uint32_t sequence = 0;
    uint32_t index = 0;
    DrawKind kind = DrawKind::Quad;
    uint16_t clip = 0; // 0 = no clip, else clipRect(clip)
};

struct MeshItem {
    TextureId texture;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct RectItem {
    Rect rect;
    Color color;
};

struct TextItem {
    uint32_t textOffset = 0, textLength = 0;
    TextRun run; // run.text is empty here; use DrawList::text(item)
};

class DrawList {
public:
    // Starts a new frame: drops every item, clip and bars shade; keeps the world view, the clear colour and
    // the backdrop.
    void Clear();

    void SetWorldView(WorldView view) { worldView_ = view; }
    const WorldView& worldView() const { return worldView_; }
    void SetClearColor(Color c) { clearColor_ = c; }
    Color clearColor() const { return clearColor_; }
    void SetBackdrop(const Backdrop& b) { backdrop_ = b; }
    const Backdrop& backdrop() const { return backdrop_; }
    // A full-screen dimmer of this frame shades the bars beside the canvas too: each call lays `shade`
    // over those added before (straight alpha). Cleared with the items.
    void AddBarsShade(Color shade);
    Color barsShade() const { return barsShade_; }

    void AddQuad(const Quad& quad, SortKey key = {}, DrawSpace space = DrawSpace::Screen);
    void AddRect(const RectShape& shape, SortKey key = {}, DrawSpace space = DrawSpace::Screen);
    void AddPolyline(const Polyline& line, SortKey key = {}, DrawSpace space = DrawSpace::Screen);
    // Triangles (three indices each) of a textured or plain mesh; indices are relative to `vertices`.
    void AddMesh(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                 SortKey key = {}, DrawSpace space = DrawSpace::Screen);
    void AddText(const TextRun& run, SortKey key = {}, DrawSpace space = DrawSpace::Screen);

    // Items added until the matching PopClip are clipped to the rectangle (intersected with the enclosing
    // clip). Clips follow their items through sorting.
    void PushClip(Rect rect, DrawSpace space = DrawSpace::Screen);
    void PopClip();

    // Read side for backends: items in drawing order.
    std::span<const DrawItem> items() const;
    std::size_t size() const { return items_.size(); }
    const Quad& quad(const DrawItem& item) const { return quads_[item.index]; }
    const RectItem& rect(const DrawItem& item) const { return rects_[item.index]; }
    const MeshItem& mesh(const DrawItem& item) const { return meshes_[item.index]; }
    const TextItem& text(const DrawItem& item) const { return texts_[item.index]; }
    std::string_view textOf(const TextItem& item) const {
        return std::string_view(textArena_).substr(item.textOffset, item.textLength);
    }
    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const int> indices() const { return indices_; }
    // Canvas rectangle of a clip; an empty clip (w or h <= 0) hides its items.
    const Rect& clipRect(uint16_t clip) const { return clips_[clip]; }
    std::size_t clipCount() const { return clips_.size(); }

    static uint64_t PackSortKey(SortKey key);

    // Digests of what decides the picture: one item with its contents and clip rectangle, and the clear
    // colour with the backdrop. Equal digests draw the same pixels, so a window that keeps its pixels
    // redraws only the places of items whose digest changed.
    uint64_t ItemDigest(const DrawItem& item) const;
    uint64_t SettingsDigest() const;

private:
    void Push(DrawKind kind, uint32_t index, SortKey key);
    Rect ToCanvas(Rect r, DrawSpace space) const;
    Vec2 ToCanvas(Vec2 p, DrawSpace space) const;
    float ScaleOf(DrawSpace space) const { return space == DrawSpace::World ? worldView_.scale : 1.0f; }
    void AddMeshCanvas(TextureId texture, uint32_t firstVertex, uint32_t firstIndex, SortKey key);

    WorldView worldView_;
    Color clearColor_ = Color::Black();
    Backdrop backdrop_;
    Color barsShade_{0, 0, 0, 0};
    mutable std::vector<DrawItem> items_;
    mutable bool sorted_ = true;
    std::vector<Quad> quads_;
    std::vector<RectItem> rects_;
    std::vector<MeshItem> meshes_;
    std::vector<TextItem> texts_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::string textArena_;
    std::vector<Rect> clips_{Rect{}};
    std::vector<uint16_t> clipStack_;
    uint32_t sequence_ = 0;
};

} // namespace engine
