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
    {"guide_shoot", "Drag to aim, release to shoot!"},
    {"guide_bank", "Bounce off the wall to reach the gap!"},
    {"guide_prop", "Tap a prop to power up your shot!"},
    {"redpacket_title", "Lucky Red Packet"},
    {"reward_title", "Congratulations!"},
    {"notice_title", "Notice"},
    {"btn_open", "Open"},
    {"btn_claim", "Claim"},
    {"btn_more", "More"},
    {"btn_ok", "OK"},
    {"Surprise Gift", "Surprise Gift"},
    {"return gift", "Welcome Back Gift"},
    {"balltip_1", "Good!"},
    {"balltip_2", "Great!"},
    {"balltip_3", "Excellent!"},
    {"balltip_4", "Amazing!"},
    {"combo_0", "Great!"},
    {"combo_1", "Excellent!"},
    {"combo_2", "Amazing!"},
    {"combo_3", "Unbelievable!"},
    {"ad_load_failed", "The video is not ready yet. Try again soon!"},
    {"adErr", "The video could not be played."},
};

} // namespace

std::string_view English(std::string_view key) {
    for (const auto& [k, v] : kEnglish) {
        if (k == key)
            return v;
    }
    return {};
}

std::string Get(std::string_view key) {
    std::string text = App::Services().Localize(key);
    if (text != key && !text.empty())
        return text;
    std::string_view builtIn = English(key);
    return builtIn.empty() ? std::string(key) : std::string(builtIn);
}

std::string Fill(std::string_view format, std::initializer_list<std::string> args) {
    std::string out(format);
    size_t i = 0;
    for (const std::string& a : args) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + a.size())) {
            out.replace(at, mark.size(), a);
        }
    }
    return out;
}

std::string Format(std::string_view key, std::initializer_list<std::string> args) {
    return Fill(Get(key), args);
}

} // namespace UiText
