#pragma once

#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {
class StorageAccess;
}

namespace tovik::editor {

class ProjectsDirectory;

// Tells the storage access registry what the projects folder reports: refused while it says the
// studio may not use it, restored at its next good report. Applies the present report at once;
// the following lasts as long as the handle.
[[nodiscard]] quillon::ListenerHandle followProjectsFolderAccess(ProjectsDirectory& folder,
                                                                 platform::StorageAccess& access);

}  // namespace tovik::editor
