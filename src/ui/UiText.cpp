/*
 * Turns a text key into the words shown on screen. Get asks the game's localization first, then
 * falls back to the English table here and at last to the key itself, so a missing entry still
 * shows something that can be traced. Fill puts values into numbered marks such as "{0}", and
 * Format chains the two. The functions keep no state between calls, but Get and Format need
 * App::Services(), while English and Fill work without it.
 */
#include "ui/UiText.h"

#include <utility>

#include "game/App.h"
#include "game/GameServices.h"

namespace UiText {

namespace {

// The game's own English wording of every key it shows; the language tables take over key by key.
constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    {"level_key", "Level {0}"},
    {"acquire_1", "Extra balls used: {0}/{1}"},
    {"acquire_2", "Watch a video to get {0}"},
    {"surplus", "{0} left in this level"},
    {"win_title", "Level Complete!"},
    {"fail_title", "Out of Moves"},
    {"addball_title", "More Balls?"},
    {"addprop_title", "Need a Boost?"},
    {"setting_title", "Paused"},
    {"score_key", "Score"},
    {"btn_next", "Next"},
    {"btn_map", "Map"},
    {"btn_retry", "Retry"},
    {"btn_continue", "Continue"},
    {"btn_noneed", "No thanks"},
    {"btn_free", "Free"},
    {"music_key", "Music"},
    {"sound_key", "Sound"},
    {"shake_key", "Vibration"},
    {"ad_loading", "Loading video..."},
    {"adErr", "No video right now. Please try again later."},
    {"level_unavailable", "This level could not be loaded. Try another one from the map."},
    {"progress_not_saved", "Progress can't be saved this time"},
    {"standin_video", "Advert playing"},
    {"standin_cash_page", "Cash-out page"},
    {"standin_offer_wall", "Offer wall"},
    {"standin_coin_bank", "Coin bank"},
    {"standin_dialog", "Publisher notice"},
    {"standin_note", "A test advert: on a phone the publisher's page shows here."},
    {"standin_page_note", "A test page: on a phone the publisher's page shows here."},
    {"guide_shoot", "Drag to aim, release to shoot!"},
    {"guide_bank", "Bounce off the wall to reach the gap!"},
    {"guide_prop", "Tap a prop to power up your shot!"},
    {"redpacket_title", "Lucky Red Packet"},
    {"reward_title", "Congratulations!"},
    {"notice_title", "Notice"},
    {"btn_open", "Open"},
    {"btn_claim", "Claim"},
    {"btn_more", "More"},
    {"offer_up_to", "Up to"},
    {"btn_ok", "OK"},
    {"btn_withdraw", "Withdraw"},
    {"withdraw_title", "Cash Out"},
    {"first_withdraw_title", "First Cash Out"},
    {"first_withdraw_tip", "You can cash out now!"},
    {"rb_balance", "{0} coins ≈ {1}"},
    {"rb_balance_short", "Not enough balance for this withdrawal"},
    {"rb_bonus_desc", "Play {0} days in total for a {1}% bonus"},
    {"rb_bonus_full", "Over {0} days played: bonus at its best"},
    {"rb_bonus_today", "Today's bonus {0}%"},
    {"rb_calendar_text", "Allow the calendar so we can remind you of your daily red packet."},
    {"rb_calendar_title", "Daily Reminder"},
    {"rb_data_error", "Data error. Please try again later."},
    {"rb_device_text", "This device was flagged as unsafe. The game will close."},
    {"rb_device_title", "Device Notice"},
    {"rb_download_text", "You downloaded {0}.\nInstall it now and try it!"},
    {"rb_download_title", "Install Reward"},
    {"rb_history_btn", "History"},
    {"rb_history_empty", "No withdrawals yet"},
    {"rb_history_title", "Withdrawal History"},
    {"rb_install_btn", "Install"},
    {"rb_install_state", "Install"},
    {"rb_login_btn", "Log in"},
    {"rb_login_failed", "WeChat login failed. Please try again."},
    {"rb_loginfail_title", "Login Failed"},
    {"rb_nextday_btn", "Claim tomorrow"},
    {"rb_open_btn", "Open"},
    {"rb_open_game", "Open game"},
    {"rb_openrb_title", "Open a Red Packet"},
    {"rb_openrb_wait", "Pass more levels to open a red packet"},
    {"rb_paid", "Paid"},
    {"rb_play_time", "You have played for {0} h. Time for a break!"},
    {"rb_passlv_title", "Level Red Packet"},
    {"rb_pig_tip", "Saving pot"},
    {"rb_qq_text", "Service QQ: {0}"},
    {"rb_recommend_title", "Recommended Games"},
    {"rb_relogin_btn", "Log in again"},
    {"rb_relogin_expired", "Your login has expired. Please log in again."},
    {"rb_relogin_title", "Log In Again"},
    {"rb_savingpot_text", "Coins saved today. Claim them tomorrow!"},
    {"rb_savingpot_title", "Saving Pot"},
    {"rb_service_not_ready", "The red packet service is not ready yet."},
    {"rb_share_friends", "WeChat friends"},
    {"rb_share_moments", "WeChat moments"},
    {"rb_share_title", "Share the Game"},
    {"rb_video_failed", "The video could not play. Try again later."},
    {"rb_withdraw_btn", "Withdraw"},
    {"rb_withdraw_done", "{0} is on its way to your WeChat wallet"},
    {"rb_withdraw_hint", "Reach {0} to withdraw"},
    {"rb_withdraw_large", "Larger amounts"},
    {"rb_withdraw_left", "{0} left today"},
    {"rb_withdraw_queued", "Red packets are queued. Please try again later."},
    {"rb_withdraw_title", "Withdraw to WeChat"},
    {"rb_withdraw_used", "This amount is used up for today"},
    {"rb_would_ask_calendar", "On a phone: the calendar permission would be asked for here"},
    {"rb_would_install", "On a phone: {0} would be installed now"},
    {"rb_would_open_app", "On a phone: {0} would open now"},
    {"rb_would_open_url", "On a phone: {0} would open"},
    {"rb_would_share_friends", "On a phone: shared to WeChat friends"},
    {"rb_would_share_moments", "On a phone: shared to WeChat moments"},
    {"rb_yesterday_btn", "Claim yesterday's {0} coins"},
    {"rb_yesterday_done", "+{0} coins from yesterday"},
    {"Surprise Gift", "Surprise Gift"},
    {"return gift", "Welcome Back Gift"},
    {"signin_title", "Daily Sign-In"},
    {"signin_tip_title", "Rewards"},
    {"signin_tip_got", "You received"},
    {"day_1", "Day {0}"},
    {"day_insufficient", "Come back tomorrow for this day!"},
    {"signin_end_tip", "Signed in! Rewards added"},
    {"task_title", "Daily Tasks"},
    {"task_1", "{0}/{1}"},
    {"task_3", "Already claimed today"},
    {"task_4", "Finish the task first"},
    {"task_5", "Claimed!"},
    {"task_title_1", "Log in today"},
    {"task_title_2", "Pass {0} new levels"},
    {"task_title_3", "Play for {0} minutes"},
    {"task_title_4", "Drop {0} balls"},
    {"task_title_5", "Tap to collect ({0}/{1})"},
    {"task_going", "Go on"},
    {"task_done", "Done"},
    {"user_setting_title", "Settings"},
    {"btn_service", "User Agreement"},
    {"btn_privacy", "Privacy Policy"},
    {"version_key", "Version {0}"},
    {"doc_unavailable", "This page is not available yet."},
    {"locked", "Pass the levels before this one first!"},
    {"loading_key", "Loading..."},
    {"game_name", "Bubble Bay"},
    {"balltip_1", "Good!"},
    {"balltip_2", "Great!"},
    {"balltip_3", "Excellent!"},
    {"balltip_4", "Amazing!"},
    {"combo_0", "Great!"},
    {"combo_1", "Excellent!"},
    {"combo_2", "Amazing!"},
    {"combo_3", "Unbelievable!"},
    {"ad_load_failed", "The video is not ready yet. Try again soon!"},
    {"editor_title", "Level editor"},
    {"editor_back", "Back"},
    {"editor_copy", "Copy"},
    {"editor_paste", "Paste"},
    {"editor_clear", "Clear"},
    {"editor_play", "Test play"},
    {"editor_open", "Edit map"},
    {"editor_levels", "Play levels"},
    {"editor_keys", "Press a brush key twice for its cloud version"},
    {"editor_field_hint", "Paste a map here or leave it empty for a new one"},
    {"editor_copied", "Map copied: {0} characters"},
    {"editor_copied_empty", "The grid is empty: an empty map was copied"},
    {"editor_pasted", "Map loaded: {0} of {1} lines"},
    {"editor_back_from_play", "Back from the test play: the board is kept"},
    {"editor_lines_cut", "The map has {0} lines and the grid {1}: the last {2} lines were cut"},
    {"editor_bad_map", "Not a map: {0}"},
    {"editor_paste_empty", "Nothing to paste: the text is empty"},
    {"editor_cleared", "Grid cleared"},
    {"editor_nothing_to_play", "Paint some balls first"},
    {"editor_play_no_map", "Paste a map first to test play it"},
};

} // namespace

// Walks the table from the top and compares exactly, case included: "adErr" is found, "aderr" is
// not. The returned view points at a string literal, so it stays valid for the whole run. If a key
// were entered twice, the earlier entry would win.
std::string_view English(std::string_view key) {
    for (const auto& [k, v] : kEnglish) {
        if (k == key)
            return v;
    }
    // An empty view means the key is unknown. A table entry with an empty text would look the same
    // to Get, which would then show the key.
    return {};
}

std::string Get(std::string_view key) {
    // Nothing is cached here: a caller that wants the new words after a language change has to
    // call Get again.
    std::string text = App::Services().Localize(key);
    // Two answers count as a miss: the key handed back unchanged, and an empty text. For
    // "rb_paid", a reply of "rb_paid" or "" leads on to the built-in "Paid". An entry whose text
    // equals its key, as "Surprise Gift" does, also takes this path and still ends with the right
    // words, because the table holds the same text.
    if (text != key && !text.empty())
        return text;
    std::string_view builtIn = English(key);
    // Giving back an unknown key is something callers rely on: ui::DomesticText passes ready-made
    // sentences through Get and expects them to come out unchanged.
    return builtIn.empty() ? std::string(key) : std::string(builtIn);
}

// Works on a copy of the format and handles the arguments one after the other. The number in the
// mark decides, not its place in the text, so a translation may put "{1}" before "{0}". With "{0}
// coins ≈ {1}" and the arguments "500" and "¥5", the text becomes "500 coins ≈ {1}" and then "500
// coins ≈ ¥5". An argument without a mark in the text changes nothing.
std::string Fill(std::string_view format, std::initializer_list<std::string> args) {
    std::string out(format);
    size_t i = 0;
    for (const std::string& a : args) {
        // The mark gets the value of i from before the increment, so the first argument fills
        // "{0}", not "{1}".
        const std::string mark = "{" + std::to_string(i++) + "}";
        // A mark may occur more than once, hence the loop until nothing is found. The search
        // resumes behind the inserted text: if it resumed at the same place, an argument that
        // itself contains "{0}" would be replaced again and again without end. An empty argument
        // simply removes the mark.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + a.size())) {
            out.replace(at, mark.size(), a);
        }
    }
    return out;
}

// The int overloads in the header turn their numbers into strings and end up here. The string from
// Get is a temporary that lives until Fill returns, and Fill copies it before changing anything,
// so no view outlives its text.
std::string Format(std::string_view key, std::initializer_list<std::string> args) {
    return Fill(Get(key), args);
}

} // namespace UiText
