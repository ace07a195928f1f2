#include "engine/render/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Tessellate.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

uint64_t DrawList::PackSortKey(SortKey key) {
    // Flip the sign bits so signed layers and orders sort correctly as one unsigned number.
    const auto biased = [](int32_t v) {
        return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u);
    };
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
    clips_.resize(1);
    clipStack_.clear();
    sequence_ = 0;
    barsShade_ = {0, 0, 0, 0};
}

void DrawList::AddBarsShade(Color shade) {
    const float a = Clamp01(shade.a);
    if (a <= 0)
        return;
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
    if (s.radius < 0.5f && s.rotation == 0.0f) {
        rects_.push_back({s.rect, s.color});
        Push(DrawKind::Rect, static_cast<uint32_t>(rects_.size() - 1), key);
        return;
    }
    const auto firstVertex = static_cast<uint32_t>(vertices_.size());
    const auto firstIndex = static_cast<uint32_t>(indices_.size());
    Tessellate::RoundedRect(s, vertices_, indices_);
    AddMeshCanvas(TextureId{}, firstVertex, firstIndex, key);
}

void DrawList::AddPolyline(const Polyline& line, SortKey key, DrawSpace space) {
    if (line.points.size() < 2)
        return;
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
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Warn("DrawList: mesh index out of range ({} vertices), mesh skipped", count);
            indices_.resize(firstIndex);
            return;
        }
        indices_.insert(indices_.end(), {a, b, c});
    }
    for (const Vertex& v : vertices)
        vertices_.push_back({ToCanvas(v.position, space), v.color, v.uv});
    AddMeshCanvas(texture, firstVertex, firstIndex, key);
}

void DrawList::AddMeshCanvas(TextureId texture, uint32_t firstVertex, uint32_t firstIndex, SortKey key) {
    const auto indexCount = static_cast<uint32_t>(indices_.size()) - firstIndex;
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
    item.textOffset = static_cast<uint32_t>(textArena_.size());
    item.textLength = static_cast<uint32_t>(run.text.size());
    textArena_.append(run.text);
    item.run = run;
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
    if (!clipStack_.empty())
        r = Intersect(r, clips_[clipStack_.back()]);
    if (clips_.size() >= std::numeric_limits<uint16_t>::max()) {
        // Out of clip slots this frame: reuse the enclosing clip rather than drop the push.
        Log::Warn("DrawList: too many clip rectangles in one frame");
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
    clipStack_.pop_back();
}

std::span<const DrawItem> DrawList::items() const {
    if (!sorted_) {
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.sequence < b.sequence;
        });
        sorted_ = true;
    }
    return items_;
}

} // namespace engine
