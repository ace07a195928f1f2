// Device services as tests see them: the in-memory device and address checking.
#include <gtest/gtest.h>

#include "engine/render/Device.h"

using namespace engine;

// An address and whether it may be handed on for opening.
struct UrlCase {
    const char* url;
    bool openable;
};
// Prints just the expected outcome; the address itself is added to the failure message by the
// test.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << (c.openable ? "open" : "refuse");
}

class RenderDeviceUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(RenderDeviceUrl, OnlyWebAndMailAddressesOpen) {
    EXPECT_EQ(IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

// The accepted rows show that the scheme is matched without regard to case. The refused ones cover
// other schemes, a bare path, a scheme with nothing after it, an empty string, and a space or line
// break inside an otherwise valid address.
INSTANTIATE_TEST_SUITE_P(Addresses, RenderDeviceUrl,
                         ::testing::Values(UrlCase{"https://example.org/agreement.html", true},
                                           UrlCase{"HTTP://example.org", true}, UrlCase{"mailto:a@b.c", true},
                                           UrlCase{"https://", false}, UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"/usr/bin/xterm", false},
                                           UrlCase{"https://a.b/x y", false},
                                           UrlCase{"https://a.b/\n--x", false}, UrlCase{"", false}));

TEST(RenderDevice, MemoryDeviceRecordsAcceptedUrlsAndClipboard) {
    MemoryDevice d;
    EXPECT_TRUE(d.OpenURL("https://example.org/privacy"));
    // A refused address returns false and leaves no trace in openedUrls.
    EXPECT_FALSE(d.OpenURL("file:///tmp/x"));
    EXPECT_EQ(d.openedUrls, (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_TRUE(d.SetClipboardText("0000111\n22"));
    EXPECT_EQ(d.GetClipboardText(), "0000111\n22");
    d.RequestQuit();
    EXPECT_EQ(d.quitRequests, 1);
}

TEST(RenderDevice, ProcessDeviceCanBeReplacedAndReset) {
    // The test keeps its own pointer, so it can set fields on the device it installs.
    auto mine = std::make_shared<MemoryDevice>();
    mine->model = "iPhone10,3";
    Device::Set(mine);
    EXPECT_EQ(Device::Get().ModelName(), "iPhone10,3");
    // Null brings back the default device, which also keeps this one from staying installed
    // process-wide for later tests.
    Device::Set(nullptr);
    EXPECT_EQ(Device::Get().ModelName(), "Linux");
    EXPECT_EQ(Device::Get().PreferredLocales(), (std::vector<std::string>{"en"}));
}
