#pragma once
// The start of the domestic red-packet layer (`bubblebay --edition domestic`): the domestic service
// (the stand-in's domestic side, or the local service without the stand-in) is registered, the manager
// is initialised and refreshed (IBU state, advert densities), and the "Game" scene gets its domestic
// screens. Nothing of it runs in the default edition.
#include <memory>

#include "redpacket/SdkSetup.h"

namespace engine::standin {
class StandInDomestic;
}

namespace redpacket {

// Alive while the domestic layer runs; destroy it before the SDK side.
class DomesticRuntime {
public:
    explicit DomesticRuntime(std::unique_ptr<engine::standin::StandInDomestic> standIn);
    ~DomesticRuntime();
    DomesticRuntime(const DomesticRuntime&) = delete;
    DomesticRuntime& operator=(const DomesticRuntime&) = delete;

    // The stand-in's domestic side, or null with the local service.
    engine::standin::StandInDomestic* standIn() const { return mStandIn.get(); }

    // The domestic layer was started in this process (the scenes add its screens then).
    static bool Active();

private:
    std::unique_ptr<engine::standin::StandInDomestic> mStandIn;
};

std::unique_ptr<DomesticRuntime> StartDomestic(SdkRuntime& sdk, const SdkOptions& options);

} // namespace redpacket
