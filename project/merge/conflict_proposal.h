/*
 * Offers an automatic merge of one file's three versions, along with the keys it could not settle.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::project {

struct ConflictProposal {
  std::string mergedText;
  int oursChanged = 0;
  int theirsChanged = 0;
  std::vector<std::string> conflicts;
  bool isComplete() const { return conflicts.empty(); }
  bool operator==(const ConflictProposal&) const = default;
};

// True for ".arb" and ".json" files (extension compared in lower case).
bool isKeyMergeable(std::string_view path);

// Absent when the path is not mergeable or a text is not a JSON object. The path stands between
// the two sides, and all three share a type, so a wrong order compiles silently.
std::optional<ConflictProposal> proposeMerge(const std::optional<std::string>& baseText,
                                             std::string_view oursText, std::string_view path,
                                             std::string_view theirsText);

}  // namespace tovik::project
