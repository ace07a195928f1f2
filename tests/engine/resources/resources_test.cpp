/*
 * Checks how a resource request, usually a path without extension, becomes text or bytes: the path
 * is normalised or refused, then looked up among fixtures in memory and after that in the assets
 * folder. Root, fixtures and caches are static state of the process, so ResourcesTest points the
 * root at a temporary folder before each test and resets the process state afterwards. Folder
 * listings are cached, so a test writes its files before the first lookup in that folder or clears
 * the cache. Other tests cover how the root is chosen and what is logged when a lookup fails.
 */
#include "engine/resources/ResourcePath.h"

#include "engine/core/ProcessState.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

using engine::ResourceBytes;
using engine::Resources;
using testsupport::LogCapture;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// Turns a missing resource into a visible marker, so tables can expect it like any other content.
// Building from the range keeps zero bytes, which a C string would cut off.
std::string Text(const std::shared_ptr<const ResourceBytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<null>";
}

} // namespace

class ResourcesTest : public testing::Test {
protected:
    TempDir assets; // an empty assets folder unless a test writes into it
    void SetUp() override { Resources::SetRoot(assets.path()); }
    // Without this, the root and fixtures of one test would reach the next.
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(ResourcesTest, TextByPathWithoutExtensionTriesKnownExtensionsInOrder) {
    struct Case {
        std::vector<std::string> files;
        std::string request;
        std::string expectedPath;
    };
    // In the second row .txt is added first and .csv still wins, so the fixed extension order
    // decides. The fifth row names .txt outright and gets it although a .csv exists. The sixth
    // shows that "." and doubled slashes drop out of the path.
    const Case cases[] = {
        {{"CSVRoot/CSVLevel.csv"}, "CSVRoot/CSVLevel", "CSVRoot/CSVLevel.csv"},
        {{"CSVRoot/CSVLevel.txt", "CSVRoot/CSVLevel.csv"}, "CSVRoot/CSVLevel", "CSVRoot/CSVLevel.csv"},
        {{"i18n/I18nConfig.bytes", "i18n/I18nConfig.json"}, "i18n/I18nConfig", "i18n/I18nConfig.json"},
        {{"CSVRoot/CSVRoot.txt"}, "CSVRoot/CSVRoot", "CSVRoot/CSVRoot.txt"},
        {{"CSVRoot/CSVLevel.csv", "CSVRoot/CSVLevel.txt"}, "CSVRoot/CSVLevel.txt", "CSVRoot/CSVLevel.txt"},
        {{"config/SdkConfig.json"}, "./config//SdkConfig", "config/SdkConfig.json"},
        {{"a/Item.png"}, "a/Item", ""}, // not a text extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // A .csv left from the first row would satisfy the second one whatever that row adds.
        Resources::ClearFixtures();
        for (const std::string& f : c.files)
            Resources::AddFixture(f, "content of " + f);
        auto asset = Resources::LoadText(c.request);
        // An empty expected path stands for no result. The loop moves on here because the checks
        // below read through the pointer.
        if (c.expectedPath.empty()) {
            EXPECT_EQ(asset, nullptr);
            continue;
        }
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->path, c.expectedPath);
        EXPECT_EQ(asset->text, "content of " + c.expectedPath);
        EXPECT_EQ(asset->name, Resources::AssetName(c.expectedPath));
    }
}

TEST_F(ResourcesTest, AssetNameIsTheFileNameWithoutExtension) {
    EXPECT_EQ(Resources::AssetName("CSVRoot/CSVLevel.csv"), "CSVLevel");
    EXPECT_EQ(Resources::AssetName("CSVLevel"), "CSVLevel");
    // Only the last dot of the last segment counts: the one in folder b.c is ignored, and
    // "table.v2" keeps its first dot.
    EXPECT_EQ(Resources::AssetName("a/b.c/table.v2.csv"), "table.v2");
    // A leading dot belongs to the name and doesn't start an extension.
    EXPECT_EQ(Resources::AssetName("dir/.hidden"), ".hidden");
}

TEST_F(ResourcesTest, FilesOnDiskAreFoundReadAndCached) {
    // The hex escape ends only because "l" is not a hex digit. A first column starting with a to f
    // or a digit would become part of it.
    assets.Write("CSVRoot/CSVLevel.csv", "\xEF\xBB\xBFlevel,ballNum,map\n");
    // The length is given because the literal holds a zero byte, where the string would otherwise
    // end after "RIFF".
    assets.Write("audio/se/bomb.wav", std::string("RIFF\0\1", 6));
    auto table = Resources::LoadText("CSVRoot/CSVLevel");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text, "level,ballNum,map\n") << "byte order mark removed";
    EXPECT_EQ(table->name, "CSVLevel");
    // Compares pointers, not text: the second load must return the same object.
    EXPECT_EQ(Resources::LoadText("CSVRoot/CSVLevel"), table) << "cached";

    // No .ogg exists, so the search goes on to the next extension in the list.
    EXPECT_EQ(Text(Resources::LoadBytes("audio/se/bomb", {".ogg", ".wav"})), std::string("RIFF\0\1", 6));
    EXPECT_EQ(Text(Resources::LoadBytes("audio/se/bomb")), std::string("RIFF\0\1", 6)) << "any extension";
    auto info = Resources::Find("audio/se/bomb", {".wav"});
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->path, "audio/se/bomb.wav");
    EXPECT_EQ(info->file, assets / "audio/se/bomb.wav");
    EXPECT_TRUE(Resources::Exists("audio/se/bomb"));
    EXPECT_FALSE(Resources::Exists("audio/se")) << "folders are not resources";

    // The lookups above have already listed audio/se, so the new file stays unseen until the cache
    // is cleared.
    assets.Write("audio/se/laser.wav", "new");
    EXPECT_FALSE(Resources::Exists("audio/se/laser")) << "folder listings are cached";
    Resources::ClearCache();
    EXPECT_TRUE(Resources::Exists("audio/se/laser"));
}

TEST_F(ResourcesTest, FixturesComeBeforeFilesAndHaveNoDiskPath) {
    assets.Write("config/SdkConfig.json", "disk");
    Resources::AddFixture("config/SdkConfig.json", "fixture");
    EXPECT_EQ(Resources::LoadText("config/SdkConfig")->text, "fixture");
    // A fixture has no file behind it, so code that needs a real path must check this value first.
    EXPECT_FALSE(Resources::Find("config/SdkConfig")->file.has_value());
    Resources::ClearFixtures();
    // The disk file shows again without a call to ClearCache, so the fixture's text must not
    // linger in the cache.
    EXPECT_EQ(Resources::LoadText("config/SdkConfig")->text, "disk");
}

TEST_F(ResourcesTest, MissingPathIsLoggedOnceAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("CSVRoot/Nope"), nullptr);
    // Repeats the same miss: it fails again, but the count below expects one log line for both
    // calls.
    EXPECT_EQ(Resources::LoadText("CSVRoot/Nope"), nullptr);
    EXPECT_EQ(Resources::LoadBytes("audio/se/none", {".wav"}), nullptr);
    EXPECT_FALSE(Resources::Exists("audio/se/none"));
    EXPECT_EQ(log.Count("\"CSVRoot/Nope\" not found"), 1);
    EXPECT_EQ(log.Count("\"audio/se/none\" not found"), 1) << "Exists does not log";
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    TempDir outside;
    outside.Write("secret.txt", "secret");
    assets.Write("inside.txt", "inside");
    // The path "link/secret" looks harmless as text. Only following the link shows that it ends
    // outside the assets folder, and secret.txt really exists there, so a plain lookup would find
    // it.
    fs::create_directory_symlink(outside.path(), assets / "link");
    // Besides ".." the list has an absolute path, a drive letter, backslashes, and paths that name
    // no file. "CSVRoot/.." is refused even though it would only lead back to the root itself.
    const std::string escapes[] = {
        "../secret",  "a/../../secret", "CSVRoot/..", (outside / "secret").string(),
        "C:/secret",  "a\\..\\secret",  "",           ".",
        "link/secret"};
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        // A new capture for each path, so a refusal logged for an earlier one can't satisfy the
        // count.
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), nullptr);
        EXPECT_EQ(Resources::LoadBytes(path), nullptr);
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_GE(log.Count("refused"), 1);
        // A refused path must not be reported as merely missing.
        EXPECT_FALSE(log.Contains("not found"));
    }
    EXPECT_FALSE(Resources::AddFixture("../x.txt", "x"));
    // An ordinary path still loads after all the refusals.
    EXPECT_EQ(Resources::LoadText("inside")->text, "inside");
}

// A FIFO would block the reader until someone writes (for ever at a start); a device never ends. Only
// regular files are read, and none beyond the size bound.
TEST_F(ResourcesTest, OnlyRegularFilesAreReadAndNoneBeyondTheBound) {
    fs::create_directories(assets / "CSVRoot");
    ASSERT_EQ(mkfifo((assets / "CSVRoot" / "CSVLevel.csv").c_str(), 0600), 0);
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadText("CSVRoot/CSVLevel"), nullptr);
        EXPECT_EQ(log.Count("not a regular file"), 1);
    }
    // With the root at "/", the device can be reached by a relative path, which passes the path
    // rules. What has to stop it is the check of the file type.
    Resources::SetRoot("/");
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadBytes("dev/zero"), nullptr) << "a device that never ends";
        EXPECT_EQ(log.Count("not a regular file"), 1);
    }
    // The root goes back to the temporary folder, because the large file below is looked up there.
    Resources::SetRoot(assets.path());
    {
        // The inner scope closes the stream, so the last byte is on disk before the lookup asks
        // for the size.
        std::ofstream big(assets / "big.bytes", std::ios::binary);
        big.seekp(static_cast<std::streamoff>(Resources::kMaxFileBytes));
        big.put('x'); // sparse: one byte over the bound without writing 64 MiB
    }
    LogCapture log;
    EXPECT_EQ(Resources::LoadBytes("big"), nullptr);
    EXPECT_EQ(log.Count("larger than"), 1);
}

TEST_F(ResourcesTest, CaseFallbackWhenTheExactCaseIsMissing) {
    // Two names that differ only in case can stand side by side as fixtures, even where the disk's
    // file system would treat them as one.
    Resources::AddFixture("audio/se/Click.wav", "upper");
    Resources::AddFixture("audio/se/click.wav", "lower");
    Resources::AddFixture("audio/se/Flash.wav", "flash");
    // A file on disk, so the fallback is tested for real folders and not just for fixtures.
    assets.Write("CSVRoot/CSVLevel.csv", "table");
    struct Case {
        const char* request;
        const char* expected;
    };
    const Case cases[] = {
        {"audio/se/Click", "upper"},                                // both exist: exact case wins
        {"audio/se/click", "lower"},   {"audio/se/flash", "flash"}, // only a differently cased file
        {"Audio/SE/FLASH", "flash"},                                // folders too
        {"csvroot/csvlevel", "table"}, {"audio/se/clack", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Resources::LoadBytes(c.request, {".wav", ".csv"})), c.expected) << c.request;
    // The name comes from the file that was found, not from the spelling of the request.
    EXPECT_EQ(Resources::LoadText("csvroot/csvlevel")->name, "CSVLevel") << "the name as found";
}

TEST_F(ResourcesTest, DefaultRootIsTheEnvironmentThenTheInstalledFolderThenTheBuildTree) {
    setenv("BUBBLEBAY_ASSETS_DIR", "/elsewhere/assets", 1);
    const std::vector<engine::AssetPlace> places = Resources::DefaultPlaces();
    // The variable is removed as soon as the list is built, so the Root() calls below don't pick
    // it up.
    unsetenv("BUBBLEBAY_ASSETS_DIR");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].folder, fs::path("/elsewhere/assets")) << "a folder named outright wins";
    // An unknown place keeps its slot with an empty folder, so the order of the three stays the
    // same.
    EXPECT_EQ(places[1].folder, fs::path()) << "no installed folder told";
    EXPECT_EQ(places[2].folder, fs::path(BB_ASSETS_DIR));

    // An empty root withdraws the one given in SetUp, and the default places are searched again.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), fs::path(BB_ASSETS_DIR));
    Resources::SetInstalledRoot(assets.path());
    EXPECT_EQ(Resources::Root(), assets.path()) << "the installed folder, once told, replaces the default";
    // An installed folder that doesn't exist is passed over, and the build tree is next.
    Resources::SetInstalledRoot(assets.path() / "missing");
    EXPECT_EQ(Resources::Root(), fs::path(BB_ASSETS_DIR));

    // This folder doesn't exist either, but a root set outright is taken as it is, and telling the
    // installed folder afterwards doesn't replace it.
    Resources::SetRoot(assets.path() / "given");
    Resources::SetInstalledRoot(assets.path());
    EXPECT_EQ(Resources::Root(), assets.path() / "given") << "a root given outright stays";
}

TEST_F(ResourcesTest, FirstFolderTakesThePlacesInOrderAndNamesThemAllWhenNoneExists) {
    assets.Write("installed/a.txt", "");
    assets.Write("build/a.txt", "");
    // A plain file serves as a place that exists but isn't a folder.
    assets.Write("a-file", "");
    const fs::path installed = assets.path() / "installed", build = assets.path() / "build";
    const fs::path missing = assets.path() / "missing", file = assets.path() / "a-file";
    struct Case {
        std::vector<engine::AssetPlace> places;
        std::optional<fs::path> expected;
    };
    // The second row skips a missing folder and takes build, though a later place exists too. The
    // third skips an unset place and a plain file before it reaches the last. In the fourth
    // nothing is usable, so there is no result.
    const Case cases[] = {
        {{{"installed", installed}, {"build", build}, {"env", {}}}, installed},
        {{{"installed", missing}, {"build", build}, {"env", installed}}, build},
        {{{"installed", {}}, {"build", file}, {"env", installed}}, installed},
        {{{"installed", missing}, {"build", file}, {"env", {}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::FirstFolder(c.places), c.expected);
        // The message appears once when the search fails and not at all when it succeeds.
        EXPECT_EQ(log.Count("no assets folder found"), c.expected ? 0 : 1);
    }
    LogCapture log;
    // The message tells apart a folder that was looked for and one that was never set, so the
    // reader knows which of the two to correct.
    Resources::FirstFolder({{"installed with the program", missing}, {"BUBBLEBAY_ASSETS_DIR", {}}});
    EXPECT_TRUE(log.Contains("looked at installed with the program: " + missing.string() +
                             "; BUBBLEBAY_ASSETS_DIR: not set"))
        << (log.Lines().empty() ? "" : log.Lines().back());
}

TEST(ResourcePathTest, SplitNormalisesOrRefuses) {
    std::string reason;
    // Empty segments and "." are dropped: "a", "", ".", "b", "c.txt" leaves three names.
    EXPECT_EQ(engine::ResourcePath::Split("a//./b/c.txt", reason),
              (std::vector<std::string>{"a", "b", "c.txt"}));
    EXPECT_EQ(engine::ResourcePath::Split("a/b/", reason), (std::vector<std::string>{"a", "b"}));
    // Refused although the path would resolve to "b", inside the folder: ".." is not worked out,
    // just rejected.
    EXPECT_FALSE(engine::ResourcePath::Split("a/../b", reason));
    EXPECT_EQ(reason, "\"..\" leaves the assets folder");
    // The length of 3 keeps the zero byte in the view; from the bare literal it would be just "a".
    // System calls end a path at such a byte, so the name checked and the name opened would
    // differ.
    EXPECT_FALSE(engine::ResourcePath::Split(std::string_view("a\0b", 3), reason));
    EXPECT_FALSE(engine::ResourcePath::Split("/a", reason));
    EXPECT_TRUE(engine::ResourcePath::Split("..a/b..", reason)) << "dots inside a name are fine";
}
