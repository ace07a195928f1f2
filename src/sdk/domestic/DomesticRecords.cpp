/*
 * Turns the domestic records into JSON text and back, and makes yuan texts from fen. A JSON parse
 * goes through ParseRecord, which checks that the text is an object, lets the record's own Read
 * function pull fields through a Reader, and drops the whole record if that Reader failed. Failure
 * is sticky: after the first bad field later reads do nothing, which keeps it to one log line per
 * text. The key strings are the only tie between the Read functions and the Json and ToJson
 * functions, so a key must be changed on both sides.
 */
#include "sdk/domestic/DomesticRecords.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace QevNative::Ads {

using nlohmann::json;
namespace Log = engine::Log;

namespace {

// Reads the fields of one JSON object into a record; the first field of a wrong kind marks it failed.
class Reader {
public:
    // Keeps a reference to the object and a view of the name, so both must outlive the Reader.
    Reader(const json& obj, std::string_view record) : obj_(obj), record_(record) {}

    // The amount flag changes only the wording of the log line; notNegative is what refuses a
    // value below zero.
    void Int(const char* key, int& out, bool amount = false, bool notNegative = false) {
        const json* v = Field(key);
        if (!v)
            return;
        // The library stores 5.0 as a floating-point number, so it fails here although its value
        // is whole.
        if (!v->is_number_integer()) {
            Fail(key, amount ? "is not a whole amount" : "is not an integer");
            return;
        }
        // Read as 64 bits first, so that 3000000000 is refused as out of range instead of being
        // cut down to a wrong int.
        const auto wide = v->get<int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            Fail(key, "is out of range");
            return;
        }
        if (notNegative && wide < 0) {
            Fail(key, "is below zero");
            return;
        }
        out = static_cast<int>(wide);
    }
    void Bool(const char* key, bool& out) {
        if (const json* v = Field(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Fail(key, "is not true or false");
        }
    }
    void Text(const char* key, std::string& out) {
        if (const json* v = Field(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Fail(key, "is not a text");
        }
    }
    // Reads a list of objects, giving each entry its own Reader. When an entry fails, the earlier
    // ones are already in the output, but ParseRecord then discards the whole record, so its
    // callers get no half-read list.
    template <class T, class Fn> void List(const char* key, std::vector<T>& out, Fn readOne) {
        const json* v = Field(key);
        if (!v)
            return;
        if (!v->is_array()) {
            Fail(key, "is not a list");
            return;
        }
        out.clear();
        for (const json& item : *v) {
            if (!item.is_object()) {
                Fail(key, "holds an entry that is not a record");
                return;
            }
            T one;
            Reader inner(item, record_);
            readOne(inner, one);
            // The inner Reader has logged its fault already, so only the flag is carried outward;
            // calling Fail here would log a second line for the same text.
            if (!inner.ok()) {
                failed_ = true;
                return;
            }
            out.push_back(std::move(one));
        }
    }
    bool ok() const { return !failed_; }

private:
    // Gives null alike for an earlier failure, a missing key and an explicit JSON null. The
    // readers then leave their output untouched, which is how defaults survive.
    const json* Field(const char* key) const {
        if (failed_)
            return nullptr;
        auto it = obj_.find(key);
        if (it == obj_.end() || it->is_null())
            return nullptr;
        return &*it;
    }
    void Fail(const char* key, const char* why) {
        Log::Warn("domestic records: {} field \"{}\" {}", record_, key, why);
        failed_ = true;
    }

    const json& obj_;
    std::string_view record_;
    bool failed_ = false;
};

std::optional<json> ParseObject(std::string_view text, std::string_view record) {
    // The last argument switches parse exceptions off, so bad text gives a discarded value. An
    // array or a bare number parses well, hence the second test.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warn("domestic records: {} is not a JSON object", record);
        return std::nullopt;
    }
    return doc;
}

template <class T, class Fn>
std::optional<T> ParseRecord(std::string_view text, std::string_view name, Fn read) {
    auto doc = ParseObject(text, name);
    if (!doc)
        return std::nullopt;
    T out;
    // The Reader points into doc, which therefore has to stay in scope until the read is done.
    Reader r(*doc, name);
    read(r, out);
    if (!r.ok())
        return std::nullopt;
    return out;
}

// The four balances from totalNumber on refuse negative values; the gains and rewards above them
// accept one.
void ReadCoins(Reader& r, CoinsChangeData& c) {
    r.Int("actionType", c.actionType);
    r.Int("number", c.number, true);
    r.Int("amount", c.amount, true);
    r.Int("impReward", c.impReward, true);
    r.Int("clickReward", c.clickReward, true);
    r.Bool("isMulti", c.isMulti);
    r.Int("installReward", c.installReward, true);
    r.Int("totalNumber", c.totalNumber, true, true);
    r.Int("totalAmount", c.totalAmount, true, true);
    r.Int("tomorrow", c.tomorrow, true, true);
    r.Int("tomorrowTotal", c.tomorrowTotal, true, true);
    r.Text("tips", c.tips);
}

void ReadTx(Reader& r, TxRecordData& t) {
    r.Text("type", t.type);
    r.Int("money", t.money, true, true);
    r.Text("date", t.date);
    r.Text("state", t.state);
}

void ReadOption(Reader& r, WithDrawJsonMissionData& o) {
    r.Int("curMoney", o.curMoney, true, true);
    r.Int("needCount", o.needCount);
    r.Int("status", o.status);
    r.Int("taskType", o.taskType);
    r.Int("itemType", o.itemType);
    r.Int("remainTimes", o.remainTimes);
    r.Int("totalCount", o.totalCount);
}

void ReadApk(Reader& r, ApkInfoData& a) {
    r.Text("appName", a.appName);
    r.Text("iconData", a.iconData);
    r.Int("state", a.state);
}

void ReadWithDraw(Reader& r, withDrawRecord& w) {
    r.Text("withDrawTime", w.withDrawTime);
    r.Int("withDrawMoney", w.withDrawMoney, true, true);
}

void ReadWeChat(Reader& r, WeChatData& w) {
    r.Bool("IssiginweChat", w.IssiginweChat);
    r.Text("iconURL", w.iconURL);
    r.Text("wechatname", w.wechatname);
    r.Int("usercoins", w.usercoins);
    r.Int("usernumber", w.usernumber);
    r.List("withDrawRecordList", w.withDrawRecordList, ReadWithDraw);
}

json Json(const TxRecordData& t) {
    // A brace list made up of pairs that start with a string becomes a JSON object, not an array.
    return {{"type", t.type}, {"money", t.money}, {"date", t.date}, {"state", t.state}};
}
json Json(const WithDrawJsonMissionData& o) {
    return {{"curMoney", o.curMoney},    {"needCount", o.needCount}, {"status", o.status},
            {"taskType", o.taskType},    {"itemType", o.itemType},   {"remainTimes", o.remainTimes},
            {"totalCount", o.totalCount}};
}
json Json(const ApkInfoData& a) {
    return {{"appName", a.appName}, {"iconData", a.iconData}, {"state", a.state}};
}
template <class T> json JsonList(const std::vector<T>& items) {
    // Started as an array so that an empty vector is written as [] and not as null.
    json out = json::array();
    for (const T& item : items)
        out.push_back(Json(item));
    return out;
}

} // namespace

const char* NameOf(RedpacketCardAdType type) {
    switch (type) {
    case RedpacketCardAdType::Redpacket:
        return "Redpacket";
    case RedpacketCardAdType::Other:
        return "Other";
    case RedpacketCardAdType::FirstGame:
        return "FirstGame";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "Other";
}

std::optional<ApkInfoData> ApkInfoData::CreateFromString(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    ApkInfoData out;
    size_t piece = 0;
    size_t start = 0;
    // Traced for "chess_AAAA_1_x": the three rounds take "chess", "AAAA" and "1", and the loop
    // ends before "x" is looked at. For "chess" alone the first find fails, the name is set and
    // the break leaves the other fields at their defaults.
    while (piece < 3) {
        const size_t end = text.find('_', start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (piece == 0) {
            out.appName = part;
        } else if (piece == 1) {
            out.iconData = part;
        } else {
            int value = 0;
            auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The number must use up the whole piece: "1x" stops before the end and an empty piece
            // is an error, and in both cases state stays 0.
            if (ec == std::errc() && ptr == part.data() + part.size())
                out.state = value;
        }
        ++piece;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::string ToJson(const CoinsChangeData& c) {
    return json{{"actionType", c.actionType},
                {"number", c.number},
                {"amount", c.amount},
                {"impReward", c.impReward},
                {"clickReward", c.clickReward},
                {"isMulti", c.isMulti},
                {"installReward", c.installReward},
                {"totalNumber", c.totalNumber},
                {"totalAmount", c.totalAmount},
                {"tomorrow", c.tomorrow},
                {"tomorrowTotal", c.tomorrowTotal},
                {"tips", c.tips}}
        .dump();
}

std::string ToJson(const TxRecordMissionData& r) {
    return json{{"data", JsonList(r.data)}}.dump();
}

// This list goes under "datas", while the history and app lists use "data"; the matching parse
// functions expect the same difference.
std::string ToJson(const WithDrawMissionData& r) {
    return json{{"datas", JsonList(r.datas)}}.dump();
}

std::string ToJson(const ApkInfoListData& r) {
    return json{{"data", JsonList(r.data)}}.dump();
}

std::string ToJson(const WeChatData& w) {
    // Built by hand because there is no Json overload for withDrawRecord, which JsonList would
    // need.
    json list = json::array();
    for (const auto& rec : w.withDrawRecordList)
        list.push_back({{"withDrawTime", rec.withDrawTime}, {"withDrawMoney", rec.withDrawMoney}});
    return json{{"IssiginweChat", w.IssiginweChat}, {"iconURL", w.iconURL},
                {"wechatname", w.wechatname},       {"usercoins", w.usercoins},
                {"usernumber", w.usernumber},       {"withDrawRecordList", list}}
        .dump();
}

std::optional<CoinsChangeData> ParseCoinsChangeData(std::string_view text) {
    return ParseRecord<CoinsChangeData>(text, "CoinsChangeData", ReadCoins);
}

std::optional<TxRecordMissionData> ParseTxRecordMissionData(std::string_view text) {
    return ParseRecord<TxRecordMissionData>(
        text, "TxRecordMissionData",
        [](Reader& r, TxRecordMissionData& m) { r.List("data", m.data, ReadTx); });
}

std::optional<WithDrawMissionData> ParseWithDrawMissionData(std::string_view text) {
    return ParseRecord<WithDrawMissionData>(
        text, "WithDrawMissionData",
        [](Reader& r, WithDrawMissionData& m) { r.List("datas", m.datas, ReadOption); });
}

std::optional<ApkInfoListData> ParseApkInfoListData(std::string_view text) {
    return ParseRecord<ApkInfoListData>(
        text, "ApkInfoListData", [](Reader& r, ApkInfoListData& m) { r.List("data", m.data, ReadApk); });
}

std::optional<WeChatData> ParseWeChatData(std::string_view text) {
    return ParseRecord<WeChatData>(text, "WeChatData", ReadWeChat);
}

std::string FenText(int64_t fen, int decimals) {
    if (decimals < 0 || decimals > 2)
        decimals = 2;
    const bool negative = fen < 0;
    // Work on the magnitude in unsigned arithmetic so the smallest value has one too.
    uint64_t mag = negative ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
    // The step is how many fen one unit of the last shown place is worth. For 155 fen at one place
    // it is 10: (155 + 5) / 10 gives 16 units, perYuan is 10, and the text is "1.6".
    const uint64_t step = decimals == 2 ? 1 : decimals == 1 ? 10 : 100;
    mag = (mag + step / 2) / step; // halves away from zero
    const uint64_t perYuan = 100 / step;
    std::string out = std::to_string(mag / perYuan);
    if (decimals > 0) {
        std::string frac = std::to_string(mag % perYuan);
        // Restores leading zeros: 5 fen at two places leaves "5", padded to "05" for "0.05". The
        // remainder is below perYuan, so it has at most as many digits as decimals and the
        // subtraction cannot wrap.
        frac.insert(0, static_cast<size_t>(decimals) - frac.size(), '0');
        out += "." + frac;
    }
    // The sign depends on the rounded value: -4 fen at one place rounds to 0 units and reads
    // "0.0", not "-0.0".
    if (negative && mag != 0)
        out.insert(0, "-");
    return out;
}

int DecimalsOf(std::string_view format) {
    if (format.size() == 2 && (format[0] == 'f' || format[0] == 'F') && format[1] >= '0' && format[1] <= '2')
        return format[1] - '0';
    return 2;
}

} // namespace QevNative::Ads
