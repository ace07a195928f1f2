// The command line of the game: argument lists to options, and every kind of bad argument to an error.
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/GameLaunch.h"

#include <vector>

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
    EXPECT_EQ(p.options.scene, "Loading");
    EXPECT_FALSE(p.options.demoOpenDialogAfter); // a window waits for the player's click
    EXPECT_FALSE(p.options.help);
}

TEST(AppOptions, EveryFlagTakesItsValueSeparateOrAfterEquals) {
    // Both lists carry the same flags and values, so one set of checks shows that "--frames 120"
    // and "--frames=120" parse alike.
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
        // The tag is stored normalised, not as typed: the underscore of zh_cn becomes a hyphen and
        // the region goes to capitals.
        EXPECT_EQ(o.lang, "zh-CN");
        EXPECT_EQ(o.scene, "Game");
        // 0.25 is exact in binary, so the float can be compared without a tolerance.
        EXPECT_EQ(o.demoOpenDialogAfter, 0.25f);
    }
}

TEST(AppOptions, HeadlessRunsOpenTheDemoDialogAfterOneSecondUnlessTold) {
    EXPECT_EQ(ParseAppArgs({"--headless"}).options.demoOpenDialogAfter, 1.0f);
    // The delay stands before --headless here, so the headless default must not overwrite a value
    // already read: 3 stays 3 and does not become 1.
    EXPECT_EQ(ParseAppArgs({"--demo-open-dialog", "3", "--headless"}).options.demoOpenDialogAfter, 3.0f);
    EXPECT_EQ(ParseAppArgs({"--demo-open-dialog", "2"}).options.demoOpenDialogAfter, 2.0f);
}

TEST(AppOptions, SizeIsWidthByHeightWithinBounds) {
    const auto p = ParseAppArgs({"--size", "1280x720"});
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_TRUE(p.options.size);
    EXPECT_EQ(p.options.size->w, 1280);
    EXPECT_EQ(p.options.size->h, 720);
    // Both x and X separate the numbers, and 160 and 4096 are still accepted. Together with the
    // refused 100x960 and 540x9600 further down, this puts the smallest width between 101 and 160
    // and the largest height between 4096 and 9599.
    EXPECT_TRUE(ParseAppArgs({"--size=160X4096"}).ok());
    // The value begins with a dash and must still be read as the seed, not as another flag.
    EXPECT_EQ(ParseAppArgs({"--seed", "-12"}).options.seed, -12);
    EXPECT_FALSE(ParseAppArgs({}).options.size);
}

TEST(AppOptions, SoftwareDrawingIsAFlagOfItsOwn) {
    const auto p = ParseAppArgs({"--software", "--frames", "3"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.software);
    EXPECT_FALSE(p.options.headless);
    // A switch written with "=" is an error whatever the value says; "yes" does not turn it on.
    EXPECT_EQ(ParseAppArgs({"--software=yes"}).error, "--software takes no value");
}

TEST(AppOptions, GpuForcesTheGpuPathAndExcludesSoftware) {
    const auto p = ParseAppArgs({"--gpu"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_TRUE(p.options.gpu);
    EXPECT_FALSE(p.options.software);
    EXPECT_FALSE(ParseAppArgs({}).options.gpu);
    EXPECT_EQ(ParseAppArgs({"--gpu=1"}).error, "--gpu takes no value");
    // The message has a fixed order: it names --software first although --gpu was given first.
    EXPECT_EQ(ParseAppArgs({"--gpu", "--software"}).error, "--software and --gpu exclude each other");
}

TEST(AppOptions, HelpIsRecognisedAmongOtherFlags) {
    EXPECT_TRUE(ParseAppArgs({"--help"}).options.help);
    EXPECT_TRUE(ParseAppArgs({"--headless", "-h"}).options.help);
}

// Each case looks for a part of the message, so the rest of the wording may change. A case needs
// at least one argument, because args.front() labels the failure.
TEST(AppOptions, BadArgumentsAreNamedInTheError) {
    struct Case {
        Args args;
        std::string mentions;
    };
    // Some rows guard less obvious paths. "--verbose=2" must be named without its value, and after
    // a good flag. "--frames=" has a value, an empty one, so it fails as a number and not as a
    // missing value. "12x" and "1.5" start with a valid number, so the whole text has to be
    // consumed. "nan" is accepted by common float parsers and is not below zero, so a plain sign
    // check would let it through. 99999999999 is well formed but beyond a 32-bit integer, whose
    // largest value is 2147483647.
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
        // No value means that the text is refused.
        std::optional<std::string> out;
    };
    // Tags get the usual case for each part: zh-hant-tw gives a small-letter language, a
    // capitalised script and a region in capitals, zh-Hant-TW. Game codes turn into a different
    // tag instead: TW is a region, yet gives zh-TW, and JP gives ja. Refused are a language part
    // of one or four letters or with a digit, an empty part as in "en-" and "en--US", a one-letter
    // region, and characters that have no place in a tag.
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
    // Names of environment variables stand in the list beside the flags, so the usage text has to
    // mention both.
    for (const char* flag : {"--headless", "--software", "--gpu", "--frames", "--screenshot", "--data-dir", "--lang",
                             "--scene", "--demo-open-dialog", "--clock", "BUBBLEBAY_CLOCK", "BUBBLEBAY_ASSETS_DIR",
                             "BUBBLEBAY_DATA_DIR", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// The keys line says what Esc does in play: the dialog's close button, else the pause.
TEST(AppOptions, UsageSaysEscClosesTheDialogElsePauses) {
    const std::string usage = bubblebay::UsageText();
    const size_t keys = usage.find("Keys: Esc");
    // Must stop the test here: substr throws when it is given npos as the start.
    ASSERT_NE(keys, std::string::npos);
    // Runs from the keys entry to the end of the whole text, so the two phrases may stand on later
    // lines but not before it.
    const std::string line = usage.substr(keys);
    EXPECT_NE(line.find("close button"), std::string::npos) << line;
    EXPECT_NE(line.find("pauses"), std::string::npos) << line;
}

TEST(AppOptions, ClockIsAValidLocalDateAndTime) {
    struct Case {
        const char* text;
        bool ok;
        int y, mo, d, h, mi, s;
    };
    // The seconds may be left out and then count as 0, and a space may replace the T. 2028 is a
    // leap year, so its 29 February passes while that of 2027 fails. Hour 24, minute 60, month 13
    // and year 0 are just outside their ranges. "+027" has the right length and many number
    // parsers would read it as 27, so each place has to be checked for a digit.
    const Case cases[] = {
        {"2027-01-01T23:59:30", true, 2027, 1, 1, 23, 59, 30},
        {"2028-02-29 00:00", true, 2028, 2, 29, 0, 0, 0},
        {"0001-01-01T00:00:00", true, 1, 1, 1, 0, 0, 0},
        {"2027-02-29T10:00:00", false, 0, 0, 0, 0, 0, 0}, // not a leap year
        {"2027-13-01T10:00:00", false, 0, 0, 0, 0, 0, 0},
        {"2027-01-01T24:00:00", false, 0, 0, 0, 0, 0, 0},
        {"2027-01-01T10:60", false, 0, 0, 0, 0, 0, 0},
        {"2027-1-1T10:00", false, 0, 0, 0, 0, 0, 0},
        {"0000-01-01T00:00", false, 0, 0, 0, 0, 0, 0},
        {"2027-01-01", false, 0, 0, 0, 0, 0, 0},
        {"+027-01-01T10:00", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Adds the text of the case to any failure in this pass, since the checks below do not
        // print it themselves.
        SCOPED_TRACE(c.text);
        const auto p = ParseAppArgs({"--clock", c.text});
        ASSERT_EQ(p.ok(), c.ok) << p.error;
        if (!c.ok) {
            EXPECT_NE(p.error.find("--clock"), std::string::npos);
            // A refused text has no clock to compare; the zeros in its row are only fillers.
            continue;
        }
        ASSERT_TRUE(p.options.clock);
        const auto& t = *p.options.clock;
        // One comparison of six numbers, so a failure prints the whole date and time and not a
        // single field.
        EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
                  std::vector<int>({c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
}

TEST(AppOptions, TheClockStartsAtTheGivenTimeAndRunsOn) {
    AppOptions o;
    o.clock = engine::LocalDateTime::Make(2027, 1, 1, 23, 59, 30);
    bubblebay::InstallClock(o);
    const engine::LocalDateTime now = engine::WallClock::Get().LocalNow();
    // The clock is shared by the whole process, so it is taken out right after the one reading;
    // otherwise later tests would run in 2027.
    engine::WallClock::Set(nullptr);
    // Within the few milliseconds the test takes.
    const int64_t drift = now.LocalEpochMs() - o.clock->LocalEpochMs();
    // The clock may not show a time before the one given, and it must have moved on by less than
    // five seconds.
    EXPECT_GE(drift, 0);
    EXPECT_LT(drift, 5000);
}

} // namespace

namespace {

// The game's command line is read by one parser: its own flags and the SDK's, in any order, with the
// first thing wrong named.
TEST(LaunchArgs, OneParserTakesTheGamesAndTheSdksFlagsTogether) {
    // Flags of the game and of the SDK are mixed on purpose, in both value forms; the results come
    // back apart, in p.app and p.sdk.
    const auto p = bubblebay::ParseLaunchArgs(
        {"--frames", "3", "--cash", "off", "--edition=domestic", "--headless", "--sdk", "offline"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.app.frames, 3);
    EXPECT_TRUE(p.app.headless);
    EXPECT_EQ(p.sdk.cash, false);
    EXPECT_EQ(p.sdk.edition, redpacket::E_Edition::Domestic);
    EXPECT_EQ(p.sdk.service, redpacket::E_SdkChoice::Offline);
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Here the whole message is compared. The second and third rows put a good flag first, so the
    // error must come from the later argument.
    const Case bad[] = {{{"--cash", "maybe"}, "--cash takes on or off"},
                        {{"--frames", "2", "--cash"}, "--cash needs a value"},
                        {{"--cash", "on", "--nope"}, "unknown flag --nope"},
                        {{"--edition", "both"}, "--edition takes overseas or domestic"}};
    for (const Case& c : bad)
        EXPECT_EQ(bubblebay::ParseLaunchArgs(c.args).error, c.error);
    const std::string usage = bubblebay::LaunchUsageText();
    for (const char* flag : {"--frames", "--cash", "--edition", "--sdk-settings"})
        EXPECT_NE(usage.find(flag), std::string::npos) << "one --help names " << flag;
}

} // namespace
