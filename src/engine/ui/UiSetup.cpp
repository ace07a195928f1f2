/*
 * Registers SubmitUi as the render system's "ui" pass and hands the text measurer the backend it
 * measures with.
 */
#include "engine/ui/UiSetup.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiScene.h"

namespace engine::ui {

void InstallUiPass(RenderSystem& renderSystem) {
    renderSystem.SetPass("ui", SubmitUi);
}

void UseTextMeasuring(IRenderBackend& backend) {
    TextMeasurer::UseBackend(backend);
}

} // namespace engine::ui
