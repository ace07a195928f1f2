/*
 * Checks how the data folder is chosen and that player preferences end up stored in it. Most tests
 * pass arguments, environment value and user folder to DataDir::Resolve directly, while the last
 * ones use the argc and argv form that a real start would use. Some tests change state shared by
 * the whole process, namely the working directory, an environment variable and the PlayerPrefs
 * store, and put it back or clear it before they end. Folders are made under a TempDir, so each
 * test works in its own place.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefsSetup.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::DataDir;
using testsupport::LogCapture;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// The user folder is supplied as a callable. The lambda captures its value by copy because it
// outlives this call.
DataDir::Sources SourcesFor(std::vector<std::string> args, std::optional<std::string> env,
                            std::optional<std::string> user) {
    return {std::move(args), std::move(env), [user] { return user; }};
}

} // namespace

TEST(DataDirTest, FlagBeatsEnvironmentBeatsUserFolder) {
    TempDir dir;
    const std::string flag = (dir / "flag").string();
    const std::string env = (dir / "env").string();
    const std::string user = (dir / "user").string();
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", flag, "--frames", "3"}, env, flag},
        {{"--data-dir=" + flag}, env, flag},
        {{"--frames", "3"}, env, env},
        {{}, std::string(""), user}, // an empty variable counts as unset
        {{}, std::nullopt, user},
        {{"--data-dir"}, env, env}, // flag without a folder is ignored
        {{"--data-dir="}, std::nullopt, user},
    };
    // The same three folders serve all cases, so only the arguments and the environment value
    // decide which one wins.
    for (const Case& c : cases) {
        auto got = DataDir::Resolve(SourcesFor(c.args, c.env, user));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, fs::path(c.expected));
        EXPECT_TRUE(fs::is_directory(*got)) << "created when missing";
    }
}

TEST(DataDirTest, RelativeFolderBecomesAbsoluteAndNestedFoldersAreCreated) {
    TempDir dir;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    auto got = DataDir::Resolve(SourcesFor({"--data-dir", "a/b/../c"}, std::nullopt, std::nullopt));
    // Restored before the first assertion, since a failing ASSERT returns at once and would leave
    // later tests in the wrong directory.
    fs::current_path(previous);
    ASSERT_TRUE(got.has_value());
    // The ".." is resolved in the result, so "a/b/../c" becomes "a/c" under the former working
    // directory.
    EXPECT_EQ(*got, dir.path() / "a" / "c");
    EXPECT_TRUE(fs::is_directory(dir / "a" / "c"));
}

TEST(DataDirTest, NoUsableFolderIsLoggedAndEmpty) {
    TempDir dir;
    dir.Write("file", "x");
    LogCapture log;
    // "file" is a regular file, so no folder can be created beneath it. The second call has no
    // source at all, and the two calls together must log each message exactly once.
    EXPECT_FALSE(DataDir::Resolve(SourcesFor({"--data-dir", (dir / "file" / "sub").string()}, {}, {})));
    EXPECT_FALSE(DataDir::Resolve(SourcesFor({}, std::nullopt, std::nullopt)));
    EXPECT_EQ(log.Count("cannot be created"), 1);
    EXPECT_EQ(log.Count("No data folder"), 1);
}

TEST(DataDirTest, CommandLineAndEnvironmentOfTheProcess) {
    TempDir dir;
    const std::string env = (dir / "from-env").string();
    // The final 1 overwrites any value already set. The checks below are EXPECT, not ASSERT, so
    // unsetenv runs even if one fails.
    setenv("BUBBLEBAY_DATA_DIR", env.c_str(), 1);
    const std::string flag = (dir / "from-flag").string();
    const char* withFlag[] = {"bubblebay", "--data-dir", flag.c_str()};
    const char* withoutFlag[] = {"bubblebay"};
    EXPECT_EQ(DataDir::Resolve(3, withFlag), fs::path(flag));
    EXPECT_EQ(DataDir::Resolve(1, withoutFlag), fs::path(env));
    unsetenv("BUBBLEBAY_DATA_DIR");
}

TEST(PlayerPrefsSetupTest, InstallsTheFileStoreBehindPlayerPrefs) {
    TempDir dir;
    const std::string folder = (dir / "data").string();
    const char* argv[] = {"bubblebay", "--data-dir", folder.c_str()};
    {
        auto store = platform::InstallPlayerPrefs(3, argv);
        engine::PlayerPrefs::SetString("game_language", "FR");
        // Detaches the store while it is still alive. It is destroyed at the end of this block,
        // before the file is opened again.
        engine::PlayerPrefs::SetStore(nullptr);
    }
    EXPECT_TRUE(fs::exists(dir / "data" / platform::kPreferencesFileName));
    // Reading through a second store shows that the value reached the file and did not just stay
    // in memory.
    auto reopened = platform::SqlitePreferenceStore::Open(dir / "data" / platform::kPreferencesFileName);
    EXPECT_EQ(reopened->Get("game_language"), engine::PrefValue(std::string("FR")));
}
