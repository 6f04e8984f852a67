/*
 * Builds the two file lists the chat needs: the files among dropped paths, and the project files
 * that can be mentioned. Both work from the disk at the moment of the call and keep nothing
 * between calls. The mention list is filtered by kind and hidden parts, then sorted and cut.
 */
#include "agent_chat/attachments/chat_file_lists.h"

#include <algorithm>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::agent_chat {
namespace {

bool endsWith(const std::string& text, const char* suffix) {
  const std::string tail(suffix);
  // The length test comes first, as the subtraction would wrap around for a text shorter than the
  // suffix.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The path must be relative to the root with forward slashes. "data/a/plan.pdf" passes, while
// "docs/plan.pdf" doesn't.
bool mentionable(const std::string& relative) {
  if (endsWith(relative, ".tovik") || endsWith(relative, ".json") || endsWith(relative, ".arb")) return true;
  return relative.rfind("data/", 0) == 0 &&
         (project::isTovikRenderableImage(relative) || endsWith(relative, ".pdf"));
}

}  // namespace

std::vector<std::string> droppedFilePaths(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths)
    if (!path.empty() && base::isFile(path)) files.push_back(path);
  return files;
}

std::vector<std::string> mentionableFiles(const std::string& root) {
  if (root.empty() || !base::isDirectory(root)) return {};
  std::vector<std::string> files;
  try {
    for (const base::DirectoryEntry& entry : base::listDirectory(root, base::Recursion::recursive)) {
      if (entry.type != base::FileType::file) continue;
      const std::string& relative = entry.path;
      // Drops a path if any part of it starts with a dot, as in ".tovik/attachments/17_0/a.json"
      // or "lib/.cache/b.json". Staged attachment copies are therefore not offered.
      if (relative.rfind('.', 0) == 0 || relative.find("/.") != std::string::npos) continue;
      if (mentionable(relative)) files.push_back(relative);
    }
  } catch (const base::FileError&) {
    // A listing that breaks off midway gives nothing at all, not a partial list.
    return {};
  }
  // Sorting before the cut makes the choice independent of listing order: of 600 files, the first
  // 500 by name remain.
  std::sort(files.begin(), files.end());
  if (files.size() > kMentionableLimit) files.resize(kMentionableLimit);
  return files;
}

}  // namespace tovik::agent_chat
