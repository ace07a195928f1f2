/*
 * Tests two kinds of slot that are filled on the first Instance call: one default-constructs its
 * object, the other first tries to read it from a resource. The resource kind asks for the path
 * with the platform suffix, then the plain path, and ends with a default-constructed object. Its
 * reader is a function set by the test, the class's own FromResource, or the JSON field list.
 * Slots and loaders are static and outlive a test, so the tests call Destroy to force a new load
 * and to leave the slot empty.
 */
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/Singleton.h"
#include "foundation/utils/SingletonResource.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Counter : public QevUtils::Singleton<Counter> {
public:
    int value = 0;
};

// Has neither FromResource nor JSON fields, so without a loader it can only take its defaults.
struct SdkConfig : QevUtils::SingletonResource<SdkConfig> {
    std::string source = "default";
};

// Whether the configuration class itself knows how to read a resource.
std::vector<std::string> gAsked;
struct SelfLoading : QevUtils::SingletonResource<SelfLoading> {
    std::string source = "default";
    static std::unique_ptr<SelfLoading> FromResource(const std::string& path) {
        gAsked.push_back(path);
        // Null means "not found here" and sends the search on to the next path. Refusing the
        // platform path makes the test go through both.
        if (path != "config/SelfLoading")
            return nullptr;
        auto c = std::make_unique<SelfLoading>();
        c->source = path;
        return c;
    }
};

// A configuration record read from JSON resources.
struct GameConfig : QevUtils::SingletonResource<GameConfig> {
    // These defaults also fill in for keys that a JSON file leaves out.
    int interval = 30;
    std::string unit = "$";
};
BB_JSON_FIELDS(GameConfig, interval, unit)

} // namespace

TEST(SingletonTest, InstanceIsMadeOnceAndDestroyEmptiesTheSlot) {
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 5);
    Counter::Destroy();
    EXPECT_FALSE(Counter::HasInstance());
    // Compares the value and not the address, because a new object may land where the old one was.
    EXPECT_EQ(Counter::Instance().value, 0);
    Counter::Destroy();
}

TEST(SingletonResourceTest, PrefersThePlatformResourceThenTheCommonOneThenDefaults) {
    std::vector<std::string> asked;
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {{"config/SdkConfig_Android", "config/SdkConfig"}, "config/SdkConfig_Android"},
        {{"config/SdkConfig"}, "config/SdkConfig"},
        {{}, "default"},
    };
    for (const auto& c : cases) {
        asked.clear();
        // The loader refers to asked and to the current case, so it must not outlive them. Each
        // round replaces it before Instance can call it again, and the empty loader set after the
        // loop lets go of both.
        SdkConfig::SetLoader([&](const std::string& path) -> std::unique_ptr<SdkConfig> {
            asked.push_back(path);
            for (const auto& p : c.present) {
                if (p == path) {
                    auto cfg = std::make_unique<SdkConfig>();
                    cfg->source = path;
                    return cfg;
                }
            }
            return nullptr;
        });
        // Instance loads only into an empty slot, so without this the object from the previous
        // case would be returned.
        SdkConfig::Destroy();
        EXPECT_EQ(SdkConfig::Instance().source, c.expected);
        EXPECT_EQ(asked.front(), "config/SdkConfig_Android");
        // Loaded once: a second Instance does not ask again.
        const size_t askedOnce = asked.size();
        SdkConfig::Instance();
        EXPECT_EQ(asked.size(), askedOnce);
    }
    SdkConfig::SetLoader({});
    SdkConfig::Destroy();
}

TEST(SingletonResourceTest, UsesTheClassesOwnReaderByDefault) {
    gAsked.clear();
    EXPECT_EQ(SelfLoading::Instance().source, "config/SelfLoading");
    // The refused platform path is recorded too, which fixes both the order and the number of
    // attempts.
    EXPECT_EQ(gAsked, (std::vector<std::string>{"config/SelfLoading_Android", "config/SelfLoading"}));
    SelfLoading::Destroy();
}

TEST(SingletonResourceTest, WithoutAnyReaderTheDefaultIsUsed) {
    SdkConfig::SetLoader({});
    SdkConfig::Destroy();
    EXPECT_EQ(SdkConfig::Instance().source, "default");
    SdkConfig::Destroy();
}

TEST(SingletonResourceTest, JsonConfigurationsAreReadFromTheResources) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        int interval;
        std::string unit;
    };
    // The files are not merged: in the first row the platform file gives 5, the common file's 9 is
    // ignored, and the unit stays at its default "$".
    const Case cases[] = {
        {{{"config/GameConfig_Android.json", R"({"interval":5})"},
          {"config/GameConfig.json", R"({"interval":9})"}},
         5,
         "$"},
        {{{"config/GameConfig.json", R"({"interval":9,"unit":"EUR"})"}}, 9, "EUR"},
        // An unreadable platform file falls back to the common one.
        {{{"config/GameConfig_Android.json", "not json"}, {"config/GameConfig.json", R"({"interval":9})"}},
         9,
         "$"},
        {{}, 30, "$"},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        // Drops the previous row's files; otherwise the last row, which has none, would still find
        // an interval of 9 instead of the default 30.
        engine::Resources::ClearFixtures();
        for (const auto& [path, text] : c.files)
            engine::Resources::AddFixture(path, text);
        GameConfig::Destroy();
        EXPECT_EQ(GameConfig::Instance().interval, c.interval);
        EXPECT_EQ(GameConfig::Instance().unit, c.unit);
    }
    engine::Resources::ClearFixtures();
    GameConfig::Destroy();
}
