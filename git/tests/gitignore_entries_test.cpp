#include "git/ignore/gitignore_entries.h"

#include <gtest/gtest.h>

namespace tovik::git {
namespace {

TEST(GitignoreEntries, AddsWhatIsMissingInTheFilesOwnLineEnding) {
  const std::string all =
      ".tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json\n"
      ".claude/settings.local.json\n";
  struct Case {
    std::optional<std::string> text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {std::nullopt, all},
      {"", all},
      {"node_modules", "node_modules\n" + all},
      {"build/\r\n.tovik/\r\n",
       "build/\r\n.tovik/\r\n.claude/skills/tovik-*/\r\n.claude/rules/tovik-*.md\r\n.claude/agents/"
       "tovik-*.md\r\n.mcp.json\r\n.claude/settings.local.json\r\n"},
      {"  .mcp.json "
       "\n.claude/agents/tovik-*.md\n.claude/rules/tovik-*.md\n.claude/skills/tovik-*/\n.tovik/\n"
       ".claude/settings.local.json\n",
       std::nullopt},
      {".tovik/\n.claude/skills/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json",
       ".tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json\n"
       ".claude/settings.local.json\n"},
      // A project written before the agent's local settings were listed gets them added.
      {".tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json\n",
       all},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ensureGitignoreEntries(c.text), c.expected) << c.text.value_or("(none)");
}

}  // namespace
}  // namespace tovik::git
