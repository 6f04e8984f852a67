/*
 * Checks how an argument list becomes one Windows command line, each case pairing a list with its
 * exact text.
 */
#include <gtest/gtest.h>

#include "app/window/studio_window_plugins.h"

namespace tovik::app {
namespace entry_windows_command_line_test {

TEST(EntryWindowsCommandLine, QuotesWhatWouldSplitAndDoublesBackslashesBeforeQuotes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  // An ending backslash is doubled only inside quotes, where a single one would escape the closing
  // quote; an empty argument needs quotes to survive.
  const Case cases[] = {
      {{"tovik_studio", "/home/u/p"}, "tovik_studio /home/u/p"},
      {{"tovik_studio", "/home/u/my project"}, "tovik_studio \"/home/u/my project\""},
      {{"a", ""}, "a \"\""},
      {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},
      {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
      {{"C:\\plain\\"}, "C:\\plain\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(joinWindowsCommandLine(c.arguments), c.line);
}

}  // namespace entry_windows_command_line_test
}  // namespace tovik::app
