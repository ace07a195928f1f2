/*
 * Holds the process-wide map from event name to listener list behind four small functions, which
 * the GlobalEvent templates call to look up, replace and drop lists.
 */
#include "foundation/events/GlobalEvent.h"

#include <unordered_map>

#include "engine/core/ProcessState.h"

namespace QevEvents::detail {

namespace {

// Together with equal_to<>, lets find take a string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The registry: event name -> that name's listener list. A name without listeners has no entry.
std::unordered_map<std::string, ListPtr, NameHash, std::equal_to<>>& ListenerDictionary() {
    static std::unordered_map<std::string, ListPtr, NameHash, std::equal_to<>> dictionary;
    // Being static, this registers the reset hook once, on first use of the registry.
    static const bool kept = engine::ProcessState::Register(
        "GlobalEvent", [] { EraseAll(); }, engine::ResetOrder::kFoundation);
    (void)kept;
    return dictionary;
}

} // namespace

// The pointer refers to the map's own entry, so copy the ListPtr before running code that might
// erase the name.
const ListPtr* Find(std::string_view name) {
    auto& dict = ListenerDictionary();
    auto it = dict.find(name);
    return it == dict.end() ? nullptr : &it->second;
}

void Store(std::string_view name, ListPtr list) {
    auto& dict = ListenerDictionary();
    auto it = dict.find(name);
    if (it == dict.end())
        dict.emplace(std::string(name), std::move(list));
    else
        it->second = std::move(list);
}

void Erase(std::string_view name) {
    auto& dict = ListenerDictionary();
    auto it = dict.find(name);
    if (it != dict.end())
        dict.erase(it);
}

void EraseAll() {
    ListenerDictionary().clear();
}

} // namespace QevEvents::detail
