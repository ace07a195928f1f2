/*
 * Turns a text's settings into runs for the draw list and finds the font size when best fit is on.
 * StyleAt builds the style for both measuring and drawing, so a size is tested with the same
 * settings it is drawn with. Submit asks for the size, then adds the shadow run before the text's
 * own run, which carries the outline.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextLocale.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

namespace {

constexpr float kFitSlack = 0.01f; // measuring rounds; do not reject a size for a hundredth of a unit

} // namespace

float Outline::width() const {
    return std::max(std::abs(effectDistance.x), std::abs(effectDistance.y));
}

TextStyle Text::StyleAt(float size) const {
    TextStyle s;
    s.family = font;
    s.pixelSize = size;
    const TextLocale& locale = TextLocales::Current();
    // Only left alignment is mirrored; other alignments stay as set.
    s.align = locale.rightToLeft && align == TextAlign::Left ? TextAlign::Right : align;
    s.cjk = locale.cjk;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.bold = bold;
    s.italic = italic;
    return s;
}

int Text::BestFitSize(Vec2 box) {
    // Keeps 1 <= lo <= hi for odd settings too: a minimum of 50 with a maximum of 40 searches just
    // 40.
    const int lo = std::max(1, std::min(minSize, maxSize));
    const int hi = std::max(lo, maxSize);
    const TextStyle base = StyleAt(static_cast<float>(hi));
    // The style is part of the key, so a change of font, spacing or locale searches again. A
    // result of -1 means nothing is stored yet.
    if (fit_.result >= 0 && fit_.text == text && fit_.style == base && fit_.box == box &&
        fit_.minSize == lo && fit_.maxSize == hi) {
        return fit_.result;
    }
    ITextMeasurer& m = TextMeasurer::Get();
    auto fits = [&](int size) {
        const Vec2 s = m.MeasureText(text, StyleAt(static_cast<float>(size)), box.x);
        return s.x <= box.x + kFitSlack && s.y <= box.y + kFitSlack;
    };
    // Larger sizes never fit better, so search for the largest size that fits; none: the minimum.
    int best = lo;
    int a = lo, b = hi;
    // Halves the range each round: for 10 to 40 it tries 25, then 33 if that fits or 17 if not, so
    // 31 sizes take at most five measurements.
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (fits(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    fit_ = {text, base, box, lo, hi, best};
    return best;
}

int Text::EffectiveFontSize() {
    if (!bestFit)
        return fontSize;
    RectTransform* rt = rectTransform();
    return rt ? BestFitSize(rt->size()) : fontSize;
}

float Text::preferredWidth() {
    // With best fit, the maximum size keeps this width independent of the current rectangle.
    const int size = bestFit ? maxSize : fontSize;
    return TextMeasurer::Get().PreferredWidth(text, StyleAt(static_cast<float>(size)));
}

void Text::Submit(DrawList& list, SortKey key, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty())
        return;
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0)
        return;
    const Rect local = rt->rect();
    const PlaneFrame f = PlaneFrameOf(*node());
    TextRun run;
    run.text = text;
    run.style = StyleAt(static_cast<float>(EffectiveFontSize()));
    run.color = c;
    run.box = {f.origin.x + local.x, f.origin.y + local.y, local.w, local.h};
    run.valign = valign;
    run.pivot = rt->pivot();
    run.rotation = f.rotation;
    run.scale = f.scale;
    const UiParts& parts = rt->parts();
    const Outline* outline = parts.outline && parts.outline->enabled() ? parts.outline : nullptr;
    const Shadow* shadow = parts.shadow && parts.shadow->enabled() ? parts.shadow : nullptr;
    if (shadow) {
        // Copied before the outline is set, so the shadow has none.
        TextRun back = run;
        back.color = shadow->effectColor;
        // The shadow fades with the text: 0.5 under a text at 0.4 is drawn at 0.2.
        back.color.a *= c.a;
        back.box.x += shadow->effectDistance.x * f.scale.x;
        back.box.y += shadow->effectDistance.y * std::abs(f.scale.y);
        if (back.color.a > 0)
            list.AddText(back, key, DrawSpace::Screen);
    }
    if (outline && outline->effectColor.a > 0) {
        run.style.outlineWidth = outline->width();
        run.outlineColor = outline->effectColor;
        run.outlineColor.a *= c.a;
    }
    list.AddText(run, key, DrawSpace::Screen);
}

} // namespace engine::ui
