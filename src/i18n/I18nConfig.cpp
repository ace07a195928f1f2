/*
 * Reads the JSON language configuration from the game's resources. A missing resource and text
 * that does not parse are logged as separate errors, but both give an empty optional, on which
 * I18N loads no tables.
 */
#include "i18n/I18nConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace QevUtils::I18n {

std::optional<I18nConfig> I18nConfig::Load() {
    const auto asset = engine::Resources::LoadText(kPath);
    if (!asset) {
        engine::Log::Error("I18N: no language configuration \"{}\"; the game stays in English", kPath);
        return std::nullopt;
    }
    auto config = engine::Json::Deserialize<I18nConfig>(asset->text, kPath);
    if (!config)
        engine::Log::Error("I18N: the language configuration \"{}\" cannot be read; the game stays in English",
                           asset->path);
    return config;
}

} // namespace QevUtils::I18n
