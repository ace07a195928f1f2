/*
 * Shows one combo tip at a time on a single reused node. Show settles the index, plays its sound,
 * chooses between picture and words, then starts the pop, rise and fade tweens. The end of the
 * fade calls Hide, which deactivates the node. Show can be called again while a tip is still up,
 * since it first stops the node's tweens and puts scale, position and alpha back.
 */
#include "ui/ComboTip.h"

#include "art/GameArt.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/App.h"
#include "game/EngineRandom.h"
#include "game/GameServices.h"
#include "ui/UiArt.h"
#include "ui/UiText.h"

using engine::Node;

void ComboTip::Show(int comboIndex) {
    mIndex = comboIndex;
    if (comboIndex > maxNum)
        mIndex = EngineRandom::Range(0, maxNum);
    App::Services().PlaySound("combo_" + std::to_string(mIndex));
    engine::World& world = node()->world();
    Node* tip = world.Resolve(trsTip);
    if (!tip)
        return;
    // With the default template, index 2 gives "combo_2"; only the first star is replaced.
    std::string name = atlasNameTemplate;
    if (const size_t star = name.find('*'); star != std::string::npos)
        name.replace(star, 1, std::to_string(mIndex));
    // The praise is drawn as words unless the art has a picture of it (asked first: no warning).
    const engine::Sprite sprite = Art::GameArt::Has(name) ? UiArt::Get(name) : engine::Sprite{};
    auto* img = tip->GetComponent<engine::ui::Image>();
    if (img && sprite.valid()) {
        img->sprite = sprite;
        img->color = engine::Color::White();
        img->SetNativeSize();
    }
    if (Node* words = world.Resolve(label)) {
        words->SetActive(!(img && img->sprite.valid()));
        // The remainder keeps the lookup inside the four keys: index 5 would read key 1.
        if (auto* t = words->GetComponent<engine::ui::Text>())
            t->text = UiText::Get(kWordKeys[static_cast<size_t>(mIndex) % kWordKeys.size()]);
    }
    tip->SetActive(true);
    // Pop in, hold, float up a little while fading.
    engine::Tweens::Kill(tip);
    tip->SetLocalScale({0.3f, 0.3f, 1});
    tip->SetLocalPosition({});
    auto* group = tip->GetComponent<engine::ui::CanvasGroup>();
    if (group)
        group->alpha = 1;
    engine::TweenScale(*tip, 1.0f, 0.3f).Ease(engine::EaseType::OutBack);
    // With kShowTime at 1.1, the rise runs from 0.6 to 1.1 seconds and the fade from 0.7 to 1.1,
    // so both finish together.
    engine::TweenLocalMoveY(*tip, 60.0f, 0.5f).Delay(kShowTime - 0.5f).Ease(engine::EaseType::InQuad);
    if (group) {
        engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *group, 0.0f, 0.4f)
            .Delay(kShowTime - 0.4f)
            .OnDone([this] { Hide(); });
    }
}

void ComboTip::Hide() {
    if (Node* tip = node()->world().Resolve(trsTip)) {
        engine::Tweens::Kill(tip);
        tip->SetActive(false);
    }
}

bool ComboTip::shown() const {
    Node* tip = node()->world().Resolve(trsTip);
    return tip && tip->activeSelf();
}

void ComboTip::RemapRefs(const engine::NodeMap& map) {
    trsTip = map.Map(trsTip);
    label = map.Map(label);
}
