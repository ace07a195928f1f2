#pragma once
// Every process-wide holder back to its start when made and again when gone. Declared as a fixture's
// first member, the fixture's world is built on a clean process and is gone before the second reset.
#include "engine/core/ProcessState.h"

namespace testsupport {

struct CleanProcess {
    CleanProcess() { engine::ProcessState::ResetAll(); }
    ~CleanProcess() { engine::ProcessState::ResetAll(); }
    CleanProcess(const CleanProcess&) = delete;
    CleanProcess& operator=(const CleanProcess&) = delete;
};

} // namespace testsupport
