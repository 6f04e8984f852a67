/*
 * Decides what the preview points at and turns file paths into page names. The functions keep no
 * state, and those that return an optional answer none when their input is missing or does not
 * fit.
 */
#include "editor/preview/panel/preview_target.h"

#include "editor/core/project/editor_paths.h"

namespace tovik::editor {

PreviewTarget previewTarget(bool configurationChosen, const std::optional<std::string>& pageName,
                            const std::optional<std::string>& activeFilePath) {
  // A configuration wins over the tab: both other arguments are ignored, and nothingToShow stays
  // false even with no file open.
  if (configurationChosen) return {std::string(), std::nullopt, false};
  std::optional<std::string> page = pageName && !pageName->empty() ? pageName : std::nullopt;
  // nothingToShow depends on the file path, not the page: an open file without a page name gives
  // no path, yet still counts as something to show.
  return {page, page, !activeFilePath || activeFilePath->empty()};
}

std::optional<std::string> previewPageNameOf(const std::optional<std::string>& path,
                                             const std::optional<std::string>& projectRoot) {
  if (!path || !projectRoot || projectRoot->empty()) return std::nullopt;
  std::string relative = relativeTo(*path, *projectRoot);
  // rfind from position 0 tests the start only, so "tovik/" deeper in the path does not match.
  if (relative.rfind("tovik/", 0) != 0) return std::nullopt;
  // Six is the length of "tovik/": "tovik/screens/home.tovik" becomes "screens/home.tovik", then
  // "screens/home" below.
  relative.erase(0, 6);
  const std::string suffix = ".tovik";
  // The size check comes first because the unsigned subtraction would wrap for a shorter name.
  // Another extension stays in the name.
  if (relative.size() >= suffix.size() && relative.compare(relative.size() - suffix.size(), suffix.size(), suffix) == 0)
    relative.erase(relative.size() - suffix.size());
  return relative;
}

bool previewsAsDocument(const std::string& path) {
  const std::string suffix = ".tovik";
  // Strictly longer, so a bare ".tovik" is no document. Case counts too.
  return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<std::string> previewEntryPath(const std::optional<std::string>& first,
                                            const std::optional<std::string>& second) {
  if (first && !first->empty()) return first;
  if (second && !second->empty()) return second;
  return std::nullopt;
}

std::string previewNothingToShowHint(const std::vector<std::string>& configurationNames) {
  const std::string lead = "Показывать нечего: источник превью — «Active tab», а открытых вкладок нет. ";
  const std::string openTab = "`tovik_open_tab {path:\"tovik/<screen>.tovik\"}`";
  if (configurationNames.empty())
    return lead + "Конфигураций в project.json тоже нет, поэтому откройте файл — " + openTab + ".";
  std::string hint = lead + "Наведите превью на точку входа — `tovik_set_preview_source {source:\"" +
                     configurationNames.front() + "\"}`";
  if (configurationNames.size() >= 2) {
    hint += " (ещё: ";
    // Starts at 1 because the first name already stands in the suggested command: for a, b and c
    // the brackets list b and c.
    for (std::size_t i = 1; i < configurationNames.size(); ++i) {
      if (i > 1) hint += ", ";
      hint += configurationNames[i];
    }
    hint += ")";
  }
  return hint + " — либо откройте файл — " + openTab + ".";
}

}  // namespace tovik::editor
