#pragma once
// Wiring the UI layer into a frame: the canvases drawn after the world by the render system, and
// the text measurer taken from the renderer.
namespace engine {
class RenderSystem;
class IRenderBackend;
} // namespace engine

namespace engine::ui {

// Adds the "ui" pass (canvases over the world) to the render system.
void InstallUiPass(RenderSystem& renderSystem);
// Texts measure with this backend from now on.
void UseTextMeasuring(IRenderBackend& backend);

} // namespace engine::ui
