#pragma once
// Building blocks of the screens, made in code: anchored rectangles, pictures from the game's art (a
// plain colour where a picture is missing), labels, buttons, dimmed backdrops and dialog panels. Sizes
// and positions are in units of the 1080 x 1920 reference canvas.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/ListeningComponent.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UiKit {

using engine::Color;
using engine::Node;
using engine::Vec2;

// The screens' colours (one family with the art's palette).
namespace Colors {
inline Color Ink() {
    return Color::FromHex("#3A2A6B");
}
inline Color Cream() {
    return Color::FromHex("#FFF6E4");
}
inline Color CreamDeep() {
    return Color::FromHex("#F6DFB8");
}
inline Color Gold() {
    return Color::FromHex("#FFC83A");
}
inline Color GoldDeep() {
    return Color::FromHex("#F08A1C");
}
inline Color Green() {
    return Color::FromHex("#49C94A");
}
inline Color Blue() {
    return Color::FromHex("#3A9BF4");
}
inline Color Orange() {
    return Color::FromHex("#FF9D2E");
}
inline Color Red() {
    return Color::FromHex("#F4504E");
}
inline Color Purple() {
    return Color::FromHex("#A463F2");
}
inline Color Grey() {
    return Color::FromHex("#A7AEBD");
}
inline Color SeaDeep() {
    return Color::FromHex("#1A5FB4");
}
inline Color White() {
    return Color::White();
}
} // namespace Colors

// A UI node at `anchor` (fractions of the parent), its pivot (default the centre) placed `pos` from it.
Node* Anchored(Node* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A UI node over the whole parent, inset on every side.
Node* Stretched(Node* parent, std::string name, float inset = 0);

// The named picture on `n` (sliced when the picture has borders, else simple with its aspect kept when
// `keepAspect`), tinted; `fallback` colours a plain rectangle when the picture is missing.
engine::ui::Image& Picture(Node& n, std::string_view sprite, Color fallback, Color tint = Color::White(),
                           bool keepAspect = false);
// A picture on a new child node.
engine::ui::Image& PictureNode(Node* parent, std::string name, std::string_view sprite, Color fallback,
                               Vec2 anchor, Vec2 pos, Vec2 size);

struct LabelStyle {
    int size = 48;
    Color color = Color::White();
    engine::TextAlign align = engine::TextAlign::Center;
    engine::TextVAlign valign = engine::TextVAlign::Middle;
    bool bold = true;
    float outline = 0; // outline width in units; 0: none
    Color outlineColor = Color::FromHex("#3A2A6B");
    bool bestFit = true;
};
engine::ui::Text& Label(Node& n, std::string text, const LabelStyle& style);
engine::ui::Text& LabelNode(Node* parent, std::string name, std::string text, const LabelStyle& style,
                            Vec2 anchor, Vec2 pos, Vec2 size);

// A button named `name`: a face picture (a coloured rounded face when missing) with a label child
// "Label". An empty label makes no label node.
struct ButtonStyle {
    std::string face = "button_green";
    Color faceColor = Colors::Green();
    std::string icon; // optional icon picture left of (or, without label, instead of) the label
    LabelStyle label{};
    bool labelShade = true; // a soft dark outline under the label (off for text-only buttons)

    // A picture button of that face and colour, with an icon and a label of `labelSize`.
    static ButtonStyle Face(std::string face, Color color, std::string icon = "", int labelSize = 58) {
        ButtonStyle b;
        b.face = std::move(face);
        b.faceColor = color;
        b.icon = std::move(icon);
        b.label.size = labelSize;
        return b;
    }
};
Node* MakeButton(Node* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string labelText,
                 const ButtonStyle& style);

// The parts of a dialog made by MakeDialog.
struct DialogParts {
    Node* dark = nullptr;    // full-screen dimmer that also catches touches
    Node* content = nullptr; // the panel that pops
    Node* title = nullptr;   // title label node (on the ribbon)
};
// A dimmed backdrop and a centred panel of `size` with a title ribbon, under a window root that is made
// to cover the screen. The window's UIPopAnimate (window settings) is added with content and backdrop.
DialogParts MakeDialog(Node& root, Vec2 size, std::string titleKey, std::string_view ribbon = "ribbon_blue");

// Keeps a label in the current language: sets the text of `key` when enabled and on "Refresh_Language".
class KeyText : public engine::ComponentT<KeyText, ListeningComponent> {
public:
    std::string key;
    void OnEnable() override;
    void Refresh();

private:
    void Subscribe(bool on) override;
};

} // namespace UiKit
