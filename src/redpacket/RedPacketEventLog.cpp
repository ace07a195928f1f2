/*
 * Keeps logged entries in the order they were added and answers queries by scanning them in that
 * order. Add appends, Names and Count filter, and JsonLines prints one object per line; an empty
 * log gives an empty string.
 */
#include "redpacket/RedPacketEventLog.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace redpacket {

void EventLog::Add(std::string kind, std::string name, nlohmann::json detail) {
    entries.push_back({engine::Time::frameCount(), std::move(kind), std::move(name), std::move(detail)});
}

std::vector<std::string> EventLog::Names(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        if (e.kind == kind)
            out.push_back(e.name);
    }
    return out;
}

size_t EventLog::Count(std::string_view kind, std::string_view name) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const LoggedEntry& e) {
        return e.kind == kind && e.name == name;
    }));
}

std::string EventLog::JsonLines() const {
    std::string out;
    for (const auto& e : entries) {
        // The default json object sorts its keys, so a line prints detail, frame, kind, name,
        // whatever the order here. A null detail leaves its key out.
        nlohmann::json line = {{"frame", e.frame}, {"kind", e.kind}, {"name", e.name}};
        if (!e.detail.is_null())
            line["detail"] = e.detail;
        // Texts from outside may hold anything; invalid UTF-8 is replaced rather than failing the dump.
        out += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += '\n';
    }
    return out;
}

} // namespace redpacket
