#pragma once
// The records the domestic red-packet service and the game exchange: coin and money snapshots, the
// withdrawal options and history, the apps offered for an install reward and the WeChat profile. All
// money is counted in fen (hundredths of a yuan) as integers; texts are made from fen exactly.
//
// Records arrive as JSON text from the service. Parsing never throws: a text that is not a JSON object,
// or a field of the wrong kind, gives no record (and one log line); a missing field keeps its default.
// An amount that is not a whole number, or a balance below zero, makes the whole record a failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QevNative::Ads {

struct CoinsChangeData {
    int actionType = 0;
    int number = 0; // coins gained
    int amount = 0; // fen gained
    int impReward = 0;
    int clickReward = 0;
    bool isMulti = false;
    int installReward = 0;
    int totalNumber = 0; // coin balance
    int totalAmount = 0; // money balance in fen
    int tomorrow = 0;
    int tomorrowTotal = 0;
    std::string tips;
    bool operator==(const CoinsChangeData&) const = default;
};

// A money change: what was gained and the new total, both in fen.
struct MoneyChangeData {
    int64_t money = 0;
    int64_t total = 0;
    bool operator==(const MoneyChangeData&) const = default;
};

struct TxRecordData {
    std::string type;
    int money = 0;    // fen
    std::string date; // "2022.3.25"
    std::string state;
    bool operator==(const TxRecordData&) const = default;
};

struct TxRecordMissionData {
    std::vector<TxRecordData> data;
    bool operator==(const TxRecordMissionData&) const = default;
};

struct WithDrawJsonMissionData {
    int curMoney = 0; // fen
    int needCount = 0;
    int status = 0;
    int taskType = 0;
    int itemType = 0;
    int remainTimes = 0;
    int totalCount = 0;
    bool operator==(const WithDrawJsonMissionData&) const = default;
};

struct WithDrawMissionData {
    std::vector<WithDrawJsonMissionData> datas;
    bool operator==(const WithDrawMissionData&) const = default;
};

struct ApkInfoData {
    std::string appName;
    std::string iconData; // Base64 picture
    int state = 0;        // 1: installed
    bool operator==(const ApkInfoData&) const = default;

    // "name_icon_state": pieces fill the fields in order; missing pieces leave them empty or 0, a state
    // that is no integer leaves 0, pieces after the third are ignored. Empty text gives no record.
    static std::optional<ApkInfoData> CreateFromString(std::string_view text);
};

struct ApkInfoListData {
    std::vector<ApkInfoData> data;
    bool operator==(const ApkInfoListData&) const = default;
};

struct withDrawRecord {
    std::string withDrawTime;
    int withDrawMoney = 0; // fen
    bool operator==(const withDrawRecord&) const = default;
};

struct WeChatData {
    bool IssiginweChat = false;
    std::string iconURL;
    std::string wechatname;
    int usercoins = 0;
    int usernumber = 0;
    std::vector<withDrawRecord> withDrawRecordList;
    bool operator==(const WeChatData&) const = default;
};

enum class RedpacketCardAdType { Redpacket = 0, Other = 1, FirstGame = 2 };
enum class RedpacketVideoType { GetMoneyDirect = 0, FromRedpacket = 1 };
enum class RedpacketVideoErrorReason { None = 0, Skip = 1, ErrorLoad = 2 };
const char* NameOf(RedpacketCardAdType type);

namespace WxWithDrawType {
inline constexpr int DailyOnce = 4;
inline constexpr int OnlyOnce = 5;
inline constexpr int LimitCount = 6;
} // namespace WxWithDrawType

// The withdrawal amounts, in fen and in this order.
inline constexpr int kWithdrawAmountsFen[] = {30, 50, 100, 200, 500, 1000};

// ---- JSON text, both ways ----
std::string ToJson(const CoinsChangeData& r);
std::string ToJson(const TxRecordMissionData& r);
std::string ToJson(const WithDrawMissionData& r);
std::string ToJson(const ApkInfoListData& r);
std::string ToJson(const WeChatData& r);

std::optional<CoinsChangeData> ParseCoinsChangeData(std::string_view json);
std::optional<TxRecordMissionData> ParseTxRecordMissionData(std::string_view json);
std::optional<WithDrawMissionData> ParseWithDrawMissionData(std::string_view json);
std::optional<ApkInfoListData> ParseApkInfoListData(std::string_view json);
std::optional<WeChatData> ParseWeChatData(std::string_view json);

// ---- money texts, from integers only ----
// Fen as yuan with `decimals` places (0..2), rounding halves away from zero: 150 -> "1.50", -5 -> "-0.05".
std::string FenText(int64_t fen, int decimals = 2);
// A numeric format "f0", "f1" or "f2" (either case) as its number of places; anything else gives 2.
int DecimalsOf(std::string_view format);

} // namespace QevNative::Ads
