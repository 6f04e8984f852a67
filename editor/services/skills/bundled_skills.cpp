/*
 * Groups a flat list of asset keys into skills, loading the texts one after another, so one
 * unreadable file fails the whole call. With the root "skills", the key "skills/draw/docs/a.md"
 * gives skill "draw" and file "docs/a.md".
 */
#include "editor/services/skills/bundled_skills.h"

#include <map>
#include <stdexcept>

namespace tovik::editor {

base::Future<std::vector<InstallableSkill>> bundledSkillsFrom(std::vector<std::string> assetKeys,
                                                              std::string skillsRoot, SkillTextLoader load) {
  const std::string prefix = skillsRoot + "/";
  std::vector<InstallableSkill> skills;
  std::map<std::string, std::size_t> indexOf;
  for (const std::string& key : assetKeys) {
    if (!key.starts_with(prefix)) continue;
    const std::string rest = key.substr(prefix.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) continue;
    const std::string id = rest.substr(0, slash);
    base::Future<std::optional<std::string>> read = load(key);
    std::optional<std::string> text = co_await read;
    if (!text) throw std::runtime_error("the skill file " + key + " could not be read");
    // emplace keeps an existing entry, so `added` is true only for an id's first file, and
    // `found->second` is its position in `skills` either way.
    auto [found, added] = indexOf.emplace(id, skills.size());
    if (added) skills.push_back(InstallableSkill{id, "builtin", {}});
    skills[found->second].files.emplace_back(rest.substr(slash + 1), std::move(*text));
  }
  co_return skills;
}

}  // namespace tovik::editor
