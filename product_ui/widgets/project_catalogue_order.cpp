#include "product_ui/widgets/project_catalogue_order.h"

#include <algorithm>
#include <cctype>

namespace tovik::product_ui {
namespace {

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos) return "";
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
      if (!a.modifiedAt || !b.modifiedAt) return a.modifiedAt.has_value() && !b.modifiedAt.has_value();
      return *a.modifiedAt > *b.modifiedAt;
    });
  } else if (order == ProjectSortOrder::name) {
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return lowered(a.name) < lowered(b.name); });
  }
  return kept;
}

}  // namespace tovik::product_ui
