#pragma once
// Advert and store switches, read from the configuration resource "config/SdkConfig_Android" or
// "config/SdkConfig" (JSON, keys as the field names); defaults when neither exists.
#include "engine/json/JsonFields.h"
#include "foundation/utils/SingletonResource.h"

#include <memory>
#include <string>

namespace QevNative {

struct AdSettings {
    bool inter_ad_enabled = true;
    bool banner_ad_enabled = true;
    bool video_ad_enabled = true;
};
BB_JSON_FIELDS(AdSettings, inter_ad_enabled, banner_ad_enabled, video_ad_enabled)

class SdkConfig : public QevUtils::SingletonResource<SdkConfig> {
public:
    SdkConfig() {} // not an aggregate: the base's constructor is protected
    AdSettings adSettings;
    bool enabledNoAdsButton = true;
    bool enabledRateGame = true;
    int rankShowLevel = 1;

    static std::unique_ptr<SdkConfig> FromResource(const std::string& path);
};
BB_JSON_FIELDS(SdkConfig, adSettings, enabledNoAdsButton, enabledRateGame, rankShowLevel)

} // namespace QevNative
