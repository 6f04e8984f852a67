/*
 * Takes locale codes from file names alone, without opening the files; the set drops duplicates
 * and sorts.
 */
#include "editor/preview/panel/preview_locales.h"

#include <algorithm>
#include <set>

#include "base/files/file_system.h"
#include "base/text/ascii.h"

namespace tovik::editor {

std::vector<std::string> previewLocalesIn(const std::string& folder) {
  std::set<std::string> codes;
  if (!base::isDirectory(folder)) return {};
  for (const base::DirectoryEntry& entry : base::listDirectory(folder)) {
    if (entry.type == base::FileType::directory) continue;
    const std::string& name = entry.path;
    const std::size_t dot = name.rfind('.');
    // A name such as ".json" has nothing before its dot to take a code from.
    if (dot == std::string::npos || dot == 0) continue;
    const std::string extension = base::asciiLowercase(name.substr(dot + 1));
    if (extension != "arb" && extension != "json") continue;
    std::string code = name.substr(0, dot);
    // The last underscore counts: "my_app_de" gives "de".
    if (const std::size_t underscore = code.rfind('_'); underscore != std::string::npos) code.erase(0, underscore + 1);
    codes.insert(code);
  }
  return {codes.begin(), codes.end()};
}

}  // namespace tovik::editor
