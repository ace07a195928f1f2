/*
 * Plays a ring of sparkles from child nodes that are built once and reused. Play adds missing
 * children, puts each back at the centre and starts its move, shrink and fade together; the end of
 * the fade hides it. Disabling the node stops and hides them at once.
 */
#include "ui/UiBurst.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "ui/UiKit.h"

using engine::Node;

void UiBurst::Build() {
    Node* self = node();
    if (self->childCount() >= count)
        return;
    for (int i = self->childCount(); i < count; ++i) {
        engine::ui::Image& img = UiKit::PictureNode(self, "Spark" + std::to_string(i), sprite, color,
                                                    {0.5f, 0.5f}, {0, 0}, {size, size});
        img.color = color;
        img.node()->SetActive(false);
    }
}

void UiBurst::Play() {
    Build();
    ++playCount;
    Node* self = node();
    engine::TweenManager& tweens = engine::Tweens::Main();
    for (int i = 0; i < self->childCount(); ++i) {
        Node* s = self->child(i);
        // A fade left over from an earlier burst would otherwise hide the sparkle in the middle of
        // this one.
        tweens.Kill(s);
        // The i % 3 term makes the ring uneven: with a count of 10, spark 1 flies at 36 + 9 = 45
        // degrees and spark 3 at 108 + 0.
        const float angle =
            (360.0f / static_cast<float>(count)) * static_cast<float>(i) + 9.0f * static_cast<float>(i % 3);
        // Reach varies from 0.75 to 1 times the distance: at 170, spark 0 goes 127.5 units and
        // spark 1 the full 170.
        const float reach = distance * (0.75f + 0.25f * static_cast<float>((i * 7) % 4) / 3.0f);
        const engine::Vec3 to{std::cos(angle * engine::kDeg2Rad) * reach,
                              std::sin(angle * engine::kDeg2Rad) * reach, 0};
        s->SetActive(true);
        s->SetLocalPosition({});
        s->SetLocalScale(engine::Vec3::One());
        auto* img = s->GetComponent<engine::ui::Image>();
        img->SetAlpha(1.0f);
        engine::TweenLocalMove(*s, to, duration).Ease(engine::EaseType::OutCubic);
        engine::TweenScale(*s, 0.2f, duration).Ease(engine::EaseType::InQuad);
        engine::ui::UiTween::FadeGraphic(tweens, *img, 0.0f, duration)
            .Ease(engine::EaseType::InQuad)
            .OnDone([id = s->id(), w = &s->world()] {
                // The node is looked up by id because it may be gone by the time the fade ends.
                if (Node* n = w->Resolve(id))
                    n->SetActive(false);
            });
    }
}

void UiBurst::OnDisable() {
    Node* self = node();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Tweens::Kill(self->child(i));
        self->child(i)->SetActive(false);
    }
}
