/*
 * Answers the shell's screen requests with flags and log entries instead of dialogs. Open and
 * close calls set a flag that the shell can read back through the Is...Open queries, and each also
 * adds a "screen" entry to the log, even when the state does not change. Logo pictures are not
 * decoded: only a PNG header is read for the size.
 */
#include "redpacket/RecordingRedPacketScreens.h"

#include <array>

// A null log is replaced by a new one, so the methods can use log unchecked. A log passed in is
// shared, and its owner sees the entries as they are added.
RecordingRedPacketScreens::RecordingRedPacketScreens(std::shared_ptr<redpacket::EventLog> l)
    : log(l ? std::move(l) : std::make_shared<redpacket::EventLog>()) {}

void RecordingRedPacketScreens::OpenGetRpNew(const std::string& coinStr, const std::string& moneyStr) {
    getRpNewOpen = true;
    log->Add("screen", "OpenGetRpNew", {{"coin", coinStr}, {"money", moneyStr}});
}

void RecordingRedPacketScreens::OpenNewHandGift() {
    newHandGiftOpen = true;
    log->Add("screen", "OpenNewHandGift");
}

void RecordingRedPacketScreens::CloseNewHandGift() {
    newHandGiftOpen = false;
    log->Add("screen", "CloseNewHandGift");
}

void RecordingRedPacketScreens::OpenRepackgeNew() {
    repackgeNewOpen = true;
    log->Add("screen", "OpenRepackgeNew");
}

void RecordingRedPacketScreens::CloseRepackgeNew(bool isAd) {
    repackgeNewOpen = false;
    log->Add("screen", "CloseRepackgeNew", {{"isAd", isAd}});
}

void RecordingRedPacketScreens::CloseGetRpNew() {
    getRpNewOpen = false;
    log->Add("screen", "CloseGetRpNew");
}

void RecordingRedPacketScreens::OpenAdLoadingTip() {
    adLoadingTipShown = true;
    log->Add("screen", "OpenAdLoadingTip");
}

void RecordingRedPacketScreens::CloseAdLoadingTip() {
    adLoadingTipShown = false;
    log->Add("screen", "CloseAdLoadingTip");
}

void RecordingRedPacketScreens::ShowMsg(const std::string& msg) {
    messages.push_back(msg);
    log->Add("screen", "ShowMsg", {{"msg", msg}});
}

void RecordingRedPacketScreens::OpenNotifyInform(const std::string& msg) {
    log->Add("screen", "OpenNotifyInform", {{"msg", msg}});
}

namespace {
// Reads four bytes without a bounds check, so the caller must ensure that at + 3 is inside the
// span. The casts come before the shifts because a byte of 0x80 or more, promoted to int, would
// not fit after a shift by 24. Bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

engine::Size2i PngSize(std::span<const uint8_t> encoded) {
    constexpr std::array<uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for width
    // and height, which puts the two numbers at offsets 16 and 20.
    if (encoded.size() < 24 || !std::equal(kPng.begin(), kPng.end(), encoded.begin()))
        return {1, 1};
    // The IHDR chunk comes first: width and height right after its type.
    auto w = BigEndian32(encoded, 16), h = BigEndian32(encoded, 20);
    // A side of 32768 still passes and 32769 does not, which also keeps the casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15)
        return {1, 1};
    return {static_cast<int>(w), static_cast<int>(h)};
}
} // namespace

std::optional<engine::Sprite> RecordingRedPacketScreens::MakeLogoSprite(std::span<const uint8_t> encoded) {
    if (encoded.empty())
        return std::nullopt;
    // Counted before use, so the first texture id is 1 and each logo gets a different one. Empty
    // input returns earlier and is neither counted nor logged.
    ++logosMade;
    engine::Size2i size = PngSize(encoded);
    log->Add("screen", "MakeLogoSprite", {{"width", size.w}, {"height", size.h}});
    return engine::Sprite::Whole(engine::TextureId{static_cast<uint32_t>(logosMade), 1}, size);
}
