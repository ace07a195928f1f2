/*
 * Carries out the button presses and texts of the two reward dialogs by combining the SDK service,
 * the game shell and one stored preference. Reports go to the service before the shell is looked
 * up, so a press is still reported when no shell exists. No state is held here: the shell keeps
 * the decline count and the unit, and the preferences keep the first-gift mark.
 */
#include "redpacket/RpOfferLogic.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/RedPacketKeys.h"
#include "sdk/oversea/IOverSeaRPWrapper.h"
#include "sdk/oversea/OverSeaSDKManager.h"

namespace {
OverSeaSDK::IOverSeaRPWrapper& Service() {
    return OverSeaSDK::OverSeaSDKManager::I();
}

OSGameManager* Shell(const char* what) {
    OSGameManager* shell = OSGameManager::I();
    if (!shell)
        engine::Log::Warn("RpOfferLogic: {} without a game shell; ignored", what);
    return shell;
}
} // namespace

// The text is built even without a shell; then the unit is merely not stored.
std::string RpOfferLogic::OfferAmountText() {
    std::string unit = Service().GetMoneyUnit();
    if (OSGameManager* shell = OSGameManager::I())
        shell->unit = unit;
    return "+" + unit + Service().GetMaxReward();
}

// Asking for the title has side effects: the first call stores the mark and a later one returns
// the other key. Call it once per opening of the dialog and keep the result.
std::string RpOfferLogic::NewHandGiftTitleKey() {
    if (engine::PlayerPrefs::GetInt(rpkeys::IsFirstNewHandGift, 0) != 0) {
        Service().Report(rpkeys::game_hb_show_back);
        return rpkeys::ReturnGift;
    }
    engine::PlayerPrefs::SetInt(rpkeys::IsFirstNewHandGift, 1);
    Service().Report(rpkeys::game_hb_show_new);
    return rpkeys::SurpriseGift;
}

bool RpOfferLogic::ClickOfferAds(std::function<void()> action) {
    auto& service = Service();
    service.Report(rpkeys::game_hb_open);
    service.Report(rpkeys::game_hb_open_normal);
    OSGameManager* shell = Shell("the offer's advert button");
    if (shell && service.IsSdkInitialized()) {
        // The callback ignores its four outcome values and accepts an empty action. The result of
        // the request itself is passed back to the dialog.
        return shell->OSPlayRewardedVideo(
            true, [action = std::move(action)](bool, const std::string&, const std::string&, double) {
                if (action)
                    action();
            });
    }
    // Reached when the shell is absent as well as when the SDK is not initialized; the message
    // needs a shell to show it.
    service.Report(rpkeys::rv_sdk_not_ready);
    if (shell)
        shell->Screens().ShowMsg(App::Services().Localize(rpkeys::ad_load_failed));
    return false;
}

bool RpOfferLogic::ClickGiftAds() {
    Service().Report(rpkeys::adBtnClicked);
    OSGameManager* shell = Shell("the gift's advert button");
    if (!shell)
        return false;
    // The video request opens the advert-loading overlay itself.
    return shell->OSPlayRewardedVideo(true, nullptr);
}

void RpOfferLogic::ClickOfferNo() {
    Service().Report(rpkeys::game_hb_close);
    Service().Report(rpkeys::game_hb_close_normal);
    if (OSGameManager* shell = Shell("the offer's decline"))
        shell->CountDecline();
}

void RpOfferLogic::ClickGiftNo() {
    if (OSGameManager* shell = Shell("the gift's decline")) {
        shell->CountDecline();
        shell->isPassLv = false;
    }
}
