#pragma once
// Flags the in-game screen and the level editor share with the board: whether this level's tutorial has
// started, how long ago the player last aimed, and the editor's test play (the flag, the edited board and
// the scene to load). The screens act on them; they live here so that the board can read them too.
#include <string>

struct ScreenFlags {
    bool FirstShowGuide = false;
    float LastShowGuideTime = 0;
    bool TryPlayFlag = false;
    std::string LastEditBoard;
    // The scene that "AsyLoading" loads (the editor sets it for a test play).
    std::string LoadSceneName = "Game";
    // Set by the loading screen: the "Game" scene opens on the home map instead of in the saved level.
    bool ShowMapOnEnter = false;
};
