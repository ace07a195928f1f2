#include "sdk/korvane/KorvaneBridge.h"

#include "sdk/korvane/KorvaneBridgeAndroid.h"

namespace Korvane {

namespace {
std::unique_ptr<IKorvaneBridge>& Slot() {
    static std::unique_ptr<IKorvaneBridge> bridge;
    return bridge;
}
} // namespace

IKorvaneBridge& KorvaneBridge::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = createInstance();
    return *slot;
}

void KorvaneBridge::SetInstance(std::unique_ptr<IKorvaneBridge> bridge) {
    Slot() = std::move(bridge);
}

std::unique_ptr<IKorvaneBridge> KorvaneBridge::createInstance() {
    return std::make_unique<KorvaneBridgeAndroid>();
}

} // namespace Korvane
