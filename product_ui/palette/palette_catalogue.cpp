/*
 * Builds the palette's rows from a fixed table and two project lists, and decides whether a title
 * matches a query. Labels are resolved while the rows are built, so another language needs a new
 * catalogue. The actions capture copies of the callbacks, so they do not depend on the inputs
 * struct after the call.
 */
#include "product_ui/palette/palette_catalogue.h"

#include <set>

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::product_ui {
namespace {

using Texts = editor_ui::EditorLocalizations;

struct FixedRow {
  const char* group;
  // A member pointer keeps the table static while the text comes from the language object picked
  // per call.
  std::string (Texts::*label)() const;
  const char* icon;
  const char* route;  // none: opens a folder from disk
};

const FixedRow kFixedRows[] = {
    {"paletteGroupNav", &Texts::navHome, "house", "/home"},
    {"paletteGroupNav", &Texts::projectsTitle, "folder", "/projects"},
    {"paletteGroupNav", &Texts::navTemplates, "layout_template", "/templates"},
    {"paletteGroupNav", &Texts::brandKitsTitle, "palette", "/brand-kits"},
    {"paletteGroupNav", &Texts::accountMenuSettings, "settings", "/settings"},
    {"paletteGroupNav", &Texts::paletteSpecHandoff, "file_code_2", "/spec-handoff"},
    {"paletteGroupNav", &Texts::outputThemeTitle, "sun_moon", "/output-theme"},
    {"paletteGroupActions", &Texts::paletteNewProject, "plus", "/home"},
    {"paletteGroupActions", &Texts::paletteOpenProject, "folder_open", nullptr},
};

// Code points let the matching compare whole characters instead of single UTF-8 bytes.
std::u32string lowered(std::string_view text) { return base::toCodePoints(base::toLowerCase(text)); }

}  // namespace

std::vector<PaletteRow> paletteCatalogue(const PaletteCatalogueInputs& inputs) {
  const std::shared_ptr<const Texts> texts =
      editor_ui::lookupEditorLocalizationsByName(inputs.language == PaletteLanguage::russian ? "ru" : "en");
  // Either callback may be empty; the missing one is skipped.
  auto closing = [close = inputs.close](std::function<void()> then) {
    return [close, then = std::move(then)] {
      if (close) close();
      if (then) then();
    };
  };
  std::vector<PaletteRow> rows;
  for (const FixedRow& fixed : kFixedRows) {
    std::function<void()> act;
    if (fixed.route) {
      act = [navigate = inputs.navigate, route = std::string(fixed.route)] {
        if (navigate) navigate(route);
      };
    } else {
      act = inputs.openFromDisk;
    }
    rows.push_back({fixed.group, ((*texts).*fixed.label)(), fixed.icon, closing(std::move(act))});
  }
  auto openRow = [&](const editor::RecentProjectInfo& project, const char* group, const char* icon) {
    rows.push_back({group, project.name, icon, closing([open = inputs.openProject, path = project.path] {
                      if (open) open(path);
                    })});
  };
  // A project in both lists appears once, under the recent ones. Paths are compared exactly as
  // given.
  std::set<std::string> recentPaths;
  if (inputs.recentProjects)
    for (const editor::RecentProjectInfo& project : inputs.recentProjects()) {
      recentPaths.insert(project.path);
      openRow(project, "paletteGroupRecent", "folder_open");
    }
  if (inputs.knownProjects)
    for (const editor::RecentProjectInfo& project : inputs.knownProjects())
      if (!recentPaths.count(project.path)) openRow(project, "paletteGroupProjects", "folder");
  return rows;
}

bool paletteMatches(const std::string& query, const std::string& title) {
  const std::u32string wanted = lowered(base::trim(query));
  // This return also keeps wanted[next] below in range, since wanted then has at least one
  // character.
  if (wanted.empty()) return true;
  const std::u32string haystack = lowered(title);
  if (haystack.find(wanted) != std::u32string::npos) return true;
  // One pass looks for the letters in order: "nwp" matches "new project" through n, w and p, while
  // "pn" fails because no n follows the p.
  std::size_t next = 0;
  for (char32_t point : haystack) {
    if (point == wanted[next] && ++next == wanted.size()) return true;
  }
  return false;
}

}  // namespace tovik::product_ui
