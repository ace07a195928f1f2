// The reward dialog's amounts and the native advert of open reward dialogs.
#include "ShellTestSupport.h"

#include "redpacket/RpRewardTally.h"

using shelltest::ShellFixture;
using Strings = std::vector<std::string>;

TEST(RpRewardTallyTest, AmountsAddUpWhileOpenAndStartAgainWhenClaimed) {
    RpRewardTally tally;
    tally.Add("1500", "0.15");
    EXPECT_EQ(tally.CoinText(), "+1500");
    EXPECT_EQ(tally.MoneyText("Rp"), "≈Rp 0.15");
    tally.Add("1500", "0.15");
    EXPECT_EQ(tally.CoinText(), "+3000");
    EXPECT_EQ(tally.MoneyText("Rp"), "≈Rp 0.3");
    tally.Add("many", "?");
    EXPECT_EQ(tally.CoinText(), "+3000");
    tally.Reset();
    tally.Add("20", "0.2");
    EXPECT_EQ(tally.CoinText(), "+20");
    EXPECT_EQ(tally.MoneyText("$"), "≈$ 0.2");
}

TEST(RpRewardTallyTest, NumbersShowWithoutBinaryNoise) {
    EXPECT_EQ(RpRewardTally::FormatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(RpRewardTally::FormatNumber(1500), "1500");
    EXPECT_EQ(RpRewardTally::FormatNumber(12.05), "12.05");
    EXPECT_EQ(RpRewardTally::FormatNumber(-0.0), "0");
    EXPECT_EQ(RpRewardTally::FormatNumber(1e20), "1e+20");
}

TEST_F(ShellFixture, TheNativeAdvertComesWithTheFirstRewardDialogAndGoesWithTheLast) {
    auto& ads = NativeAdDialogs::Instance();
    int offer = 0, reward = 0;
    bridge->calls.clear();
    ads.Open(&offer);
    ads.Open(&reward);
    ads.Open(&reward); // a second reward while the dialog is open counts once
    EXPECT_EQ(ads.OpenCount(), 2u);
    ads.Close(&offer);
    EXPECT_EQ(bridge->Count("destroyNative"), 0u);
    ads.Close(&reward);
    ads.Close(&reward);
    EXPECT_EQ(bridge->calls, (Strings{"showNative:200", "destroyBanner", "destroyNative"}));
    EXPECT_EQ(ads.OpenCount(), 0u);
}
