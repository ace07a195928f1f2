/*
 * Turns a window name into a typed Show call on the window manager, and a badge kind into a
 * question to the daily tables.
 */
#include "ui/HomeDialogs.h"

#include "engine/core/Log.h"
#include "game/App.h"
#include "game/DailyTables.h"
#include "ui/UIGameSignIn.h"
#include "ui/UIGameTask.h"
#include "ui/UIManager.h"
#include "ui/UIUserSetting.h"

namespace ui {

void OpenHomeDialog(std::string_view windowName) {
    UIManager* m = UIManager::Instance();
    if (!m) {
        engine::Log::Warn("Home: no window manager to open {}", windowName);
        return;
    }
    // Show is chosen by type, so a new dialog needs a branch here besides its name constant.
    if (windowName == kTaskWindow)
        m->Show<UIGameTask>();
    else if (windowName == kSignInWindow)
        m->Show<UIGameSignIn>();
    else if (windowName == kUserSettingWindow)
        m->Show<UIUserSetting>();
    else
        engine::Log::Warn("Home: no dialog named {}", windowName);
}

bool IsHomeBadgeWaiting(HomeBadge badge) {
    // Any value but Task is answered as sign-in.
    return badge == HomeBadge::Task ? DailyTables::CanShowTaskTip(App::TaskManager())
                                    : DailyTables::CanShowSignInTip(App::TimeRecord());
}

} // namespace ui
