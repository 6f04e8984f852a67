/*
 * Filters and orders a list of projects without touching the caller's copy, and reads a sort order
 * from its text name. The query is trimmed and lower-cased once, matching items are copied out,
 * and a stable sort then arranges them.
 */
#include "product_ui/widgets/project_catalogue_order.h"

#include <algorithm>

#include "base/text/case_mapping.h"

namespace tovik::product_ui {
namespace {

// Whole letters, so "Проект" finds "проект" as "Shop" finds "shop".
std::string lowered(const std::string& text) { return base::toLowerCase(text); }

std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos) return "";
  // For "  Shop " start is 2 and the last kept index is 5, so 5 - 2 + 1 = 4 characters remain.
  return text.substr(start, text.find_last_not_of(" \t\n\r\f\v") - start + 1);
}

}  // namespace

std::vector<platform::ProjectListItem> filterAndSortCatalogue(
    const std::vector<platform::ProjectListItem>& items, const std::string& query, ProjectSortOrder order) {
  const std::string q = lowered(trimmed(query));
  std::vector<platform::ProjectListItem> kept;
  for (const platform::ProjectListItem& item : items)
    if (q.empty() || lowered(item.name).find(q) != std::string::npos) kept.push_back(item);
  if (order == ProjectSortOrder::date) {
    // An undated item counts as the year 0, so it sorts after every dated one.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      // Two undated items compare as equal, which the sort needs for a valid ordering and which
      // keeps them as loaded.
      if (!a.modifiedAt || !b.modifiedAt) return a.modifiedAt.has_value() && !b.modifiedAt.has_value();
      return *a.modifiedAt > *b.modifiedAt;
    });
  } else if (order == ProjectSortOrder::name) {
    // Names that differ only in case tie, so they keep their loaded order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return lowered(a.name) < lowered(b.name); });
  }
  return kept;
}

// The match is exact: "Date" gives nothing.
std::optional<ProjectSortOrder> projectSortOrderNamed(const std::string& name) {
  if (name == "date") return ProjectSortOrder::date;
  if (name == "name") return ProjectSortOrder::name;
  if (name == "usage") return ProjectSortOrder::usage;
  return std::nullopt;
}

}  // namespace tovik::product_ui
