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
    // Texts that do not parse are skipped and the total stays at 3000, so one bad reward cannot
    // spoil the amounts already collected.
    tally.Add("many", "?");
    EXPECT_EQ(tally.CoinText(), "+3000");
    tally.Reset();
    tally.Add("20", "0.2");
    EXPECT_EQ(tally.CoinText(), "+20");
    EXPECT_EQ(tally.MoneyText("$"), "≈$ 0.2");
}

TEST(RpRewardTallyTest, MoneyAddsUpExactlyAsTheDecimalTextsGiven) {
    RpRewardTally tally;
    for (int i = 0; i < 10; ++i)
        tally.Add("1", "0.1"); // ten binary 0.1 would not make 1
    EXPECT_EQ(tally.MoneyText("Rp"), "≈Rp 1");
    tally.Add("1", "12345678901234.05");
    // The 1 collected so far plus 12345678901234.05; the cents survive beside fourteen whole
    // digits.
    EXPECT_EQ(tally.MoneyText("Rp"), "≈Rp 12345678901235.05");
    tally.Add("1", "1e3");
    tally.Add("1", "Rp5");
    // This one is a plain number, but its 21 digits exceed a 64-bit integer. It is left out as a
    // whole rather than wrapped or cut.
    tally.Add("1", "999999999999999999999");
    EXPECT_EQ(tally.MoneyText("Rp"), "≈Rp 12345678901235.05") << "texts that are not decimals add nothing";
    RpRewardTally big;
    big.Add("1", "9007199254740993"); // one more than a double holds exactly
    big.Add("1", "0.01");
    EXPECT_EQ(big.MoneyText("Rp"), "≈Rp 9007199254740993.01");
    struct Case {
        const char* text;
        const char* shown;
    };
    // Parsing and formatting together normalise the text: trailing zeros and outer spaces go, a
    // missing leading zero is added, and the sign stays.
    for (const Case& c : {Case{"0.15", "0.15"}, Case{"15.00", "15"}, Case{"-0.5", "-0.5"}, Case{" 7 ", "7"},
                          Case{".5", "0.5"}}) {
        auto d = RpRewardTally::ParseDecimal(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(RpRewardTally::FormatDecimal(*d), c.shown) << c.text;
    }
    EXPECT_FALSE(RpRewardTally::ParseDecimal(""));
    // A point without a digit on either side is no number, although ".5" above is accepted.
    EXPECT_FALSE(RpRewardTally::ParseDecimal("."));
    EXPECT_FALSE(RpRewardTally::ParseDecimal("1.2.3"));
}

// Covers the path that takes a double. 0.1 + 0.2 is really 0.30000000000000004 and must show as
// 0.3, negative zero loses its sign, and very large values switch to exponent form.
TEST(RpRewardTallyTest, NumbersShowWithoutBinaryNoise) {
    EXPECT_EQ(RpRewardTally::FormatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(RpRewardTally::FormatNumber(1500), "1500");
    EXPECT_EQ(RpRewardTally::FormatNumber(12.05), "12.05");
    EXPECT_EQ(RpRewardTally::FormatNumber(-0.0), "0");
    EXPECT_EQ(RpRewardTally::FormatNumber(1e20), "1e+20");
}

TEST_F(ShellFixture, TheNativeAdvertComesWithTheFirstRewardDialogAndGoesWithTheLast) {
    auto& ads = NativeAdDialogs::Instance();
    // Only the addresses matter: each variable stands for one dialog, and the registry tells
    // dialogs apart by pointer.
    int offer = 0, reward = 0;
    // Drops what the fixture's start recorded, because the whole list is compared at the end.
    bridge->calls.clear();
    ads.Open(&offer);
    ads.Open(&reward);
    ads.Open(&reward); // a second reward while the dialog is open counts once
    EXPECT_EQ(ads.OpenCount(), 2u);
    ads.Close(&offer);
    EXPECT_EQ(bridge->Count("destroyNative"), 0u);
    ads.Close(&reward);
    // Closing a dialog that is no longer open has no effect; a second destroyNative would show up
    // in the exact list below.
    ads.Close(&reward);
    // The first open shows the native advert and then removes the banner, the last close destroys
    // the native advert, and the opens and closes in between call nothing.
    EXPECT_EQ(bridge->calls, (Strings{"showNative:200", "destroyBanner", "destroyNative"}));
    EXPECT_EQ(ads.OpenCount(), 0u);
}
