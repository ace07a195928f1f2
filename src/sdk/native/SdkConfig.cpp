/*
 * Builds the advert and store switches from one JSON resource; a missing resource, a failed load
 * or a failed conversion gives nullptr, leaving the fallback to the caller.
 */
#include "sdk/native/SdkConfig.h"

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace QevNative {

std::unique_ptr<SdkConfig> SdkConfig::FromResource(const std::string& path) {
    if (!engine::Resources::Exists(path))
        return nullptr;
    auto text = engine::Resources::LoadText(path);
    if (!text)
        return nullptr;
    auto record = engine::Json::Deserialize<SdkConfig>(text->text, text->path);
    if (!record)
        return nullptr;
    return std::make_unique<SdkConfig>(std::move(*record));
}

} // namespace QevNative
