#pragma once
// What the domestic red-packet controller asks of the screens: the relogin alert, the device-risk
// notice, the download reward and the advert-loading overlay. The window manager's screens implement it.
#include <string>

class IDomesticScreens {
public:
    virtual ~IDomesticScreens() = default;
    virtual void OpenReloginAlert(const std::string& msg) = 0;
    virtual void OpenIllegalDeviceTips() = 0;
    virtual void OpenDownloadReward() = 0;
    virtual void SetAdLoading(bool open) = 0;
};
