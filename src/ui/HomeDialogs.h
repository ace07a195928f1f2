#pragma once
// The home screen's way to its daily dialogs: the task list, the sign-in calendar and the user settings,
// opened by window name, and whether the task and sign-in badges have something waiting. One place, so
// the home screen needs nothing of the dialogs themselves.
#include <string_view>

namespace ui {

inline constexpr std::string_view kTaskWindow = "UIGameTask";
inline constexpr std::string_view kSignInWindow = "UIGameSignIn";
inline constexpr std::string_view kUserSettingWindow = "UIUserSetting";

enum class HomeBadge { Task, SignIn };

// Opens the named home dialog (an unknown name is logged).
void OpenHomeDialog(std::string_view windowName);

// Whether a task reward or today's sign-in is waiting.
bool IsHomeBadgeWaiting(HomeBadge badge);

} // namespace ui
