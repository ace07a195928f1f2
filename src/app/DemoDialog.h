#pragma once
// The demo's popup dialog: opening shows it and plays the pop-in of its UIPopAnimate, closing plays the
// pop-out, which hides it at the end. The back key closes it while it is shown.
#include "app/BackKey.h"

class UIPopAnimate;

namespace bubblebay {

class DemoDialog : public engine::ComponentT<DemoDialog, BackKeyHandler> {
public:
    void Open();
    void Close();
    // Shown and not on its way out.
    bool isOpen() const;
    // The pop-in has finished (and no pop-out has started since).
    bool isFullyOpen() const { return isOpen() && poppedIn_; }

    bool OnBackKey() override;

private:
    UIPopAnimate* Pop() const;

    bool closing_ = false;
    bool poppedIn_ = false;
};

} // namespace bubblebay
