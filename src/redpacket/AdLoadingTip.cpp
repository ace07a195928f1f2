/*
 * Ties a seconds counter to a shown flag: Open sets the flag and zeroes the count, Tick advances
 * it while the flag is set, and Close clears both.
 */
#include "redpacket/AdLoadingTip.h"

#include "engine/core/Log.h"

void AdLoadingTip::Open(IRedPacketScreens& screens) {
    isShown = true;
    seconds = 0;
    engine::Log::Info("UIAdLoadingTip Open");
    screens.OpenAdLoadingTip();
}

void AdLoadingTip::Close(IRedPacketScreens& screens) {
    if (!isShown)
        return;
    isShown = false;
    seconds = 0;
    screens.CloseAdLoadingTip();
}

bool AdLoadingTip::Tick(float dt) {
    if (!isShown)
        return false;
    seconds += dt;
    if (seconds < kTimeOut)
        return false;
    // The excess is dropped: 29.9 plus 0.2 restarts at 0, not at 0.1.
    seconds = 0;
    return true;
}
