/*
 * Tracks the dialog's state with the node's active flag plus two booleans, while UIPopAnimate,
 * when present, plays the change.
 */
#include "app/DemoDialog.h"

#include "components/UIPopAnimate.h"
#include "engine/core/Log.h"

namespace bubblebay {

UIPopAnimate* DemoDialog::Pop() const {
    return GetComponent<UIPopAnimate>();
}

void DemoDialog::Open() {
    if (isOpen())
        return;
    // Reached during a pop-out too, since isOpen() is false then: the dialog can be reopened
    // before it has vanished.
    closing_ = false;
    poppedIn_ = false;
    node()->SetActive(true);
    if (UIPopAnimate* pop = Pop())
        pop->PopStart([this] { poppedIn_ = true; });
    else
        poppedIn_ = true;
}

void DemoDialog::Close() {
    if (!isOpen())
        return;
    // The node stays active while the pop-out plays, so this flag alone makes isOpen() false.
    closing_ = true;
    poppedIn_ = false;
    if (UIPopAnimate* pop = Pop())
        pop->PopEnd();
    else
        node()->SetActive(false);
}

bool DemoDialog::isOpen() const {
    return node()->activeInHierarchy() && !closing_;
}

bool DemoDialog::OnBackKey() {
    if (!node()->activeInHierarchy())
        return false;
    Close(); // while it is already closing the key is used up as well
    return true;
}

} // namespace bubblebay
