#pragma once

#include <map>
#include <string>
#include <vector>

namespace tovik::analysis {

// Which documents of a project define which macros. Paths are project-relative, "/"-separated
// and without the ".tovik" extension.
class MacroIndex {
 public:
  // Documents in the caller's order: path to text.
  [[nodiscard]] static MacroIndex fromFiles(const std::vector<std::pair<std::string, std::string>>& documents);

  // The defining paths, those under "components/" first, each group in text order.
  [[nodiscard]] std::vector<std::string> pathsFor(const std::string& name) const;
  // The indexed paths whose last segment is the base name (".tovik" ignored), in the same order.
  [[nodiscard]] std::vector<std::string> allPathsWithBasename(const std::string& baseName) const;

 private:
  std::map<std::string, std::vector<std::string>> paths_;
};

// Sorts paths into the preference order: "components/" first, then text order.
void sortByImportPreference(std::vector<std::string>& paths);

}  // namespace tovik::analysis
