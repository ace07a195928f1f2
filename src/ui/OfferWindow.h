#pragma once
// What the two rewarded-video offers (more balls, more of a prop) have in common: they pop in and out
// through their UIPopAnimate, take their buttons from the UI manager and write their texts again when
// the language changes.
#include "ui/ListeningComponent.h"
#include "ui/PopWindow.h"

class OfferWindow : public ListeningComponent, public PopWindow<OfferWindow> {
public:
    void Close();

    void Start() override;

protected:
    OfferWindow() = default;
    OfferWindow(const OfferWindow&) = default;
    void PopIn();
    virtual void RefreshTexts() = 0;

private:
    void Subscribe(bool on) override;
};
