#pragma once

// Moving a file or folder to the desktop's trash, as file managers do: the home trash
// ($XDG_DATA_HOME/Trash) when the entry is on the same file system, else the trash at the top
// of the entry's mount (".Trash/$uid" when the administrator made a sticky ".Trash", else
// ".Trash-$uid"). The ".trashinfo" record is written before the entry moves, so the trash never
// holds an entry it cannot restore. A link is trashed as the link.

#include <string>

namespace tovik::editor {

enum class TrashOutcome {
  // Nothing was at the path.
  nothing,
  trashed,
  // No trash could take the entry, so it was deleted for good.
  deleted,
};

struct TrashResult {
  TrashOutcome outcome = TrashOutcome::nothing;
  // Where the entry now lies in the trash ("files/…"), for TrashOutcome::trashed.
  std::string trashedPath;
};

// Throws base::FileError when the entry could be neither trashed nor deleted.
TrashResult moveToTrash(const std::string& path);

// The home trash folder: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::string homeTrashFolder();

}  // namespace tovik::editor
