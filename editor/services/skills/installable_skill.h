#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tovik::editor {

// One agent skill to install into a project: its folder name, where it comes from ("builtin" for
// the interface project's skills) and its files, relative path (with "/") to text, in order.
struct InstallableSkill {
  std::string id;
  std::string source;
  std::vector<std::pair<std::string, std::string>> files;

  // A hash of the id and every file (by path in code-unit order), so that any change shows.
  [[nodiscard]] std::string version() const;

  friend bool operator==(const InstallableSkill&, const InstallableSkill&) = default;
};

// 64-bit FNV-1a over the text's UTF-16 code units, top bit cleared, in lower-case hexadecimal.
[[nodiscard]] std::string skillFnv1aHex(const std::string& text);
// The version of a list of skills: the hash of their sorted "id:version" lines.
[[nodiscard]] std::string skillSetVersion(const std::vector<InstallableSkill>& skills);

}  // namespace tovik::editor
