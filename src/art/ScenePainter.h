#pragma once
// Pictures of the play field and the screens around it: the two backgrounds, the launcher with its base,
// the next-ball holder and swap ring, the aim dots and landing marker, the launcher glows, particles and
// the reward pictures of the red-packet dialogs.
#include "art/Raster.h"

namespace Art::ScenePainter {

// Soft sky-to-sea gradient with light rays, bubbles and waves: behind the board.
void BoardBackground(engine::Image& image);
// A bright bay: sky, sun, clouds, sea, an island and a beach: behind the home screen and level map.
void HomeBackground(engine::Image& image);

// The cannon barrel, pointing up; the current ball sits over its breech, `LauncherPivot` above the bottom.
void Launcher(engine::Image& image);
constexpr float kLauncherPivotY = 0.3f; // pivot: fraction of the height from the bottom
// The stand under the launcher.
void LauncherBase(engine::Image& image);
void NextHolder(engine::Image& image);
// Two curved arrows chasing each other round a ring (it turns while a level is played).
void SwapRing(engine::Image& image);

// Aim-line dot: 0 neutral, 1..5 the plain colours.
void AimDot(engine::Image& image, int index);
// Landing-cell marker.
void AimMarker(engine::Image& image);
// Glow under the launcher: 1 plain ball, 2 bomb, 3 laser, 4 colouring, 5 flash prop.
void LauncherGlow(engine::Image& image, int index);

// White particle sprites, tinted by the particle systems.
void ParticleDot(engine::Image& image);
void ParticleSpark(engine::Image& image);
void ParticleRing(engine::Image& image);
void ParticleStar(engine::Image& image);

// A sunburst behind rewards and stars.
void RewardRays(engine::Image& image);
// The closed red packet of the reward dialogs.
void RedPacketBig(engine::Image& image);

} // namespace Art::ScenePainter
