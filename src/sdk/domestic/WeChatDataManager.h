#pragma once
// The WeChat profile kept in the preference store ("weChat_data"), with the withdrawal options and
// history last received from the service (filled by the red-packet manager).
#include <string>

#include "foundation/utils/Singleton.h"
#include "sdk/domestic/DomesticRecords.h"

namespace QevNative::RedPacket {

class WeChatDataManager : public QevUtils::Singleton<WeChatDataManager> {
public:
    static constexpr const char* kPrefKey = "weChat_data";

    Ads::WeChatData weChatData;
    Ads::WithDrawMissionData withDrawMissionData;
    Ads::TxRecordMissionData txRecordmissionData;
    // The head picture's address once it has been fetched (the picture itself lives in the art cache).
    std::string CacheHeadTexture;

    void Init() { LoadData(); }
    void SaveData();
    // Replaces the profile with the stored one when the key holds a readable record.
    void LoadData();

private:
    friend class QevUtils::Singleton<WeChatDataManager>;
    WeChatDataManager() = default;
};

} // namespace QevNative::RedPacket
