/*
 * Writes the profile to the preference store as one JSON text and parses it back, leaving the
 * profile unchanged when the text is missing or unreadable.
 */
#include "sdk/domestic/WeChatDataManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace QevNative::RedPacket {

void WeChatDataManager::SaveData() {
    engine::PlayerPrefs::SetString(kPrefKey, Ads::ToJson(weChatData));
    engine::PlayerPrefs::Save();
}

void WeChatDataManager::LoadData() {
    const std::string text = engine::PlayerPrefs::GetString(kPrefKey, "");
    if (text.empty())
        return;
    if (auto loaded = Ads::ParseWeChatData(text))
        weChatData = std::move(*loaded);
}

} // namespace QevNative::RedPacket
