#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::project {

// One changed file, condensed for a commit-message request. Either the key counts or the
// line counts are filled, never both; a binary file has all counts 0.
struct ChangeFacts {
  std::string path;
  std::string status;
  std::string category;
  std::optional<std::string> origPath;
  int keysAdded = 0;
  int keysChanged = 0;
  int keysRemoved = 0;
  int linesAdded = 0;
  int linesRemoved = 0;
  std::vector<std::string> sampleKeys;
  std::string excerpt;
  bool binary = false;
  bool operator==(const ChangeFacts&) const = default;
};

// The project file kind of a path: "hidden", "project", "brandkit", "screens", "translations",
// "theme", "assets", "data", "docs" or "other".
std::string categoryOfPath(std::string_view path);

// True for files whose content may hold credentials (environment files, private keys,
// keystores, token and secret files); their lines never leave the machine in an excerpt.
bool isSecretLikePath(std::string_view path);

ChangeFacts describeChange(std::string_view status, const std::optional<std::string>& newText,
                           const std::optional<std::string>& oldText,
                           const std::optional<std::string>& origPath, std::string_view path);

}  // namespace tovik::project
