#pragma once
// The red-packet screens of tests and headless runs: every request is written to an event log (kind
// "screen") and the open/closed state of each dialog is kept, so the shell's decisions can be followed
// without drawing anything.
#include "redpacket/IRedPacketScreens.h"
#include "redpacket/RedPacketEventLog.h"

#include <memory>
#include <string>
#include <vector>

class RecordingRedPacketScreens : public IRedPacketScreens {
public:
    explicit RecordingRedPacketScreens(std::shared_ptr<redpacket::EventLog> log = nullptr);

    void OpenGetRpNew(const std::string& coinStr, const std::string& moneyStr) override;
    // The reward dialog's claim button: it closes.
    void CloseGetRpNew();
    bool IsNewHandGiftOpen() const override { return newHandGiftOpen; }
    void OpenNewHandGift() override;
    void CloseNewHandGift() override;
    bool IsRepackgeNewOpen() const override { return repackgeNewOpen; }
    void CloseRepackgeNew(bool isAd) override;
    // The red-packet offer as the level flow would open it (tests, the demo).
    void OpenRepackgeNew();
    void OpenAdLoadingTip() override;
    void CloseAdLoadingTip() override;
    void ShowMsg(const std::string& msg) override;
    void OpenNotifyInform(const std::string& msg) override;
    // A sprite with a made-up texture id, sized from a PNG header (1 x 1 for other pictures).
    std::optional<engine::Sprite> MakeLogoSprite(std::span<const uint8_t> encoded) override;

    const std::shared_ptr<redpacket::EventLog>& Log() const { return log; }

    bool newHandGiftOpen = false;
    bool repackgeNewOpen = false;
    bool getRpNewOpen = false;
    bool adLoadingTipShown = false;
    std::vector<std::string> messages;
    int logosMade = 0;

private:
    std::shared_ptr<redpacket::EventLog> log;
};
