/*
 * Tracks open dialogs by address, so that the first to open swaps the banner for the native advert
 * and the last to close swaps it back.
 */
#include "redpacket/NativeAdDialogs.h"

#include "sdk/oversea/IOverSeaRPWrapper.h"
#include "sdk/oversea/OverSeaSDKManager.h"

void NativeAdDialogs::Open(const void* dialog) {
    if (!dialog || open.contains(dialog))
        return;
    if (open.empty()) {
        auto& service = OverSeaSDK::OverSeaSDKManager::I();
        service.ShowNative(kNativeSize);
        service.DestroyBanner();
    }
    open.insert(dialog);
}

void NativeAdDialogs::Close(const void* dialog) {
    // Closing an unknown dialog, or the same one twice, erases nothing and so cannot bring the
    // banner back.
    if (open.erase(dialog) == 0 || !open.empty())
        return;
    auto& service = OverSeaSDK::OverSeaSDKManager::I();
    service.DestroyNative();
    service.showBanner();
}
