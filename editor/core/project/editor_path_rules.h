#pragma once

#include <string>
#include <string_view>

namespace tovik::editor {

enum class PathStyle { posix, windows };

// How paths are spelled on one kind of system. Windows: the backslash is the separator and the
// forward slash is read as one too, a root is "C:\", "\\server\share" or a leading separator, and
// equality and containment ignore letter case. Nothing here touches the file system.
class EditorPathRules {
 public:
  // The rules of the system the studio runs on.
  static const EditorPathRules& host();
  static const EditorPathRules& posix();
  static const EditorPathRules& windows();

  PathStyle style() const { return style_; }
  char separator() const { return style_ == PathStyle::windows ? '\\' : '/'; }
  bool isSeparator(char c) const { return c == '/' || (style_ == PathStyle::windows && c == '\\'); }
  bool isAbsolute(std::string_view path) const;
  // Separators made uniform, "." and ".." resolved, a trailing separator dropped; "" gives ".".
  std::string normalize(std::string_view path) const;
  // `child` below `base`; an absolute `child` stands alone.
  std::string join(std::string_view base, std::string_view child) const;
  // The path without its last segment: "a" gives ".", a root gives itself.
  std::string dirname(std::string_view path) const;
  bool equals(std::string_view a, std::string_view b) const;
  // Strictly below `parent`.
  bool isWithin(std::string_view parent, std::string_view path) const;
  // The segments of `path` below `parent`, joined with this system's separator; only for a path
  // that `isWithin` the parent.
  std::string relativeWithin(std::string_view parent, std::string_view path) const;

 private:
  explicit EditorPathRules(PathStyle style) : style_(style) {}
  // The length of the root at the start of `path` (0 for a relative path).
  std::size_t rootLength(std::string_view path) const;
  std::string comparable(std::string_view path) const;

  PathStyle style_;
};

}  // namespace tovik::editor
