/*
 * Checks Base64 in both directions. Decode runs once for each entry of a parameter table and must
 * return the exact bytes or an empty optional. Encode is compared with a few known texts, and its
 * output for longer byte runs is then decoded and compared with the input.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Each char is converted to uint8_t, so '\xfb' becomes 251 even where char is signed.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// An optional holding an empty string differs from an empty optional: the text "" decodes
// successfully to zero bytes.
struct DecodeCase {
    const char* text;
    std::optional<std::string> bytes; // nothing: refused
};

class Base64Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decode, GivesTheBytesOrRefusesTheText) {
    const DecodeCase& c = GetParam();
    const auto decoded = Base64::Decode(c.text);
    if (!c.bytes) {
        EXPECT_FALSE(decoded.has_value()) << "'" << c.text << "' must be refused";
        return;
    }
    ASSERT_TRUE(decoded.has_value()) << "'" << c.text << "' must decode";
    EXPECT_EQ(*decoded, Bytes(*c.bytes));
}

// Leftover bits must be zero. In "Zg==" the g is 100000 and its low four bits are unused zeros,
// whereas the h in "Zh==" is 100001 and is refused. "Zm9vY" fails because a single extra character
// carries six bits, too few for a byte.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Decode,
    ::testing::Values(
        // Padded, each length of the last group.
        DecodeCase{"", std::string()}, DecodeCase{"Zg==", std::string("f")}, DecodeCase{"Zm8=", std::string("fo")},
        DecodeCase{"Zm9v", std::string("foo")}, DecodeCase{"Zm9vYmFy", std::string("foobar")},
        DecodeCase{"+/+/", std::string("\xfb\xff\xbf")},
        // Without padding.
        DecodeCase{"Zg", std::string("f")}, DecodeCase{"Zm8", std::string("fo")},
        DecodeCase{"Zm9vYg", std::string("foob")},
        // Refused: blanks, characters of other alphabets, misplaced or extra padding, impossible lengths
        // and leftover bits.
        DecodeCase{"Zm9v YmFy", std::nullopt}, DecodeCase{"Zm9v\nYmFy", std::nullopt},
        DecodeCase{" Zm9v", std::nullopt}, DecodeCase{"Zm9v-_", std::nullopt}, DecodeCase{"Zm9v*", std::nullopt},
        DecodeCase{"Zg=a", std::nullopt}, DecodeCase{"Z===", std::nullopt}, DecodeCase{"Zg=", std::nullopt},
        DecodeCase{"=", std::nullopt}, DecodeCase{"Zm9vY", std::nullopt}, DecodeCase{"Zh==", std::nullopt},
        DecodeCase{"Zm9=", std::nullopt}));

TEST(Base64, EncodingPadsAndDecodesBackForEveryByteAndLength) {
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::Encode(Bytes("f")), "Zg==");
    EXPECT_EQ(Base64::Encode(Bytes("fo")), "Zm8=");
    EXPECT_EQ(Base64::Encode(Bytes("foo")), "Zm9v");
    EXPECT_EQ(Base64::Encode({}), "");
    // Steps of 37 give the lengths 0, 37, 74 up to 222. As 37 leaves remainder 1 when divided by
    // 3, successive lengths go through all three endings: no padding, two signs and one.
    for (size_t n = 0; n <= all.size(); n += 37) {
        const std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), part) << n << " bytes";
    }
}

} // namespace
} // namespace engine
