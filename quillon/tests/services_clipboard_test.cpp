#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quillon/services/clipboard.h"
#include "quillon/views/toolkit_host.h"

namespace quillon {
namespace services_clipboard_test {

// Text copied and a platform connected under one toolkit host stay with it: a host made later
// starts with an empty clipboard of its own, and the enclosing host finds its own again after it.
TEST(ClipboardTest, TheClipboardIsTheToolkitHostsOwn) {
  ToolkitHost outer;
  const ToolkitHostScope outerScope(outer);
  Clipboard::setData("outer text");
  {
    ToolkitHost inner;
    const ToolkitHostScope innerScope(inner);
    EXPECT_EQ(Clipboard::getData(), std::nullopt);
    std::string onPlatform;
    const int id = Clipboard::connectPlatform(
        {[&onPlatform](const std::string& text) { onPlatform = text; }, [] { return std::string("platform"); }});
    Clipboard::setData("inner text");
    EXPECT_EQ(onPlatform, "inner text");
    EXPECT_EQ(Clipboard::getData(), "platform");
    Clipboard::disconnectPlatform(id);
    EXPECT_EQ(Clipboard::getData(), std::nullopt);
  }
  EXPECT_EQ(Clipboard::getData(), "outer text");
}

}  // namespace services_clipboard_test
}  // namespace quillon
