/*
 * Derives version strings from content, so the order in which files or skills are listed does not
 * matter. A skill hashes its id and files, and the set hashes the ids with those versions, which
 * carries a changed file text up to the set. The source is part of neither hash.
 */
#include "editor/services/skills/installable_skill.h"

#include <algorithm>
#include <cstdint>

#include "base/text/utf8.h"

namespace tovik::editor {

std::string skillFnv1aHex(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char16_t unit : base::toUtf16(text)) {
    hash ^= static_cast<std::uint64_t>(unit);
    hash *= 1099511628211ull;
  }
  hash &= 0x7FFFFFFFFFFFFFFFull;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The body runs before the test so that a hash of zero still gives "0".
  do {
    hex.insert(hex.begin(), kDigits[hash & 0xF]);
    hash >>= 4;
  } while (hash != 0);
  return hex;
}

std::string InstallableSkill::version() const {
  std::vector<const std::pair<std::string, std::string>*> sorted;
  for (const auto& file : files) sorted.push_back(&file);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return base::toUtf16(a->first) < base::toUtf16(b->first); });
  std::string text = id;
  for (const auto* file : sorted) {
    // The zero byte separates the fields: without it, path "ab" with text "c" would hash like path
    // "a" with text "bc".
    text.push_back('\0');
    text += file->first;
    text.push_back('\0');
    text += file->second;
  }
  return skillFnv1aHex(text);
}

std::string skillSetVersion(const std::vector<InstallableSkill>& skills) {
  std::vector<std::string> lines;
  for (const InstallableSkill& skill : skills) lines.push_back(skill.id + ":" + skill.version());
  std::sort(lines.begin(), lines.end(),
            [](const std::string& a, const std::string& b) { return base::toUtf16(a) < base::toUtf16(b); });
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return skillFnv1aHex(text);
}

}  // namespace tovik::editor
