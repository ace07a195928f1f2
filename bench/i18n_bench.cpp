// Localization costs: reading every language table (the game's start-up), and switching the language
// with the in-game screen and a dialog open, through the redraw of the next frame.
#include <benchmark/benchmark.h>

#include "csv/CsvHelper.h"
#include "engine/resources/Resources.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "i18n/I18N.h"
#include "ui/GameSceneHarness.h"
#include "ui/UIGameSetting.h"
#include "ui/UIManager.h"

namespace {

using namespace QevUtils::I18n;

// Goal: at most 20 ms.
void BM_LoadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        engine::Resources::ClearCache();
        QevUtils::EasyCSV::CsvHelper::Clear();
        I18N i18n(I18nConfig::Load());
        benchmark::DoNotOptimize(i18n.loaded());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// Goal: at most 50 ms. Each switch goes to the next of the fifteen languages, so the texts drawn are
// mostly new ones.
void BM_SwitchWithGameScreenAndDialog(benchmark::State& state) {
    I18N::Reset();
    uitest::GameSceneHarness h({1080, 1920}, {360, 640});
    h.Load();
    h.RunSeconds(1.0f);
    UIGameSetting* setting = UIManager::Instance()->OpenWindow<UIGameSetting>();
    setting->Init();
    h.RunSeconds(0.6f);
    std::size_t next = 0;
    for (auto _ : state) {
        App::Services().SetLanguage(NameOf(kAllLanguages[next++ % kAllLanguages.size()]));
        h.Step(1);
        h.platform->EndFrame(h.drawList);
    }
    I18N::Reset();
}
BENCHMARK(BM_SwitchWithGameScreenAndDialog)->Unit(benchmark::kMillisecond);

} // namespace
