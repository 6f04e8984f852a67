#pragma once

#include <string>
#include <vector>

#include "editor/services/skills/installable_skill.h"

namespace tovik::editor {

// Writes the skills under the project's ".claude/skills/<id>/" and records them in
// ".tovik/skills.json", unless that record already names this set's version. A file that cannot
// be written, or whose path would leave its skill's folder, is skipped; nothing is reported.
void installTovikSkills(const std::string& projectFolder, const std::vector<InstallableSkill>& skills);

}  // namespace tovik::editor
