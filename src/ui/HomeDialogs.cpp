#include "ui/HomeDialogs.h"

#include "engine/core/Log.h"

namespace ui {

void OpenHomeDialog(std::string_view windowName) {
    engine::Log::Info("Home: open {} (not in the game yet)", windowName);
}

bool IsHomeBadgeWaiting(HomeBadge) {
    return false;
}

} // namespace ui
