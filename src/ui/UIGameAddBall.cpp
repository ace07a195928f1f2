/*
 * Runs the offer of extra shots for a video. Init pops the window in and fills its texts from the
 * game data. Refusing sets the game status to gameover and closes the window; accepting closes it
 * first and then starts the refill video, leaving the status alone.
 */
#include "ui/UIGameAddBall.h"

#include "audio/E_AudioType.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "ui/ItemVideo.h"
#include "ui/UiText.h"

namespace {
void SetText(engine::Node* self, engine::NodeId id, std::string text) {
    engine::Node* n = self->world().Resolve(id);
    if (auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr)
        t->text = std::move(text);
}
} // namespace

void UIGameAddBall::Init() {
    PopIn();
    RefreshTexts();
}

void UIGameAddBall::RefreshTexts() {
    const GameData& data = App::GameData();
    const int left = data.Badv_addball_num();
    // Counts down the refills still to be had: with a limit of 3 and 2 left, the first text gets 1
    // and 3, and the second gets 2.
    SetText(
        node(), advText_1,
        UiText::Format("acquire_1", GameData::adv_addballnum_count - left, GameData::adv_addballnum_count));
    SetText(node(), advText_2, UiText::Format("surplus", left));
    SetText(node(), addBallNum, UiText::Fill("+{0}", {std::to_string(GameData::addBallNum)}));
}

void UIGameAddBall::OnBtnClick(engine::Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (name == "closeBtn" || name == "noneedBtn") {
        if (GameManager* gm = GameManager::Instance())
            gm->SetGameStatus(GameState::gameover);
        Close();
    } else if (name == "advBtn") {
        // Closed at once: the level goes on when the video pays, GameData::AddBall continues play.
        Close();
        ItemVideo::PlayRefill();
    }
    App::Services().PlaySound(E_AudioType::Click);
}

void UIGameAddBall::RemapRefs(const engine::NodeMap& map) {
    // A new NodeId field needs a line here too, or it would keep the id from before the mapping.
    advText_1 = map.Map(advText_1);
    advText_2 = map.Map(advText_2);
    addBallNum = map.Map(addBallNum);
}
