#include "editor/core/project/abandoned_temporaries.h"

#include <exception>
#include <set>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {

base::Future<void> removeAbandonedTemporariesUnder(std::shared_ptr<LocalEditorFileSystem> files, std::string root) {
  std::vector<std::string> listed;
  try {
    listed = co_await files->listFilesRecursive(root);
  } catch (const std::exception&) {
    co_return;
  }
  // Only folders that hold a temporary-looking name are looked at again.
  std::set<std::string> folders;
  for (const std::string& file : listed)
    if (base::fileName(file).find(".tmp-") != std::string::npos) folders.insert(base::parentPath(file));
  for (const std::string& folder : folders) (void)base::removeAbandonedTemporaries(folder);
}

}  // namespace tovik::editor
