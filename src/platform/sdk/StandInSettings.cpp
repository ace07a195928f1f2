/*
 * Turns JSON settings text into a filled StandInSettings and formats money held in hundredths.
 * Loading reads a size-limited file and hands its text to the parser, which starts from the
 * struct's defaults and overwrites a field only after its value passes the checks. Reader does
 * most of those checks for one JSON object, so the root and the nested delays each get their own.
 * Problems are logged, not returned, so a caller cannot tell from the result that defaults were
 * used.
 */
#include "platform/sdk/StandInSettings.h"

#include "engine/json/Json.h"

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::standin {

namespace {

using nlohmann::json;

constexpr int64_t kMaxDelayMs = 10 * 60 * 1000;
constexpr size_t kMaxTextBytes = 4096;
constexpr uintmax_t kMaxFileBytes = 1 << 20;

// Holds a reference and a view, not copies, so the JSON object and the origin text must outlive
// it. Each getter leaves its output untouched when the key is absent or refused, which is how the
// defaults survive.
struct Reader {
    const json& obj;
    std::string_view origin;

    void Bad(std::string_view key, std::string_view why) const {
        Log::Warn("sdk stand-in: {}: key \"{}\" {}; default kept", origin, key, why);
    }
    void Bool(const char* key, bool& out) const {
        // This test must come first: operator[] on a const json has undefined behaviour for a
        // missing key.
        if (!obj.contains(key))
            return;
        if (obj[key].is_boolean())
            out = obj[key].get<bool>();
        else
            Bad(key, "is not true/false");
    }
    void Text(const char* key, std::string& out) const {
        if (!obj.contains(key))
            return;
        const json& v = obj[key];
        if (!v.is_string())
            return Bad(key, "is not a text");
        const auto& s = v.get_ref<const std::string&>();
        if (s.size() > kMaxTextBytes)
            return Bad(key, "is too long");
        out = s;
    }
    bool Number(const char* key, double& out, double lo, double hi) const {
        if (!obj.contains(key))
            return false;
        const json& v = obj[key];
        if (!v.is_number()) {
            Bad(key, "is not a number");
            return false;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            Bad(key, "is out of range");
            return false;
        }
        out = d;
        return true;
    }
    void Integer(const char* key, int64_t& out, int64_t lo, int64_t hi) const {
        if (!obj.contains(key))
            return;
        const json& v = obj[key];
        // The JSON spelling decides: 1500 passes, while 1500.0 is stored as a float and is
        // refused.
        if (!v.is_number_integer())
            return Bad(key, "is not a whole number");
        int64_t i = v.get<int64_t>();
        if (i < lo || i > hi)
            return Bad(key, "is out of range");
        out = i;
    }
    // Money is written as a decimal amount (12.5) and kept in hundredths.
    void Money(const char* key, int64_t& cents) const {
        double d = 0;
        // Rounds instead of truncating because 0.29 * 100 gives slightly less than 29 in binary,
        // and truncation would lose a hundredth. With 12.5 the result is 1250. The 1e12 bound
        // keeps the product well inside int64_t.
        if (Number(key, d, 0, 1e12))
            cents = std::llround(d * 100.0);
    }
};

// A name that passes cannot hold a path separator, so it stays in the folder it is joined to. "."
// and ".." consist of permitted characters and therefore need their own test.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

StandInSettings StandInSettings::Parse(std::string_view jsonText, std::string_view origin) {
    StandInSettings s;
    // Depth is tested first, so text nested too deeply is never parsed. It becomes a null value,
    // which the object test below refuses along with malformed text; the false argument makes
    // parse return a discarded value instead of throwing.
    json root = engine::Json::DepthWithin(jsonText) ? json::parse(jsonText, nullptr, false) : json();
    if (root.is_discarded() || !root.is_object()) {
        Log::Warn("sdk stand-in: {}: not a JSON object; using defaults", origin);
        return s;
    }
    // A key read below must also be listed here, or it is reported as ignored although it takes
    // effect. "comment" is listed but not read, so a file can carry a note.
    static const char* const known[] = {"cashEnabled",   "forceChannelEnablesCash",
                                        "moneyUnit",     "rate",
                                        "language",      "userId",
                                        "maxReward",     "smallLogoPath",
                                        "bigLogoPath",   "logoBgColor",
                                        "coinBankTime",  "startCoin",
                                        "startMoney",    "withdrawThreshold",
                                        "rewardCoin",    "rewardMoney",
                                        "rewardRevenue", "videoFillRate",
                                        "videoSkipRate", "rewardAdReady",
                                        "adReady",       "offerWall",
                                        "hasRecommends", "seed",
                                        "delays",        "gameConfig",
                                        "reportLogFile", "comment"};
    for (const auto& item : root.items()) {
        if (std::find(std::begin(known), std::end(known), item.key()) == std::end(known))
            Log::Warn("sdk stand-in: {}: unknown key \"{}\" ignored", origin, item.key());
    }
    Reader r{root, origin};
    r.Bool("cashEnabled", s.cashEnabled);
    r.Bool("forceChannelEnablesCash", s.forceChannelEnablesCash);
    r.Text("moneyUnit", s.moneyUnit);
    r.Text("rate", s.rate);
    r.Text("language", s.language);
    r.Text("userId", s.userId);
    r.Text("maxReward", s.maxReward);
    r.Text("smallLogoPath", s.smallLogoPath);
    r.Text("bigLogoPath", s.bigLogoPath);
    r.Text("logoBgColor", s.logoBgColor);
    r.Text("coinBankTime", s.coinBankTime);
    r.Number("startCoin", s.startCoin, 0, 1e15);
    r.Money("startMoney", s.startMoneyCents);
    r.Money("withdrawThreshold", s.withdrawThresholdCents);
    r.Integer("rewardCoin", s.rewardCoin, 0, 1'000'000'000);
    r.Money("rewardMoney", s.rewardMoneyCents);
    r.Number("rewardRevenue", s.rewardRevenue, 0, 1e9);
    r.Number("videoFillRate", s.videoFillRate, 0, 1);
    r.Number("videoSkipRate", s.videoSkipRate, 0, 1);
    r.Bool("rewardAdReady", s.rewardAdReady);
    r.Bool("adReady", s.adReady);
    r.Bool("offerWall", s.offerWall);
    r.Bool("hasRecommends", s.hasRecommends);
    // Reader writes int64_t, so the seed passes through a wider local; the range limit makes the
    // cast back to 32 bits lossless.
    int64_t seed = s.seed;
    r.Integer("seed", seed, 0, 0xffffffffLL);
    s.seed = static_cast<uint32_t>(seed);

    if (root.contains("delays")) {
        const json& d = root["delays"];
        if (!d.is_object()) {
            r.Bad("delays", "is not an object");
        } else {
            Reader dr{d, origin};
            dr.Integer("loginMs", s.delays.loginMs, 0, kMaxDelayMs);
            dr.Integer("balanceMs", s.delays.balanceMs, 0, kMaxDelayMs);
            dr.Integer("videoLoadMs", s.delays.videoLoadMs, 0, kMaxDelayMs);
            dr.Integer("videoWatchMs", s.delays.videoWatchMs, 0, kMaxDelayMs);
            dr.Integer("interstitialMs", s.delays.interstitialMs, 0, kMaxDelayMs);
            dr.Integer("pageMs", s.delays.pageMs, 0, kMaxDelayMs);
            // The lower bound is -1 here because a negative value means no switch-on.
            dr.Integer("cashSwitchOnMs", s.delays.cashSwitchOnMs, -1, kMaxDelayMs);
        }
    }
    // The game configuration is normally an object; a text is passed on as it is, so tests can hand
    // the game a broken configuration.
    if (root.contains("gameConfig")) {
        const json& g = root["gameConfig"];
        if (g.is_object())
            s.gameConfigText = g.dump();
        else if (g.is_string())
            s.gameConfigText = g.get<std::string>();
        else
            r.Bad("gameConfig", "is neither an object nor a text");
    }
    // Starting from the default lets an absent key or a non-text value pass the name check, so
    // only a text with a bad name is logged below.
    std::string logName = s.reportLogFile;
    r.Text("reportLogFile", logName);
    if (IsPlainFileName(logName))
        s.reportLogFile = logName;
    else
        r.Bad("reportLogFile", "is not a plain file name");
    return s;
}

StandInSettings StandInSettings::LoadFile(const std::filesystem::path& path) {
    FileReadResult read = ReadRegularFile(path, kMaxFileBytes);
    if (!read.bytes) {
        Log::Warn("sdk stand-in: settings file {} cannot be read ({}); using defaults", path.string(),
                  read.error);
        return {};
    }
    return Parse(*read.bytes, path.string());
}

std::string FormatMoney(int64_t cents) {
    bool negative = cents < 0;
    // Negating the lowest int64_t would overflow, so one is added before the negation and restored
    // in unsigned arithmetic. For -5 this gives 4 + 1 = 5, printed as -0.05; the sign is printed
    // separately because 5 / 100 is 0 and would lose it.
    uint64_t v = negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(v / 100), static_cast<unsigned long long>(v % 100));
    return buf;
}

} // namespace engine::standin
