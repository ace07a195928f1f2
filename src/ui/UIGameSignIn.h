#pragma once
// The seven-day sign-in calendar and the tip that shows the rewards of the day just signed.
//
// UIGameSignIn: seven SignInItem children of `dayRoot`, day 1 first; each day's button is named
// "SignInBtn1" .. "SignInBtn7" and signs that day when it is the one that can be signed; "closeBtn".
// UIGameSignInTip: the rewards of one day as pooled signInAwardItem rows; it closes itself after 2 s or
// by "closeBtn".
#include <span>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "game/DailyTables.h"
#include "ui/ListeningComponent.h"
#include "ui/PopWindow.h"

// One day of the calendar.
class SignInItem : public engine::ComponentT<SignInItem> {
public:
    static constexpr const char* kSignedColor = "#305D9D";
    static constexpr const char* kSigningColor = "#A65F28";

    int day = 1;              // 1-based
    engine::NodeId dayText;   // "Day n"
    engine::NodeId sine;      // node whose BhvSine bobs the day that can be signed
    engine::NodeId Daybg;     // index switcher: 0 normal, 1 signable today
    engine::NodeId SignInBtn; // the day's button
    engine::NodeId Icon;      // index switcher of the reward icon (days 1 to 6)
    engine::NodeId IconNum;   // "x2"
    engine::NodeId SignInEnd; // the "signed" stamp

    // Draws the day in `state`.
    void Refresh(E_SignState state);
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIGameSignIn : public engine::ComponentT<UIGameSignIn, ListeningComponent>,
                     public engine::ui::IButtonClickReceiver,
                     public PopWindow<UIGameSignIn> {
public:
    engine::NodeId dayRoot;

    // The reward table, day 1 first.
    static std::span<const SignInItemData> AllSignInData(int day) { return DailyTables::SignInRewards(day); }
    static int GetSignInIconIndex(E_SignAwardType type) { return DailyTables::GetSignInIconIndex(type); }

    void Init();
    void RefreshDays();
    void ClickSignInBtn(int day);
    void ClickCloseBtn();
    void OnBtnClick(engine::Node& trsTarget) override;

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Subscribe(bool on) override;
};

// One reward line of the tip.
class signInAwardItem : public engine::ComponentT<signInAwardItem> {
public:
    engine::NodeId iconNum;
    engine::NodeId Icon;
    void Set(const SignInItemData& reward);
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIGameSignInTip : public engine::ComponentT<UIGameSignInTip>,
                        public engine::ui::IButtonClickReceiver,
                        public PopWindow<UIGameSignInTip> {
public:
    static constexpr float kShowTime = 2.0f;

    engine::NodeId PosList_1; // title, light, item list places for one reward
    engine::NodeId PosList_2; // ... for the seventh day's four
    engine::NodeId itemPool;  // BhvEasyPool of signInAwardItem rows
    engine::NodeId title;
    engine::NodeId imgLight;
    engine::NodeId itemList;

    void Init(int signDay);
    void RefreshList(int signDay);
    void ResetPool();
    void ClickCloseBtn();
    void OnBtnClick(engine::Node& trsTarget) override;
    int shownDay() const { return shownDay_; }

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void PlaceFrom(engine::NodeId posList);
    int shownDay_ = 0;
};
