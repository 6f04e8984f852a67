#include "editor/core/project/abandoned_temporaries.h"

#include <set>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {

base::Future<void> removeAbandonedTemporariesUnder(std::string root) {
  // A project of many folders would hold the loop while it opens: the walk is a worker's.
  return base::runOnWorker([root = std::move(root)] {
    // Only folders that hold a temporary-looking name are looked at again.
    std::set<std::string> folders;
    for (const std::string& file : projectFilesBelow(root))
      if (base::fileName(file).find(".tmp-") != std::string::npos) folders.insert(base::parentPath(file));
    for (const std::string& folder : folders) (void)base::removeAbandonedTemporaries(folder);
  });
}

}  // namespace tovik::editor
