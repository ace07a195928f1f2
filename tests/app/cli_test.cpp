// The command-line tools as a user runs them: bubblebay-sim and bubblebay-sdk-demo, the built
// executables started with arguments; their exit codes, messages and printed JSON.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/editor/EditorBoard.h"

namespace {

// The exit code stays at -1 when the program could not be started or did not end by a normal exit,
// so no test that expects 0, 1 or 2 can pass by accident.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps the argument in single quotes for the shell. Inside them only a single quote is special,
// so each one closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
// An empty argument becomes '' and so still reaches the program as an argument, which the empty
// --data-dir case needs.
std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the program with the arguments; stdout is read through the pipe, stderr through a file.
Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& environment = "") {
    // The process id separates test programs running at the same time, the counter separates runs
    // within this one, so no two runs share a stderr file.
    static int runs = 0;
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() /
        ("bb_cli_test_" + std::to_string(getpid()) + "_" + std::to_string(++runs) + ".err");
    // The environment text goes before the program unquoted, because the shell must read it as an
    // assignment such as NAME='value'. Callers therefore quote the value themselves.
    std::string command = environment + (environment.empty() ? "" : " ") + Quote(program);
    for (const std::string& a : args)
        command += " " + Quote(a);
    // popen passes on only stdout, and merging stderr into it would spoil the JSON and the checks
    // for an empty stdout.
    command += " 2>" + Quote(errFile.string());
    Result r;
    // If popen fails, the result goes back as it was made: exit code -1 and both texts empty.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    // Reads until the program closes its stdout, so output longer than the buffer arrives whole.
    // Appending by count rather than as a C string keeps any zero bytes too.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        r.out.append(buf, n);
    // pclose waits for the command to end and returns a wait status, not the exit code, so the
    // code has to be unpacked. The stderr file is read only after this, when nothing more is
    // written to it.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    r.err = err.str();
    // With an error code given, a failed removal does not throw and cannot fail a test whose
    // result is already complete.
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return r;
}

// rfind with start position 0 can match only at the very beginning, so the rest of the text is not
// searched. A prefix longer than the text gives false.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// ---------------------------------------------------------------------------------------- bubblebay-sim

const std::string kSim = BB_SIM_EXE;
// Lines of the map are separated by a slash and 0 is an empty cell. The lines here hold 11, 10, 11
// and 9 cells; the two z of the first are the double balls that the outcome test looks for.
const std::string kMap = "zzbbccddeea/bbccddeeaa/ccddeeaabbc/0ddee0aab";

TEST(SimCommand, BadArgumentsGiveAMessageTheUsageAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is matched as a prefix of stderr after the program's name, so "--map: " leaves
    // the wording of the map error open. Shots are counted from 1, which makes rocket@80 in
    // "90,rocket@80" shot 2. The pairs that exclude each other name /tmp as the file: the
    // exclusion has to be reported, not the fact that /tmp is no regular file.
    const std::vector<Case> cases{
        {{}, "--level or --map is needed"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "two"}, "--level: not a whole number: two"},
        {{"--level", "-1"}, "--level must be 0 or more"},
        {{"--map", kMap}, "--map needs --balls"},
        {{"--level", "0", "--bot", "--shots", "90"}, "--bot and --shots exclude each other"},
        {{"--level", "0", "--shots", "90,rocket@80"},
         "shot 2: unknown prop \"rocket\" (bomb, laser, colouring or flash)"},
        {{"--level", "0", "--shots", "200"},
         "shot 1: angle 200 is outside the launcher's aim range 10..170 degrees"},
        {{"--level", "0", "--refills", "-2"}, "--refills must be 0 or more"},
        {{"--map", "aa/x!", "--balls", "3"}, "--map: "},
        {{"--level", "0", "--fast"}, "unknown argument --fast"},
        {{"--level", "0", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"--map-file", "/nonexistent/map.txt", "--balls", "3"}, "--map-file: cannot read /nonexistent/map.txt"},
        {{"--map-file", "/tmp", "--balls", "3"}, "--map-file: cannot read /tmp: not a regular file"},
        {{"--map", kMap, "--map-file", "/tmp", "--balls", "3"}, "--map and --map-file exclude each other"},
        {{"--level", "0", "--shots", "90", "--shots-file", "/tmp"}, "--shots and --shots-file exclude each other"},
    };
    for (const Case& c : cases) {
        const Result r = RunProgram(kSim, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(StartsWith(r.err, "bubblebay-sim: " + c.message)) << r.err;
        EXPECT_NE(r.err.find("usage: bubblebay-sim"), std::string::npos) << c.message;
        // Nothing may reach stdout on an error, so a reader expecting JSON there never gets the
        // usage text instead.
        EXPECT_EQ(r.out, "") << c.message;
    }
}

TEST(SimCommand, HelpTellsEveryArgumentAndTheMoves) {
    const Result r = RunProgram(kSim, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word :
         {"--level", "--map", "--balls", "--seed", "--shots", "--bot", "--refills", "--data-dir",
          "--validate-levels", "bomb@95", "laser", "colouring", "flash", "swap", "launcher", "doubles",
          "--map-file", "--shots-file", "BUBBLEBAY_ASSETS_DIR"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(SimCommand, ARunPrintsItsOutcomeAndRepeatsByteForByte) {
    const std::vector<std::string> args{
        "--map", kMap, "--balls", "12", "--seed", "3", "--shots", "95,swap,bomb@80,70", "--refills", "1"};
    const Result r = RunProgram(kSim, args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    // ordered_json keeps the keys as printed, while the plain json type would sort them, and the
    // key list below checks their order as well.
    const auto report = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& item : report.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "seed", "state", "score", "stars", "shots",
                                              "ballsLeft", "board", "tableLevel", "doubles", "launcher",
                                              "props", "refills", "events"}));
    EXPECT_EQ(report["seed"], 3);
    // The list has four moves, 95, swap, bomb@80 and 70, but a swap is not a shot. That makes 3
    // shots, and 12 balls less 3 leaves 9, the bomb shot included.
    EXPECT_EQ(report["shots"], 3);
    EXPECT_EQ(report["ballsLeft"], 9);
    EXPECT_EQ(report["props"]["bomb"], 2) << "three granted by the offer, one spent";
    ASSERT_EQ(report["doubles"].size(), 2u) << "the two double balls of the top line";
    EXPECT_EQ(report["doubles"][0]["cell"], "1_1");
    EXPECT_EQ(report["doubles"][0]["colours"].size(), 2u);
    EXPECT_TRUE(report["launcher"]["now"].is_string());
    EXPECT_TRUE(report["launcher"]["next"].is_string());
    EXPECT_EQ(report["events"][0]["name"], "Game_Start");
    // A second run with the same arguments has to give the same text, which fails if anything such
    // as the time or an unseeded random choice gets into the report.
    EXPECT_EQ(RunProgram(kSim, args).out, r.out);
}

// What the level editor copies is what --map takes: the same board is laid out, and the bot can try it.
TEST(SimCommand, TheEditorsCopiedMapIsPlayedAsItWasPainted) {
    using namespace ui::editor;
    // The editor's board is one flat string, line after line, with vertiNum cells to a line. It
    // starts all empty, and each painted line overwrites the cells from row * vertiNum on.
    std::string cells(kCellCount, '0');
    const std::string painted[] = {"aabbccddeea", "bbccddeeaA", "Ccdd0eeaabb", "0000f00000"};
    // Replaces exactly as many cells as the painted line has, so the total length stays the same
    // and the last cell of a 10-cell line remains 0.
    for (size_t row = 0; row < std::size(painted); ++row)
        cells.replace(row * vertiNum, painted[row].size(), painted[row]);
    const std::string copied = ExportMap(cells);
    // 38 is three full lines of 11 cells plus "0000f", the fourth line up to its last ball. The
    // empty cell ending the second line is kept, since dropping it would shift all that follows.
    ASSERT_EQ(copied.size(), 38u) << "trailing empty cells are left off: " << copied;

    const Result laidOut = RunProgram(kSim, {"--map", copied, "--balls", "30"});
    ASSERT_EQ(laidOut.exitCode, 0) << laidOut.err;
    const auto board = nlohmann::json::parse(laidOut.out)["board"];
    ASSERT_EQ(board.size(), std::size(painted));
    for (size_t row = 0; row < std::size(painted); ++row) {
        std::string line = painted[row];
        // The simulator prints lines at full width, so a shorter painted line is filled up with
        // empty cells before comparing.
        line.resize(vertiNum, '0');
        EXPECT_EQ(board[row], line) << "line " << row + 1;
    }

    const Result bot = RunProgram(kSim, {"--map", copied, "--balls", "30", "--bot"});
    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    EXPECT_EQ(nlohmann::json::parse(bot.out)["state"], "win");
}

// Levels count from 0 and 1008 is the last, so 1009 has to report level 1008 and print the same
// output as asking for 1008 directly.
TEST(SimCommand, TheLevelAfterTheLastReplaysTheLast) {
    const Result passed = RunProgram(kSim, {"--level", "1009", "--bot"});
    ASSERT_EQ(passed.exitCode, 0) << passed.err;
    const Result last = RunProgram(kSim, {"--level", "1008", "--bot"});
    EXPECT_EQ(nlohmann::json::parse(passed.out)["level"], 1008);
    EXPECT_EQ(passed.out, last.out);
}

// A folder of the test's own, removed at the end.
class TempFolder {
public:
    // The process id and the counter keep the name unique across test programs and within one.
    // Creating the folder throws on failure, so no test goes on without it.
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("bb_cli_" + std::to_string(getpid()) + "_" + std::to_string(++made_));
        std::filesystem::create_directories(path_);
    }
    // Runs also when a failed ASSERT leaves the test early. The error code version is used because
    // an exception must not leave a destructor.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int made_ = 0;
    std::filesystem::path path_;
};

TEST(SimCommand, MapAndMovesReadFromFilesPlayAsOnTheCommandLine) {
    TempFolder dir;
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the simulator starts. In the file a line break does the work of the slash in kMap.
    std::ofstream(dir.path() / "map.txt") << "zzbbccddeea\nbbccddeeaa\nccddeeaabbc\n0ddee0aab\n";
    // Here line breaks and a comma mix as separators, and the space after the comma must be
    // ignored: the moves are the same four as in "95,swap,bomb@80,70".
    std::ofstream(dir.path() / "shots.txt") << "95\nswap, bomb@80\n70\n";
    const Result inline_ = RunProgram(
        kSim, {"--map", kMap, "--balls", "12", "--seed", "3", "--shots", "95,swap,bomb@80,70"});
    const Result files =
        RunProgram(kSim, {"--map-file", (dir.path() / "map.txt").string(), "--balls", "12", "--seed", "3",
                          "--shots-file", (dir.path() / "shots.txt").string()});
    ASSERT_EQ(files.exitCode, 0) << files.err;
    EXPECT_EQ(files.out, inline_.out);
}

// Opening a fifo for reading normally blocks until someone opens it for writing, and nobody does
// here. The simulator has to check the kind of file first; if it did not, this test would hang, as
// RunProgram has no time limit.
TEST(SimCommand, AFifoAsTheMapFileIsRefusedWithoutWaiting) {
    TempFolder dir;
    const auto fifo = dir.path() / "map.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Result r = RunProgram(kSim, {"--map-file", fifo.string(), "--balls", "3"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

// A level table in a copy of the assets, given to the simulator as a player's tool would.
struct LevelTableCase {
    const char* name;
    std::string table;     // the text of CSVRoot/CSVLevel.csv
    // 0 for a table with nothing wrong and 1 for a bad one, apart from the 2 that stands for bad
    // arguments.
    int exitCode;
    std::string reason;    // a part of what stderr says ("" when nothing is wrong)
};

class SimValidate : public ::testing::TestWithParam<LevelTableCase> {};

TEST_P(SimValidate, FailsForATableWithoutReadableLevelsOrWithUnreadableRows) {
    TempFolder dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "CSVRoot");
    // The root file is the real one and only the level table beside it is replaced, so a failure
    // comes from the table under test.
    std::filesystem::copy_file(std::filesystem::path(BB_ASSETS_DIR) / "CSVRoot" / "CSVRoot.json",
                               assets / "CSVRoot" / "CSVRoot.json");
    std::ofstream(assets / "CSVRoot" / "CSVLevel.csv") << GetParam().table;
    const Result r =
        RunProgram(kSim, {"--validate-levels"}, "BUBBLEBAY_ASSETS_DIR=" + Quote(assets.string()));
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object, so the next check fails and shows the output instead of throwing. Even a failed
    // validation has to print a JSON object.
    const auto out = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(out.is_object()) << r.out;
    if (GetParam().reason.empty()) {
        EXPECT_TRUE(out["problems"].empty()) << out.dump();
        // A sound table must also be playable: each level counted has to be won.
        EXPECT_EQ(out["won"], out["levels"]);
    } else {
        EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
        EXPECT_FALSE(out["problems"].empty());
    }
}

const std::string kHeader = "level,ballNum,map\nint,int,string\n";
const std::string kGoodRows = "0,8,aabbaabbaabbbaabbaabb0aabbaabbaab\n1,4,aa0000000bba00000000b0ab0000000ba\n";

// In bad_header_byte the literal is split after \xff because the e of "el" would otherwise be read
// as another hex digit. The case names become part of the test names, where gtest accepts only
// letters, digits and underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Tables, SimValidate,
    ::testing::Values(
        LevelTableCase{"good", kHeader + kGoodRows, 0, ""},
        LevelTableCase{"empty", "", 1, "cannot be read"},
        LevelTableCase{"header_only", kHeader, 1, "no level rows"},
        LevelTableCase{"malformed_row", kHeader + kGoodRows + "2,\"8,aab\n", 1, "CSVLevel line 5: "},
        LevelTableCase{"bad_number", kHeader + kGoodRows + "2,eight,aab\n", 1, "line 5: column \"ballNum\""},
        LevelTableCase{"bad_map", kHeader + "0,8,aab!b\n", 1, "line 3: map: "},
        LevelTableCase{"bad_header_byte", "lev\xff" "el,ballNum,map\nint,int,string\n0,8,aabbaabbaab\n", 1,
                       "has no column \"level\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same block threatens when the fifo is the table inside the assets folder. It counts as a
// failed validation, exit code 1, not as a bad argument.
TEST(SimCommand, AFifoAsTheLevelTableFailsTheValidationWithoutHanging) {
    TempFolder dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::create_directories(assets / "CSVRoot");
    std::filesystem::copy_file(std::filesystem::path(BB_ASSETS_DIR) / "CSVRoot" / "CSVRoot.json",
                               assets / "CSVRoot" / "CSVRoot.json");
    ASSERT_EQ(mkfifo((assets / "CSVRoot" / "CSVLevel.csv").c_str(), 0600), 0);
    const Result r =
        RunProgram(kSim, {"--validate-levels"}, "BUBBLEBAY_ASSETS_DIR=" + Quote(assets.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

// ----------------------------------------------------------------------------------- bubblebay-sdk-demo

const std::string kDemo = BB_SDK_DEMO_EXE;

// A line that is not JSON, an empty one included, stays in the list as a discarded value, so the
// caller can find it and positions still match the output.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

// value() supplies an empty text for a missing key, so lines without a kind or name are simply not
// counted. It throws on anything but an object, which is why the run with cash on looks for
// discarded lines first.
int CountOf(const std::vector<nlohmann::json>& lines, const char* kind, const char* name) {
    int n = 0;
    for (const auto& l : lines)
        n += l.value("kind", "") == kind && l.value("name", "") == name ? 1 : 0;
    return n;
}

TEST(SdkDemoCommand, BadArgumentsGiveAMessageTheUsageAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"--frames"}, "unknown or incomplete argument --frames"},
        {{"--frames", "0"}, "--frames takes a positive whole number"},
        {{"--frames", "ten"}, "--frames takes a positive whole number"},
        {{"--cash", "maybe"}, "--cash takes on or off"},
        {{"--colour", "red"}, "unknown argument --colour"},
    };
    for (const Case& c : cases) {
        const Result r = RunProgram(kDemo, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(StartsWith(r.err, "bubblebay-sdk-demo: " + c.message)) << r.err;
        EXPECT_NE(r.err.find("usage: bubblebay-sdk-demo"), std::string::npos) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
    }
}

TEST(SdkDemoCommand, HelpTellsEveryArgument) {
    const Result r = RunProgram(kDemo, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : {"--frames", "--data-dir", "--cash", "--sdk-settings", "--sdk standin|offline"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// With cash on, the welcome gift's video is paid and the reward shown; with it off no gift shows and only
// the item video plays. Every line is one JSON object; the summary ends the log.
TEST(SdkDemoCommand, ARunLogsTheGiftPaidWithCashOnAndNoGiftWithItOff) {
    const Result on = RunProgram(kDemo, {"--cash", "on"});
    ASSERT_EQ(on.exitCode, 0) << on.err;
    const auto lines = Lines(on.out);
    // Stops an empty or cut-off log here, before lines.back() is used, which is undefined on an
    // empty list.
    ASSERT_GT(lines.size(), 5u);
    for (const auto& l : lines)
        ASSERT_FALSE(l.is_discarded()) << on.out;
    EXPECT_EQ(CountOf(lines, "screen", "OpenNewHandGift"), 1);
    EXPECT_EQ(CountOf(lines, "screen", "OpenGetRpNew"), 1);
    EXPECT_EQ(CountOf(lines, "notify", "onReward"), 2) << "the gift's video and the item video";
    EXPECT_EQ(lines.back()["name"], "end");
    EXPECT_EQ(lines.back()["detail"]["isIbu"], true);
    // JSON numbers are compared by value, so this holds whether the log prints 1500 or 1500.0.
    EXPECT_EQ(lines.back()["detail"]["coin"], 1500.0);
    EXPECT_EQ(RunProgram(kDemo, {"--cash", "on"}).out, on.out) << "the same arguments print the same lines";

    const Result off = RunProgram(kDemo, {"--cash", "off"});
    ASSERT_EQ(off.exitCode, 0) << off.err;
    const auto offLines = Lines(off.out);
    EXPECT_EQ(CountOf(offLines, "screen", "OpenNewHandGift"), 0);
    EXPECT_EQ(CountOf(offLines, "screen", "OpenGetRpNew"), 0);
    EXPECT_EQ(offLines.back()["detail"]["isIbu"], false);
}

} // namespace
