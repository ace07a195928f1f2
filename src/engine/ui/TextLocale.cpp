#include "engine/ui/TextLocale.h"

namespace engine::ui {

namespace {

TextLocale& LocaleSlot() {
    static TextLocale locale;
    return locale;
}

} // namespace

const TextLocale& TextLocales::Current() {
    return LocaleSlot();
}

void TextLocales::Set(TextLocale locale) {
    LocaleSlot() = locale;
}

} // namespace engine::ui
