#pragma once
// The dialogs of the domestic red-packet layer (started with --edition domestic). Each opens and
// closes through UIAlertOpen: a short touch lock, the pop-in or pop-out, and, for the reward dialogs,
// the shared native advert in place of the banner. Their buttons are wired by name to OnBtnClick.
//
//   UIRBWithdraw          the withdrawal: options ("btnOption0".."btnOption5"), the larger amounts'
//                         tabs ("tab0".."tab3", UIMoneySelectionTab), "btnWithdrawNow", "btnHistory",
//                         "closeBtn"
//   UIRBWithdrawRecord    the withdrawal history: "closeBtn"
//   UIRBPassLvRedBag      the pass-level / open-a-red-packet offer: "btnOpen", "btnClose" (shown late)
//   UIReloginAlert        the login has ended: "btnBack", "btnClose" (both reload the game from
//                         its loading scene)
//   UILoginFailAlert      the login failed: "btnBack", "btnClose"
//   UIRBIIIegalDeviceTips the device-risk notice: "btnSure" quits
//   UIRBDownloadReward    install the downloaded app for a reward: "btnInstall", "btnClose"
//   UIRBGameRecommended   up to three apps ("btnItem0".."btnItem2"), "closeBtn"
//   UIRBShare             share to WeChat: "btnWx" (friends), "btnShare" (moments), "btnClose"
//   UICalendarRequest     why the calendar is asked for: "btnSure"
//   UIRBSavingPot         the saving pot: "btnYesterday" (claim yesterday's coins), "btnClose",
//                         "btnNextDay"
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "sdk/domestic/DomesticRecords.h"

class UIManager;

// The shared opening and closing of the red-packet dialogs.
class UIAlertOpen : public engine::ComponentT<UIAlertOpen> {
public:
    static constexpr float kTouchLock = 0.2f;
    bool IsShowNativeAd = true;
    void Open();
    // `call` runs once the dialog has gone (after its pop-out), then the dialog hides.
    void Close(std::function<void()> call = nullptr);
    bool opened() const { return isOpen; }

private:
    bool isOpen = false;
};

// What every domestic dialog shares: its UIAlertOpen, button wiring and text setting.
class DomesticDialog : public engine::Component, public engine::ui::IButtonClickReceiver {
public:
    void Start() override;
    UIAlertOpen* alert() const;

protected:
    DomesticDialog() = default;
    DomesticDialog(const DomesticDialog&) = default;
    void OpenAlert();
    void CloseAlert(std::function<void()> then = nullptr);
    void SetText(engine::NodeId id, std::string text) const;
    void SetShown(engine::NodeId id, bool shown) const;
    static void Click();
};

class UIMoneySelectionTab;

class UIRBWithdraw : public engine::ComponentT<UIRBWithdraw, DomesticDialog> {
public:
    static constexpr int kOptionSlots = 6;
    engine::NodeId txtBalance, txtSelected;
    std::vector<engine::NodeId> options; // the option buttons, by slot
    engine::NodeId tabRow;               // the larger amounts (UIMoneySelectionTab)
    int selectionIndex = 0;
    bool tabPicked = false; // the amount is the tabs' pick, not an option

    void Open();
    void Refresh();
    // The amount a withdrawal asks for now, in fen (0: nothing to ask for).
    int PickedFen() const;
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    UIMoneySelectionTab* tabs() const;
    void PickTab(int position);
    std::vector<QevNative::Ads::WithDrawJsonMissionData> shown;
};

class UIRBWithdrawRecord : public engine::ComponentT<UIRBWithdrawRecord, DomesticDialog> {
public:
    static constexpr int kRows = 6;
    std::vector<engine::NodeId> rows;
    engine::NodeId txtEmpty;
    void Open();
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIRBPassLvRedBag : public engine::ComponentT<UIRBPassLvRedBag, DomesticDialog> {
public:
    enum class E_RBPopUpType { PassLv = 0, OpenRB = 1 };
    static constexpr float kCloseButtonDelay = 1.0f;
    engine::NodeId goBtnClose, imageTitle;
    E_RBPopUpType type = E_RBPopUpType::OpenRB;
    std::function<void()> onClosed; // the level-end step waiting for this offer

    void Open(E_RBPopUpType inType, bool isShowCloseBtn, std::function<void()> closed = nullptr);
    void OnBtnClick(engine::Node& trsTarget) override;
    void Close(bool isAd);
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void OnPlayStart() { Close(true); }
    bool listening = false;
};

class UIReloginAlert : public engine::ComponentT<UIReloginAlert, DomesticDialog> {
public:
    engine::NodeId txtInfo;
    void Open(const std::string& msgTip);
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;
};

class UILoginFailAlert : public engine::ComponentT<UILoginFailAlert, DomesticDialog> {
public:
    engine::NodeId txtInfo;
    void Open(const std::string& msgTip);
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIRBIIIegalDeviceTips : public engine::ComponentT<UIRBIIIegalDeviceTips, DomesticDialog> {
public:
    void Open();
    void OnBtnClick(engine::Node& trsTarget) override;
};

class UIRBDownloadReward : public engine::ComponentT<UIRBDownloadReward, DomesticDialog> {
public:
    static constexpr float kIconSize = 160;
    engine::NodeId txtDesc, imgIcon;
    void Open();
    void BtnInstall();
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Close();
};

class UIRBGameRecommended : public engine::ComponentT<UIRBGameRecommended, DomesticDialog> {
public:
    static constexpr int kSlots = 3;
    static constexpr float kIconSize = 136;
    std::vector<engine::NodeId> items; // slot nodes, each with an icon, a name and a state text
    // False (and nothing shown) when the service offers no app.
    bool Open();
    void Close();
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    std::vector<QevNative::Ads::ApkInfoData> apps;
};

class UIRBShare : public engine::ComponentT<UIRBShare, DomesticDialog> {
public:
    void Open();
    void OnBtnClick(engine::Node& trsTarget) override;
};

class UICalendarRequest : public engine::ComponentT<UICalendarRequest, DomesticDialog> {
public:
    void Open();
    void OnBtnClick(engine::Node& trsTarget) override;
};

class UIRBSavingPot : public engine::ComponentT<UIRBSavingPot, DomesticDialog> {
public:
    static constexpr float kCountDelay = 0.5f;
    static constexpr float kCountTime = 0.75f;
    static constexpr float kClaimTouchLock = 0.1f;
    engine::NodeId txtMoney;
    engine::NodeId btnYesterday; // shown while yesterday's coins wait to be claimed
    void Open();
    void OnBtnClick(engine::Node& trsTarget) override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;
    // Yesterday's coins on the claim button, or the button hidden when there are none.
    void RefreshYesterday();

private:
    void ClaimYesterday();
    float elapsed = -1; // < 0: not counting
    int target = 0;
};

namespace ui {
// Registers the prefabs of the domestic dialogs and lists them on the manager.
void RegisterDomesticTemplates(UIManager& manager);
// A text key in the player's language, or the text itself when it is no key.
std::string DomesticText(const std::string& keyOrText);
} // namespace ui
