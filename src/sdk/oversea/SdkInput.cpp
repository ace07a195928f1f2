/*
 * Tests values that come from outside before the game uses them: number texts, plain texts, reward
 * outcomes and picture files. ParseNumber checks a text against its own grammar before converting
 * it, and ParseRate and ClassifyReward build on its result. ReadPictureFile puts the path through
 * IsSaneText before it opens anything. No state is kept between calls; a refusal shows in the
 * result, as an empty optional, false, a Failed outcome or the caller's fallback.
 */
#include "sdk/oversea/SdkInput.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OverSeaSDK {

namespace {

// Compared with the length after trimming, so surrounding blanks do not count.
constexpr size_t kMaxNumberChars = 64;

std::string_view Trim(std::string_view s) {
    // Only spaces and tabs are cut; a trailing line break stays and makes the number invalid.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// sign? digits* ('.' digits*)? (e sign? digits+)? with at least one mantissa digit.
bool IsPlainNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
    // do not.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exp = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++exp;
        if (exp == 0)
            return false;
    }
    // Leftover characters fail the whole text, as in "1,5" or "12abc".
    return i == s.size();
}

// Length of the UTF-8 sequence starting with `lead`, 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms; 80 to BF are
    // continuation bytes and start nothing.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Closes the descriptor on every way out of ReadPictureFile. It must not be copied, or the same
// descriptor would be closed twice.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool HasPictureSignature(const std::vector<uint8_t>& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    // The size is tested first so memcmp never reads past a short buffer. Only the opening bytes
    // are compared; the picture is not decoded.
    if (b.size() >= sizeof png && std::memcmp(b.data(), png, sizeof png) == 0)
        return true;
    return b.size() >= sizeof jpeg && std::memcmp(b.data(), jpeg, sizeof jpeg) == 0;
}

} // namespace

std::optional<double> ParseNumber(std::string_view text) {
    std::string_view s = Trim(text);
    // The grammar check also keeps out "inf" and "nan", which std::from_chars would accept.
    if (s.empty() || s.size() > kMaxNumberChars || !IsPlainNumber(s))
        return std::nullopt;
    // std::from_chars takes a leading minus but no plus, so " +2.50 " is trimmed, loses its plus
    // and gives 2.5.
    if (s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "1e999" fits the grammar but is out of range for a double, and is refused here.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ParseRate(std::string_view text, double lastGood) {
    auto v = ParseNumber(text);
    // Zero is refused like a negative: "0" with a last good rate of 7.5 returns 7.5.
    if (!v || *v <= 0) {
        engine::Log::Warn("**OverSeaRPManager** rate text is not a positive number; keeping {}", lastGood);
        return lastGood;
    }
    return *v;
}

bool IsSaneText(std::string_view text, size_t maxBytes) {
    if (text.size() > maxBytes)
        return false;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t n = SequenceLength(c);
        // Refuses a sequence cut off by the end of the text, which also keeps the reads of text[i
        // + k] in bounds.
        if (n == 0 || i + n > text.size())
            return false;
        if (n == 1) {
            // Tab and line breaks are the only control characters allowed; a zero byte is refused.
            // An empty text never enters the loop and passes.
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
                return false;
        } else {
            for (size_t k = 1; k < n; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    return false;
            }
            // The second byte settles these cases: ED A0 80 would encode the surrogate U+D800, so
            // A0 or higher is refused after ED.
            auto c1 = static_cast<unsigned char>(text[i + 1]);
            // Overlong forms, surrogates and code points past U+10FFFF.
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
                (c == 0xF4 && c1 >= 0x90))
                return false;
        }
        i += n;
    }
    return true;
}

E_RewardOutcome ClassifyReward(std::string_view amount, std::string_view money, double revenue) {
    // Without a money text the revenue alone decides: -2 means no reward, -1 or a non-finite value
    // means failure, and other values mean completed. The amount is not looked at.
    if (money.empty()) {
        if (revenue == -2.0)
            return E_RewardOutcome::NoReward;
        if (revenue == -1.0 || !std::isfinite(revenue))
            return E_RewardOutcome::Failed;
        return E_RewardOutcome::Completed;
    }
    auto coins = ParseNumber(amount);
    if (!coins)
        return E_RewardOutcome::Failed;
    // Must come before the test for negatives below, which would turn -2 into Failed. From here on
    // revenue plays no part: amount "100" with money "0.5" is CashPaid.
    if (*coins == -2.0)
        return E_RewardOutcome::NoReward;
    if (*coins == -1.0)
        return E_RewardOutcome::Failed;
    auto cash = ParseNumber(money);
    if (*coins < 0 || !cash || *cash < 0)
        return E_RewardOutcome::Failed;
    return E_RewardOutcome::CashPaid;
}

std::optional<std::vector<uint8_t>> ReadPictureFile(std::string_view pathText, size_t maxBytes) {
    constexpr std::string_view kScheme = "file://";
    std::string_view p = pathText;
    if (p.substr(0, kScheme.size()) == kScheme)
        p.remove_prefix(kScheme.size());
    auto refuse = [&](const char* why) -> std::optional<std::vector<uint8_t>> {
        // The path came from outside: say what was wrong, not what it was.
        engine::Log::Warn("**OverSeaRPManager** logo picture refused: {}", why);
        return std::nullopt;
    };
    if (p.empty())
        return std::nullopt;
    if (p.size() > 4096 || p.find('\0') != std::string_view::npos || !IsSaneText(p, 4096))
        return refuse("malformed path");
    if (p.front() != '/')
        return refuse("not an absolute path");

    Fd file;
    // O_NOFOLLOW refuses a path whose last part is a symbolic link, and O_NONBLOCK keeps the open
    // from waiting on a pipe that has no writer.
    file.fd = ::open(std::string(p).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0)
        return refuse("cannot open (missing, a link, or not readable)");
    struct stat st {};
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read below.
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse("not a regular file");
    if (st.st_size <= 0 || static_cast<uint64_t>(st.st_size) > maxBytes)
        return refuse("empty or too large");

    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // One read may return less than asked, so the loop goes on until the buffer is full. The
    // buffer keeps the size measured above, so a file that grows meanwhile cannot exceed maxBytes.
    while (got < bytes.size()) {
        ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    // Cuts the zero-filled tail if reading ended early, for example because the file shrank.
    bytes.resize(got);
    if (bytes.empty())
        return refuse("cannot read");
    if (!HasPictureSignature(bytes))
        return refuse("not a PNG or JPEG picture");
    return bytes;
}

} // namespace OverSeaSDK
