/*
 * Lists the macros an entry document can use by parsing its text twice. The first parse loads no
 * imports and gives the names the document defines itself; the second follows imports and gives
 * the rows. A name found by the first parse is marked as own, any other as imported. Import text
 * comes through a loader that reads only inside the project folder.
 */
#include "editor/plugin/project_macros.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {
namespace {

// Callers cut the first character off the name without looking, so both tests, that there is a
// name and that it starts with '@', have to hold here.
bool isMacroDefinition(const language::TovikElement& element) {
  return dynamic_cast<const language::TovikMacrosElement*>(&element) != nullptr && element.name &&
         element.name->starts_with('@');
}

// Each parameter is named once, in the order first met, raw parameters before the parsed ones. Raw
// keys that are not text are left out.
std::vector<std::string> namedParameters(const language::TovikElement& definition) {
  std::vector<std::string> names;
  const auto add = [&names](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const auto& [key, value] : definition.rawParams())
    if (key.isText()) add(key.text());
  for (const auto& [key, value] : definition.params) add(key);
  return names;
}

// A missing file and a failed read both give none, so readImport simply goes on to its next
// candidate.
std::optional<std::string> readIfFile(const std::string& path) {
  try {
    if (!base::isFile(path)) return std::nullopt;
    return base::readTextFile(path);
  } catch (...) {
    return std::nullopt;
  }
}

// An import is read only from inside the project, links resolved: a path that is absolute or
// climbs out is not read. The parser hands over paths already joined to the entry's folder.
std::optional<std::string> readImport(const std::string& root, const std::string& entryFolder,
                                      const std::string& import) {
  const std::string beside = entryFolder + "/" + import;
  // With root "/p", entry folder "/p/app" and import "ui/kit", the order is /p/app/ui/kit,
  // /p/app/ui/kit.tovik, /p/ui/kit, /p/ui/kit.tovik. The first one that is inside the root and can
  // be read wins.
  for (const std::string& candidate : {beside, beside + ".tovik", import, import + ".tovik"}) {
    const std::string path = candidate.starts_with('/') ? candidate : root + "/" + candidate;
    // Tested before the read, so a file outside the root is not opened. A later candidate may
    // still lie inside, so the search goes on.
    if (!base::isInsideRoot(root, path)) continue;
    if (std::optional<std::string> text = readIfFile(path)) return text;
  }
  return std::nullopt;
}

}  // namespace

base::Future<std::vector<agent_tools::ProjectMacroRow>> projectMacroRows(std::string projectRoot,
                                                                         std::string entryPath,
                                                                         std::string entryText) {
  std::set<std::string> own;
  if (const language::TovikRootElementPtr parsed = language::TovikElementParser::fromString(entryText)) {
    for (const language::TovikElementPtr& child : parsed->children)
      if (child && isMacroDefinition(*child)) own.insert(child->name->substr(1));
  }
  const std::size_t slash = entryPath.rfind('/');
  const std::string entryFolder = slash == std::string::npos ? entryPath : entryPath.substr(0, slash);
  const language::TovikImportLoader loader = [projectRoot, entryFolder](const std::string& import) {
    return base::makeReadyFuture(readImport(projectRoot, entryFolder, import));
  };
  base::Future<language::TovikRootElementPtr> expanded =
      language::TovikElementParser::asyncFromString(entryText, entryPath, loader);
  const language::TovikRootElementPtr root = co_await expanded;
  std::vector<agent_tools::ProjectMacroRow> rows;
  std::set<std::string> seen;
  if (root) {
    for (const language::TovikElementPtr& child : root->children) {
      if (!child || !isMacroDefinition(*child)) continue;
      const std::string name = child->name->substr(1);
      // When a name is defined more than once, the first definition in the expanded document gives
      // the row. Names are therefore unique, and the sort below has no ties to settle.
      if (!seen.insert(name).second) continue;
      const std::vector<std::string> params = namedParameters(*child);
      // A macro "@card" with parameters title and size gives the usage "$card title: size:".
      std::string usage = "$" + name;
      for (const std::string& param : params) usage += " " + param + ":";
      rows.push_back({name, params, own.contains(name) ? "own" : "imported", std::move(usage)});
    }
  }
  std::sort(rows.begin(), rows.end(),
            [](const agent_tools::ProjectMacroRow& a, const agent_tools::ProjectMacroRow& b) {
              return a.name < b.name;
            });
  co_return rows;
}

}  // namespace tovik::editor
