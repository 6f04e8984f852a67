/*
 * Takes paths apart and rebuilds them as text under POSIX or Windows spelling. Each operation
 * first measures the root with rootLength and then treats only the rest as segments, so a root is
 * never cut. Equality and containment compare normalised texts, lowercased for Windows, while
 * relativeWithin returns the path's own letter case.
 */
#include "editor/core/project/editor_path_rules.h"

#include <vector>

#include "base/text/ascii.h"

namespace tovik::editor {
namespace {

bool isDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

const EditorPathRules& EditorPathRules::host() { return posix(); }

const EditorPathRules& EditorPathRules::posix() {
  static const EditorPathRules rules(PathStyle::posix);
  return rules;
}

const EditorPathRules& EditorPathRules::windows() {
  static const EditorPathRules rules(PathStyle::windows);
  return rules;
}

// On Windows "C:\a" gives 3, "C:a" gives 2, "\a" gives 1 and "\\server\share\a" gives 14, the
// separator after the share left out.
std::size_t EditorPathRules::rootLength(std::string_view path) const {
  if (style_ == PathStyle::posix) return !path.empty() && path[0] == '/' ? 1 : 0;
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // "\\server\share": the root runs to the end of the share name.
    std::size_t index = 2;
    int separatorsSeen = 0;
    while (index < path.size()) {
      if (isSeparator(path[index]) && ++separatorsSeen == 2) break;
      ++index;
    }
    return index;
  }
  if (!path.empty() && isSeparator(path[0])) return 1;
  if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
    return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
  }
  return 0;
}

bool EditorPathRules::isAbsolute(std::string_view path) const {
  if (style_ == PathStyle::posix) return !path.empty() && path[0] == '/';
  if (!path.empty() && isSeparator(path[0])) return true;
  // "C:a" has a root but is not absolute, since it depends on the drive's current folder.
  return path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && isSeparator(path[2]);
}

// Examples by POSIX rules: "/a/./b//../c/" gives "/a/c", "/../a" gives "/a", and "a/../../b" gives
// "../b".
std::string EditorPathRules::normalize(std::string_view path) const {
  const std::size_t rootSize = rootLength(path);
  std::string root(path.substr(0, rootSize));
  for (char& c : root) {
    if (isSeparator(c)) c = separator();
  }
  // A share's root ends without a separator, so it needs its own test here and a separator added
  // before the first segment below.
  const bool unc =
      style_ == PathStyle::windows && rootSize >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
  // "/", "C:\", "\" and "\\server\share" anchor "..": nothing climbs above them.
  const bool anchored = unc || (!root.empty() && isSeparator(root.back()));
  std::vector<std::string_view> kept;
  std::size_t start = rootSize;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == ".") {
      // Nothing to keep.
    } else if (segment == "..") {
      // A ".." removes the segment before it unless that is itself a kept "..". With nothing to
      // remove it is dropped under an anchored root and kept in a relative path, where it still
      // has meaning.
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!anchored) {
        kept.push_back(segment);
      }
    } else {
      kept.push_back(segment);
    }
    start = end + 1;
  }
  std::string result = root;
  if (unc && !kept.empty()) result += separator();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) result += separator();
    result += kept[i];
  }
  return result.empty() ? "." : result;
}

// The result is not normalised, so "." and ".." in either part stay. Under Windows rules a child
// such as "\x" counts as absolute and replaces the base, drive included.
std::string EditorPathRules::join(std::string_view base, std::string_view child) const {
  if (base.empty()) return std::string(child);
  if (child.empty()) return std::string(base);
  if (isAbsolute(child)) return std::string(child);
  std::string result(base);
  if (!isSeparator(result.back())) result += separator();
  result += child;
  return result;
}

// Trailing separators are skipped first, then the last segment, then the separators before it:
// "a//b/" gives "a" and "/a" gives "/". The rest of the path is returned as written, not
// normalised.
std::string EditorPathRules::dirname(std::string_view path) const {
  const std::size_t rootSize = rootLength(path);
  std::size_t end = path.size();
  while (end > rootSize && isSeparator(path[end - 1])) --end;
  std::size_t cut = end;
  while (cut > rootSize && !isSeparator(path[cut - 1])) --cut;
  if (cut <= rootSize) return rootSize > 0 ? std::string(path.substr(0, rootSize)) : ".";
  while (cut > rootSize + 1 && isSeparator(path[cut - 2])) --cut;
  return std::string(path.substr(0, cut - 1));
}

// Only ASCII letters are folded, which keeps the length and so the offsets of the normalised text.
std::string EditorPathRules::comparable(std::string_view path) const {
  std::string text = normalize(path);
  if (style_ == PathStyle::windows) text = base::asciiLowercase(text);
  return text;
}

bool EditorPathRules::equals(std::string_view a, std::string_view b) const {
  return comparable(a) == comparable(b);
}

bool EditorPathRules::isWithin(std::string_view parent, std::string_view path) const {
  const std::string outer = comparable(parent);
  const std::string inner = comparable(path);
  if (inner.size() <= outer.size() || inner.compare(0, outer.size(), outer) != 0) return false;
  if (outer == ".") return isAbsolute(inner) == false && inner != ".." && inner.rfind("..", 0) != 0;
  // A shared prefix is not enough: "/ab" starts with "/a" but is not below it, so a separator must
  // follow unless the parent is a root that already ends in one.
  return isSeparator(outer.back()) || isSeparator(inner[outer.size()]);
}

std::string EditorPathRules::relativeWithin(std::string_view parent, std::string_view path) const {
  const std::string outer = normalize(parent);
  const std::string inner = normalize(path);
  if (outer == ".") return inner;
  // The cut goes by length, so a parent that differs in case works: "c:\proj\Src" below "C:\Proj"
  // gives "Src".
  std::size_t start = outer.size();
  while (start < inner.size() && isSeparator(inner[start])) ++start;
  return inner.substr(start);
}

}  // namespace tovik::editor
