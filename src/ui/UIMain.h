#pragma once
// The home screen: the long map of level buttons in blocks of four (Package, each with four LvItem),
// scrolled to the player's block, the level text, the play button ("gameBtn"), the task ("taskBtn"),
// sign-in ("signInBtn") and profile ("iconBtn") buttons and the task and sign-in badges, which wobble
// while something waits there. The map runs upwards: block 0 (the first levels) is at its bottom.
//
// Shown by Init() on "Game_Map"; closes on "Game_Start".
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/HomeDialogs.h"
#include "ui/ListeningComponent.h"

namespace engine::ui {
class RecyclingListView;
}

// One level button of the map.
class LvItem : public engine::ComponentT<LvItem>, public engine::ui::IButtonClickReceiver {
public:
    enum class E_LvState { Ing = 0, Over = 1, No = 2 };

    engine::NodeId fiItemState; // the state picture (a frame index: Ing, Over, No)
    engine::NodeId starRoot;    // one frame index per star: 1 lit, 0 dark
    engine::NodeId nowLevel;    // the marker over the current level
    engine::NodeId txtLv;
    int mRecordMaxLv = 0; // the current level (saved level index) when refreshed
    int mLv = 0;          // this button's level index

    // The button is named "level_" + the level's number (mLv + 1), so it can be found by name.
    void Refresh(int level);
    void OnBtnLv();
    void OnBtnClick(engine::Node& target) override;
    E_LvState state() const;
    int litStars() const;

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;
};

// One block of four level buttons.
class Package : public engine::ComponentT<Package> {
public:
    engine::NodeId trsLvRoot; // children: the block's LvItem buttons
    engine::NodeId finish;    // the flag shown on the map's top block only
    int mPackageIndex = 0;

    void Refresh(int packageIndex);
    void ShowFinish(bool show);
    void RefreshSelf();
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIMain : public engine::ComponentT<UIMain, ListeningComponent>,
               public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId mListView; // the node with the recycling list view
    engine::NodeId LvText;
    float ItemLevelCount = 4;
    bool mIsFrist = true;
    engine::NodeId taskTip;
    engine::NodeId signInTip;
    // Whether a badge has something waiting (tests give their own).
    std::function<bool(ui::HomeBadge)> badgeWaiting = ui::IsHomeBadgeWaiting;

    // Distance from the top of the view to the top of the player's block, and the scroll-in animation.
    static constexpr float kBlockOffset = 800.0f;
    static constexpr float kScrollInTime = 0.8f;

    void Init();
    void Close();
    void OnGameBtnClick();
    void OnTaskBtnClick();
    void OnSignInBtnClick();
    void OnIconBtnClick();
    void OnBtnClick(engine::Node& target) override;
    void RefreshTaskTip();
    void RefreshSignInTip();
    void RefreshLevelText();

    engine::ui::RecyclingListView* list() const;
    int BlockCount() const;
    // List rows run from the top of the map: block i is row BlockCount() - 1 - i.
    int RowOfBlock(int block) const { return BlockCount() - 1 - block; }

    // The level the map shows as current: the saved level index, but never past the last level.
    static int CurrentLevel();
    // The block the map opens at for a saved level index.
    static int BlockToShow(int savedLevel);
    // The template of a block ("package_0" .. "package_8").
    static std::string TemplateName(int block);
    static int TemplateIndex(int block);

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Subscribe(bool on) override;
    void BuildOrRefreshList();
    void ScrollToPlayer();
    void RefreshBadge(engine::NodeId badge, bool waiting);
    void StopWobble(engine::NodeId badge);
};
