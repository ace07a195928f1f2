/*
 * Builds the configuration from a JSON resource in three steps (existence, text, parsing), and the
 * first step that fails ends the load with null.
 */
#include "redpacket/URLConfig.h"

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

std::unique_ptr<URLConfig> URLConfig::FromResource(const std::string& path) {
    if (!engine::Resources::Exists(path))
        return nullptr;
    auto text = engine::Resources::LoadText(path);
    if (!text)
        return nullptr;
    auto record = engine::Json::Deserialize<URLConfig>(text->text, text->path);
    if (!record)
        return nullptr;
    return std::make_unique<URLConfig>(*record);
}
