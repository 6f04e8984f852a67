#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/services/skills/installable_skill.h"

namespace tovik::editor {

using SkillTextLoader = std::function<base::Future<std::optional<std::string>>(const std::string& key)>;

// The skills among the asset keys under `skillsRoot` + "/": the first segment after it names the
// skill, the rest is the file's path; keys directly in the root are skipped. Skills keep the
// order of their first file; every file's text comes through `load` (a missing text throws).
base::Future<std::vector<InstallableSkill>> bundledSkillsFrom(std::vector<std::string> assetKeys,
                                                              std::string skillsRoot, SkillTextLoader load);

}  // namespace tovik::editor
