#pragma once
// The native advert shown while reward dialogs are open (UIAlertOpen): the first dialog that wants one
// brings it in and removes the banner, the last one to close takes it away and brings the banner back.
// Counted per dialog, not per call, so a dialog opened again while open (a second reward) is counted
// once and the advert still goes when it closes.
#include "foundation/utils/Singleton.h"

#include <set>

class NativeAdDialogs : public QevUtils::Singleton<NativeAdDialogs> {
public:
    static constexpr int kNativeSize = 200;

    void Open(const void* dialog);
    void Close(const void* dialog);
    size_t OpenCount() const { return open.size(); }

private:
    std::set<const void*> open;
};
