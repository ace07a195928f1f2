#pragma once
// Runs the actions configured on its object when the phone is jerked sideways: the device's sideways
// (x) acceleration rising by more than `distance` from one frame to the next. Only a rise counts.
#include "engine/scene/Component.h"
#include "foundation/events/GlobalEventListener.h"

namespace QevNative::Vibrations {

class InputPhoneVibrate : public engine::ComponentT<InputPhoneVibrate> {
public:
    float distance = 1.0f;
    QevEvents::ConfiguredActions OnPhoneVibrate;

    void Update() override;

private:
    float lastX_ = 0.0f;
};

} // namespace QevNative::Vibrations
