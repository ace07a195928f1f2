/*
 * Holds the one locale shared by the whole process, created on first use and returned to its
 * defaults when the process state is reset.
 */
#include "engine/ui/TextLocale.h"

#include "engine/core/ProcessState.h"

namespace engine::ui {

namespace {

TextLocale& LocaleSlot() {
    static TextLocale locale;
    static const bool kept =
        ProcessState::Register("engine::ui::TextLocales", [] { LocaleSlot() = {}; }, ResetOrder::kEngine);
    (void)kept;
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
