#include "redpacket/domestic/DomesticStart.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/Resources.h"
#include "platform/sdk/StandInDomestic.h"
#include "platform/sdk/StandInSdk.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "sdk/domestic/StandInRPAdManager.h"
#include "sdk/domestic/WeChatDataManager.h"

namespace redpacket {

namespace Log = engine::Log;
using engine::standin::DomesticSettings;

namespace {

// The reset registration is a function static, so it is made once, on the first use, however often
// the flag is read.
bool& ActiveFlag() {
    static bool active = false;
    static const bool kept = engine::ProcessState::Register(
        "domestic edition", [] { ActiveFlag() = false; }, engine::ResetOrder::kGame);
    (void)kept;
    return active;
}

// A file named in the options wins, then the resource when it resolves to a file, then the same
// resource loaded as text. Defaults are the last resort.
DomesticSettings LoadDomesticSettings(const SdkOptions& o) {
    if (!o.domesticSettingsFile.empty()) {
        Log::Info("sdk: stand-in domestic settings from {}", o.domesticSettingsFile.string());
        return DomesticSettings::LoadFile(o.domesticSettingsFile);
    }
    auto found = engine::Resources::Find(kDomesticSettings, {".json"});
    if (found && found->file)
        return DomesticSettings::LoadFile(*found->file);
    if (auto text = engine::Resources::LoadText(kDomesticSettings))
        return DomesticSettings::Parse(text->text, text->path);
    Log::Warn("sdk: no stand-in domestic settings in the assets; using defaults");
    return {};
}

} // namespace

DomesticRuntime::DomesticRuntime(std::unique_ptr<engine::standin::StandInDomestic> standIn)
    : mStandIn(std::move(standIn)) {
    ActiveFlag() = true;
}

DomesticRuntime::~DomesticRuntime() {
    // The service answers into the stand-in: both go, the manager with them.
    RBManager::Destroy();
    QevNative::Ads::RPAdManagerWrapper::Set(nullptr);
    mStandIn.reset();
    ActiveFlag() = false;
}

bool DomesticRuntime::Active() {
    return ActiveFlag();
}

std::unique_ptr<DomesticRuntime> StartDomestic(SdkRuntime& sdk, const SdkOptions& options) {
    std::unique_ptr<engine::standin::StandInDomestic> standIn;
    if (engine::standin::StandInSdk* overseas = sdk.standIn()) {
        standIn =
            std::make_unique<engine::standin::StandInDomestic>(LoadDomesticSettings(options), *overseas);
        QevNative::Ads::RPAdManagerWrapper::Set(
            std::make_shared<QevNative::Ads::StandInRPAdManager>(*standIn));
        Log::Info("sdk: domestic red-packet layer on the stand-in");
    } else {
        QevNative::Ads::RPAdManagerWrapper::Set(std::make_shared<QevNative::Ads::BaseRPAdManager>());
        Log::Info("sdk: domestic red-packet layer on the local service");
    }
    auto runtime = std::make_unique<DomesticRuntime>(std::move(standIn));
    QevNative::RedPacket::WeChatDataManager::Instance().Init();
    RBManager& manager = RBManager::I();
    manager.Init();
    manager.RefreshIBUState();
    manager.RefreshDensityCfg();
    // The panel is open to players of this edition.
    manager.isOpen = true;
    return runtime;
}

} // namespace redpacket
