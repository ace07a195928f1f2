#pragma once
// The timing of the advert-loading overlay (UIAdLoadingTip): shown while a rewarded video is being
// fetched, counting the seconds it has been up. The picture is the screens' (IRedPacketScreens); what
// happens at the time-out is the shell's.
#include "redpacket/IRedPacketScreens.h"

class AdLoadingTip {
public:
    static constexpr float kTimeOut = 30.0f;

    // Shows the overlay (again) and restarts its count.
    void Open(IRedPacketScreens& screens);
    // Hides it; nothing when it is not shown.
    void Close(IRedPacketScreens& screens);
    // One frame while shown: adds dt. True in the frame the count reaches kTimeOut (the count restarts;
    // the overlay stays shown until the caller closes it).
    bool Tick(float dt);

    bool shown() const { return isShown; }
    float time() const { return seconds; }

private:
    bool isShown = false;
    float seconds = 0;
};
