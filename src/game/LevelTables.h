#pragma once
// Reading the table list "CSVRoot/CSVRoot" and the text tables it names.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LevelTables {

// (asset name, text) of every table the list names, in list order; logged and skipped when unreadable.
std::vector<std::pair<std::string, std::string>> ReadTableList(std::string_view listPath);

} // namespace LevelTables
