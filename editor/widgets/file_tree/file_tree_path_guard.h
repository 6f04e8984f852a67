#pragma once

// What the file tree's operations accept: names that stay one entry of one folder, and paths
// that stay inside the tree's root after normalisation and after following links.

#include <optional>
#include <string>

namespace tovik::editor {

struct FileTreeTexts;

// The error to show for a typed name (already trimmed), or none when it is a good name.
std::optional<std::string> fileTreeNameError(const std::string& name, const FileTreeTexts& texts);

// The entry itself lies below the root: its folder, links followed, is inside the root and the
// entry is not the root. A link is judged where it lies, not where it leads (moving or deleting
// a link touches only the link).
bool fileTreeEntryInside(const std::string& root, const std::string& path);
// Everything the path reaches lies inside the root, the end of a link included (reading through
// it or writing through it stays inside).
bool fileTreeReachInside(const std::string& root, const std::string& path);
// `folder` is `source` or lies below it, links followed.
bool fileTreeFolderWithin(const std::string& folder, const std::string& source);

}  // namespace tovik::editor
