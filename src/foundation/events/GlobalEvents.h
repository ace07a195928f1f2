#pragma once
// Names of the global events (payload shapes in comments; every name always carries the same shape).
#include <string>
#include <string_view>

namespace QevEvents {

struct GlobalEvents {
    static constexpr std::string_view ShowTip = "ShowTip";                                 // none; not raised
    static constexpr std::string_view PropData_Dirty = "PropData_Dirty";                   // none
    static constexpr std::string_view Data_StarProgress_Dirty = "Data_StarProgress_Dirty"; // int stage or -1
    static constexpr std::string_view Data_Score_Dirty = "Data_Score_Dirty";               // none
    static constexpr std::string_view Game_Start = "Game_Start";                           // none
    static constexpr std::string_view Game_Map = "Game_Map";                               // none
    static constexpr std::string_view Refresh_BallNum = "Refresh_BallNum";                 // none
    static constexpr std::string_view Use_Prop_Evt = "Use_Prop_Evt";                       // E_PropType
    static constexpr std::string_view Use_PropEnd_Evt = "Use_PropEnd_Evt";                 // none
    static constexpr std::string_view ShowPropRootMoveTween = "ShowPropRootMoveTween";     // none
    static constexpr std::string_view ShowEditor = "ShowEditor";                           // none
    static constexpr std::string_view ShowGuidePanel = "ShowGuidePanel";                   // bool show
    static constexpr std::string_view UIComboTip = "UIComboTip";                           // none
    static constexpr std::string_view Refresh_TaskTip = "Refresh_TaskTip";                 // none
    static constexpr std::string_view Refresh_SignInTip = "Refresh_SignInTip";             // none
    static constexpr std::string_view Refresh_Language = "Refresh_Language";               // none
    static constexpr std::string_view Refresh_RBTopRoot = "Refresh_RBTopRoot";             // bool in a game

    // Read-only texts fixed when the type is first used.
    static inline const std::string RefreshLogoPath = "RefreshLogoPath";           // none
    static inline const std::string RefreshFromIbuChange = "RefreshFromIbuChange"; // none
    static inline const std::string OfferWall_Dirty = "OfferWall_Dirty";           // none; not raised
};

} // namespace QevEvents
