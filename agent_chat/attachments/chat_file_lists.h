#pragma once

#include <string>
#include <vector>

namespace tovik::agent_chat {

// The dropped paths that name existing regular files (links followed), in order; folders and
// missing paths are left out.
std::vector<std::string> droppedFilePaths(const std::vector<std::string>& paths);

// The project files offered for "@" mentions: documents (".tovik", ".json", ".arb") anywhere, and
// pictures or PDFs below "data/"; nothing hidden. Sorted, at most `kMentionableLimit`; empty for a
// root that is not a folder or a listing that fails.
std::vector<std::string> mentionableFiles(const std::string& root);
inline constexpr std::size_t kMentionableLimit = 500;

}  // namespace tovik::agent_chat
