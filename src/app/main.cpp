#include "engine/core/Log.h"

int main() {
    engine::Log::Init();
    engine::Log::Info("Bubble Bay");
    return 0;
}
