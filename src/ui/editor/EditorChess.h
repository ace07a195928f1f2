#pragma once
// One cell of the editor's grid: its map character (`BallStr`, "0" when made) and its picture, chosen by
// brush index: the ball, a cloud over it for the cloud brushes, "?" on the random-colour ball, and a
// faint disc for an empty cell so the grid stays visible.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class EditorChess : public engine::ComponentT<EditorChess> {
public:
    std::string BallStr = "0";

    int brush() const { return brush_; }
    // The character of that brush and its picture.
    void SetBrush(int brush);
    // The cell's parts, made once under its node (size in grid units).
    static EditorChess& Make(engine::Node& cell, float size);

private:
    void ShowPicture();
    int brush_ = 0;
    engine::NodeId cloud_;
    engine::NodeId otherHalf_; // the second colour of the two-colour ball
    engine::NodeId mark_;
};
