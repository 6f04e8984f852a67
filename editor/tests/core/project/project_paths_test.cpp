/*
 * Tables of path cases for turning paths relative, absolute or into their parent, run against
 * POSIX and Windows rules passed in explicitly. The Windows behaviour can thus be checked on any
 * host, since the functions work on text and the paths need not exist.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/core/project/editor_paths.h"

namespace tovik::editor {
namespace project_paths_test {

const EditorPathRules& posixRules() { return EditorPathRules::posix(); }
const EditorPathRules& windowsRules() { return EditorPathRules::windows(); }

TEST(EditorPaths, RelativeToAgainstBothRuleSets) {
  struct Case {
    const EditorPathRules& rules;
    std::string path;
    std::optional<std::string> base;
    std::string relative;
  };
  // A base matches by whole segments, so /pq/x is not inside /p. A path outside the base comes
  // back unchanged, with its own separators. Windows rules ignore case and accept both slashes,
  // but the result keeps the path's own case and uses forward slashes: C:\PROJ\Data\x.json gives
  // Data/x.json.
  const Case cases[] = {
      {posixRules(), "/p/tovik/main.tovik", "/p", "tovik/main.tovik"},
      {posixRules(), "/p", "/p", ""},
      {posixRules(), "/p/", "/p", ""},
      {posixRules(), "/pq/x", "/p", "/pq/x"},
      {posixRules(), "/other/x", "/p", "/other/x"},
      {posixRules(), "/P/x", "/p", "/P/x"},
      {posixRules(), "/p/x", std::nullopt, "/p/x"},
      {windowsRules(), "C:\\Proj\\tovik\\main.tovik", "C:\\Proj", "tovik/main.tovik"},
      {windowsRules(), "c:\\proj", "C:\\Proj", ""},
      {windowsRules(), "C:/Proj/a/b.tovik", "C:\\Proj", "a/b.tovik"},
      {windowsRules(), "D:\\Other\\x", "C:\\Proj", "D:\\Other\\x"},
      {windowsRules(), "C:\\PROJ\\Data\\x.json", "C:\\Proj", "Data/x.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(relativeTo(c.path, c.base, c.rules), c.relative) << c.path;
}

TEST(EditorPaths, AbsoluteFromJoinsRelativePathsAndNormalises) {
  struct Case {
    const EditorPathRules& rules;
    std::string path;
    std::optional<std::string> base;
    std::string absolute;
  };
  // "a/../b/./c/" drops a again at "..", skips "." and loses the last slash, giving /p/b/c. Going
  // up stops at the root, and for a network path the share belongs to the root, so ".." does not
  // remove it. With no base, or an empty one, a relative path stays relative.
  const Case cases[] = {
      {posixRules(), "", "/p", "/p"},
      {posixRules(), "tovik/main.tovik", "/p", "/p/tovik/main.tovik"},
      {posixRules(), "a/../b/./c/", "/p", "/p/b/c"},
      {posixRules(), "/elsewhere//x/../y", "/p", "/elsewhere/y"},
      {posixRules(), "x", std::nullopt, "x"},
      {posixRules(), "x", "", "x"},
      {posixRules(), "/../..", "/p", "/"},
      {windowsRules(), "tovik/main.tovik", "C:\\Proj", "C:\\Proj\\tovik\\main.tovik"},
      {windowsRules(), "", "C:\\Proj", "C:\\Proj"},
      {windowsRules(), "D:/x/../y/", "C:\\Proj", "D:\\y"},
      {windowsRules(), "\\\\server\\share\\..\\x", "C:\\Proj", "\\\\server\\share\\x"},
  };
  for (const Case& c : cases) EXPECT_EQ(absoluteFrom(c.path, c.base, c.rules), c.absolute) << c.path;
}

TEST(EditorPaths, IsAbsolutePathHoldsForHostAndWindowsForms) {
  struct Case {
    std::string path;
    bool absolute;
  };
  // A drive letter needs a separator after it: "C:x" and "C:" are not absolute. Both rule sets
  // must give the same answers, so "/x" is absolute under Windows rules too.
  const Case cases[] = {
      {"\\\\server\\share", true},
      {"C:/x", true},
      {"C:\\x", true},
      {"/x", true},
      {"C:x", false},
      {"C:", false},
      {"tovik/main.tovik", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAbsolutePath(c.path, posixRules()), c.absolute) << c.path;
    EXPECT_EQ(isAbsolutePath(c.path, windowsRules()), c.absolute) << c.path;
  }
}

TEST(EditorPaths, ParentOfAndToPosix) {
  EXPECT_EQ(parentOf("/p/tovik/main.tovik"), "/p/tovik");
  EXPECT_EQ(parentOf("main.tovik"), "");
  EXPECT_EQ(parentOf("/main.tovik"), "/");
  // The trailing slash is ignored, so this is the parent of dir and not dir itself.
  EXPECT_EQ(parentOf("/p/dir/"), "/p");
  EXPECT_EQ(parentOf("C:\\Proj\\main.tovik", windowsRules()), "C:\\Proj");
  EXPECT_EQ(parentOf("C:\\main.tovik", windowsRules()), "C:\\");
  EXPECT_EQ(parentOf("main.tovik", windowsRules()), "");
  EXPECT_EQ(toPosix("a\\b\\c/d"), "a/b/c/d");
}

}  // namespace project_paths_test
}  // namespace tovik::editor
