#pragma once
// Static flags that the in-game screen and the level editor share with the board: whether this level's
// tutorial was started (UIGameMain.FirstShowGuide), seconds since the player last aimed
// (UIGameMain.LastShowGuideTime), and the editor's test play (UIlevel.TryPlayFlag with the edited board
// UIlevel.LastEditBoard, UIlevel.LoadSceneName). The screens own the behaviour; the values live here so the
// board can read them.
#include <string>

struct ScreenFlags {
    bool FirstShowGuide = false;
    float LastShowGuideTime = 0;
    bool TryPlayFlag = false;
    std::string LastEditBoard;
    // The scene that "AsyLoading" loads (UIlevel.LoadSceneName).
    std::string LoadSceneName = "Game";
    // Set by the loading screen: the "Game" scene opens on the home map instead of in the saved level.
    bool ShowMapOnEnter = false;
};
