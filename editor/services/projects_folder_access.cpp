/*
 * Mirrors the folder's refusal flag into the storage access registry, now and at each
 * notification; both arguments are held by reference and must outlive the returned handle.
 */
#include "editor/services/projects_folder_access.h"

#include "editor/services/projects_directory.h"
#include "platform/client/account_model/saved_files.h"

namespace tovik::editor {

quillon::ListenerHandle followProjectsFolderAccess(ProjectsDirectory& folder, platform::StorageAccess& access) {
  auto apply = [&folder, &access] {
    if (folder.accessRefused())
      access.refused();
    else
      access.restored();
  };
  apply();
  return folder.addListener(apply);
}

}  // namespace tovik::editor
