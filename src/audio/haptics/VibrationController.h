#pragma once
// Short haptic pulses for the player, given only while two switches are on: the controller's own
// `canVibrate` (whether this device's vibrator is worth using, decided once on the first start and kept
// in "_ctrl_vibrate") and the player's vibration switch kept by the audio manager.
//
//     VibrationController::Instance()->Haptic(HapticTypes::LightImpact);
//
// The pulses go to the haptics service installed when the controller is made (Haptics::Set).
#include "audio/haptics/Haptics.h"
#include "engine/time/Routine.h"
#include "foundation/utils/SingletonComponent.h"

#include <memory>
#include <string_view>

namespace QevNative::Vibrations {

class VibrationController : public QevUtils::SingletonComponent<VibrationController> {
public:
    static constexpr const char* kVibrateKey = "_ctrl_vibrate";

    void Haptic(HapticTypes type);
    // A light impact.
    void Impact();
    void DelayImpact(float delay);
    // A train of impacts: the k-th (k from 1) lands at delay + k * interval, and the last one is the first
    // whose k * interval reaches `duration`.
    void ImpactSustain(float interval, float duration, float delay);
    void SetVibrate(bool enable);
    void Init() {}

    // "_ctrl_vibrate" for a device model: 0 for any iPad, 1 for a device that is not an iPhone, and for
    // an iPhone 1 from model number 9 on ("iPhone10,3" -> 1, "iPhone8,1" -> 0).
    static int DeviceVibrateFlag(std::string_view model);

    bool canVibrate = true;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Sustain(float interval, float duration, float delay);
    std::shared_ptr<IHaptics> haptics_;
};

} // namespace QevNative::Vibrations
