#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents {

struct SkillRef {
  // Relative to the skill folder, with forward slashes ("references/x.md").
  std::string path;
  // In characters.
  std::size_t size = 0;
};

// One skill of the project: the guide and its reference documents.
struct SkillDoc {
  std::string name;
  std::string description;
  std::string body;
  std::vector<SkillRef> references;
  std::map<std::string, std::string> referenceTexts;

  // By exact path, else by the path's end after a "/" (a bare file name finds it).
  std::optional<std::string> reference(const std::string& name) const;
};

struct SkillFrontmatter {
  std::string description;
  std::string body;
};

// What a load_skill call answers.
struct SkillPayload {
  std::string text;
  bool isError = false;
};

// The skills under .claude/skills of the project, sorted by folder; any read failure gives none.
std::vector<SkillDoc> defaultSkillsLoader(const std::optional<std::string>& projectFolder);
SkillFrontmatter parseSkillFrontmatter(const std::string& text);
// A guide, a reference or one of its sections; what this conversation was served already is
// not served again (`served` holds its keys).
SkillPayload renderSkillPayload(const std::vector<SkillDoc>& skills, const std::string& skill,
                                const std::optional<std::string>& reference, std::set<std::string>& served,
                                const std::optional<std::string>& section);
// The load_skill function definition.
base::Json loadSkillToolDefinition();
// The skill index of the system prompt; empty without skills.
std::string renderSkillIndex(const std::vector<SkillDoc>& skills);

}  // namespace tovik::agents
