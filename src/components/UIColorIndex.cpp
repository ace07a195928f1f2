/*
 * Clamps an index into the colour list and sends that colour where `type` says: to this node's own
 * component, to the matching ones in its subtree, or to a listener. An empty list stores index 0
 * and applies nothing.
 */
#include "components/UIColorIndex.h"

#include "components/IndexClamp.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

void UIColorIndex::SetIndex(int value) {
    index_ = ClampIndex(value, static_cast<int>(colors.size()));
    if (!colors.empty())
        Apply(colors[index_]);
}

engine::Color UIColorIndex::GetColor(int i) const {
    if (colors.empty())
        return engine::Color::White();
    return colors[ClampIndex(i, static_cast<int>(colors.size()))];
}

void UIColorIndex::Apply(engine::Color c) {
    switch (type) {
    case TYPE::UIElement:
        if (forEachChild) {
            for (auto* g : node()->GetComponentsInChildren<engine::ui::Graphic>(true))
                g->color = c;
        } else if (auto* g = GetComponent<engine::ui::Graphic>()) {
            g->color = c;
        }
        break;
    case TYPE::Shadow:
        if (forEachChild) {
            for (auto* s : node()->GetComponentsInChildren<engine::ui::Shadow>(true))
                s->effectColor = c;
        } else if (auto* s = GetComponent<engine::ui::Shadow>()) {
            s->effectColor = c;
        }
        break;
    case TYPE::Event:
        // Stored before the call, so a listener that reads curColor sees the new colour; it is
        // updated even with no listener set.
        curColor = c;
        if (colorEvent)
            colorEvent(c);
        break;
    }
}
