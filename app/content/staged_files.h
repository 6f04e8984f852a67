#pragma once

#include <string>
#include <string_view>

namespace tovik::app {

// A staging folder is private until its commit renames it into place, so its files need not be
// replaced atomically one by one: each file's bytes are flushed when written, and the folders'
// entries are flushed once, just before the rename.

// Writes a new file at `path` (a file or link already there is unlinked first, so a hard link
// to a stored copy is never written through) and flushes its bytes to disk.
void writeStagedFile(const std::string& path, std::string_view bytes);
// Flushes the entries of `folder` and of every folder below it.
void syncFolderTree(const std::string& folder);
// Flushes the entries of one folder; a file system that cannot is let be.
void syncFolder(const std::string& folder);

}  // namespace tovik::app
