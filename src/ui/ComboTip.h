#pragma once
// The combo praise of a big fall: a picture per combo index (the art's "combo_0", "combo_1", ...,
// named by atlasNameTemplate) with its sound "combo_<index>", popping in over the board and fading away.
// Without a picture for the index, its label shows the praise in words.
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class ComboTip : public engine::ComponentT<ComboTip> {
public:
    static constexpr float kShowTime = 1.1f;
    // Text keys of the words, by combo index.
    static constexpr std::array<const char*, 4> kWordKeys{"combo_0", "combo_1", "combo_2", "combo_3"};

    engine::NodeId trsTip; // the node of the combo picture (with an Image)
    engine::NodeId label;  // words shown when there is no picture
    std::string atlasNameTemplate = "combo_*";
    int maxNum = 2;
    int mIndex = 0;

    void Show(int comboIndex);
    void Hide();
    bool shown() const;

    void RemapRefs(const engine::NodeMap& map) override;
};
