// The command line of the game: argument lists to options, and every kind of bad argument to an error.
#include <gtest/gtest.h>

#include "app/AppOptions.h"

using bubblebay::AppOptions;
using bubblebay::NormalizeLanguageTag;
using bubblebay::ParseAppArgs;

namespace {

using Args = std::vector<std::string>;

TEST(AppOptions, NoArgumentsGiveTheDefaults) {
    const auto p = ParseAppArgs({});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.software);
    EXPECT_FALSE(p.options.frames);
    EXPECT_FALSE(p.options.dataDir);
    EXPECT_TRUE(p.options.screenshot.empty());
    EXPECT_TRUE(p.options.lang.empty());
    EXPECT_EQ(p.options.scene, "Game");
    EXPECT_FALSE(p.options.demoOpenDialogAfter); // a window waits for the player's click
    EXPECT_FALSE(p.options.help);
}

TEST(AppOptions, EveryFlagTakesItsValueSeparateOrAfterEquals) {
    for (const Args& args :
         {Args{"--headless", "--frames", "120", "--screenshot", "out.png", "--data-dir", "/tmp/d", "--lang",
               "zh_cn", "--scene", "Game", "--demo-open-dialog", "0.25"},
          Args{"--headless", "--frames=120", "--screenshot=out.png", "--data-dir=/tmp/d", "--lang=zh_cn",
               "--scene=Game", "--demo-open-dialog=0.25"}}) {
        const auto p = ParseAppArgs(args);
        ASSERT_TRUE(p.ok()) << p.error;
        const AppOptions& o = p.options;
        EXPECT_TRUE(o.headless);
        EXPECT_EQ(o.frames, 120);
        EXPECT_EQ(o.screenshot, "out.png");
        EXPECT_EQ(o.dataDir, "/tmp/d");
        EXPECT_EQ(o.lang, "zh-CN");
        EXPECT_EQ(o.scene, "Game");
        EXPECT_EQ(o.demoOpenDialogAfter, 0.25f);
    }
}

TEST(AppOptions, HeadlessRunsOpenTheDemoDialogAfterOneSecondUnlessTold) {
    EXPECT_EQ(ParseAppArgs({"--headless"}).options.demoOpenDialogAfter, 1.0f);
    EXPECT_EQ(ParseAppArgs({"--demo-open-dialog", "3", "--headless"}).options.demoOpenDialogAfter, 3.0f);
    EXPECT_EQ(ParseAppArgs({"--demo-open-dialog", "2"}).options.demoOpenDialogAfter, 2.0f);
}

TEST(AppOptions, SizeIsWidthByHeightWithinBounds) {
    const auto p = ParseAppArgs({"--size", "1280x720"});
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_TRUE(p.options.size);
    EXPECT_EQ(p.options.size->w, 1280);
    EXPECT_EQ(p.options.size->h, 720);
    EXPECT_TRUE(ParseAppArgs({"--size=160X4096"}).ok());
    EXPECT_EQ(ParseAppArgs({"--seed", "-12"}).options.seed, -12);
    EXPECT_FALSE(ParseAppArgs({}).options.size);
}

TEST(AppOptions, SoftwareDrawingIsAFlagOfItsOwn) {
    const auto p = ParseAppArgs({"--software", "--frames", "3"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.software);
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(ParseAppArgs({"--software=yes"}).error, "--software takes no value");
}

TEST(AppOptions, GpuForcesTheGpuPathAndExcludesSoftware) {
    const auto p = ParseAppArgs({"--gpu"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.gpu);
    EXPECT_FALSE(p.options.software);
    EXPECT_FALSE(ParseAppArgs({}).options.gpu);
    EXPECT_EQ(ParseAppArgs({"--gpu=1"}).error, "--gpu takes no value");
    EXPECT_EQ(ParseAppArgs({"--gpu", "--software"}).error, "--software and --gpu exclude each other");
}

TEST(AppOptions, HelpIsRecognisedAmongOtherFlags) {
    EXPECT_TRUE(ParseAppArgs({"--help"}).options.help);
    EXPECT_TRUE(ParseAppArgs({"--headless", "-h"}).options.help);
}

TEST(AppOptions, BadArgumentsAreNamedInTheError) {
    struct Case {
        Args args;
        std::string mentions;
    };
    const std::vector<Case> cases{
        {{"--fullscreen"}, "unknown flag --fullscreen"},
        {{"--frames=1", "--verbose=2"}, "unknown flag --verbose"},
        {{"level3"}, "unexpected argument \"level3\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--screenshot"}, "--screenshot needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "-5"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "(got \"12x\")"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--frames="}, "--frames needs a whole number"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--lang", "english!"}, "--lang needs a language"},
        {{"--lang", "x"}, "--lang needs a language"},
        {{"--demo-open-dialog", "-1"}, "--demo-open-dialog needs a number of seconds"},
        {{"--demo-open-dialog", "nan"}, "--demo-open-dialog needs a number of seconds"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "540x"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "100x960"}, "(got \"100x960\")"},
        {{"--size", "540x9600"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "540x960x2"}, "--size needs WIDTHxHEIGHT"},
        {{"--seed", "seven"}, "--seed needs a whole number"},
        {{"--seed", "99999999999"}, "(got \"99999999999\")"},
    };
    for (const Case& c : cases) {
        const auto p = ParseAppArgs(c.args);
        EXPECT_FALSE(p.ok()) << c.args.front();
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << "error: " << p.error;
    }
}

TEST(AppOptions, LanguagesAreTagsOrGameCodes) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    const std::vector<Case> cases{
        {"en", "en"},
        {"EN", "en"},
        {"fr-fr", "fr-FR"},
        {"pt_BR", "pt-BR"},
        {"zh-hant-tw", "zh-Hant-TW"},
        {"ZH", "zh-CN"},
        {"TW", "zh-TW"},
        {"JP", "ja"},
        {"", std::nullopt},
        {"e", std::nullopt},
        {"engl", std::nullopt},
        {"en-", std::nullopt},
        {"en--US", std::nullopt},
        {"en-U", std::nullopt},
        {"de-DE;rm -rf", std::nullopt},
        {"1a", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeLanguageTag(c.in), c.out) << "\"" << c.in << "\"";
}

TEST(AppOptions, UsageNamesEveryFlag) {
    const std::string usage = bubblebay::UsageText();
    for (const char* flag : {"--headless", "--software", "--gpu", "--frames", "--screenshot", "--data-dir", "--lang",
                             "--scene", "--demo-open-dialog", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

} // namespace
