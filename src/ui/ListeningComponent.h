#pragma once
// A component that listens to global events while it is enabled. Subscribe(true) adds its listeners
// and Subscribe(false) removes them; each runs only when the state changes, so enabling twice adds
// nothing twice and disabling a component that never listened removes nothing.
#include "engine/scene/Component.h"

class ListeningComponent : public engine::Component {
public:
    void OnEnable() override { Listen(true); }
    void OnDisable() override { Listen(false); }

protected:
    ListeningComponent() = default;
    ListeningComponent(const ListeningComponent&) = default;
    virtual void Subscribe(bool on) = 0;

private:
    void Listen(bool on) {
        if (on == listening_)
            return;
        listening_ = on;
        Subscribe(on);
    }
    bool listening_ = false;
};
