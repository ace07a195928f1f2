#pragma once
// The domestic balance panel, on the in-game screen and on the home map, and its small parts: RBInfoRoot (coins ≈ yuan, the
// withdrawal hint, "btnWithdraw", "btnHeader" for the WeChat login, "btnPig" for the saving pot,
// "btnShareOpen", "btnRecommend", "btnOpenRB"), UIBtnHeader (the head picture, generated for the
// stand-in's account), UIPigTip (tomorrow's coins, shown 5 s, hidden 2 s), UIQQInfoSetting, UIRBIBUState
// and TrsRedBagBtn (the open-a-red-packet button and its progress ring). Placed only by the domestic
// edition.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "redpacket/domestic/IDomesticScreens.h"

class UIManager;

namespace engine {
class IRenderBackend;
}

class RBInfoRoot : public engine::ComponentT<RBInfoRoot>, public engine::ui::IButtonClickReceiver {
public:
    static constexpr float kBlinkSeconds = 10.0f;
    static constexpr float kGainRise = 60.0f;
    static constexpr float kGainTime = 0.8f;
    engine::NodeId trsImgIcon, txtRedBag, txtWithdrawTip, goWithdrawTip, goMoneyBomb, goFlyTipRoot;
    int redbagNum = 0;
    int mMinWithdrawNum = 5'000'000;
    float time = 0;
    int index = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Init();
    void RefreshRedBagNum();
    // The burst over the coin icon and the gained coins rising as "+N".
    void EffectGainRedBag(int dirtyValue);
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void OnWithdrawState();
    void OpenWithdraw();
    bool listening = false;
    bool started = false;
};

class UIBtnHeader : public engine::ComponentT<UIBtnHeader> {
public:
    engine::NodeId imgHeader, txtInitial, txtLogin;
    void Start() override { LoadWechatHead(); }
    void OnEnable() override;
    void OnDisable() override;
    // Shows the player's head picture once logged in (the login label before).
    void LoadWechatHead();
    void RemapRefs(const engine::NodeMap& map) override;

private:
    bool listening = false;
};

class UIPigTip : public engine::ComponentT<UIPigTip> {
public:
    engine::NodeId goRoot, goMoneyRoot, goTipRoot, txtMoney;
    float showTime = 0, hideTime = 0;
    int index = 0;
    int coin = 0;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Step(float dt);
    void ReadTomorrowCoins();
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Show(bool shown);
    bool listening = false;
};

class UIQQInfoSetting : public engine::ComponentT<UIQQInfoSetting> {
public:
    engine::NodeId txtQQ, goRoot;
    void OnEnable() override { Refresh(); }
    void Refresh();
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIRBIBUState : public engine::ComponentT<UIRBIBUState> {
public:
    std::vector<engine::NodeId> goArr;
    void OnEnable() override;
    void RemapRefs(const engine::NodeMap& map) override;
};

class TrsRedBagBtn : public engine::ComponentT<TrsRedBagBtn> {
public:
    static constexpr float kProgressDelay = 1.0f;
    static constexpr float kProgressTime = 0.5f;
    // The two halves of the bag picture (either may be unset), the burst and the progress bar.
    engine::NodeId trsRedBagL, trsRedBagR, imgPg, psBombRedBag;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::NodeMap& map) override;

    void OnDestroy() override;

private:
    void OnProgress();
    // 12 wobbles alternating `a` and `b` degrees, a squash, (the burst), back, a pause; forever.
    void Wobble(engine::NodeId half, float a, float b, bool burst);
    bool listening = false;
};

// Shows the in-game screen's panel only while a level is played ("Refresh_RBTopRoot" with true): the
// home map, drawn over the in-game screen, has a panel of its own.
class DomesticPanelPlace : public engine::ComponentT<DomesticPanelPlace> {
public:
    engine::NodeId panel;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void OnTopRoot(bool isGame);
    bool listening = false;
};

// The dialogs the controller opens, on the scene's window manager, and the pictures it asks for, made
// by the renderer (none: no pictures). Each picture is made once and freed with this object; the
// renderer must outlive it.
class DomesticScreens : public IDomesticScreens {
public:
    explicit DomesticScreens(engine::IRenderBackend* renderer = nullptr) : renderer_(renderer) {}
    ~DomesticScreens() override;
    DomesticScreens(const DomesticScreens&) = delete;
    DomesticScreens& operator=(const DomesticScreens&) = delete;

    void OpenReloginAlert(const std::string& msg) override;
    void OpenIllegalDeviceTips() override;
    void OpenDownloadReward() override;
    void SetAdLoading(bool open) override;
    std::optional<engine::Sprite> MakePicture(std::span<const uint8_t> encoded) override;

private:
    engine::IRenderBackend* renderer_;
    std::map<std::pair<uint64_t, size_t>, engine::Sprite> pictures_; // by the bytes' hash and length
};

namespace ui {
// Adds the domestic parts to a "Game" scene: the controller under `gameRoot` (its flying rewards under
// `effectRoot`, its pictures made by `renderer`), the panel on the in-game screen `screenRoot`, and the
// level-end hook (a passed level offers the pass-level red packet and fills the open-a-red-packet counter).
void BuildDomesticParts(engine::Node& gameRoot, engine::Node* screenRoot, engine::NodeId effectRoot = {},
                        engine::IRenderBackend* renderer = nullptr);
// Adds the balance panel (with the head picture, the saving pot, sharing and recommendations) to the
// home map's window `homeRoot`.
void BuildDomesticHome(engine::Node& homeRoot);
// The head picture's colour for a name (the stand-in's generated picture).
engine::Color HeadColour(const std::string& name);
} // namespace ui
