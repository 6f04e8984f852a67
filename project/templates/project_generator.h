#pragma once

#include <string>

#include "project/templates/scaffold_plan.h"

namespace tovik::project {

struct BrandKit;
struct ProjectManifest;

// Builds scaffold plans in code.
class ProjectGenerator {
 public:
  static std::string composeConfigName(const std::string& prefix, const std::string& suffix);
  // Two-space indented JSON and one final line feed.
  static std::string encodeManifest(const ProjectManifest& manifest);
  // The plan of a new brand kit folder: project.json, then brandkit.json.
  static ScaffoldPlan brandKit(const std::string& kitName, const std::string& kitUid);
  static BrandKit defaultBrandKit(const std::string& kitName, const std::string& kitUid);
};

}  // namespace tovik::project
