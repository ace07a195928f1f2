/*
 * Holds the process-wide choice of service and hands out the matching singleton. The choice is
 * read on each call of I(), so a reference kept across Use() still points to the former service.
 */
#include "sdk/oversea/OverSeaSDKManager.h"

#include "engine/core/ProcessState.h"
#include "sdk/oversea/BaseOverSeaRPManager.h"
#include "sdk/oversea/OverSeaRPManager.h"

namespace OverSeaSDK {

namespace {
// Registers its reset once, on first use. The reset calls Current() itself, so it must run after
// that registration has finished.
E_ServiceKind& Current() {
    static E_ServiceKind kind = E_ServiceKind::Sdk;
    static const bool kept = engine::ProcessState::Register(
        "OverSeaSDKManager service kind", [] { Current() = E_ServiceKind::Sdk; },
        engine::ResetOrder::kServices);
    (void)kept;
    return kind;
}
} // namespace

IOverSeaRPWrapper& OverSeaSDKManager::I() {
    if (Current() == E_ServiceKind::Offline)
        return BaseOverSeaRPManager::Instance();
    return OverSeaRPManager::Instance();
}

void OverSeaSDKManager::Use(E_ServiceKind kind) {
    Current() = kind;
}
E_ServiceKind OverSeaSDKManager::Kind() {
    return Current();
}

} // namespace OverSeaSDK
