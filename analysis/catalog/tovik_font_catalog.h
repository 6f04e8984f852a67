#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tovik::analysis {

// What the open project ships of fonts, as one snapshot: the families, the writing scripts each
// family's file covers, and the scripts the project writes in.
struct TovikFontCatalog {
  std::set<std::string> families;
  // A family whose file has no readable character map has no entry.
  std::map<std::string, std::vector<std::string>> coverage;
  // Each script once, in the order the project's locales gave them.
  std::vector<std::string> writingScripts;

  friend bool operator==(const TovikFontCatalog&, const TovikFontCatalog&) = default;

  [[nodiscard]] bool isEmpty() const { return families.empty(); }
};

}  // namespace tovik::analysis
