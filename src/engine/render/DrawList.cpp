/*
 * Collects a frame's items into one array per kind and gives backends a single list sorted by key,
 * then by order of adding. The Add methods convert geometry to canvas pixels, append it to the
 * shared arrays and end in Push, which stamps the item with the current clip. Sorting moves only
 * the small DrawItem records, so their indices into the arrays stay good until Clear. The digests
 * hash contents rather than array positions, which lets items of different frames be compared.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Tessellate.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give zero size, not a negative one: x ranges 0..10 and 20..30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// FNV-1a over the values fed to it, field by field (never over raw structs, whose padding is undefined).
class Digest {
public:
    void Add(uint64_t v) {
        // Takes eight bytes, lowest first, by shifting, so the result doesn't depend on the
        // machine's byte order.
        for (int i = 0; i < 8; ++i) {
            h_ = (h_ ^ (v & 0xFF)) * 0x100000001B3ull;
            v >>= 8;
        }
    }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different although they compare equal.
    void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
    void Add(const TexRect& r) {
        // The step through uint32_t keeps a negative x or y from sign-extending over the other
        // half of the packed number.
        Add(static_cast<uint64_t>((uint64_t(uint32_t(r.x)) << 32) | uint32_t(r.y)));
        Add(static_cast<uint64_t>((uint64_t(uint32_t(r.w)) << 32) | uint32_t(r.h)));
    }
    void Add(TextureId t) { Add((uint64_t{t.index} << 32) | t.generation); }
    void Add(std::string_view text) {
        // The length goes in first, so the end of the text can't be confused with the field that
        // follows it.
        Add(static_cast<uint64_t>(text.size()));
        for (char c : text)
            h_ = (h_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    void Add(const TextStyle& s) {
        Add((uint64_t{static_cast<uint8_t>(s.family)} << 24) | (uint64_t{static_cast<uint8_t>(s.align)} << 16) |
            (uint64_t{s.wrap} << 2) | (uint64_t{s.bold} << 1) | uint64_t{s.italic});
        Add(s.pixelSize);
        Add(s.lineSpacing);
        Add(s.outlineWidth);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

} // namespace

// Sort key and sequence are left out: an item that only changes its place in the order keeps its
// digest.
uint64_t DrawList::ItemDigest(const DrawItem& item) const {
    Digest d;
    d.Add((uint64_t{static_cast<uint8_t>(item.kind)} << 16) | item.clip);
    // The clip number alone isn't enough, since the same slot can hold another rectangle in the
    // next frame.
    d.Add(clips_[item.clip]);
    switch (item.kind) {
    case DrawKind::Quad: {
        const Quad& q = quads_[item.index];
        d.Add(q.texture);
        d.Add(q.source);
        d.Add(q.position);
        d.Add(q.size);
        d.Add(q.pivot);
        d.Add(q.rotation);
        d.Add(q.scale);
        d.Add(q.tint);
        break;
    }
    case DrawKind::Rect:
        d.Add(rects_[item.index].rect);
        d.Add(rects_[item.index].color);
        break;
    case DrawKind::Mesh: {
        const MeshItem& m = meshes_[item.index];
        d.Add(m.texture);
        d.Add((uint64_t{m.vertexCount} << 32) | m.indexCount);
        // Vertices and indices are hashed by value and firstVertex and firstIndex are not, so a
        // mesh keeps its digest when items added before it shift it within the shared arrays.
        for (uint32_t i = 0; i < m.vertexCount; ++i) {
            const Vertex& v = vertices_[m.firstVertex + i];
            d.Add(v.position);
            d.Add(v.color);
            d.Add(v.uv);
        }
        for (uint32_t i = 0; i < m.indexCount; ++i)
            d.Add(static_cast<uint64_t>(static_cast<uint32_t>(indices_[m.firstIndex + i])));
        break;
    }
    case DrawKind::Text: {
        const TextItem& t = texts_[item.index];
        const TextRun& r = t.run;
        d.Add(textOf(t));
        d.Add(r.style);
        d.Add(r.color);
        d.Add(r.outlineColor);
        d.Add(r.box);
        d.Add(static_cast<uint64_t>(r.valign));
        d.Add(r.pivot);
        d.Add(r.rotation);
        d.Add(r.scale);
        break;
    }
    }
    return d.value();
}

uint64_t DrawList::SettingsDigest() const {
    Digest d;
    d.Add(clearColor_);
    d.Add(backdrop_.texture);
    d.Add(backdrop_.source);
    d.Add(backdrop_.tint);
    d.Add(barsShade_); // a dialog opening shades the bars beside the canvas
    return d.value();
}

uint64_t DrawList::PackSortKey(SortKey key) {
    // Flip the sign bits so signed layers and orders sort correctly as one unsigned number.
    const auto biased = [](int32_t v) {
        return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u);
    };
    // The layer fills the high half, so order decides only within a layer. Layer -1 becomes
    // 0x7FFFFFFF and layer 0 becomes 0x80000000, which keeps -1 below 0.
    return (biased(key.layer) << 32) | biased(key.order);
}

void DrawList::Clear() {
    items_.clear();
    sorted_ = true;
    quads_.clear();
    rects_.clear();
    meshes_.clear();
    texts_.clear();
    vertices_.clear();
    indices_.clear();
    textArena_.clear();
    // Slot 0 stays, because clip index 0 means "no clip" and ItemDigest reads clips_[0] for such
    // items.
    clips_.resize(1);
    clipStack_.clear();
    sequence_ = 0;
    barsShade_ = {0, 0, 0, 0};
}

void DrawList::AddBarsShade(Color shade) {
    const float a = Clamp01(shade.a);
    if (a <= 0)
        return;
    // What is left of the older shade beneath the new one. Shade of alpha 0.5 over 0.5 leaves 0.25
    // under and gives 0.75 in all. The early return above keeps `out` above zero for the division
    // in `mix`.
    const float under = barsShade_.a * (1 - a);
    const float out = a + under;
    const auto mix = [&](float top, float below) { return (top * a + below * under) / out; };
    barsShade_ = {mix(shade.r, barsShade_.r), mix(shade.g, barsShade_.g), mix(shade.b, barsShade_.b), out};
}

void DrawList::Push(DrawKind kind, uint32_t index, SortKey key) {
    DrawItem item;
    item.sortKey = PackSortKey(key);
    item.sequence = sequence_++;
    item.index = index;
    item.kind = kind;
    item.clip = clipStack_.empty() ? 0 : clipStack_.back();
    // Comparing with the last item is enough while the list is sorted. Equal keys still count as
    // sorted because the new item has the higher sequence. Once false, the flag stays false until
    // items() sorts or Clear empties the list.
    if (!items_.empty() && sorted_) {
        const DrawItem& last = items_.back();
        sorted_ = last.sortKey <= item.sortKey;
    }
    items_.push_back(item);
}

Vec2 DrawList::ToCanvas(Vec2 p, DrawSpace space) const {
    return space == DrawSpace::World ? worldView_.Apply(p) : p;
}

Rect DrawList::ToCanvas(Rect r, DrawSpace space) const {
    if (space == DrawSpace::Screen)
        return r;
    const Vec2 p = worldView_.Apply({r.x, r.y});
    const float s = worldView_.scale;
    // A negative view scale would flip the rectangle; keep its corner bottom-left.
    Rect out{p.x, p.y, r.w * s, r.h * s};
    // With scale -2, a rectangle 10 wide whose corner maps to x = 100 gets width -20, and is
    // stored as x = 80, width 20.
    if (out.w < 0) {
        out.x += out.w;
        out.w = -out.w;
    }
    if (out.h < 0) {
        out.y += out.h;
        out.h = -out.h;
    }
    return out;
}

void DrawList::AddQuad(const Quad& quad, SortKey key, DrawSpace space) {
    if (quad.texture.empty())
        return;
    Quad q = quad;
    // Only the pivot point goes through the view; the size takes just its scale. Rotation, pivot
    // and the quad's own scale are left for the backend to apply.
    q.position = ToCanvas(quad.position, space);
    q.size = quad.size * ScaleOf(space);
    quads_.push_back(q);
    Push(DrawKind::Quad, static_cast<uint32_t>(quads_.size() - 1), key);
}

void DrawList::AddRect(const RectShape& shape, SortKey key, DrawSpace space) {
    if (shape.rect.w <= 0 || shape.rect.h <= 0 || shape.color.a <= 0)
        return;
    RectShape s = shape;
    s.rect = ToCanvas(shape.rect, space);
    s.radius = shape.radius * ScaleOf(space);
    // Tested after scaling, so the limit is half a canvas pixel: a radius of 0.01 at view scale 40
    // is 0.4 and is drawn with square corners. The plain form stores no rotation, so a rotated
    // rectangle has to become a mesh.
    if (s.radius < 0.5f && s.rotation == 0.0f) {
        rects_.push_back({s.rect, s.color});
        Push(DrawKind::Rect, static_cast<uint32_t>(rects_.size() - 1), key);
        return;
    }
    // Both starts must be taken before tessellating, since AddMeshCanvas gets its counts from how
    // far the arrays grew past them.
    const auto firstVertex = static_cast<uint32_t>(vertices_.size());
    const auto firstIndex = static_cast<uint32_t>(indices_.size());
    Tessellate::RoundedRect(s, vertices_, indices_);
    AddMeshCanvas(TextureId{}, firstVertex, firstIndex, key);
}

void DrawList::AddPolyline(const Polyline& line, SortKey key, DrawSpace space) {
    if (line.points.size() < 2)
        return;
    // Points are mapped before tessellating, so the widths passed along are in canvas pixels too.
    std::vector<Vec2> canvas;
    canvas.reserve(line.points.size());
    for (Vec2 p : line.points)
        canvas.push_back(ToCanvas(p, space));
    const float scale = ScaleOf(space);
    const auto firstVertex = static_cast<uint32_t>(vertices_.size());
    const auto firstIndex = static_cast<uint32_t>(indices_.size());
    Tessellate::Line(canvas, line.width * scale, line.endWidth.value_or(line.width) * scale, line.color,
                     line.endColor.value_or(line.color), line.closed, vertices_, indices_);
    AddMeshCanvas(TextureId{}, firstVertex, firstIndex, key);
}

void DrawList::AddMesh(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       SortKey key, DrawSpace space) {
    const auto firstVertex = static_cast<uint32_t>(vertices_.size());
    const auto firstIndex = static_cast<uint32_t>(indices_.size());
    const auto count = static_cast<int>(vertices.size());
    // Only whole triangles are copied; one or two left-over indices are ignored, so 7 indices give
    // 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Warn("DrawList: mesh index out of range ({} vertices), mesh skipped", count);
            // Vertices are copied only after all triangles pass, so dropping the indices added so
            // far undoes the whole call.
            indices_.resize(firstIndex);
            return;
        }
        // Indices stay relative to the mesh's first vertex; they are not shifted to positions in
        // vertices_.
        indices_.insert(indices_.end(), {a, b, c});
    }
    for (const Vertex& v : vertices)
        vertices_.push_back({ToCanvas(v.position, space), v.color, v.uv});
    AddMeshCanvas(texture, firstVertex, firstIndex, key);
}

// Claims everything from the two starts to the ends of the arrays as one mesh, so nothing else may
// be appended between taking the starts and this call.
void DrawList::AddMeshCanvas(TextureId texture, uint32_t firstVertex, uint32_t firstIndex, SortKey key) {
    const auto indexCount = static_cast<uint32_t>(indices_.size()) - firstIndex;
    // Without triangles there is nothing to draw: the stray vertices are taken back and no item is
    // recorded.
    if (indexCount == 0) {
        vertices_.resize(firstVertex);
        return;
    }
    meshes_.push_back({texture, firstVertex, static_cast<uint32_t>(vertices_.size()) - firstVertex,
                       firstIndex, indexCount});
    Push(DrawKind::Mesh, static_cast<uint32_t>(meshes_.size() - 1), key);
}

void DrawList::AddText(const TextRun& run, SortKey key, DrawSpace space) {
    if (run.text.empty() || run.style.pixelSize <= 0)
        return;
    TextItem item;
    // An offset rather than a pointer, because textArena_ may move its characters as it grows.
    item.textOffset = static_cast<uint32_t>(textArena_.size());
    item.textLength = static_cast<uint32_t>(run.text.size());
    textArena_.append(run.text);
    item.run = run;
    // The caller's characters need not outlive this call, so the view is dropped and readers go
    // through textOf.
    item.run.text = {};
    item.run.box = ToCanvas(run.box, space);
    const float scale = ScaleOf(space);
    item.run.style.pixelSize *= scale;
    item.run.style.outlineWidth *= scale;
    texts_.push_back(item);
    Push(DrawKind::Text, static_cast<uint32_t>(texts_.size() - 1), key);
}

void DrawList::PushClip(Rect rect, DrawSpace space) {
    Rect r = ToCanvas(rect, space);
    // The top of the stack is already cut to the clips around it, so one intersection covers any
    // depth of nesting.
    if (!clipStack_.empty())
        r = Intersect(r, clips_[clipStack_.back()]);
    // Clip indices are 16 bits wide. The list stops at 65535 entries, which makes 65534 the
    // highest index.
    if (clips_.size() >= std::numeric_limits<uint16_t>::max()) {
        // Out of clip slots this frame: reuse the enclosing clip rather than drop the push.
        Log::Warn("DrawList: too many clip rectangles in one frame");
        // Something is pushed even here, so that the matching PopClip doesn't remove the enclosing
        // clip.
        clipStack_.push_back(clipStack_.empty() ? 0 : clipStack_.back());
        return;
    }
    clips_.push_back(r);
    clipStack_.push_back(static_cast<uint16_t>(clips_.size() - 1));
}

void DrawList::PopClip() {
    if (clipStack_.empty()) {
        Log::Warn("DrawList: PopClip without PushClip");
        return;
    }
    // Only the stack entry goes; the rectangle stays in clips_ for the items that refer to it.
    clipStack_.pop_back();
}

// Sorts on first read after out-of-order adds, which is why items_ and sorted_ are mutable. The
// span is good only until the next add or Clear.
std::span<const DrawItem> DrawList::items() const {
    if (!sorted_) {
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            // std::sort doesn't keep equal elements in order, so the unique sequence makes items
            // with equal keys draw in the order they were added.
            return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.sequence < b.sequence;
        });
        sorted_ = true;
    }
    return items_;
}

} // namespace engine
