#pragma once
// The cash side of the top bar, shown only while cash rewards are on for the player:
// - TopRoot: the balance block, the withdrawal bar (home screen only), the timed gift button "btnRBAd"
//   (a red-packet offer, then a cool-down), the recommended-games button "btnDaiLiang" and the
//   offer-wall button "cashTaskBtn"; laid out for the home screen or for a level.
// - RpInfoRoot / FRBInfoRoot: the balance panel (coins ≈ money) with its withdraw button "btnWithdraw";
//   FRBInfoRoot for the service language "ar_eg" (money first), RpInfoRoot for every other one.
// - UIWithdrawTipRoot: the withdrawal progress bar, which also brings up the first-withdrawal guide.
// - FirstWithdrawGuide: the one-time guide shown when the balance first reaches the threshold.
// Amounts are the service's texts, shown as they come; only coins are compared, to show a gain.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/ListeningComponent.h"
#include "ui/RedPacketDialogs.h"

class UIManager;

namespace cash {
inline constexpr const char* kArabicLanguage = "ar_eg";
inline constexpr const char* kTxguide = "Txguide";
// The service's language asks for the Arabic layout.
bool ArabicLayout();
// Whole seconds as "mm:ss" (95.7 -> "01:35").
std::string CooldownText(double seconds);
} // namespace cash

// The balance panel (both layouts). Its node stays active so it keeps hearing events; `panel` is what
// shows or hides.
class BalancePanelBase : public ListeningComponent, public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId panel;           // the visible part
    engine::NodeId trsFRedBagRoot;  // coin icon: where flying coins land
    engine::NodeId txtFRB;          // the balance text
    engine::NodeId goMoneyBomb;     // burst (RBBhvParticle)
    engine::NodeId goFlyTipRoot;    // gain text (UIFlyTipRoot)
    engine::NodeId moneyStyleTex;   // currency unit text
    double redbagNum = 0;           // coins shown
    int gainsShown = 0;

    void RefreshRedBagNum();
    void RefreshFromIBU();
    void EffectGainRedBag(int dirtyValue);
    void OnBtnClick(engine::Node& trsTarget) override;
    bool shown() const;
    // The balance text of this layout for the service's coins, unit and money text.
    virtual std::string BalanceText(const std::string& coins, const std::string& unit,
                                    const std::string& money) const = 0;

    void Start() override;
    void OnEnable() override;
    void RemapRefs(const engine::NodeMap& map) override;

protected:
    BalancePanelBase() = default;
    BalancePanelBase(const BalancePanelBase&) = default;
    virtual bool arabic() const = 0;

private:
    void RegisterLanding();
    void OnBalance() { RefreshRedBagNum(); }
    void Subscribe(bool on) override;
};

class RpInfoRoot : public engine::ComponentT<RpInfoRoot, BalancePanelBase> {
public:
    std::string BalanceText(const std::string& coins, const std::string& unit,
                            const std::string& money) const override;

protected:
    bool arabic() const override { return false; }
};

class FRBInfoRoot : public engine::ComponentT<FRBInfoRoot, BalancePanelBase> {
public:
    std::string BalanceText(const std::string& coins, const std::string& unit,
                            const std::string& money) const override;

protected:
    bool arabic() const override { return true; }
};

class UIWithdrawTipRoot : public engine::ComponentT<UIWithdrawTipRoot, ListeningComponent>,
                          public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId bar; // the visible part
    engine::NodeId txtWithdrawValue_AR, txtWithdrawValue_Normal, imgWithdrawPg, goARRoot, goNormalRoot;

    void RefreshFromIBU();
    void RefreshRedBagNum(const std::string& distanceStr, const std::string& coinStr, double progress);
    void OnBtnClick(engine::Node& trsTarget) override;

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Subscribe(bool on) override;
};

class FirstWithdrawGuide : public engine::ComponentT<FirstWithdrawGuide, RedPacketDialogBase> {
public:
    engine::NodeId txtWithdrawValue_AR, txtWithdrawValue_Normal, imgWithdrawPg, goARRoot, goNormalRoot;
    int opened = 0;

    void Open(const std::string& coinStr, double progress);
    void ClickTXBtn();
    void Close();
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;
};

class TopRoot : public engine::ComponentT<TopRoot, ListeningComponent>,
                public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId UIWithdrawTipRoot_, rbRoot, btnRBAd, btnDaiLiang, btnAD, cashTaskBtn, boxTimeBGg, txtTime;
    std::array<engine::NodeId, 6> pos{}; // gift home/game, games home/game, offer wall home/game
    std::array<engine::NodeId, 2> rbPos{}; // the balance block home/game
    bool mIsGame = false;

    // The gift button's cool-down, shared by every top bar (home and game): seconds left now.
    static double BoxTimeLeft();

    void RefreshFromIBU();
    void RefreshRBTopRoot(bool isGame);
    void RefreshWithdrawTipRoot();
    void OnBtnRBAdClick();
    void OnBtnDaiLiangClick();
    void ClickCashTaskBtn();
    void OnBtnClick(engine::Node& trsTarget) override;
    bool giftClickable() const;

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void ShowCooldown();
    void SetGiftClickable(bool on);
    void Subscribe(bool on) override;
};

namespace ui {
// The cash top bar under `parent` (stretched over it), laid out for a level (`isGame`) or for the home
// screen. The home screen makes it with BuildTopRoot(*itsColumn, false).
TopRoot& BuildTopRoot(engine::Node& parent, bool isGame);
// The first-withdrawal guide's window.
void RegisterCashTemplates(UIManager& manager);
} // namespace ui
