#pragma once

#include <optional>
#include <string>

namespace tovik::git {

// The lines every project's ".gitignore" must hold, in the order they are added. The agent's
// local settings name the studio's tool server for this machine only.
inline constexpr const char* kRequiredGitignoreEntries[] = {
    ".tovik/",   ".claude/skills/tovik-*/",    ".claude/rules/tovik-*.md", ".claude/agents/tovik-*.md",
    ".mcp.json", ".claude/settings.local.json"};

// The ignore file's text (none for a missing file) completed with the required entries: existing
// lines kept with their line ending, an old ".claude/skills/" line narrowed to the studio's own
// skills, missing entries appended. None when nothing has to change.
std::optional<std::string> ensureGitignoreEntries(const std::optional<std::string>& text);

}  // namespace tovik::git
