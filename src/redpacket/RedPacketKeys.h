#pragma once
// Texts of the cash side: analytics report keys, preference keys and localization keys.
#include <array>

namespace rpkeys {

// Reports sent with the service's Report(key).
inline constexpr const char* game_ibu_change = "game_ibu_change";
inline constexpr const char* game_new_succ = "game_new_succ";
inline constexpr const char* game_new_fail = "game_new_fail";
inline constexpr const char* game_hb_show_new = "game_hb_show_new";
inline constexpr const char* game_hb_show_back = "game_hb_show_back";
inline constexpr const char* adBtnClicked = "adBtnClicked";
inline constexpr const char* game_hb_open = "game_hb_open";
inline constexpr const char* game_hb_open_normal = "game_hb_open_normal";
inline constexpr const char* rv_sdk_not_ready = "rv_sdk_not_ready";
inline constexpr const char* game_hb_close = "game_hb_close";
inline constexpr const char* game_hb_close_normal = "game_hb_close_normal";

// Preference (int): 0 or absent until the first welcome gift was shown, 1 afterwards.
inline constexpr const char* IsFirstNewHandGift = "IsFirstNewHandGift";

// Localization keys.
inline constexpr const char* SurpriseGift = "Surprise Gift";
inline constexpr const char* ReturnGift = "return gift";
inline constexpr const char* ad_load_failed = "ad_load_failed";
inline constexpr const char* adErr = "adErr";
// Every localization key above, for the check that each has a text to show.
inline constexpr std::array<const char*, 4> kTextKeys{SurpriseGift, ReturnGift, ad_load_failed, adErr};

} // namespace rpkeys
