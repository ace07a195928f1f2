#pragma once
// Which overseas service the game talks to: the SDK service (the default, as on a phone) or the offline
// one. Chosen once at start-up, before the loading screen registers its handlers.
#include "sdk/oversea/IOverSeaRPWrapper.h"

namespace OverSeaSDK {

enum class E_ServiceKind { Sdk, Offline };

class OverSeaSDKManager {
public:
    static IOverSeaRPWrapper& I();
    static void Use(E_ServiceKind kind);
    static E_ServiceKind Kind();
};

} // namespace OverSeaSDK
