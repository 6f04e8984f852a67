#pragma once

#include <string>
#include <vector>

#include "project/templates/scaffold_file.h"

namespace tovik::project {

// The files of a new project or brand kit folder, in the order they are written.
struct ScaffoldPlan {
  std::vector<ScaffoldFile> files;

  // The folders the files need, parents before children.
  std::vector<std::string> directories() const;
};

// A template turned into a plan.
struct TemplateInstance {
  ScaffoldPlan plan;
};

}  // namespace tovik::project
