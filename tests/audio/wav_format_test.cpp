/*
 * Feeds the WAV header reader with files made by MakeWav, some of them patched or cut at fixed
 * offsets. The patches count on this layout: "fmt " at 12 with its size at 16, channels at 22,
 * sample rate at 24, bits per sample at 34, "data" at 36 with its size at 40, and samples from 44.
 * A change to MakeWav that moves these fields would make the patches hit something else.
 */
#include "AudioTestKit.h"
#include "audio/WavFormat.h"

namespace {

engine::ResourceBytes Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Overwrites four bytes in place, lowest byte first as WAV stores numbers: 0x7FFFFFFF becomes FF
// FF FF 7F. The string must already reach to at + 4.
void PutU32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(WavFormat, ReadsTheFormatAndLengthOfAPcmFile) {
    auto wav = ReadWavFormat(Bytes(audiotest::MakeWav(0.5f, 22050)));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bitsPerSample, 16);
    // 0.5 s at 22050 frames a second.
    EXPECT_EQ(wav->frames, 11025u);
    EXPECT_FLOAT_EQ(wav->Seconds(), 0.5f);
}

TEST(WavFormat, SkipsOtherChunksWithTheirPadding) {
    std::string wav = audiotest::MakeWav(0.25f, 8000);
    // A 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
    std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
    // Offset 36 is where "data" begins. A reader that forgot the padding byte would look for the
    // next chunk one byte too early and miss it.
    wav.insert(36, list);
    auto format = ReadWavFormat(Bytes(wav));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->frames, 2000u);
}

TEST(WavFormat, BelievesOnlyTheDataThatIsThere) {
    std::string wav = audiotest::MakeWav(1.0f, 8000);
    PutU32(wav, 40, 0xFFFFFFF0u); // a data size far beyond the file
    auto format = ReadWavFormat(Bytes(wav));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->frames, 8000u);
    wav.resize(44 + 1001); // cut inside a sample
    format = ReadWavFormat(Bytes(wav));
    ASSERT_TRUE(format);
    // Mono 16-bit frames take 2 bytes, so 1001 bytes hold 500 whole frames and the odd byte is
    // left out.
    EXPECT_EQ(format->frames, 500u);
}

TEST(WavFormat, RefusesWhatIsNotAUsableWaveFile) {
    const std::string good = audiotest::MakeWav(0.1f);
    std::vector<std::pair<const char*, std::string>> cases;
    cases.push_back({"empty", ""});
    cases.push_back({"ogg", "OggS" + std::string(40, '\0')});
    cases.push_back({"header only", good.substr(0, 12)});
    // The format data starts at 20 and is 16 bytes long, so a cut at 30 leaves 10 of them.
    cases.push_back({"cut format", good.substr(0, 30)});
    std::string noChannels = good;
    noChannels[22] = 0;
    cases.push_back({"no channels", noChannels});
    std::string noRate = good;
    PutU32(noRate, 24, 0);
    cases.push_back({"no rate", noRate});
    std::string oddBits = good;
    oddBits[34] = 12;
    cases.push_back({"12-bit", oddBits});
    std::string noFormat = good;
    // Under another name the format chunk is skipped like any unknown one, so "data" turns up with
    // nothing to say how to read it.
    noFormat.replace(12, 4, "junk");
    cases.push_back({"data without format", noFormat});
    std::string hugeChunk = good;
    PutU32(hugeChunk, 16, 0x7FFFFFFF); // "fmt " claims more than the file
    hugeChunk.replace(12, 4, "LIST");
    cases.push_back({"chunk past the end", hugeChunk});
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(ReadWavFormat(Bytes(bytes))) << what;
}

} // namespace
