#pragma once
// The red-packet screens the overseas game shell drives (IRedPacketScreens), answered by the windows of
// the "Game" scene: the reward dialog, the welcome gift, the red-packet offer, the advert-loading
// overlay, floating messages and the notice dialog.
#include "redpacket/IRedPacketScreens.h"

namespace engine {
class IRenderBackend;
}

class GameRedPacketScreens : public IRedPacketScreens {
public:
    // The renderer decodes the publisher logo; none: no logo.
    explicit GameRedPacketScreens(engine::IRenderBackend* renderer = nullptr) : renderer_(renderer) {}

    void OpenGetRpNew(const std::string& coinStr, const std::string& moneyStr) override;
    bool IsNewHandGiftOpen() const override;
    void OpenNewHandGift() override;
    void CloseNewHandGift() override;
    bool IsRepackgeNewOpen() const override;
    void CloseRepackgeNew(bool isAd) override;
    void OpenAdLoadingTip() override;
    void CloseAdLoadingTip() override;
    void ShowMsg(const std::string& msg) override;
    void OpenNotifyInform(const std::string& msg) override;
    std::optional<engine::Sprite> MakeLogoSprite(std::span<const uint8_t> encoded) override;

private:
    engine::IRenderBackend* renderer_;
};
