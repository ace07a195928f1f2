#pragma once
// A UI text: a string laid out in the node's rectangle with a font family, size, alignment, line
// spacing and wrapping. With best fit the size is the largest whole size between minSize and maxSize at
// which the text fits the rectangle. Sizes come from the process's text measurer (the renderer's).
// An enabled Outline or Shadow on the node adds that effect.
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public ComponentT<Text, Graphic> {
public:
    Text() { raycastTarget = false; } // labels do not catch the pointer unless asked to

    std::string text;
    FontFamily font = FontFamily::Latin;
    int fontSize = 32;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    float lineSpacing = 1.0f;
    bool wrap = true; // break lines at the rectangle's width
    bool bold = false;
    bool italic = false;

    void SetText(std::string s) { text = std::move(s); }
    // The size the text is drawn at: fontSize, or the best fit.
    int EffectiveFontSize();
    // Width of the text on one line per paragraph at fontSize (best fit: at maxSize).
    float preferredWidth();
    // Height of the text wrapped at the rectangle's width.
    TextStyle StyleAt(float size) const;

    void Submit(DrawList& list, SortKey key, float groupAlpha) override;

private:
    int BestFitSize(Vec2 box);

    struct FitCache {
        std::string text;
        TextStyle style;
        Vec2 box;
        int minSize = 0, maxSize = 0;
        int result = -1;
    };
    FitCache fit_;
};

} // namespace engine::ui
