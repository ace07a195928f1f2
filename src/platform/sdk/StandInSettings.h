#pragma once
// How the publisher-SDK stand-in behaves: read from a JSON settings file so the game can run in each
// mode (cash rewards on or off, adverts that fill or fail) and tests can script it. Every value that a
// real account would hold (user id, logo paths) comes from the file; nothing is built in.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::standin {

struct StandInDelays {
    int64_t loginMs = 300;         // setGameListener -> "loginCallback"
    int64_t balanceMs = 50;        // callUpdateBalance -> "updateBalance"
    int64_t videoLoadMs = 1000;    // playRewardedVideo -> advert on screen ("hideProgress") or no fill
    int64_t videoWatchMs = 3000;   // advert on screen -> "onReward"
    int64_t interstitialMs = 2000; // time an interstitial stays on screen
    int64_t pageMs = 1500;         // cash-out page, offer wall and dialogs stay open this long
    int64_t cashSwitchOnMs = -1;   // >= 0: a cash-off user is switched on this long after login
};

struct StandInSettings {
    bool cashEnabled = true; // the cash-reward switch answered by "isIBU"
    bool forceChannelEnablesCash = true;
    std::string moneyUnit = "Rp";
    std::string rate = "100";
    std::string language = "in_id";
    std::string userId;
    std::string maxReward = "15";
    std::string smallLogoPath;
    std::string bigLogoPath;
    std::string logoBgColor;
    std::string coinBankTime;

    double startCoin = 0;
    int64_t startMoneyCents = 0;
    int64_t withdrawThresholdCents = 5000;
    int64_t rewardCoin = 1500;     // coins paid by one cash video
    int64_t rewardMoneyCents = 15; // money paid by one cash video
    double rewardRevenue = 0.012;  // revenue value reported with a paid video

    double videoFillRate = 1.0; // chance that a rewarded video loads
    double videoSkipRate = 0.0; // chance that a loaded video is closed before its reward
    bool rewardAdReady = true;  // "isRewardAdReady"
    bool adReady = true;        // "isAdReady"
    bool offerWall = true;      // "isShowOfferWall" and the "oWS" notification after login
    bool hasRecommends = true;
    uint32_t seed = 1;

    StandInDelays delays;
    std::string gameConfigText = R"({"hall_redPacket_interval":30})"; // answered by "getGameConfig"
    std::string reportLogFile = "sdk-reports.log"; // plain file name inside the data folder

    // Reads settings from JSON text; a missing key keeps its default, a bad value is logged (naming
    // `origin` and the key) and keeps its default.
    static StandInSettings Parse(std::string_view jsonText, std::string_view origin = "settings");
    // Reads the file; a missing or unreadable file is logged and gives the defaults.
    static StandInSettings LoadFile(const std::filesystem::path& path);
};

// Money in hundredths, shown with two decimals ("12.05").
std::string FormatMoney(int64_t cents);

} // namespace engine::standin
