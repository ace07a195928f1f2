/*
 * Maps a language to the engine's text settings and hands them to the engine.
 */
#include "i18n/TextLocale.h"

namespace QevUtils::I18n {

engine::ui::TextLocale TextLocaleOf(LanguageCode code) {
    engine::ui::TextLocale locale;
    switch (code) {
    case LanguageCode::TW: locale.cjk = engine::CjkVariant::TC; break;
    case LanguageCode::JP: locale.cjk = engine::CjkVariant::JP; break;
    case LanguageCode::KO: locale.cjk = engine::CjkVariant::KR; break;
    // The other languages, ZH included, keep the variant a new TextLocale starts with.
    default: break;
    }
    locale.rightToLeft = code == LanguageCode::AR;
    return locale;
}

void UseTextLocaleOf(LanguageCode code) {
    engine::ui::TextLocales::Set(TextLocaleOf(code));
}

} // namespace QevUtils::I18n
