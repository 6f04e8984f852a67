#pragma once

#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// Removes, in every folder of the project, the temporary files that saves of a studio since
// ended (a crash, a kill) left beside their documents, on a worker; a folder that cannot be read
// is passed over.
base::Future<void> removeAbandonedTemporariesUnder(std::string root);

}  // namespace tovik::editor
