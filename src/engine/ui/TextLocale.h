#pragma once
// How the current language wants its texts drawn: the regional form of Chinese characters, and whether
// it reads right to left (then texts laid out from the left elsewhere are laid out from the right).
// Set by localization when the language changes; read by every Text when it lays itself out.
#include "engine/render/RenderTypes.h"

namespace engine::ui {

struct TextLocale {
    CjkVariant cjk = CjkVariant::SC;
    bool rightToLeft = false;
    bool operator==(const TextLocale&) const = default;
};

class TextLocales {
public:
    static const TextLocale& Current();
    static void Set(TextLocale locale);
};

} // namespace engine::ui
