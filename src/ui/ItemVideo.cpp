/*
 * Plays a rewarded video and pays its item. Both entry points hand over to the shell when there is
 * one; otherwise PlayWithoutShell runs the video and its callback grants only what IsPaid accepts.
 * An unpaid refill leads back to the offer, an unpaid prop just ends.
 */
#include "ui/ItemVideo.h"

#include <functional>

#include "board/BoardLink.h"
#include "engine/core/Log.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "redpacket/OSGameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "sdk/oversea/SdkInput.h"
#include "ui/UIAdLoadingTip.h"

namespace ItemVideo {

namespace {

// Both callbacks are moved into the lambda because the answer may come after this call returns.
// The unnamed bool is ignored: the outcome is judged by the strings and the revenue.
void PlayWithoutShell(std::function<void()> grant, std::function<void()> notPaid = {}) {
    UIAdLoadingTip::Show();
    OverSeaSDK::OverSeaSDKManager::I().PlayRewardedVideo(
        false, [grant = std::move(grant), notPaid = std::move(notPaid)](bool, const std::string& coin,
                                                                         const std::string& money, double revenue) {
            UIAdLoadingTip::Hide();
            if (!IsPaid(coin, money, revenue)) {
                engine::Log::Info("ItemVideo: the video paid nothing ({}); no item given", coin);
                if (notPaid)
                    notPaid();
                return;
            }
            grant();
        });
}

// A refill video that did not pay must not leave the level with an empty launcher: the offer comes back,
// so the player can try again or decline into the fail dialog (the shell has said why).
void OfferRefillAgain() {
    // By the time the answer comes the board may be gone or have balls again; then no offer opens.
    IBoardLink* board = App::Board();
    if (!board || !board->IsWaitingForRefill())
        return;
    App::Services().OpenAddBallOffer();
}

void GrantProp(E_PropType type) {
    // The stock is raised before the event, so listeners already find the prop there.
    App::DataManager().PropDirty(type, GameData::adv_addpropnum, true);
    GameEvents::Raise(QevEvents::GlobalEvents::Use_Prop_Evt, type);
}

} // namespace

bool IsPaid(const std::string& coinStr, const std::string& moneyStr, double revenue) {
    return OverSeaSDK::IsRewarded(OverSeaSDK::ClassifyReward(coinStr, moneyStr, revenue));
}

void PlayRefill() {
    if (OSGameManager* shell = OSGameManager::I()) {
        shell->PlayRefillVideo(OfferRefillAgain);
        return;
    }
    PlayWithoutShell([] { App::GameData().AddBall(); }, OfferRefillAgain);
}

void PlayProp(E_PropType type) {
    if (OSGameManager* shell = OSGameManager::I()) {
        shell->PlayPropVideo(type);
        return;
    }
    PlayWithoutShell([type] { GrantProp(type); });
}

} // namespace ItemVideo
