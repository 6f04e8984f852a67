/*
 * Splits an ignore text into lines, narrows one outdated entry, notes which required entries are
 * present, then joins the lines again and appends the rest.
 */
#include "git/ignore/gitignore_entries.h"

#include <set>
#include <vector>

#include "base/text/split_lines.h"
#include "base/text/whitespace.h"

namespace tovik::git {
namespace {

// The file's lines without their endings; the ending is written back as the file had it.
std::vector<std::string> gitignoreLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : base::splitLines(text)) {
    // A "\r" left here would be doubled when the lines are joined with "\r\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

std::optional<std::string> ensureGitignoreEntries(const std::optional<std::string>& text) {
  const std::string original = text.value_or("");
  const std::string lineEnding = original.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string> lines = gitignoreLinesOf(original);

  bool replaced = false;
  std::set<std::string> present;
  for (std::string& line : lines) {
    if (std::string(base::trim(line)) == ".claude/skills/") {
      line = ".claude/skills/tovik-*/";
      replaced = true;
    }
    // Inserted after the rewrite, so a narrowed line counts as present and is not appended again.
    present.insert(std::string(base::trim(line)));
  }
  std::vector<std::string> missing;
  for (const char* entry : kRequiredGitignoreEntries) {
    if (!present.count(entry)) missing.emplace_back(entry);
  }
  // A rewrite alone still has to be returned, even with nothing missing.
  if (missing.empty() && !replaced) return std::nullopt;

  std::string result;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) result += lineEnding;
    result += lines[index];
  }
  // Keeps the first added entry off an unterminated last line: "a" becomes "a\n.tovik/\n", not
  // "a.tovik/\n". Empty text gets no leading blank line.
  if (!result.empty() && result.back() != '\n') result += lineEnding;
  for (const std::string& entry : missing) result += entry + lineEnding;
  return result;
}

}  // namespace tovik::git
