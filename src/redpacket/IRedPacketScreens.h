#pragma once
// What the overseas shell asks of the red-packet screens: the reward dialog, the welcome gift, the
// red-packet offer, the advert-loading overlay, floating messages and the notice dialog. The screens
// implement it; the shell only decides when. RecordingRedPacketScreens stands in for tests and headless
// runs.
#include "engine/render/Sprite.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class IRedPacketScreens {
public:
    virtual ~IRedPacketScreens() = default;

    // UIGetRpNew fetched (an open one stays open) and given the texts of a paid reward: Init(coin, money).
    virtual void OpenGetRpNew(const std::string& coinStr, const std::string& moneyStr) = 0;

    virtual bool IsNewHandGiftOpen() const = 0;
    virtual void OpenNewHandGift() = 0;
    virtual void CloseNewHandGift() = 0;

    // UIRepackgeNew: Close(isAd) also tells a level-end offer whether the result dialog must wait.
    virtual bool IsRepackgeNewOpen() const = 0;
    virtual void CloseRepackgeNew(bool isAd) = 0;

    // UIAdLoadingTip's picture; its timing lives in AdLoadingTip.
    virtual void OpenAdLoadingTip() = 0;
    virtual void CloseAdLoadingTip() = 0;

    // A floating message that rises and fades.
    virtual void ShowMsg(const std::string& msg) = 0;
    // The notice dialog showing `msg` (UINotifyInform::Init).
    virtual void OpenNotifyInform(const std::string& msg) = 0;

    // A sprite of the whole decoded picture with a centre pivot; nullopt when it cannot be decoded.
    virtual std::optional<engine::Sprite> MakeLogoSprite(std::span<const uint8_t> encoded) = 0;
};
