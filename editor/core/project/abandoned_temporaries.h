#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// Removes, in every folder of the project, the temporary files that saves of a studio since
// ended (a crash, a kill) left beside their documents. The listing runs off the loop; a folder
// that cannot be read is passed over.
base::Future<void> removeAbandonedTemporariesUnder(std::shared_ptr<LocalEditorFileSystem> files, std::string root);

}  // namespace tovik::editor
