/*
 * Checks that the document addresses are read from the config/URLConfig.json resource and stay
 * empty without it. Each test clears the fixtures and destroys the shared instance first, so that
 * the next Instance() call starts from that test's own settings.
 */
#include "redpacket/URLConfig.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

TEST(URLConfigTest, DocumentAddressesComeFromTheSettingsResource) {
    engine::Resources::ClearFixtures();
    URLConfig::Destroy();
    engine::Resources::AddFixture(
        "config/URLConfig.json",
        R"({"userAgreement":"https://example.org/terms","userPrivacy":"https://example.org/privacy"})");
    EXPECT_EQ(URLConfig::Instance().userAgreement, "https://example.org/terms");
    EXPECT_EQ(URLConfig::Instance().userPrivacy, "https://example.org/privacy");
    engine::Resources::ClearFixtures();
    URLConfig::Destroy();
}

TEST(URLConfigTest, UnconfiguredAddressesAreEmptyAndTheRulesNameTheThreshold) {
    engine::Resources::ClearFixtures();
    URLConfig::Destroy();
    EXPECT_TRUE(URLConfig::Instance().userAgreement.empty());
    EXPECT_TRUE(URLConfig::Instance().userPrivacy.empty());
    // The {0} placeholder must stay in the text, since the amount is filled in there.
    EXPECT_NE(std::string(URLConfig::gameIntro).find("满{0}元"), std::string::npos);
    URLConfig::Destroy();
}
