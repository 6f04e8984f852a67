#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/client/account_model/project_list_item.h"

namespace tovik::product_ui {

enum class ProjectSortOrder { date, name, usage };
inline constexpr ProjectSortOrder kProjectSortOrders[] = {ProjectSortOrder::date, ProjectSortOrder::name,
                                                          ProjectSortOrder::usage};

// The items whose lower-cased name holds the trimmed, lower-cased query (all of them for a blank
// query), in the order: newest first (undated last), by lower-cased name, or as loaded.
std::vector<platform::ProjectListItem> filterAndSortCatalogue(
    const std::vector<platform::ProjectListItem>& items, const std::string& query, ProjectSortOrder order);

// The order a document names: "date", "name" or "usage"; nothing for any other text.
std::optional<ProjectSortOrder> projectSortOrderNamed(const std::string& name);

}  // namespace tovik::product_ui
