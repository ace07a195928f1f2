#pragma once
// An ordered record of what the cash side did, for headless runs and tests: global events raised,
// screens opened and closed, SDK calls and reports, each with the frame it happened in. Printed as JSON
// lines ({"frame":12,"kind":"event","name":"OnFreshRealMoneyNum","detail":...}).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace redpacket {

struct LoggedEntry {
    int64_t frame = 0;
    std::string kind; // "event", "screen", "sdk", "report", "game"
    std::string name;
    nlohmann::json detail; // null when there is nothing more to say
};

class EventLog {
public:
    // Stamped with the engine's current frame number.
    void Add(std::string kind, std::string name, nlohmann::json detail = nullptr);
    const std::vector<LoggedEntry>& Entries() const { return entries; }
    // The names of one kind, in order.
    std::vector<std::string> Names(std::string_view kind) const;
    size_t Count(std::string_view kind, std::string_view name) const;
    void Clear() { entries.clear(); }
    std::string JsonLines() const;

private:
    std::vector<LoggedEntry> entries;
};

} // namespace redpacket
