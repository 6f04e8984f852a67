/*
 * Maps each macro name to the extensionless paths of the documents that define it, by scanning raw
 * text for "@name" at the start of a line. Nothing is parsed, so a document with broken syntax is
 * still indexed. Lookups sort a copy by import preference and leave the stored lists alone.
 */
#include "analysis/actions/macro_index.h"

#include <algorithm>
#include <set>

#include "analysis/actions/import_paths.h"
#include "analysis/source/identifier_text.h"

namespace tovik::analysis {

namespace {

bool isMacroIndexWordChar(char c) { return isIdentifierPart(c); }

}  // namespace

void sortByImportPreference(std::vector<std::string>& paths) {
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    // The text may occur anywhere in the path, so "ui/components/card" ranks before "a/card".
    const bool aComponent = a.find("components/") != std::string::npos;
    const bool bComponent = b.find("components/") != std::string::npos;
    if (aComponent != bComponent) return aComponent;
    return a < b;
  });
}

MacroIndex MacroIndex::fromFiles(const std::vector<std::pair<std::string, std::string>>& documents) {
  MacroIndex index;
  for (const auto& [path, text] : documents) {
    const std::string key = stripTovikExtension(path);
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
      // Only column zero is tested, so an indented "@" is not a definition. "@Card(" at the line
      // start indexes "Card".
      if (text[lineStart] == '@' && lineStart + 1 < text.size() && isIdentifierStart(text[lineStart + 1])) {
        std::size_t end = lineStart + 2;
        while (end < text.size() && isMacroIndexWordChar(text[end])) ++end;
        index.paths_[text.substr(lineStart + 1, end - lineStart - 1)].push_back(key);
      }
      const std::size_t next = text.find('\n', lineStart);
      if (next == std::string::npos) break;
      lineStart = next + 1;
    }
  }
  for (auto& [name, paths] : index.paths_) {
    // `unique` drops only neighbouring repeats, hence the sort first. Repeats arise when one
    // document defines the same macro twice.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  }
  return index;
}

std::vector<std::string> MacroIndex::pathsFor(const std::string& name) const {
  const auto it = paths_.find(name);
  if (it == paths_.end()) return {};
  std::vector<std::string> paths = it->second;
  sortByImportPreference(paths);
  return paths;
}

std::vector<std::string> MacroIndex::allPathsWithBasename(const std::string& baseName) const {
  const std::string wanted = stripTovikExtension(baseName);
  // A path is stored under each macro its document defines; the set reduces it to one entry.
  // Documents without macros cannot be found here.
  std::set<std::string> found;
  for (const auto& [name, paths] : paths_) {
    for (const std::string& path : paths) {
      const std::size_t slash = path.rfind('/');
      if ((slash == std::string::npos ? path : path.substr(slash + 1)) == wanted) found.insert(path);
    }
  }
  std::vector<std::string> result(found.begin(), found.end());
  sortByImportPreference(result);
  return result;
}

}  // namespace tovik::analysis
