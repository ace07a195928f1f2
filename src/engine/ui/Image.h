#pragma once
// A UI picture: a sprite (or a plain colour when there is none) over the node's rectangle. Simple images
// stretch or keep their aspect; sliced images keep the sprite's borders unstretched (rounded panels);
// filled images show only `fillAmount` of the picture, from an edge or as a clock sweep.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class FillOriginHorizontal : int { Left = 0, Right = 1 };
enum class FillOriginVertical : int { Bottom = 0, Top = 1 };
enum class FillOrigin360 : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// Vertices in the node's local space (uv 0..1 of the texture, v down).
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr);
};

class Image : public ComponentT<Image, Graphic> {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;          // simple and filled: fit the sprite's aspect inside the rectangle
    bool fillCenter = true;               // sliced: draw the middle patch
    float pixelsPerUnitMultiplier = 1.0f; // sliced: border texels per canvas unit
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;        // see the FillOrigin* enums
    bool fillClockwise = true; // radial only
    // A full-screen dimmer: its colour also shades the bars beside the canvas of a wide or tall window.
    bool shadesBars = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount); // clamped into 0..1

    // Makes the rectangle the sprite's size in texels (anchors collapsed to the lower-left one, as a
    // fixed size needs). Without a sprite nothing changes.
    void SetNativeSize();

    // The geometry for the rectangle `r` in local space, coloured `c`.
    void BuildMesh(Rect r, Color c, UiMesh& out) const;

    void Submit(DrawList& list, SortKey key, float groupAlpha) override;

private:
    Rect AspectFitted(Rect r) const;
    void BuildSimple(Rect r, Color c, UiMesh& out) const;
    void BuildSliced(Rect r, Color c, UiMesh& out) const;
    void BuildFilled(Rect r, Color c, UiMesh& out) const;
    void BuildRadial(Rect r, Color c, UiMesh& out) const;
    Vertex At(Rect r, Vec2 fraction, Color c) const;

    float fillAmount_ = 1.0f;
    mutable UiMesh scratch_;
};

} // namespace engine::ui
