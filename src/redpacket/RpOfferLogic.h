#pragma once
// What the red-packet offer (UIRepackgeNew) and the welcome gift (UINewHandGift) decide when they open
// and when their buttons are pressed, apart from drawing: the offered amount, the gift's title, the
// advert button and the decline. The dialogs call these and animate themselves.
#include <functional>
#include <string>

class RpOfferLogic {
public:
    // Refreshes the shell's money unit and gives "+" unit max-reward ("+Rp15").
    static std::string OfferAmountText();
    // The localization key of the gift's title: "Surprise Gift" for a first gift (remembered in
    // "IsFirstNewHandGift", reported "game_hb_show_new"), else "return gift" ("game_hb_show_back").
    static std::string NewHandGiftTitleKey();
    // The offer's advert button: reports "game_hb_open" and "game_hb_open_normal"; with the service
    // initialized, a cash video whose outcome (any outcome) runs `action`, and true. Otherwise reports
    // "rv_sdk_not_ready", shows the localized "ad_load_failed" and gives false (the offer stays open).
    static bool ClickOfferAds(std::function<void()> action);
    // The gift's advert button: reports "adBtnClicked" and starts a cash video (the reward comes
    // through the shell's reward routing).
    static bool ClickGiftAds();
    // The offer's decline button: reports "game_hb_close" and "game_hb_close_normal" and counts the
    // decline (every second one shows an interstitial 1 s later).
    static void ClickOfferNo();
    // The gift's decline button: counts the decline and clears the pass-level flag.
    static void ClickGiftNo();
};
