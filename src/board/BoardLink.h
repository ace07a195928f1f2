#pragma once
// What the level flow asks of the board. The board registers itself with its host (IBoardHost::SetBoard)
// when it is created and clears the slot when it goes.
#include <string>

class IBoardLink {
public:
    virtual ~IBoardLink() = default;
    virtual void StartGame() = 0;
    virtual void ResetGame() = 0;
    virtual void ContinueGame() = 0;
    // True while the board has settled with no ball left and waits for the refill offer's answer.
    virtual bool IsWaitingForRefill() const = 0;
    virtual void EndRefillWait() = 0;
    // The anchors of NodeRecordCtrl moved (GameCtrl::InitRoot): the launcher and holders follow them.
    virtual void AnchorsMoved() {}
};
