#pragma once

// How the file tree lists a folder: the whole subtree, folders first and then files, each group
// by name in code-unit order, without the tool folders and files nobody edits. With a filter
// (comma-separated suffixes, trimmed, empty ones ignored) only files ending in a suffix are kept,
// and only folders that keep something. Links are listed as what they point at, but a linked
// folder is not entered, so the listing never leaves the tree or loops.

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tovik::editor {

struct FileEntry;

// ".git", ".tovik", ".idea", ".vscode" and ".DS_Store": never listed, never watched by the tree.
const std::set<std::string>& fileTreeToolNames();

// The suffixes of a filter text; empty when there is no filter or it names none.
std::vector<std::string> listingFilterSuffixes(const std::optional<std::string>& filter);

// An empty list when the folder does not exist; a folder that cannot be read lists what was read.
std::vector<FileEntry> listDirectoryTree(const std::string& folder, const std::optional<std::string>& filter,
                                         const std::atomic<bool>* cancelled = nullptr);

}  // namespace tovik::editor
