// No text key reaches the screen: every key the code asks for (read from the sources), every key the
// built windows carry and every key of the key lists (shot praise, combo words, the cash side) has
// English wording; the board's shot praise shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "board/BoardManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Text.h"
#include "game/GameData.h"
#include "game/GameServices.h"
#include "redpacket/RedPacketKeys.h"
#include "ui/ComboTip.h"
#include "ui/FloatTips.h"
#include "ui/GameSceneHarness.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

namespace {

namespace fs = std::filesystem;

// The sources sit beside the asset folder.
fs::path SourceDir() {
    return fs::path(BB_ASSETS_DIR).parent_path() / "src";
}

// Literal keys handed to the text lookups: UiText::Get("k"), UiText::Format("k", ...), Localize("k").
std::set<std::string> KeysInSources() {
    const std::regex call(R"re((?:UiText::Get|UiText::Format|Localize)\(\s*"([^"]+)")re");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), call), end; it != end; ++it)
            keys.insert((*it)[1].str());
    }
    return keys;
}

// A text that reads like a key rather than words: lower-case letters and digits joined by '_'.
bool LooksLikeKey(const std::string& text) {
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    return std::regex_match(text, key);
}

void Walk(engine::Node& n, std::set<std::string>& keys, std::vector<std::string>& shown) {
    auto* k = n.GetComponent<UiKit::KeyText>();
    if (k && !k->key.empty())
        keys.insert(k->key);
    if (auto* t = n.GetComponent<engine::ui::Text>())
        shown.push_back(t->text);
    for (int i = 0; i < n.childCount(); ++i)
        Walk(*n.child(i), keys, shown);
}

class ScreenTexts : public ::testing::Test {
protected:
    void SetUp() override { game.Load(); }
    uitest::GameSceneHarness game;
};

TEST_F(ScreenTexts, EveryKeyOfTheCodeAndTheWindowsHasEnglishText) {
    std::set<std::string> keys = KeysInSources();
    ASSERT_TRUE(keys.count("level_key")) << "the source scan finds the lookups in " << SourceDir();
    for (const char* k : BoardManager::kShotPraiseKeys)
        keys.insert(k);
    for (const char* k : rpkeys::kTextKeys)
        keys.insert(k);
    for (const char* k : ComboTip::kWordKeys)
        keys.insert(k);
    // Every window the manager can make, built once, with the texts it shows.
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_GT(manager->mTemplateList.size(), 8u);
    for (const WindowTemplate& t : manager->mTemplateList)
        ASSERT_NE(game.world->prefabs().Instantiate(t.prefab, manager->node()), nullptr) << t.prefab;
    game.Step(2);
    std::set<std::string> windowKeys;
    std::vector<std::string> shown;
    for (engine::Node* root : game.world->Roots())
        Walk(*root, windowKeys, shown);
    EXPECT_TRUE(windowKeys.count("btn_retry")) << "the walk finds the windows' keys";
    keys.insert(windowKeys.begin(), windowKeys.end());

    for (const std::string& key : keys) {
        EXPECT_FALSE(UiText::English(key).empty()) << "no English text for '" << key << "'";
        const std::string text = UiText::Get(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(LooksLikeKey(text)) << key << " reads '" << text << "'";
        EXPECT_EQ(App::Services().Localize(key), text) << "the board and the cash side see the same text";
    }
    for (const std::string& text : shown)
        EXPECT_FALSE(LooksLikeKey(text)) << "a window shows '" << text << "'";
}

TEST_F(ScreenTexts, TheShotPraiseShowsWords) {
    game.RunSeconds(1.0f);
    BoardManager* board = BoardManager::Instance();
    ASSERT_NE(board, nullptr);
    TipPools* tips = TipPools::I();
    ASSERT_NE(tips, nullptr);
    engine::Node* root = game.world->Resolve(tips->trsRoot_ballStr);
    ASSERT_NE(root, nullptr);
    std::set<std::string> praise;
    // Ten balls and more get the last praise, fewer one of the first three.
    for (int balls : {3, 3, 3, 3, 3, 3, 12}) {
        board->ThisBallColor = BallColor::red;
        board->ThisScore = balls * std::max(1, App::GameData().ballScore());
        board->ThisScorePos = board->GridOrigin() + engine::Vec3{1.0f, -3.0f, 0};
        board->ShowBallThisScore();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::Node* tip = root->child(i);
            auto* shot = tip->activeSelf() ? tip->GetComponent<BallTip>() : nullptr;
            engine::ui::Text* text = shot ? shot->text() : nullptr;
            if (text && text->text != std::to_string(board->ThisScore))
                praise.insert(text->text);
        }
        game.RunSeconds(1.2f);
    }
    ASSERT_GE(praise.size(), 2u);
    for (const std::string& words : praise) {
        EXPECT_FALSE(LooksLikeKey(words)) << words;
        EXPECT_EQ(words.find("balltip"), std::string::npos) << words;
    }
}

} // namespace
