/*
 * Central string constants for the layer: the keys under which RBEventManager stores listeners,
 * the advert type names, the sound names, and the tag that selects a flying reward's refresh
 * event. Events are matched by the text and not by the constant, so two constants with equal text
 * would share one listener list. Being inline constexpr views of literals, they need no
 * initialisation order and stay valid for the whole run.
 */
#pragma once
// The name tables of the domestic red-packet layer: events of RBEventManager, advert types and sounds.
#include <string_view>

namespace RBEvents {
// The text does not always repeat the constant's name: here it has an "RB_" prefix, while
// ADRB_PlayStart has none. Use the constant, not a retyped string.
inline constexpr std::string_view Relogin_Trigger = "RB_Relogin_Trigger";     // string message
inline constexpr std::string_view LoginExit_Trigger = "RB_LoginExit_Trigger"; // none
inline constexpr std::string_view WithDrawSucc = "RB_WithDrawSucc";           // none
inline constexpr std::string_view ADRBSucc = "RB_ADRBSucc";                   // none
inline constexpr std::string_view ADRB_PlayStart = "ADRB_PlayStart";          // none
// Where no payload is noted, look at the listeners: the first one registered fixes what a raise
// must carry.
inline constexpr std::string_view AdRBFail = "RB_AdRBFail";
inline constexpr std::string_view FullScreenAd_Closed = "FullScreenAd_Closed";
inline constexpr std::string_view ShowTips = "RB_ShowTips";
// RBCtrl hands the flag straight to the screens' advert-loading overlay.
inline constexpr std::string_view AdLoadingState = "RB_AdLoadingState"; // bool open
inline constexpr std::string_view IBUState_Dirty = "IBUState_Dirty";
// Raised by RBCtrl two seconds after its start when the service reports an app. The listener
// checks again that an install is needed before it opens the reward.
inline constexpr std::string_view InstallAppCheck = "InstallAppCheck"; // none
inline constexpr std::string_view GiveUpRedpacket = "GiveUpRedpacket";
inline constexpr std::string_view ClickCloseHb = "ClickCloseHb";
inline constexpr std::string_view OnQuestRefresh = "OnQuestRefresh";
inline constexpr std::string_view OnWindowClose = "OnWindowClose";
inline constexpr std::string_view OnShowRPTips = "OnShowRPTips";
// Raised once per landed picture, so a burst of 12 raises it 12 times and its listeners should be
// cheap to run.
inline constexpr std::string_view RB_Refresh = "RB_Refresh"; // none
inline constexpr std::string_view UIRBGainRedBag_Close = "UIRBGainRedBag_Close";
inline constexpr std::string_view RedBagGain_Double = "RedBagGain_Double";
inline constexpr std::string_view RequestWithDrawTaskState_Succ = "RequestWithDrawTaskState_Succ"; // none
// Raised on every SetRbConstOpenInterval call. It carries no value, so listeners read the interval
// and progress from RBCtrl.
inline constexpr std::string_view RBConstOpenRBPg_Dirty = "RBConstOpenRBPg_Dirty";                 // none
// The counterpart of RB_Refresh for bursts tagged FRB, also raised once per landing.
inline constexpr std::string_view FRB_Refresh = "FRB_Refresh";                                     // none
inline constexpr std::string_view FRB_RefreshWithdrawDesc = "FRB_RefreshWithdrawDesc";
inline constexpr std::string_view WithdDrawAlert_Close = "WithdDrawAlert_Close";
inline constexpr std::string_view NextLv = "NextLv";
inline constexpr std::string_view FRBExtraWithdrawChange_Dirty = "FRBExtraWithdrawChange_Dirty";
inline constexpr std::string_view FRBExtraWithdraw_Dirty = "FRBExtraWithdraw_Dirty";
inline constexpr std::string_view FRBExtrawTurntableClose = "FRBExtrawTurntableClose";
inline constexpr std::string_view RBWithdrawContent_Dirty = "RBWithdrawContent_Dirty";
} // namespace RBEvents

namespace RBAdType {
// Some of these texts carry an "RB_" prefix and others do not, so the text cannot be derived from
// the constant's name.
inline constexpr std::string_view WithDraw_AdGain = "RB_WithDraw_AdGain";
inline constexpr std::string_view WithDrawTip_AdGain = "RB_WithDrawTip_AdGain";
inline constexpr std::string_view InstallApp = "RB_InstallApp";
inline constexpr std::string_view RedBagWithdraw = "RB_RedBagWithdraw";
inline constexpr std::string_view RedBag_Game = "RedBag_Game";
inline constexpr std::string_view RedBag_PassLv = "RedBag_PassLv";
inline constexpr std::string_view RedBag_Open = "RedBag_Open";
inline constexpr std::string_view BuyProp = "BuyProp";
inline constexpr std::string_view RedBag_Other = "RedBag_Other";
inline constexpr std::string_view FRedBag_PassLv = "FRedBag_PassLv";
inline constexpr std::string_view FRedBag_PassLvAd = "FRedBag_PassLvAd";
inline constexpr std::string_view FRedBagWithdraw = "RB_FRedBagWithdraw";
inline constexpr std::string_view FullScreenVideo_PassLv = "FullScreenVideo_PassLv";
inline constexpr std::string_view FullScreenVideo_Other = "FullScreenVideo_Other";
} // namespace RBAdType

namespace E_RBAudioType {
inline constexpr std::string_view gainRBSucc = "gainRBSucc";
inline constexpr std::string_view gameRBPopUp = "gameRBPopUp";
inline constexpr std::string_view constRBPopUp = "constRBPopUp";
inline constexpr std::string_view passLvRBPopUp = "passLvRBPopUp";
inline constexpr std::string_view realWithdrawTip = "realWithdrawTip";
inline constexpr std::string_view withdrawSucc = "withdrawSucc";
// From here on the text is lower case while the constant is capitalised, which matters wherever
// the text is compared exactly.
inline constexpr std::string_view Click = "click";
inline constexpr std::string_view Money_rain = "money_rain";
inline constexpr std::string_view Reward_Point = "reward_point";
inline constexpr std::string_view Spinning_01 = "spinning_01";
} // namespace E_RBAudioType

// Chooses the event that each landing raises in RBCtrl::FlyItem: RB gives RB_Refresh, and anything
// else gives FRB_Refresh, so a new tag would need its own case there.
enum class E_FlyItemTag { RB = 0, FRB = 1 };
