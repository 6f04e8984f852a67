#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/plugin/recent_project_info.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/project_list_item.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

// The cover gradient of a catalogue item: picked by its cloud id, else its path, else its name.
std::pair<std::uint32_t, std::uint32_t> catalogueCover(const platform::ProjectListItem& item);

// A card's second line: "Updated " and the date of the time, else the fallback text.
std::string projectUpdatedLine(const std::optional<std::chrono::system_clock::time_point>& time,
                               const std::string& fallback, const editor_ui::EditorLocalizations& texts);

struct RecentCollection {
  std::vector<editor::RecentProjectInfo> projects;
  std::function<void(const std::string& path)> open, forget;
};
struct CatalogueCollection {
  std::vector<platform::ProjectListItem> items;
  std::function<void(const std::string& path)> open;
  std::function<void(const platform::ProjectListItem&)> download;
};

// The recent projects as cards in columns by width, or as recent project rows.
quillon::ViewRef recentProjectsGrid(const RecentCollection& recents);
quillon::ViewRef recentProjectsList(const RecentCollection& recents);
// Catalogue items as cards in columns by width, or as rows one under another.
quillon::ViewRef catalogueGrid(const CatalogueCollection& catalogue);
quillon::ViewRef catalogueList(const CatalogueCollection& catalogue);

// A glyph and a title over a section of the catalogue.
quillon::ViewRef projectsSectionHeader(const std::string& title, const std::string& glyph);
// The tile and message shown when nothing is listed.
quillon::ViewRef projectsEmptyState(const std::string& message);

}  // namespace tovik::product_ui
