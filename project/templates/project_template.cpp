/*
 * Converts between template.json and the ProjectTemplate model. Only the id is mandatory: without
 * usable values the name falls back to the id, the description to an empty text and the order to
 * zero, while icon, group and level stay unset. Writing leaves out whatever is empty, unset or
 * zero.
 */
#include "project/templates/project_template.h"

#include "project/manifest/format_error.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {

ProjectTemplate ProjectTemplate::fromJson(const base::Json& object) {
  ProjectTemplate projectTemplate;
  auto id = json::nonEmptyText(json::present(object, "id"));
  if (!id) throw FormatError("template.json: \"id\" must be a non-empty string.");
  projectTemplate.id = std::move(*id);
  // The id has to be stored before this line, since it stands in for a missing name: {"id":
  // "blog"} gives the name "blog".
  projectTemplate.name = json::nonEmptyText(json::present(object, "name")).value_or(projectTemplate.id);
  projectTemplate.description = base::getString(object, "description").value_or("");
  if (const auto* tags = base::getArray(object, "tags")) {
    // Entries that are not strings are dropped singly, so ["a", 3, "b"] gives the tags a and b.
    for (const auto& tag : *tags) {
      if (tag.is_string()) projectTemplate.tags.push_back(tag.get<std::string>());
    }
  }
  projectTemplate.icon = json::nonEmptyText(json::present(object, "icon"));
  projectTemplate.group = json::nonEmptyText(json::present(object, "group"));
  if (const auto* order = json::present(object, "order"); order != nullptr && json::isInteger(*order)) {
    projectTemplate.order = json::integerValue(*order);
  }
  projectTemplate.level = json::nonEmptyText(json::present(object, "level"));
  return projectTemplate;
}

base::Json ProjectTemplate::toJson() const {
  base::Json object = base::Json::object();
  object["id"] = id;
  object["name"] = name;
  if (!description.empty()) object["description"] = description;
  if (!tags.empty()) object["tags"] = tags;
  if (icon) object["icon"] = *icon;
  if (group) object["group"] = *group;
  // Zero is the member's default, so leaving it out loses nothing on reading back.
  if (order != 0) object["order"] = order;
  if (level) object["level"] = *level;
  return object;
}

}  // namespace tovik::project
