/*
 * Loads a JSON list of table paths, then the text of each table it names. An unreadable or
 * malformed list gives an empty result, while a bad entry costs only itself.
 */
#include "game/LevelTables.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace LevelTables {

std::vector<std::pair<std::string, std::string>> ReadTableList(std::string_view listPath) {
    std::vector<std::pair<std::string, std::string>> tables;
    auto list = engine::Resources::LoadText(listPath);
    if (!list) {
        engine::Log::Error("LevelTables: the table list {} cannot be read", listPath);
        return tables;
    }
    // The list is a data asset: {"textAssets":["CSVRoot/CSVLevel", ...]}.
    auto parsed = engine::Json::Parse(list->text, list->path);
    // The order of the tests matters: the key is looked up only once the text has parsed and is
    // known to be an object.
    if (!parsed || !parsed->is_object() || !parsed->contains("textAssets") ||
        !(*parsed)["textAssets"].is_array()) {
        engine::Log::Error("LevelTables: {} has no \"textAssets\" list", list->path);
        return tables;
    }
    for (const auto& item : (*parsed)["textAssets"]) {
        if (!item.is_string()) {
            engine::Log::Error("LevelTables: {} lists a non-text entry; skipped", list->path);
            continue;
        }
        auto table = engine::Resources::LoadText(item.get<std::string>());
        if (!table) {
            engine::Log::Error("LevelTables: {} lists {}, which cannot be read", list->path,
                               item.get<std::string>());
            continue;
        }
        // Skipped entries leave no gap, so a position here may differ from the one in the list;
        // identify a table by its name.
        tables.emplace_back(table->name, table->text);
    }
    return tables;
}

} // namespace LevelTables
