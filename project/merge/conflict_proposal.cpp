/*
 * Decides by file extension whether a file can be merged key by key, and if so packs the outcome
 * of that merge into a proposal.
 */
#include "project/merge/conflict_proposal.h"

#include "project/merge/key_merge.h"

namespace tovik::project {

bool isKeyMergeable(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Only the last path segment counts, so a dot in a folder name, as in "a.json/readme", does not
  // make a file mergeable.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(name.substr(dot));
  // Changes ASCII letters only, independent of the locale: 'J' (74) becomes 'j' (106).
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return extension == ".arb" || extension == ".json";
}

std::optional<ConflictProposal> proposeMerge(const std::optional<std::string>& baseText,
                                             std::string_view oursText, std::string_view path,
                                             std::string_view theirsText) {
  if (!isKeyMergeable(path)) return std::nullopt;
  auto result = mergeJsonTextByKey(baseText, oursText, theirsText);
  if (!result) return std::nullopt;
  // Conflicts do not prevent a proposal; its text then holds a provisional value for them.
  return ConflictProposal{encodeMerged(result->merged), result->oursChanged, result->theirsChanged,
                          std::move(result->conflicts)};
}

}  // namespace tovik::project
