#include "editor/services/skills/install_tovik_skills.h"

#include <filesystem>

#include "base/files/file_system.h"
#include "base/files/path.h"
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

// Makes the folders of `relative` below the project one at a time, checking each before the
// next: a cloned project can carry any of them as a link to a folder of the user's.
std::string makeFoldersInside(const std::string& projectFolder, const std::string& relative) {
  std::string made;
  std::size_t start = 0;
  while (start < relative.size()) {
    const std::size_t slash = relative.find('/', start);
    const std::size_t end = slash == std::string::npos ? relative.size() : slash;
    made += (made.empty() ? "" : "/") + relative.substr(start, end - start);
    const std::string folder = base::resolveInsideRoot(projectFolder, made);
    std::filesystem::create_directory(folder);
    start = end + 1;
  }
  return base::resolveInsideRoot(projectFolder, made);
}

// The skill's files stay inside its own folder: an id or path that would climb out is skipped,
// and so is every file whose folder leads out of the project.
void writeSkillFile(const std::string& projectFolder, const InstallableSkill& skill, const std::string& path,
                    const std::string& text) {
  try {
    const std::string skillsFolder = makeFoldersInside(projectFolder, ".claude/skills");
    const std::string target = base::resolveInsideRoot(skillsFolder, skill.id + "/" + path);
    if (!target.starts_with(skillsFolder + "/" + skill.id + "/")) return;
    const std::string relative = base::relativePathInside(base::absolutePath(projectFolder), target);
    if (relative.empty()) return;
    (void)makeFoldersInside(projectFolder, base::parentPath(relative));
    // Checked again now that the folders exist: none of them, nor the file, may lead out.
    if (!base::isInsideRoot(projectFolder, target)) return;
    base::writeFileAtomically(target, text);
  } catch (...) {
    // One file that cannot be written does not stop the others.
  }
}

}  // namespace

void installTovikSkills(const std::string& projectFolder, const std::vector<InstallableSkill>& skills) {
  std::string manifestPath;
  try {
    manifestPath = base::resolveInsideRoot(projectFolder, ".tovik/skills.json");
  } catch (...) {
    // ".tovik" leads out of the project: nothing of the project's is written through it.
    return;
  }
  const std::string version = skillSetVersion(skills);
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
    (void)makeFoldersInside(projectFolder, ".tovik");
    if (!base::isInsideRoot(projectFolder, manifestPath)) return;
    base::writeFileAtomically(manifestPath, manifest.dump(2));
  } catch (...) {
    // The next change of the set tries again.
  }
}

}  // namespace tovik::editor
