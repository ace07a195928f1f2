// bubblebay: the game. See AppOptions.h and SdkSetup.h for the command line.
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameLaunch.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures of a megabyte or more get pages of their own, which go back to the system when a picture
    // is let go. Left to itself the C library raises this bar after the first such picture is freed and
    // then keeps the later ones' memory in its heap for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    return bubblebay::GameMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
