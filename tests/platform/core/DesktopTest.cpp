#include <gtest/gtest.h>

#include "platform/core/Desktop.h"

namespace bagfire::platform {
namespace {

// The consent pages come from a settings file: only a plain web address reaches the browser.
TEST(Desktop, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c : {Case{"https://example.com/privacy.html", true}, Case{"HTTP://example.com/a?b=1", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"https://", false}, Case{"https://example.com/a b", false},
                          Case{"https://example.com/\n--flag", false}, Case{"example.com", false}, Case{"", false}}) {
        EXPECT_EQ(Desktop::IsWebAddress(c.url), c.opened) << c.url;
    }
    EXPECT_FALSE(Desktop::OpenUrl("file:///etc/passwd")) << "refused before anything is asked of the system";
}

} // namespace
} // namespace bagfire::platform
