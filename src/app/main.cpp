// bubblebay: the game. See AppOptions.h and SdkSetup.h for the command line.
#include <string>
#include <vector>

#include "app/GameLaunch.h"

int main(int argc, char** argv) {
    return bubblebay::GameMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
