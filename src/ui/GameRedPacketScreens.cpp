/*
 * Turns each request into a call on the matching window, found afresh through UIManager, so no
 * window pointer is kept that could outlive its scene. Without a manager or window, opening and
 * closing do nothing and the queries answer false. The advert overlay and the floating messages go
 * to their own classes instead.
 */
#include "ui/GameRedPacketScreens.h"

#include "engine/render/IRenderBackend.h"
#include "ui/FloatTips.h"
#include "ui/RBTips.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIAdLoadingTip.h"
#include "ui/UIManager.h"

namespace {
template <class T> T* Open() {
    UIManager* m = UIManager::Instance();
    return m ? m->OpenWindow<T>() : nullptr;
}
// Asks IsWindowOpen before GetWindow, so a closed window gives null and a query or a close never
// goes on to fetch it.
template <class T> T* IfOpen() {
    UIManager* m = UIManager::Instance();
    return m && m->IsWindowOpen<T>() ? m->GetWindow<T>(true) : nullptr;
}
} // namespace

void GameRedPacketScreens::OpenGetRpNew(const std::string& coinStr, const std::string& moneyStr) {
    if (auto* w = Open<UIGetRpNew>())
        w->Init(coinStr, moneyStr);
}

bool GameRedPacketScreens::IsNewHandGiftOpen() const {
    return IfOpen<UINewHandGift>() != nullptr;
}

void GameRedPacketScreens::OpenNewHandGift() {
    if (auto* w = Open<UINewHandGift>())
        w->Init(nullptr);
}

void GameRedPacketScreens::CloseNewHandGift() {
    if (auto* w = IfOpen<UINewHandGift>())
        w->Close();
}

bool GameRedPacketScreens::IsRepackgeNewOpen() const {
    return IfOpen<UIRepackgeNew>() != nullptr;
}

void GameRedPacketScreens::CloseRepackgeNew(bool isAd) {
    if (auto* w = IfOpen<UIRepackgeNew>())
        w->Close(isAd);
}

void GameRedPacketScreens::OpenAdLoadingTip() {
    UIAdLoadingTip::Show();
}

void GameRedPacketScreens::CloseAdLoadingTip() {
    UIAdLoadingTip::Hide();
}

void GameRedPacketScreens::ShowMsg(const std::string& msg) {
    // The red-packet side's own floating message; the game's when the scene has none.
    if (UIRBTipsCtr* tips = UIRBTipsCtr::I())
        tips->ShowMsg(msg);
    else if (TipPools* game = TipPools::I())
        game->ShowMsg(msg);
}

void GameRedPacketScreens::OpenNotifyInform(const std::string& msg) {
    if (auto* w = Open<UINotifyInform>())
        w->Init(msg);
}

// Gives no sprite when there is no renderer or the texture id comes back empty, for instance on
// bytes it could not load; otherwise the sprite covers the whole texture at its own size.
std::optional<engine::Sprite> GameRedPacketScreens::MakeLogoSprite(std::span<const uint8_t> encoded) {
    if (!renderer_)
        return std::nullopt;
    const engine::TextureId id = renderer_->LoadTexture(encoded);
    if (id.empty())
        return std::nullopt;
    return engine::Sprite::Whole(id, renderer_->TextureSize(id));
}
