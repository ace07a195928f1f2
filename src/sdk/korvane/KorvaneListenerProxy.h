#pragma once
// The game's implementation of the SDK's listener interface. The SDK calls its methods on a thread of
// its own; each method copies its arguments into a step posted to the main-thread queue, where the step
// calls the matching KorvaneSdk slot if it is set. Methods the game ignores return at once.
#include "platform/sdk/JavaProxy.h"

namespace Korvane {

inline constexpr const char* kListenerInterface = "com.pelmora.app.coin.manager.OnGameListener";

class KorvaneListenerProxy : public engine::java::JavaProxy {
public:
    KorvaneListenerProxy();
};

} // namespace Korvane
