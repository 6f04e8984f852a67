/*
 * Checks how skill guides are read from a project folder and handed out piece by piece. The loader
 * turns each skill folder into a document with its references, and the payload renderer answers a
 * request for a guide, a reference or one section of it. A set of served keys, shared by all
 * requests in a test, makes a repeated request return a short reminder in place of the text. The
 * order of requests therefore matters: moving one changes what later ones return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agents/http/skills.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"

namespace tovik::agents {
namespace http_skills_test {

TEST(SkillFrontmatter, ReadsPlainQuotedAndFoldedDescriptions) {
  struct Case {
    const char* text;
    const char* description;
    const char* body;
  };
  // The first case has no front matter, so everything is body, with CRLF turned into LF and the
  // final break trimmed. A lone quote mark is kept, since it cannot both open and close a value.
  // The folded text joins over its blank line with one space and stops at the unindented `name`.
  // The last case ends right at the closing fence and has an empty body.
  const std::vector<Case> cases = {
      {"# Guide\r\nBody\r\n", "", "# Guide\nBody"},
      {"---\r\nname: x\r\ndescription: Plain words\r\n---\r\n\r\nThe body\r\n", "Plain words", "The body"},
      {"---\ndescription: \"Quoted\"\n---\nB", "Quoted", "B"},
      {"---\ndescription: '\n---\nB", "'", "B"},
      {"---\ndescription: >-\n  Folded over\n\n  two lines\nname: y\n---\nB", "Folded over two lines", "B"},
      {"---\ndescription: x\n---", "x", ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    const SkillFrontmatter front = parseSkillFrontmatter(each.text);
    EXPECT_EQ(front.description, each.description);
    EXPECT_EQ(front.body, each.body);
  }
}

class SkillPayloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string skill = project.file(".claude/skills/tovik-format");
    base::makeDirectories(skill + "/references/deep");
    base::writeFileAtomically(skill + "/SKILL.md", "---\ndescription: The format\n---\nUse elements.");
    // Two sections of about 2000 characters make the file long enough to be offered by section.
    // The `###` line must stay inside the second section and not start a third.
    std::string longText = "Intro\n## Expression functions\n" + std::string(2000, 'e') + "\n## Layout rules\n" +
                           std::string(2000, 'l') + "\n### not a heading\n";
    base::writeFileAtomically(skill + "/references/expressions.md", longText);
    base::writeFileAtomically(skill + "/references/deep/short.tovik", "Text \"Hi\"");
    // A `.txt` file is not taken as a reference, which is why the test counts two.
    base::writeFileAtomically(skill + "/references/notes.txt", "skipped");
    // A folder without a `SKILL.md` is not a skill.
    base::makeDirectories(project.file(".claude/skills/empty"));
    // Loading comes last, once all the files above exist.
    skills = defaultSkillsLoader(project.path());
  }

  SkillPayload ask(const std::string& skill, std::optional<std::string> reference = {},
                   std::optional<std::string> section = {}) {
    // `served` is passed on from call to call and updated, so each request sees what the earlier
    // ones in the test were given.
    return renderSkillPayload(skills, skill, reference, served, section);
  }

  base::TempDir project{"skills"};
  std::vector<SkillDoc> skills;
  std::set<std::string> served;
};

TEST_F(SkillPayloadTest, GuidesReferencesAndSectionsAreServedOnceEach) {
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(skills[0].references.size(), 2u);
  // The name is matched without regard to case, and the reply uses the skill's own spelling.
  const SkillPayload guide = ask("TOVIK-Format");
  EXPECT_FALSE(guide.isError);
  // Sizes are rounded: `Text "Hi"` has 9 characters, and the long file's 4066 show as 4 KB.
  EXPECT_EQ(guide.text,
            "# skill: tovik-format\n\nUse elements.\n\n## References (not loaded — pull only what you need)\n\n"
            "Call `load_skill` with `{\"skill\":\"tovik-format\",\"reference\":\"<file>\"}`:\n\n"
            "- `references/deep/short.tovik` (~9 chars)\n- `references/expressions.md` (~4 KB)");
  EXPECT_EQ(ask("tovik-format").text,
            "`tovik-format` was already loaded earlier in this conversation — scroll up rather than re-reading it.");

  // Asking for the long reference without a section gives a menu, and this does not count as
  // having served its sections.
  const SkillPayload menu = ask("tovik-format", "expressions.md");
  // At four characters a token, 2000 give 500. The second section also holds the `###` line and
  // its break, so 2018 give 504.5, rounded to 505.
  EXPECT_THAT(menu.text, ::testing::HasSubstr("- `Expression functions` (~500 tokens)\n- `Layout rules` (~505 tokens)"));
  EXPECT_EQ(ask("tovik-format", "short.tovik").text, "# tovik-format — short.tovik\n\nText \"Hi\"");
  // Leading `#` marks and case are ignored, and part of a heading is enough to find it.
  EXPECT_THAT(ask("tovik-format", "expressions.md", "## expression").text,
              ::testing::StartsWith("# tovik-format — expressions.md › Expression functions\n\neee"));
  EXPECT_THAT(ask("tovik-format", "expressions.md", "rules").text, ::testing::HasSubstr("› Layout rules"));
  // A repeat is an ordinary reply, not an error, though it carries a reminder in place of the
  // section.
  EXPECT_EQ(ask("tovik-format", "expressions.md", "rules").isError, false);
  EXPECT_THAT(ask("tovik-format", "expressions.md", "rules").text, ::testing::HasSubstr("already loaded"));

  const SkillPayload missing = ask("tovik-format", "nope.md");
  EXPECT_TRUE(missing.isError);
  EXPECT_EQ(missing.text, "**Error:** `tovik-format` has no reference `nope.md`. It has: "
                          "`references/deep/short.tovik`, `references/expressions.md`");
  // A failed request must leave no key behind, or asking again would claim the reference was
  // already loaded.
  EXPECT_EQ(served.count("tovik-format/nope.md"), 0u);
  EXPECT_TRUE(ask("tovik-format", "expressions.md", "colours").isError);
  // This reference was already served whole, yet the wrong `section` is reported and not the
  // repeat.
  EXPECT_EQ(ask("tovik-format", "short.tovik", "x").text,
            "**Error:** `short.tovik` has no sections; omit `section` to read it.");
  EXPECT_EQ(ask("other").text, "**Error:** no skill `other`. Available: `tovik-format`.");
  std::set<std::string> none;
  EXPECT_EQ(renderSkillPayload({}, "x", std::nullopt, none, std::nullopt).text,
            "**Error:** no skill `x`. Available: (none installed).");
  // The index shortens both paths and sizes: file names without folders, `c` for characters and
  // `K` for kilobytes.
  EXPECT_THAT(renderSkillIndex(skills), ::testing::HasSubstr("- `tovik-format` — The format\n  refs: short.tovik (9c), "
                                                             "expressions.md (4K)"));
}

}  // namespace http_skills_test
}  // namespace tovik::agents
