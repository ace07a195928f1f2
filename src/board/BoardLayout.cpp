/*
 * Copies the layout's positions into the anchor registry, which BoardManager reads for its rest
 * position, view mark and launcher places.
 */
#include "board/BoardLayout.h"

#include "board/NodeRecordCtrl.h"

void BoardLayout::ApplyTo(NodeRecordCtrl& anchors) const {
    anchors.MeshesInitPos = meshesStart;
    // The border is given inside the container, so the start is added.
    anchors.TopBorderGameTransInitPos = meshesStart + topBorderLocal;
    anchors.TopBorderGamePos = topBorderGamePos;
    anchors.ViewTopPosGamePos = viewTopPosGamePos;
    anchors.paokouGamePos = paokouGamePos;
    anchors.LineGamePos = paokouGamePos;
    anchors.nextBallGamePos = nextBallGamePos;
    anchors.ExchangeBallPosGamePos_1 = exchangeBallPos1;
    anchors.ExchangeBallPosGamePos_2 = exchangeBallPos2;
    anchors.removeBallGamePos = removeBallGamePos;
}
