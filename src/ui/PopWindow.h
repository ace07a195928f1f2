#pragma once
// A window that pops in and out with the UIPopAnimate on its own node. Mixed into the window's component
// class (Self), so every window reaches its animation the same way.
#include "engine/scene/Component.h"

class UIPopAnimate;

template <class Self> class PopWindow {
public:
    UIPopAnimate* pop() const {
        return static_cast<const Self*>(this)->template GetComponent<UIPopAnimate>();
    }
};
