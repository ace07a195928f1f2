#include "foundation/utils/Singleton.h"
#include "foundation/utils/SingletonResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Counter : public QevUtils::Singleton<Counter> {
public:
    int value = 0;
};

struct SdkConfig : QevUtils::SingletonResource<SdkConfig> {
    std::string source = "default";
};

// Whether the configuration class itself knows how to read a resource.
std::vector<std::string> gAsked;
struct SelfLoading : QevUtils::SingletonResource<SelfLoading> {
    std::string source = "default";
    static std::unique_ptr<SelfLoading> FromResource(const std::string& path) {
        gAsked.push_back(path);
        if (path != "config/SelfLoading") return nullptr;
        auto c = std::make_unique<SelfLoading>();
        c->source = path;
        return c;
    }
};

} // namespace

TEST(SingletonTest, InstanceIsMadeOnceAndDestroyEmptiesTheSlot) {
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 5);
    Counter::Destroy();
    EXPECT_FALSE(Counter::HasInstance());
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
    EXPECT_EQ(gAsked, (std::vector<std::string>{"config/SelfLoading_Android", "config/SelfLoading"}));
    SelfLoading::Destroy();
}

TEST(SingletonResourceTest, WithoutAnyReaderTheDefaultIsUsed) {
    SdkConfig::SetLoader({});
    SdkConfig::Destroy();
    EXPECT_EQ(SdkConfig::Instance().source, "default");
    SdkConfig::Destroy();
}
