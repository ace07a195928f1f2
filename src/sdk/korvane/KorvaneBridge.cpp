/*
 * Owns the process's one bridge in a slot that is filled on first use or by SetInstance and
 * emptied by a process-state reset, after which the next Instance() call creates a new bridge.
 */
#include "sdk/korvane/KorvaneBridge.h"

#include "engine/core/ProcessState.h"
#include "sdk/korvane/KorvaneBridgeAndroid.h"

namespace Korvane {

namespace {
std::unique_ptr<IKorvaneBridge>& Slot() {
    static std::unique_ptr<IKorvaneBridge> bridge;
    static const bool kept = engine::ProcessState::Register(
        "KorvaneBridge", [] { Slot().reset(); }, engine::ResetOrder::kServices);
    (void)kept;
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
    // The previous bridge is destroyed here, so a reference from Instance() must not be kept
    // across this call.
    Slot() = std::move(bridge);
}

std::unique_ptr<IKorvaneBridge> KorvaneBridge::createInstance() {
    return std::make_unique<KorvaneBridgeAndroid>();
}

} // namespace Korvane
