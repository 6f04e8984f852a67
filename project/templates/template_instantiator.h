#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "project/manifest/ordered_entries.h"
#include "project/templates/scaffold_plan.h"

namespace tovik::project {

// Turns a template's files into the plan of a new project.
class TemplateInstantiator {
 public:
  // Fails with a FormatError and produces no plan: a missing template.json or project.json,
  // an unusable template.json, a packed text file, a file path that could lead outside the
  // project folder, or a project.json that does not read as a manifest.
  static TemplateInstance instantiate(const OrderedEntries<std::vector<std::uint8_t>>& binaryFiles,
                                      const OrderedEntries<std::string>& textFiles,
                                      std::string_view projectId);

  // The template's project.json with every configuration named after the project and its
  // target, written back through the manifest model.
  static std::string renameConfigurations(std::string_view manifestText, std::string_view projectId);
};

}  // namespace tovik::project
