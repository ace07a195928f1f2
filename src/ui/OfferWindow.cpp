/*
 * Holds the shared behaviour of the offer windows: button hookup at start, language listening
 * while enabled, and the pop animation both ways.
 */
#include "ui/OfferWindow.h"

#include "components/UIPopAnimate.h"
#include "engine/scene/Node.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "ui/UIManager.h"

using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

void OfferWindow::Start() {
    UIManager::AddBtnListener(*node());
}

void OfferWindow::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_Language, this, &OfferWindow::RefreshTexts);
}

void OfferWindow::PopIn() {
    // Without a UIPopAnimate on the node, PopIn and Close do nothing.
    if (UIPopAnimate* p = pop())
        p->PopStart();
}

void OfferWindow::Close() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
}
