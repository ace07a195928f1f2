// The engine's static facades join the process state: one reset puts each back as the process starts.
#include "engine/core/ProcessState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLocale.h"
#include "engine/ui/TextMeasurer.h"

using namespace engine;

namespace {

// One facade with a way to disturb it and a check for its starting state. The check must fail
// after change and hold after the reset, otherwise the case proves nothing.
struct ProcessFacadeCase {
    const char* name;
    std::function<void()> change;  // leaves the facade as a test or a run might
    std::function<bool()> atStart; // as a fresh process has it
};

// A type of its own, so the check can tell by dynamic_cast whether the default measurer is back.
class LeftBehindMeasurer final : public ui::ITextMeasurer {
public:
    Vec2 MeasureText(std::string_view, const TextStyle&, float) override { return {1, 1}; }
    float PreferredWidth(std::string_view, const TextStyle&) override { return 1; }
};

TEST(ProcessStateFacades, EachIsBackAtItsStartAfterOneReset) {
    // Declared outside the table because the tween's setter refers to it for as long as the tween
    // exists.
    float tweened = 0;
    // Read before any case runs, since the resources case changes the root.
    const std::filesystem::path defaultRoot = Resources::Root();
    const ProcessFacadeCase cases[] = {
        {"screen", [] { Screen::SetSize(300, 500); },
         [] {
             return Screen::width() == Screen::kDefaultWidth && Screen::height() == Screen::kDefaultHeight;
         }},
        {"time",
         [] {
             // The limit, the scale and the advanced frame each touch a value the check reads, so
             // the reset has to restore them all.
             Time::SetMaximumDeltaTime(0.1f);
             Time::SetTimeScale(2);
             Time::AdvanceFrame(0.05f);
         },
         [] {
             return Time::time() == 0 && Time::frameCount() == 0 && Time::timeScale() == 1 &&
                    Time::maximumDeltaTime() == 0;
         }},
        {"input",
         [] {
             // The check wants both the key and the scripted tap gone, so either one surviving the
             // reset fails the case.
             Input::OnKey(Key::Escape, true);
             Input::BeginFrame();
             Input::ScriptTap({10, 10}, 2);
         },
         [] { return !Input::GetKey(Key::Escape) && !Input::HasScriptedEvents(); }},
        {"text measurer", [] { ui::TextMeasurer::Set(std::make_shared<LeftBehindMeasurer>()); },
         [] { return dynamic_cast<ui::MonospaceTextMeasurer*>(&ui::TextMeasurer::Get()) != nullptr; }},
        {"tweens",
         [&] {
             // No update follows, so this tween stays active until the reset removes it.
             Tweens::FromTo(
                 0.0f, 1.0f, [&](float v) { tweened = v; }, 1.0f);
         },
         [] { return Tweens::Main().ActiveCount() == 0; }},
        {"device",
         [] {
             auto d = std::make_shared<MemoryDevice>();
             d->model = "left behind";
             Device::Set(d);
         },
         [] { return Device::Get().ModelName() != "left behind"; }},
        {"resources",
         [] {
             // Added with its extension but looked up below without it.
             Resources::AddFixture("test/left.txt", "behind");
             Resources::SetRoot(std::filesystem::temp_directory_path());
         },
         [&] { return !Resources::Exists("test/left") && Resources::Root() == defaultRoot; }},
        {"wall clock", [] { WallClock::Set(std::make_shared<FakeWallClock>(0)); },
         [] { return dynamic_cast<SystemWallClock*>(&WallClock::Get()) != nullptr; }},
        {"text locale", [] { ui::TextLocales::Set({CjkVariant::JP, true}); },
         [] { return ui::TextLocales::Current() == ui::TextLocale{}; }},
    };
    for (const ProcessFacadeCase& c : cases) {
        // Adds the facade's name to any failure, as all cases share the same assertions.
        SCOPED_TRACE(c.name);
        c.change();
        // Stops the test if the change left no trace, because the check after the reset would then
        // pass for no reason.
        ASSERT_FALSE(c.atStart()) << "the change must show";
        // Runs once per case, so one facade's leftovers are cleared before the next one is
        // changed.
        ProcessState::ResetAll();
        EXPECT_TRUE(c.atStart());
    }
}

} // namespace
