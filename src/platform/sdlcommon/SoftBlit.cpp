/*
 * Draws premultiplied pictures and plain colours onto 32-bit targets, one row at a time. Blits and
 * fills turn the colour into a Tint, find the output pixels whose centres lie inside both shape
 * and clip, and then write rows. Blit copies or blends straight from the source row where it can
 * and otherwise collects resampled texels in a scratch row first; BlitTransformed collects them
 * for each row. Blending goes through BlendRow or FillRow, which take four pixels at a time with
 * SSE2 and leave the rest to BlendOne, using matching arithmetic. The scratch rows are
 * thread_local, so calls on different threads do not share them.
 */
#include "platform/sdlcommon/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl::soft {

namespace {

// The alpha bits of a pixel: ORed into blended results so that they come out opaque, and used as a
// mask to test for alpha 255.
constexpr uint32_t kOpaque = 0xFF000000u;

// Tint as 8.8 multipliers per channel, premultiplied by its alpha: b, g, r, a (memory order).
struct Tint {
    uint16_t b, g, r, a;
    // True when all four factors are 256, so the multiplies can be skipped without changing a
    // pixel.
    bool identity;
};

// Factors run to 256, not 255, so that full strength followed by >> 8 changes nothing. Colours are
// scaled by alpha here because the source is premultiplied: blue 0.5 at alpha 0.5 gives 128 * 128
// >> 8 = 64, with a = 128.
Tint MakeTint(Color c) {
    const auto q = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 256.0f)); };
    const int a = q(c.a);
    Tint t{static_cast<uint16_t>(q(c.b) * a >> 8), static_cast<uint16_t>(q(c.g) * a >> 8),
           static_cast<uint16_t>(q(c.r) * a >> 8), static_cast<uint16_t>(a), false};
    t.identity = t.b == 256 && t.g == 256 && t.r == 256 && t.a == 256;
    return t;
}

// Rounded x / 255 without a division, for products of two bytes: 100 * 128 = 12800 becomes 12928,
// and (12928 + 50) >> 8 = 50.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t BlendOne(uint32_t s, uint32_t d, const Tint& t) {
    uint32_t sb = s & 0xFF, sg = (s >> 8) & 0xFF, sr = (s >> 16) & 0xFF, sa = s >> 24;
    if (!t.identity) {
        sb = sb * t.b >> 8;
        sg = sg * t.g >> 8;
        sr = sr * t.r >> 8;
        sa = sa * t.a >> 8;
    }
    // Taken after tinting, so a faded picture lets more of the target through. With sa = 128, inv
    // is 127, and blue 128 over blue 100 gives 128 + 50 = 178.
    const uint32_t inv = 255 - sa;
    const uint32_t b = sb + Div255((d & 0xFF) * inv);
    const uint32_t g = sg + Div255(((d >> 8) & 0xFF) * inv);
    const uint32_t r = sr + Div255(((d >> 16) & 0xFF) * inv);
    // A source colour larger than its own alpha could push a sum past 255 and spill into the next
    // channel, hence the clamps.
    return kOpaque | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

#if defined(__SSE2__)
// The same steps as BlendOne on two pixels widened to 16 bits per channel. Keep both in step:
// otherwise a pixel's colour would depend on whether it falls in a group of four or in the tail of
// a row.
inline __m128i Blend2(__m128i s16, __m128i d16, __m128i tint16, bool identity) {
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    if (!identity)
        s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, tint16), 8);
    // The fourth lane of each half is that pixel's alpha; it is spread over all four lanes so that
    // each channel is weighted by it.
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // Div255 in 16-bit lanes. The largest value, 255 * 255 + 128 plus its own high byte, is 65407,
    // so nothing wraps.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)), c128);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(s16, t);
}

inline __m128i Blend4(__m128i s, __m128i d, __m128i tint16, bool identity) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint16, identity);
    const __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint16, identity);
    // Packing saturates at 255, which does the work of the std::min calls in BlendOne.
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}
#endif

// Blends `n` source pixels (already gathered or contiguous) over `dst`.
void BlendRow(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint16 = _mm_set_epi16(
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b),
        static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g), static_cast<short>(t.b));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    // Rows may start at any pixel, so loads and stores are the unaligned kind.
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        // Fully transparent runs are common at sprite borders: leave those pixels alone.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF)
            continue;
        // Untinted opaque runs (the insides of sprites) cover what is under them.
        if (t.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(s, d, tint16, t.identity));
    }
#endif
    // The last one to three pixels, or the whole row without SSE2. Transparent pixels are skipped
    // here as well, so the target keeps even its alpha byte there.
    for (; i < n; ++i) {
        if ((src[i] >> 24) != 0)
            dst[i] = BlendOne(src[i], dst[i], t);
    }
}

// Blends one premultiplied colour (alpha 255 - inv) over `n` pixels.
void FillRow(uint32_t* dst, int n, uint32_t colour, uint32_t inv) {
    // `inv` must be 255 minus the alpha in `colour`: the vector loop uses the argument, while the
    // tail derives it again inside BlendOne, and a mismatch would show at the end of each row.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const auto blend2 = [&](__m128i d16) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, inv16), c128);
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(c16, t);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = blend2(_mm_unpacklo_epi8(d, zero)), hi = blend2(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    const Tint identity{256, 256, 256, 256, true};
    for (; i < n; ++i)
        dst[i] = BlendOne(colour, dst[i], identity);
}

// a + (b - a) * f / 256 for the four channels at once (f in 0..256).
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    // Two channels share one multiply, each with 8 spare bits above it. The weights add up to 256,
    // so a sum is at most 255 * 256 and never carries into its neighbour. Channels 100 and 200
    // with f = 64 give (100 * 192 + 200 * 64) >> 8 = 125.
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// The two texels a pixel centre falls between along one axis, and the weight of the second (1/256).
struct Tap {
    int i0, i1;
    uint32_t f;
};

// Without `smooth`, the nearest texel alone.
Tap TapAt(float centre, int first, int count, bool smooth) {
    if (!smooth) {
        // The cast drops the fraction, so centre 2.75 picks texel 2. A weight of 0 makes the
        // second index irrelevant.
        const int i = std::clamp(static_cast<int>(centre), 0, count - 1);
        return {first + i, first + i, 0};
    }
    // Texel centres sit at halves, so 0.5 is taken off first: centre 2.75 becomes u = 2.25, which
    // is texels 2 and 3 with weight 64. The clamp repeats the edge texels instead of reading
    // beyond the rectangle. Rounding can bring the weight up to 256, which Mix accepts.
    const float u = std::clamp(centre - 0.5f, 0.0f, static_cast<float>(count - 1));
    const int i = static_cast<int>(u);
    return {first + i, first + std::min(i + 1, count - 1), static_cast<uint32_t>((u - i) * 256.0f + 0.5f)};
}

struct Span {
    int x0, x1, y0, y1; // output pixels covered (end exclusive)
};

// Pixels whose centres fall inside the rectangle, clipped.
Span Cover(const Target& target, const Clip& clip, float x, float y, float w, float h) {
    // A centre on the left or top edge counts as inside, one on the right or bottom edge does not,
    // so rectangles that meet at an edge do not both draw it. With x = 2.5 and w = 3 the span is 2
    // to 5: centres 2.5, 3.5 and 4.5.
    Span s{static_cast<int>(std::ceil(x - 0.5f)), static_cast<int>(std::ceil(x + w - 0.5f)),
           static_cast<int>(std::ceil(y - 0.5f)), static_cast<int>(std::ceil(y + h - 0.5f))};
    // Clipping can leave an end at or before its start, so callers must test for an empty span
    // before taking its size.
    s.x0 = std::max({s.x0, clip.x0, 0});
    s.y0 = std::max({s.y0, clip.y0, 0});
    s.x1 = std::min({s.x1, clip.x1, target.width});
    s.y1 = std::min({s.y1, clip.y1, target.height});
    return s;
}

} // namespace

bool Premultiply(std::span<const uint32_t> argb, std::vector<uint32_t>& out) {
    out.resize(argb.size());
    // Stays true for empty input. The result is what a Source needs for its `opaque` flag, which
    // lets Blit copy instead of blend.
    bool opaque = true;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const uint32_t p = argb[i], a = p >> 24;
        if (a != 255)
            opaque = false;
        const uint32_t r = Div255(((p >> 16) & 0xFF) * a), g = Div255(((p >> 8) & 0xFF) * a),
                       b = Div255((p & 0xFF) * a);
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return opaque;
}

void Unpremultiply(std::span<const uint32_t> premultiplied, std::vector<uint32_t>& out) {
    out.resize(premultiplied.size());
    for (std::size_t i = 0; i < premultiplied.size(); ++i) {
        const uint32_t p = premultiplied[i], a = p >> 24;
        // Alpha 0 is caught here because the division below would be by zero; alpha 255 needs no
        // change.
        if (a == 255 || a == 0) {
            out[i] = a == 0 ? 0u : p;
            continue;
        }
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The limit of 255 matters for a colour larger than its alpha.
        const auto back = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        out[i] = (a << 24) | (back((p >> 16) & 0xFF) << 16) | (back((p >> 8) & 0xFF) << 8) | back(p & 0xFF);
    }
}

// Expects tightly packed rows (pitch equal to w) and a width and height of at least 1. Averaging
// works per channel only because the pixels are premultiplied: transparent texels add no colour of
// their own.
std::vector<uint32_t> HalfSize(const uint32_t* px, int w, int h, int& hw, int& hh) {
    hw = std::max(1, (w + 1) / 2);
    hh = std::max(1, (h + 1) / 2);
    std::vector<uint32_t> out(static_cast<std::size_t>(hw) * hh);
    for (int y = 0; y < hh; ++y) {
        const uint32_t* r0 = px + static_cast<std::ptrdiff_t>(std::min(2 * y, h - 1)) * w;
        const uint32_t* r1 = px + static_cast<std::ptrdiff_t>(std::min(2 * y + 1, h - 1)) * w;
        for (int x = 0; x < hw; ++x) {
            // With w = 5, hw is 3 and the last output column reads texel 4 twice, since 5 is
            // limited to w - 1.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint32_t q[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 2; // rounds to nearest
                for (uint32_t v : q)
                    sum += (v >> shift) & 0xFF;
                pixel |= (sum / 4) << shift;
            }
            out[static_cast<std::size_t>(y) * hw + x] = pixel;
        }
    }
    return out;
}

namespace {

// Samples between texels along the axes asked for (nearest along the others), blended (or copied) row
// by row.
int64_t BlitSmooth(const Target& target, const Span& s, const Source& source, SourceRect src, float x,
                   float y, float w, float h, const Tint& t, bool smoothX, bool smoothY) {
    const int n = s.x1 - s.x0;
    // Kept between calls to save allocations; the entries in use are rewritten on each call. The
    // span must not be empty.
    thread_local std::vector<Tap> columns;
    thread_local std::vector<uint32_t> gathered;
    columns.resize(n);
    gathered.resize(n);
    const float sx = src.w / w, sy = src.h / h;
    for (int i = 0; i < n; ++i)
        columns[i] = TapAt((s.x0 + i + 0.5f - x) * sx, src.x, src.w, smoothX);
    // Mixing texels of alpha 255 gives alpha 255 again, so an opaque source stays opaque after
    // filtering and can be copied.
    const bool copy = source.opaque && t.identity;
    for (int py = s.y0; py < s.y1; ++py) {
        const Tap v = TapAt((py + 0.5f - y) * sy, src.y, src.h, smoothY);
        const uint32_t* r0 = source.pixels + static_cast<std::ptrdiff_t>(v.i0) * source.pitch;
        const uint32_t* r1 = source.pixels + static_cast<std::ptrdiff_t>(v.i1) * source.pitch;
        // The row falls exactly on a texel row, or the vertical axis is not smoothed: the second
        // row would have no weight, so one Mix per pixel is enough.
        if (v.f == 0) {
            for (int i = 0; i < n; ++i)
                gathered[i] = Mix(r0[columns[i].i0], r0[columns[i].i1], columns[i].f);
        } else {
            for (int i = 0; i < n; ++i) {
                const Tap& c = columns[i];
                gathered[i] = Mix(Mix(r0[c.i0], r0[c.i1], c.f), Mix(r1[c.i0], r1[c.i1], c.f), v.f);
            }
        }
        uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + s.x0;
        if (copy)
            std::memcpy(out, gathered.data(), static_cast<std::size_t>(n) * 4);
        else
            BlendRow(out, gathered.data(), n, t);
    }
    // Counts the covered area, including transparent pixels that BlendRow left alone.
    return static_cast<int64_t>(n) * (s.y1 - s.y0);
}

} // namespace

int64_t Blit(const Target& target, const Clip& clip, const Source& source, SourceRect src, float x, float y,
             float w, float h, Color tint, Filter filter) {
    // Sizes of zero are turned away before they are used as divisors and clamp limits. `src`
    // itself is not clipped to the source, so it must lie within its pixels.
    if (!target.pixels || !source.pixels || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0)
        return 0;
    const Tint t = MakeTint(tint);
    // Also catches alphas so small that they round to 0 of 256.
    if (t.a == 0)
        return 0;
    // Along an axis within a pixel of the painted size: texel for texel, about the same centre.
    if (std::abs(w - src.w) < 1.0f) {
        // Half of the difference goes to each side: 64 texels drawn at x = 10, w = 63.6 become x =
        // 9.8, w = 64. The scale is then exactly 1, which also keeps `filtered` from asking for
        // smoothing.
        x += (w - src.w) / 2;
        w = static_cast<float>(src.w);
    }
    if (std::abs(h - src.h) < 1.0f) {
        y += (h - src.h) / 2;
        h = static_cast<float>(src.h);
    }
    const Span s = Cover(target, clip, x, y, w, h);
    // Decided per axis, so a picture stretched in width but shrunk in height is smoothed only
    // vertically under SmoothSmaller. The exact float comparison relies on the snapping above.
    const auto filtered = [filter](float drawn, int painted) {
        return filter == Filter::Smooth
                   ? drawn != static_cast<float>(painted)
                   : filter == Filter::SmoothSmaller && drawn < static_cast<float>(painted);
    };
    const bool smoothX = filtered(w, src.w), smoothY = filtered(h, src.h);
    if (s.x0 < s.x1 && s.y0 < s.y1 && (smoothX || smoothY))
        return BlitSmooth(target, s, source, src, x, y, w, h, t, smoothX, smoothY);
    if (s.x0 >= s.x1 || s.y0 >= s.y1)
        return 0;
    const int n = s.x1 - s.x0;
    // Source column of every covered output column (nearest sample at the pixel centre).
    thread_local std::vector<int> columns;
    thread_local std::vector<uint32_t> gathered;
    columns.resize(n);
    const float sx = src.w / w, sy = src.h / h;
    for (int i = 0; i < n; ++i) {
        const int u = static_cast<int>((s.x0 + i + 0.5f - x) * sx);
        columns[i] = src.x + std::clamp(u, 0, src.w - 1);
    }
    // Source columns never decrease, so a distance of n - 1 over n pixels means neighbouring
    // texels: the source row can then be used in place, without gathering.
    const bool contiguous = columns[n - 1] - columns[0] == n - 1;
    const bool copy = source.opaque && t.identity;
    gathered.resize(n);
    // Starts at -1, which matches no row, because `gathered` still holds pixels from an earlier
    // call.
    int gatheredRow = -1; // enlarged pictures sample a source row for several output rows: gather it once
    for (int py = s.y0; py < s.y1; ++py) {
        const int v = std::clamp(static_cast<int>((py + 0.5f - y) * sy), 0, src.h - 1);
        const uint32_t* row = source.pixels + static_cast<std::ptrdiff_t>(src.y + v) * source.pitch;
        uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + s.x0;
        const uint32_t* from = row + columns[0];
        if (!contiguous) {
            if (v != gatheredRow) {
                for (int i = 0; i < n; ++i)
                    gathered[i] = row[columns[i]];
                gatheredRow = v;
            }
            from = gathered.data();
        }
        if (copy)
            std::memcpy(out, from, static_cast<std::size_t>(n) * 4);
        else
            BlendRow(out, from, n, t);
    }
    return static_cast<int64_t>(n) * (s.y1 - s.y0);
}

int64_t BlitTransformed(const Target& target, const Clip& clip, const Source& source, SourceRect src,
                        Vec2 topLeft, Vec2 right, Vec2 down, Color tint) {
    if (!target.pixels || !source.pixels || src.w <= 0 || src.h <= 0)
        return 0;
    const Tint t = MakeTint(tint);
    // Signed area of the parallelogram. Near zero it has collapsed to a line and cannot be
    // inverted; a negative value is a mirrored picture and works like the rest.
    const double det = static_cast<double>(right.x) * down.y - static_cast<double>(right.y) * down.x;
    if (t.a == 0 || std::abs(det) < 1e-6)
        return 0;
    // Output point p maps to (a, b) in [0, 1)^2 of the source rectangle: p - topLeft = a * right + b * down.
    const double ax = down.y / det, ay = -down.x / det; // a = ax * dx + ay * dy
    // For a quarter turn with right = (0, 10) and down = (-20, 0), det is 200, ay = 0.1 and bx =
    // -0.05: a point 10 left of and 5 below topLeft gives a = 0.5, b = 0.5.
    const double bx = -right.y / det, by = right.x / det;
    const float xs[4] = {topLeft.x, topLeft.x + right.x, topLeft.x + down.x, topLeft.x + right.x + down.x};
    const float ys[4] = {topLeft.y, topLeft.y + right.y, topLeft.y + down.y, topLeft.y + right.y + down.y};
    // The bounding box of the four corners, clipped; each row is narrowed further below.
    const int x0 = std::max({clip.x0, 0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4)))});
    const int x1 = std::min({clip.x1, target.width, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)))});
    const int y0 = std::max({clip.y0, 0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4)))});
    const int y1 = std::min({clip.y1, target.height, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)))});
    if (x0 >= x1 || y0 >= y1)
        return 0;
    thread_local std::vector<uint32_t> gathered;
    gathered.resize(static_cast<std::size_t>(x1 - x0));
    int64_t written = 0;
    for (int py = y0; py < y1; ++py) {
        const double dy = py + 0.5 - topLeft.y;
        const double dx0 = x0 + 0.5 - topLeft.x;
        // a and b along the row are linear in x: keep the columns where both lie in [0, 1).
        double lo = x0, hi = x1;
        const auto limit = [&](double v0, double dv) {
            // v(x) = v0 + dv * (x - x0) for pixel x (its centre); need 0 <= v < 1.
            if (std::abs(dv) < 1e-12) {
                // The value does not change along this row, so either the whole row passes this
                // test or none of it does.
                if (v0 < 0 || v0 >= 1)
                    hi = lo;
                return;
            }
            // The columns where v reaches 0 and 1. A negative dv swaps their order, hence the min
            // and max.
            const double e0 = x0 + (0 - v0) / dv, e1 = x0 + (1 - v0) / dv;
            lo = std::max(lo, std::min(e0, e1));
            hi = std::min(hi, std::max(e0, e1));
        };
        const double a0 = ax * dx0 + ay * dy, b0 = bx * dx0 + by * dy;
        limit(a0, ax);
        limit(b0, bx);
        // The small allowance keeps rounding noise from moving a limit that falls on a whole
        // pixel: 4.0000000001 still gives 4. The end is exclusive, so hi = 7.2 gives 8 and pixel 7
        // is drawn.
        const int from = std::max(x0, static_cast<int>(std::ceil(lo - 1e-9)));
        const int to = std::min(x1, static_cast<int>(std::ceil(hi - 1e-9)));
        if (from >= to)
            continue;
        const int n = to - from;
        double a = a0 + ax * (from - x0), b = b0 + bx * (from - x0);
        for (int i = 0; i < n; ++i, a += ax, b += bx) {
            // The allowance above and the repeated additions can take a or b slightly out of [0,
            // 1), so the index is clamped before reading.
            const int u = std::clamp(static_cast<int>(a * src.w), 0, src.w - 1);
            const int v = std::clamp(static_cast<int>(b * src.h), 0, src.h - 1);
            gathered[static_cast<std::size_t>(i)] =
                source.pixels[static_cast<std::ptrdiff_t>(src.y + v) * source.pitch + src.x + u];
        }
        BlendRow(target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + from, gathered.data(), n, t);
        written += n;
    }
    return written;
}

int64_t Fill(const Target& target, const Clip& clip, float x, float y, float w, float h, Color color) {
    if (!target.pixels || w <= 0 || h <= 0 || color.a <= 0)
        return 0;
    const Span s = Cover(target, clip, x, y, w, h);
    if (s.x0 >= s.x1 || s.y0 >= s.y1)
        return 0;
    const int n = s.x1 - s.x0;
    // One premultiplied colour over every pixel: the colour plus what shows through.
    const Tint t = MakeTint(color);
    // Brings factors of 0 to 256 back to bytes: 256 gives 255 and 128 gives 127. Colour factors
    // are never above the alpha factor, so the result is a valid premultiplied pixel.
    const auto channel = [](uint16_t v) { return static_cast<uint32_t>(std::min<int>(v * 255 >> 8, 255)); };
    const uint32_t premultiplied =
        (channel(t.a) << 24) | (channel(t.r) << 16) | (channel(t.g) << 8) | channel(t.b);
    const uint32_t inv = 255 - (premultiplied >> 24);
    for (int py = s.y0; py < s.y1; ++py) {
        uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + s.x0;
        // Nothing shows through at full alpha, so the row is overwritten without reading it.
        if (inv == 0) {
            std::fill(out, out + n, premultiplied | kOpaque);
            continue;
        }
        FillRow(out, n, premultiplied, inv);
    }
    return static_cast<int64_t>(n) * (s.y1 - s.y0);
}

void Clear(const Target& target, const Clip& clip, Color color) {
    // These are final byte values, not multipliers, so the scale is 255. The colour's alpha plays
    // no part.
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    const uint32_t px = kOpaque | (byte(color.r) << 16) | (byte(color.g) << 8) | byte(color.b);
    const int x0 = std::max(clip.x0, 0), x1 = std::min(clip.x1, target.width);
    const int y0 = std::max(clip.y0, 0), y1 = std::min(clip.y1, target.height);
    // The test on x0 and x1 keeps std::fill from getting a reversed range when the clip lies
    // outside the target.
    for (int py = y0; py < y1 && x0 < x1; ++py) {
        uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch;
        std::fill(out + x0, out + x1, px);
    }
}

} // namespace engine::sdl::soft
