#pragma once
// The drawing side of a language: its form of Chinese characters and its direction, handed to the
// engine's texts.
#include "engine/ui/TextLocale.h"
#include "i18n/LanguageCode.h"

namespace QevUtils::I18n {

engine::ui::TextLocale TextLocaleOf(LanguageCode code);
void UseTextLocaleOf(LanguageCode code);

} // namespace QevUtils::I18n
