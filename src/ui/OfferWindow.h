#pragma once
// What the two rewarded-video offers (more balls, more of a prop) have in common: they pop in and out
// through their UIPopAnimate, take their buttons from the UI manager and write their texts again when
// the language changes.
#include "engine/scene/Component.h"

class UIPopAnimate;

class OfferWindow : public engine::Component {
public:
    UIPopAnimate* pop() const;
    void Close();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    OfferWindow() = default;
    OfferWindow(const OfferWindow&) = default;
    void PopIn();
    virtual void RefreshTexts() = 0;

private:
    bool listening_ = false;
};
