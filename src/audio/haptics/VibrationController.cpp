/*
 * Sends haptic pulses to the service taken in Awake, with every pulse passing through Haptic,
 * where the switches are checked. Single, delayed and repeated impacts all end there, so a switch
 * turned off midway silences what is still to come. The controller's own switch is read from the
 * preferences at the start and written back by SetVibrate.
 */
#include "audio/haptics/VibrationController.h"

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Device.h"

#include <cctype>
#include <charconv>

using engine::PlayerPrefs;

namespace QevNative::Vibrations {

namespace {

// The casts matter: std::isspace is undefined for a negative char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The whole text as an integer, else 0.
int ParseIntOrZero(std::string_view s) {
    s = Trim(s);
    // std::from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size() ? value : 0;
}

} // namespace

int VibrationController::DeviceVibrateFlag(std::string_view model) {
    if (model.find("iPad") != std::string_view::npos)
        return 0;
    if (model.find("iPhone") == std::string_view::npos)
        return 1;
    // Cuts at the comma and drops the prefix: "iPhone12,1" becomes "12". A model without a number
    // leaves text that parses as 0, which gives flag 0.
    std::string number(model.substr(0, model.find(',')));
    for (size_t at; (at = number.find("iPhone")) != std::string::npos;)
        number.erase(at, 6);
    return ParseIntOrZero(number) >= 9 ? 1 : 0;
}

void VibrationController::Awake() {
    haptics_ = Haptics::Get();
    haptics_->Prepare();
    // The model decides only while no value is stored, so a choice saved by SetVibrate survives
    // the next start.
    if (!PlayerPrefs::HasKey(kVibrateKey)) {
        PlayerPrefs::SetInt(kVibrateKey, DeviceVibrateFlag(engine::Device::Get().ModelName()));
        PlayerPrefs::Save();
    }
    canVibrate = PlayerPrefs::GetInt(kVibrateKey, 1) == 1;
}

void VibrationController::OnDestroy() {
    if (haptics_)
        haptics_->Release();
    // With the pointer empty, a late call to Haptic returns early instead of pulsing a released
    // service.
    haptics_.reset();
    QevUtils::SingletonComponent<VibrationController>::OnDestroy();
}

void VibrationController::Haptic(HapticTypes type) {
    if (!canVibrate || !haptics_)
        return;
    // Without an audio manager the player's switch cannot be read, and no pulse is given.
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->canPlayerShake)
        return;
    haptics_->Play(type);
}

void VibrationController::Impact() {
    Haptic(HapticTypes::LightImpact);
}

void VibrationController::DelayImpact(float delay) {
    Invoke("DelayImpact", delay, [this] { Impact(); });
}

void VibrationController::ImpactSustain(float interval, float duration, float delay) {
    if (interval <= 0) {
        // Would pulse every frame for ever.
        engine::Log::Warn("VibrationController: ImpactSustain needs an interval above 0, got {}", interval);
        return;
    }
    StartRoutine(Sustain(interval, duration, delay));
}

engine::Routine VibrationController::Sustain(float interval, float duration, float delay) {
    co_await engine::WaitSeconds(delay);
    // Each round waits before it pulses. With interval 0.25 and duration 0.6, left runs 0.6, 0.35,
    // 0.1, so three impacts follow; a duration of 0 or less gives none.
    for (float left = duration; left > 0; left -= interval) {
        co_await engine::WaitSeconds(interval);
        Impact();
    }
}

void VibrationController::SetVibrate(bool enable) {
    canVibrate = enable;
    PlayerPrefs::SetInt(kVibrateKey, enable ? 1 : 0);
    PlayerPrefs::Save();
}

} // namespace QevNative::Vibrations
