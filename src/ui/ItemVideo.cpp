#include "ui/ItemVideo.h"

#include <functional>

#include "engine/core/Log.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "redpacket/OSGameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "sdk/oversea/SdkInput.h"
#include "ui/UIAdLoadingTip.h"

namespace ItemVideo {

namespace {

void PlayWithoutShell(std::function<void()> grant) {
    UIAdLoadingTip::Show();
    OverSeaSDK::OverSeaSDKManager::I().PlayRewardedVideo(
        false,
        [grant = std::move(grant)](bool, const std::string& coin, const std::string& money, double revenue) {
            UIAdLoadingTip::Hide();
            if (!IsPaid(coin, money, revenue)) {
                engine::Log::Info("ItemVideo: the video paid nothing ({}); no item given", coin);
                return;
            }
            grant();
        });
}

void GrantProp(E_PropType type) {
    App::DataManager().PropDirty(type, GameData::adv_addpropnum, true);
    GameEvents::Raise(QevEvents::GlobalEvents::Use_Prop_Evt, type);
}

} // namespace

bool IsPaid(const std::string& coinStr, const std::string& moneyStr, double revenue) {
    return OverSeaSDK::IsRewarded(OverSeaSDK::ClassifyReward(coinStr, moneyStr, revenue));
}

void PlayRefill() {
    if (OSGameManager* shell = OSGameManager::I()) {
        shell->PlayRefillVideo();
        return;
    }
    PlayWithoutShell([] { App::GameData().AddBall(); });
}

void PlayProp(E_PropType type) {
    if (OSGameManager* shell = OSGameManager::I()) {
        shell->PlayPropVideo(type);
        return;
    }
    PlayWithoutShell([type] { GrantProp(type); });
}

} // namespace ItemVideo
