#pragma once
// The layouts of the in-game screen (a window template) and of the floating-text pools, built in code.
#include "engine/scene/Node.h"

class UIManager;
class TipPools;

namespace ui {

// Registers the prefab "UIGameMain" and lists it on the manager.
void RegisterGameMainTemplate(UIManager& manager);
// The screen's layout on a fresh window root.
void BuildGameMain(engine::Node& root);
// The three floating-text pools with their templates under `poolsParent`, the message parent
// `msgRoot` and the ball-text parent `ballRoot`; returns the TipPools component (on `poolsParent`).
TipPools& BuildTipPools(engine::Node& poolsParent, engine::Node& msgRoot, engine::Node& ballRoot);

} // namespace ui
