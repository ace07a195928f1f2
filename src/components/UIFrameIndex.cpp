/*
 * Puts the picked sprite on the target image; the index is stored even when an empty slot or a
 * missing image leaves the picture unchanged.
 */
#include "components/UIFrameIndex.h"

#include "components/IndexClamp.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

void UIFrameIndex::SetIndex(int value) {
    index_ = ClampIndex(value, static_cast<int>(sprites.size()));
    if (sprites.empty() || !sprites[index_].valid())
        return;
    engine::ui::Image* image = TargetImage();
    if (!image)
        return;
    image->sprite = sprites[index_];
    if (!lockedSize)
        image->SetNativeSize();
}

engine::ui::Image* UIFrameIndex::TargetImage() {
    if (!targetImage.valid()) {
        // Without an image here targetImage stays unset, so the next call looks again.
        if (!GetComponent<engine::ui::Image>())
            return nullptr;
        targetImage = node()->id();
    }
    engine::Node* n = node()->world().Resolve(targetImage);
    return n ? n->GetComponent<engine::ui::Image>() : nullptr;
}

void UIFrameIndex::RemapRefs(const engine::NodeMap& map) {
    targetImage = map.Map(targetImage);
}
