#pragma once
// A burst of sparkles on the UI: a ring of small pictures made once under the node, which fly outwards,
// shrink and fade each time the burst plays (the stars of the win dialog, the prop buttons). Drawn on the
// canvas like every other UI picture, so it shows over the dialogs.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class UiBurst : public engine::ComponentT<UiBurst> {
public:
    std::string sprite = "particle_star";
    engine::Color color = engine::Color::FromHex("#FFE27A");
    int count = 10;
    float distance = 170.0f; // units the sparkles fly out
    float size = 46.0f;
    float duration = 0.6f;
    int playCount = 0; // bursts played so far

    void Play();
    // Builds the sparkles (hidden) if not done yet.
    void Build();

    void OnDisable() override;
};
