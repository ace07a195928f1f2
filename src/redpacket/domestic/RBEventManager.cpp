/*
 * Holds the process-wide listener table, which the process-state reset empties, and removes one
 * owner's listeners under every name.
 */
#include "redpacket/domestic/RBEventManager.h"

#include "engine/core/ProcessState.h"

namespace rbdetail {
std::map<std::string, Ptr, std::less<>>& Table() {
    static std::map<std::string, Ptr, std::less<>> table;
    static const bool kept = engine::ProcessState::Register(
        "RBEventManager", [] { Table().clear(); }, engine::ResetOrder::kFoundation);
    (void)kept;
    return table;
}
} // namespace rbdetail

void RBEventManager::RemoveTarget(const void* owner) {
    auto& table = rbdetail::Table();
    for (auto it = table.begin(); it != table.end();) {
        if (!it->second->Has(owner)) {
            ++it;
            continue;
        }
        // The list is replaced, not edited, so a raise in progress keeps its snapshot. Null means
        // nobody is left, and the name goes too.
        rbdetail::Ptr rest = it->second->Without(owner);
        if (rest) {
            it->second = std::move(rest);
            ++it;
        } else {
            it = table.erase(it);
        }
    }
}
