#include "editor/plugin/skills/install_tovik_skills.h"

#include <filesystem>

#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"

namespace tovik::editor {
namespace {

bool skillsAlreadyInstalled(const std::string& manifestPath, const std::string& version) {
  try {
    if (!std::filesystem::exists(manifestPath)) return false;
    const std::optional<base::Json> manifest = base::tryParseJson(base::readFile(manifestPath));
    return manifest && manifest->is_object() && manifest->contains("version") &&
           (*manifest)["version"].is_string() && (*manifest)["version"].get<std::string>() == version;
  } catch (...) {
    return false;
  }
}

// The skill's files stay inside its own folder: an id or path that would climb out is skipped.
void writeSkillFile(const std::string& projectFolder, const InstallableSkill& skill, const std::string& path,
                    const std::string& text) {
  try {
    const std::string skillsFolder = projectFolder + "/.claude/skills";
    std::filesystem::create_directories(skillsFolder);
    const std::string target = base::resolveInsideRoot(skillsFolder, skill.id + "/" + path);
    if (!target.starts_with(skillsFolder + "/" + skill.id + "/")) return;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    // Checked again now that the folders exist: none of them may be a link leading out.
    if (!base::isInsideRoot(skillsFolder, target)) return;
    base::writeFileAtomically(target, text);
  } catch (...) {
    // One file that cannot be written does not stop the others.
  }
}

}  // namespace

void installTovikSkills(const std::string& projectFolder, const std::vector<InstallableSkill>& skills) {
  const std::string version = skillSetVersion(skills);
  const std::string manifestPath = projectFolder + "/.tovik/skills.json";
  if (skillsAlreadyInstalled(manifestPath, version)) return;
  base::Json listed = base::Json::array();
  for (const InstallableSkill& skill : skills) {
    for (const auto& [path, text] : skill.files) writeSkillFile(projectFolder, skill, path, text);
    listed.push_back({{"id", skill.id}, {"version", skill.version()}, {"source", skill.source}});
  }
  base::Json manifest = base::Json::object();
  manifest["version"] = version;
  manifest["skills"] = std::move(listed);
  try {
    std::filesystem::create_directories(projectFolder + "/.tovik");
    base::writeFileAtomically(manifestPath, manifest.dump(2));
  } catch (...) {
    // The next change of the set tries again.
  }
}

}  // namespace tovik::editor
