#pragma once
// How texts learn their size: the renderer's text measuring, behind a small interface so layouts can be
// tested with a fake. The window and headless backends are installed with UseBackend; until then an
// estimate by character count is used.
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class IRenderBackend;
}

namespace engine::ui {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Size of the laid-out text; wrapped at `wrapWidth` when the style wraps and the width is positive.
    virtual Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) = 0;
    // Width on one line per paragraph.
    virtual float PreferredWidth(std::string_view text, const TextStyle& style) = 0;
};

// Forwards to a render backend, which must outlive it.
class BackendTextMeasurer final : public ITextMeasurer {
public:
    explicit BackendTextMeasurer(IRenderBackend& backend) : backend_(backend) {}
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    float PreferredWidth(std::string_view text, const TextStyle& style) override;

private:
    IRenderBackend& backend_;
};

// Fixed advance per character (Chinese characters a full em, others `advance` em), one line height
// (1.2 em times the spacing) per line, breaking at spaces when wrapping. Good for tests and as a default.
class MonospaceTextMeasurer final : public ITextMeasurer {
public:
    explicit MonospaceTextMeasurer(float advance = 0.5f) : advance_(advance) {}
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    float PreferredWidth(std::string_view text, const TextStyle& style) override;

private:
    float advance_;
};

// The process's text measurer (a single-instance service like the device).
class TextMeasurer {
public:
    static ITextMeasurer& Get();
    // Null puts the estimate back.
    static void Set(std::shared_ptr<ITextMeasurer> measurer);
    // Installs a BackendTextMeasurer for `backend`.
    static void UseBackend(IRenderBackend& backend);
};

} // namespace engine::ui
