#include "engine/ui/TextLocale.h"

namespace engine::ui {

namespace {

TextLocale& Slot() {
    static TextLocale locale;
    return locale;
}

} // namespace

const TextLocale& TextLocales::Current() {
    return Slot();
}

void TextLocales::Set(TextLocale locale) {
    Slot() = locale;
}

} // namespace engine::ui
