/*
 * Checks how skills, each a set of named text files, are versioned, installed into a project and
 * loaded from bundled assets. An install writes the files under .claude/skills and records the
 * version of the whole set in .tovik/skills.json; the next install compares that record to decide
 * whether to write again. The tests look at the files on disk, including what happens when a path
 * or a link would lead outside the project. Loading groups a flat list of asset keys into skills
 * through a callback that supplies the texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/services/skills/bundled_skills.h"
#include "editor/services/skills/install_tovik_skills.h"
#include "editor/services/skills/installable_skill.h"

namespace tovik::editor {
namespace plugin_skills_test {

// One skill has a file in a subfolder and the other has a single file, so installs cover both
// nested and flat paths.
std::vector<InstallableSkill> skillsFixture() {
  return {{"tovik-docs", "builtin", {{"SKILL.md", "# Docs"}, {"reference/elements.md", "Text, Column"}}},
          {"tovik-style", "builtin", {{"SKILL.md", "# Style"}}}};
}

std::string skillsManifestVersion(const base::TempDir& project) {
  return base::parseJson(base::readFile(project.file(".tovik/skills.json")))["version"].get<std::string>();
}

TEST(TovikSkills, VersionsFollowEveryCharacterAndTheEmptySetHasItsKnownHash) {
  EXPECT_EQ(skillSetVersion({}), "4bf29ce484222325");
  std::vector<InstallableSkill> skills = skillsFixture();
  const std::string before = skillSetVersion(skills);
  const std::string docsBefore = skills[0].version();
  // The order of the files in the map does not matter; their text does.
  std::swap(skills[0].files[0], skills[0].files[1]);
  EXPECT_EQ(skills[0].version(), docsBefore);
  // One added character must change the skill's own version and also the version of the set that
  // contains it.
  skills[0].files[0].second += "!";
  EXPECT_NE(skills[0].version(), docsBefore);
  EXPECT_NE(skillSetVersion(skills), before);
}

TEST(TovikSkills, InstallWritesOnceUntilTheSetChangesAndKeepsFilesInsideTheSkillFolder) {
  base::TempDir project{"skills-project"};
  std::vector<InstallableSkill> skills = skillsFixture();
  // From .claude/skills/tovik-style, three steps up reach the project folder itself, so this file
  // would land at escaped.md beside .claude. The check one level lower covers a path that is only
  // partly held back.
  skills[1].files.emplace_back("../../../escaped.md", "out");
  installTovikSkills(project.path(), skills);
  EXPECT_EQ(base::readFile(project.file(".claude/skills/tovik-docs/reference/elements.md")), "Text, Column");
  EXPECT_EQ(base::readFile(project.file(".claude/skills/tovik-style/SKILL.md")), "# Style");
  EXPECT_FALSE(std::filesystem::exists(project.file("escaped.md")));
  EXPECT_FALSE(std::filesystem::exists(project.file(".claude/escaped.md")));
  const base::Json manifest = base::parseJson(base::readFile(project.file(".tovik/skills.json")));
  // The version is that of the set as passed in, with the entry that was not written still
  // counted. The next install of the same set therefore finds a match and does nothing.
  EXPECT_EQ(manifest["version"], skillSetVersion(skills));
  ASSERT_EQ(manifest["skills"].size(), 2u);
  EXPECT_EQ(manifest["skills"][0]["id"], "tovik-docs");
  EXPECT_EQ(manifest["skills"][1]["source"], "builtin");

  // The same set again writes nothing: a file edited since stays as it is.
  base::writeFileAtomically(project.file(".claude/skills/tovik-style/SKILL.md"), "edited");
  installTovikSkills(project.path(), skills);
  EXPECT_EQ(base::readFile(project.file(".claude/skills/tovik-style/SKILL.md")), "edited");

  // A record that is not JSON, or names another version, means a full install.
  for (const std::string record : {"not json", "{\"version\": \"1\"}"}) {
    base::writeFileAtomically(project.file(".tovik/skills.json"), record);
    base::writeFileAtomically(project.file(".claude/skills/tovik-style/SKILL.md"), "edited");
    // The edited file returning to its original text shows that a full install ran, and the record
    // must then hold the current version again.
    installTovikSkills(project.path(), skills);
    EXPECT_EQ(base::readFile(project.file(".claude/skills/tovik-style/SKILL.md")), "# Style") << record;
    EXPECT_EQ(skillsManifestVersion(project), skillSetVersion(skills)) << record;
  }
}

TEST(TovikSkills, NoFolderOfTheProjectThatLeadsOutIsWrittenThrough) {
  // Each of ".claude", ".claude/skills", a skill's folder and ".tovik" a link to a folder elsewhere.
  for (const std::string linked : {".claude", ".claude/skills", ".claude/skills/tovik-docs", ".tovik"}) {
    // Each round gets a new project and a new outside folder, so a write in one round cannot hide
    // or cause a failure in another.
    base::TempDir project("skills-project");
    base::TempDir canary("skills-canary");
    // Only the parents are made as real folders. The last part of the path is the link, so each
    // round tests one level by itself.
    std::filesystem::create_directories(std::filesystem::path(project.file(linked)).parent_path());
    std::filesystem::create_directory_symlink(canary.path(), project.file(linked));
    installTovikSkills(project.path(), skillsFixture());
    EXPECT_TRUE(std::filesystem::is_empty(canary.path())) << linked;
  }
  base::TempDir project("skills-project");
  base::TempDir canary("skills-canary");
  base::writeFileAtomically(canary.file("bashrc"), "alias ls=ls");
  std::filesystem::create_directories(project.file(".tovik"));
  // Here the record itself is a link to an outside file, inside a real .tovik folder. Checking the
  // folders alone would not catch this case.
  std::filesystem::create_symlink(canary.file("bashrc"), project.file(".tovik/skills.json"));
  installTovikSkills(project.path(), skillsFixture());
  EXPECT_EQ(base::readFile(canary.file("bashrc")), "alias ls=ls");
}

TEST(TovikSkills, BundledSkillsComeFromTheSkillsFolderInTheOrderFirstMet) {
  base::EventLoop loop;
  std::map<std::string, std::string> texts{{"root/skills/b/SKILL.md", "b"},
                                           {"root/skills/a/ref/deep/x.md", "x"},
                                           {"root/skills/b/notes.md", "n"},
                                           {"root/skills/README.md", "loose"},
                                           {"root/other/c/SKILL.md", "c"}};
  std::vector<std::string> read;
  auto load = [&](const std::string& key) {
    read.push_back(key);
    return base::makeReadyFuture(std::optional<std::string>(texts.at(key)));
  };
  // The order of this list decides the result, not the sorted order of the map: b is met first and
  // so comes before a, and b's second file arrives last yet still joins the first entry.
  const std::vector<std::string> keys{"root/skills/b/SKILL.md", "root/skills/README.md", "root/skills/a/ref/deep/x.md", "root/other/c/SKILL.md",
          "root/skills/b/notes.md"};
  const std::vector<InstallableSkill> skills = base::waitFor(bundledSkillsFrom(keys, "root/skills", load));
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[0], (InstallableSkill{"b", "builtin", {{"SKILL.md", "b"}, {"notes.md", "n"}}}));
  EXPECT_EQ(skills[1], (InstallableSkill{"a", "builtin", {{"ref/deep/x.md", "x"}}}));
  // Five keys but three reads: the loose README.md belongs to no skill folder and root/other lies
  // outside the given root, so neither is loaded.
  EXPECT_EQ(read.size(), 3u);

  // A file that cannot be read fails the whole load (the plug-in then keeps the empty list).
  auto missing = [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); };
  EXPECT_THROW(base::waitFor(bundledSkillsFrom(keys, "root/skills", missing)), std::runtime_error);
}

}  // namespace plugin_skills_test
}  // namespace tovik::editor
