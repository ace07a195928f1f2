#pragma once
// The red-packet dialogs of the overseas edition, shown only while cash rewards are on for the player:
// the offer (UIRepackgeNew: a closed red packet with the largest reward, "BtnAd" to open it with a video,
// "noBtn" to decline, shown after 3 s), the welcome gift (UINewHandGift: "BtnAd", "closeBtn"), the reward
// (UIGetRpNew: what the video paid, adding up while it stays open; "getBtn" claims, "txBtn" claims and
// opens the first withdrawal, "doubleBtn" watches another video) and the notice (UINotifyInform:
// "btnClose"). What they decide is RpOfferLogic's and the shell's; these are their windows.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "redpacket/RpRewardTally.h"
#include "ui/PopWindow.h"

class OSGameManager;

// Pop-in and pop-out shared by the reward dialogs: a short touch lock around both.
class RedPacketDialogBase : public engine::Component,
                            public engine::ui::IButtonClickReceiver,
                            public PopWindow<RedPacketDialogBase> {
public:
    void Start() override;

protected:
    RedPacketDialogBase() = default;
    RedPacketDialogBase(const RedPacketDialogBase&) = default;
    void Open();
    void PopOut(std::function<void()> then = nullptr);
    // Hides a button now and lets it appear (fade in, clickable) after `delay` seconds.
    void ShowLater(engine::NodeId button, float delay, float fade);
    void SetText(engine::NodeId id, std::string text) const;
};

class UIRepackgeNew : public engine::ComponentT<UIRepackgeNew, RedPacketDialogBase> {
public:
    enum class E_RBPopUpType { PassLv = 0, OpenRB = 1, Box = 2 };
    static constexpr float kNoButtonDelay = 3.0f;

    engine::NodeId noBtn, NumText;
    E_RBPopUpType type = E_RBPopUpType::OpenRB;
    std::function<void()> action; // after the offer's video, whatever its outcome
    std::function<void()> m_func; // when a level-end offer is done with

    void Init(E_RBPopUpType inType, std::function<void()> inAction, std::function<void()> func);
    void OnBtnClick(engine::Node& trsTarget) override;
    // A level-end offer closed by its video waits for the reward to be claimed before it is done.
    void Close(bool isAd);
    void RemapRefs(const engine::NodeMap& map) override;
};

class UINewHandGift : public engine::ComponentT<UINewHandGift, RedPacketDialogBase> {
public:
    engine::NodeId noBtn, NumText, titleTxt;
    std::function<void()> action;

    void Init(std::function<void()> inAction);
    void OnBtnClick(engine::Node& trsTarget) override;
    void Close();
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIGetRpNew : public engine::ComponentT<UIGetRpNew, RedPacketDialogBase> {
public:
    static constexpr float kClaimDelay = 2.0f;
    static constexpr float kFlyDrop = 150.0f;

    engine::NodeId numTex, RpNumTex, getRewardBtn;
    RpRewardTally tally;

    void Init(const std::string& coinNum, const std::string& moneyNum);
    void OnBtnClick(engine::Node& trsTarget) override;
    // Pops out and flies the coins into the balance icon; each coin that lands rereads the balance.
    void Close();
    // Run once when the next reward is claimed (a level-end offer waiting for it).
    static void RunAfterClaim(std::function<void()> fn);
    void RemapRefs(const engine::NodeMap& map) override;

private:
    bool FlyCoins(OSGameManager& shell);
};

class UINotifyInform : public engine::ComponentT<UINotifyInform, RedPacketDialogBase> {
public:
    engine::NodeId txt;
    void Init(const std::string& msg);
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIManager;
namespace ui {
// Registers the prefabs of the four dialogs and lists them on the manager.
void RegisterRedPacketTemplates(UIManager& manager);
} // namespace ui
