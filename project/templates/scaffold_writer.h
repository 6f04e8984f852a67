#pragma once

#include <string>

#include "project/templates/scaffold_plan.h"

namespace tovik::project {

// Writes a plan into a project folder: refuses a folder that already holds a project.json,
// checks every path before anything is written (relative, no "..", no backslash, no drive
// letter, and no symbolic link leading out of the folder), creates the plan's folders parents
// first and writes each file atomically. Refusals throw base::FileError (EACCES or EEXIST).
void writeScaffoldPlan(const ScaffoldPlan& plan, const std::string& projectFolder);

}  // namespace tovik::project
