/*
 * Passes the board's questions and requests on to the managers, flags and services held by App,
 * looking them up on every call instead of keeping pointers. Level, ball and score calls end in
 * GameData, prop spending in DataManager, and sounds, haptics and offers in the services. Screen
 * shakes and the red packet screen go through GameCtrl, which applies its own conditions first.
 */
#include "game/GameBoardHost.h"

#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/EngineRandom.h"
#include "game/GameCtrl.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/TipManager.h"

// Built on the first call and shared from then on.
GameBoardHost& GameBoardHost::Instance() {
    static GameBoardHost host;
    return host;
}

IGameTimers& GameBoardHost::Timers() {
    return App::Timers();
}
NodeRecordCtrl& GameBoardHost::Anchors() {
    return App::NodeRecordCtrl();
}
IBoardLink* GameBoardHost::Board() const {
    return App::Board();
}
// GameCtrl reads this link back from App to start a level and to report moved anchors, and skips
// both when it is null.
void GameBoardHost::SetBoard(IBoardLink* board) {
    App::SetBoard(board);
}

GameState GameBoardHost::SessionState() const {
    const GameManager* gm = GameManager::Instance();
    // With no GameManager the state reads as other, so the board may ask before a session exists.
    return gm ? gm->GameStatus() : GameState::other;
}
// The leading :: selects the free function; the bare name would find this method and recurse
// without end.
void GameBoardHost::SetSessionState(GameState state) {
    ::SetSessionState(state);
}
bool GameBoardHost::IsClickUI() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->IsClickUI();
}

// The raw index, without the mapping ConfigManager applies beyond the table.
int GameBoardHost::Level() const {
    return App::GameData().mLv;
}
std::string GameBoardHost::LevelMap() {
    // A test play from the editor plays the edited board instead of the level table's.
    const ScreenFlags& flags = App::ScreenFlags();
    // ConfigManager is not consulted on this path, so the edited text reaches the board without
    // level mapping or colour rotation.
    if (flags.TryPlayFlag)
        return flags.LastEditBoard;
    return App::ConfigManager().map();
}
E_PropType GameBoardHost::UsePropType() const {
    return App::GameData().usePropType;
}
void GameBoardHost::SetUsePropType(E_PropType type) {
    App::GameData().usePropType = type;
}
void GameBoardHost::SpendProp(E_PropType type) {
    // The count drops by one and PropData_Dirty is raised, except under App::InfiniteProp(), where
    // PropDirty ignores negative changes. PropDirty has no floor at zero, so the caller must know
    // a prop is left.
    App::DataManager().PropDirty(type, -1, true);
}
int GameBoardHost::BallNum() const {
    return App::GameData().mBallNum;
}
int GameBoardHost::AddBallOffersLeft() const {
    return App::GameData().mBadv_addball_num;
}
int GameBoardHost::UseBallNum() const {
    return App::GameData().mUseBallNum;
}
bool GameBoardHost::CheckRedPacketBall() const {
    return App::GameData().CheckRedPacketBall();
}
void GameBoardHost::UseBall() {
    App::GameData().UseBall();
}
void GameBoardHost::AddBall(int num) {
    App::GameData().AddBall(num);
}
int GameBoardHost::BallScore() const {
    return App::GameData().ballScore();
}
void GameBoardHost::AddBallScoreCount() {
    App::GameData().AddBallScoreCount();
}
void GameBoardHost::CleanBallScoreCount() {
    App::GameData().CleanBallScoreCount();
}
void GameBoardHost::ScoreDirty() {
    App::GameData().ScoreDirty();
}
void GameBoardHost::StarProgressDirty(int remanentBallNum) {
    App::GameData().StarProgressDirty(remanentBallNum);
}

bool GameBoardHost::FirstShowGuide() const {
    return App::ScreenFlags().FirstShowGuide;
}
void GameBoardHost::SetFirstShowGuide() {
    // Stays set until GameCtrl::StartLevelSession clears it for the next session.
    App::ScreenFlags().FirstShowGuide = true;
}
void GameBoardHost::ResetLastShowGuideTime() {
    App::ScreenFlags().LastShowGuideTime = 0;
}

void GameBoardHost::Raise(std::string_view event) {
    GameEvents::Raise(event);
}
void GameBoardHost::Raise(std::string_view event, bool value) {
    GameEvents::Raise(event, value);
}
void GameBoardHost::PlaySound(std::string_view clip) {
    App::Services().PlaySound(clip);
}
void GameBoardHost::HapticLight() {
    App::Services().HapticLight();
}
void GameBoardHost::ShakeScreen() {
    App::GameCtrl().ShakeScccreen();
}
void GameBoardHost::AddGatherBallProgress() {
    App::Services().AddGatherBallProgress();
}
bool GameBoardHost::RedPacketBallsOn() {
    GameServices& services = App::Services();
    // The cash switch is asked only once the SDK reports itself initialized.
    return services.IsSdkInitialized() && services.IsCashRewardsOn();
}
void GameBoardHost::OpenAddBallOffer() {
    App::Services().OpenAddBallOffer();
}
void GameBoardHost::ShowGameRedPacketUI() {
    App::GameCtrl().ShowGameRedPacketUI();
}
void GameBoardHost::ShowBallStr(const std::string& msg, engine::Vec3 worldPos) {
    App::TipManager().ShowBallStr(msg, worldPos);
}
void GameBoardHost::ShowBallTip(const std::string& msg, engine::Vec3 worldPos) {
    App::TipManager().ShowBallTip(msg, worldPos);
}
std::string GameBoardHost::Localize(std::string_view key) {
    return App::Services().Localize(key);
}
float GameBoardHost::LookRange(float min, float max) {
    // Each call advances the EngineRandom state, so a seeded run repeats only if these draws come
    // in the same number and order.
    return EngineRandom::Range(min, max);
}
