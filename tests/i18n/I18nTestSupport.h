#pragma once
// A fresh localization for each test: in-memory preferences and device, no CSV tables registered, the
// manager and the command-line language dropped, and tables given as in-memory resources.
#include <memory>
#include <string>
#include <vector>

#include "csv/CsvHelper.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Device.h"
#include "engine/resources/Resources.h"
#include "engine/ui/TextLocale.h"
#include "i18n/I18N.h"

namespace i18ntest {

class CleanI18n {
public:
    CleanI18n() {
        engine::PlayerPrefs::UseMemoryStore();
        device = std::make_shared<engine::MemoryDevice>();
        engine::Device::Set(device);
        Reset();
    }
    ~CleanI18n() {
        Reset();
        engine::Device::Set(nullptr);
    }
    static void Reset() {
        QevUtils::I18n::I18N::ForceLanguage("");
        QevUtils::I18n::I18N::Reset();
        QevUtils::EasyCSV::CsvHelper::Clear();
        engine::Resources::ClearFixtures();
        engine::ui::TextLocales::Set({});
    }
    std::shared_ptr<engine::MemoryDevice> device;
};

inline QevUtils::I18n::I18nConfig WordsOnly(std::string wordFile = "i18n/TestWords") {
    QevUtils::I18n::I18nConfig c;
    c.langWordFile = std::move(wordFile);
    return c;
}

} // namespace i18ntest
