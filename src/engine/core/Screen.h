#pragma once
// Size of the screen the game draws on, in pixels (the logical canvas; pointer positions use the same
// pixels, origin bottom-left, y up). The platform sets it at start-up and whenever it changes; headless runs
// and tests set whatever size they want to play on.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // width / height
    static float aspect();
    // Sizes below 1 pixel are refused (logged) and the previous size stays.
    static void SetSize(int width, int height);

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
};

} // namespace engine
