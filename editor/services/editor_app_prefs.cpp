/*
 * Maps each preference to one key in the shared storage and passes the storage's futures on.
 * Nothing is cached, so each read asks the storage again.
 */
#include "editor/services/editor_app_prefs.h"

#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::editor {

EditorAppPrefs::EditorAppPrefs(std::shared_ptr<render::TovikStorageInterface> storage)
    : storage_(std::move(storage)) {}

// A value that is not text, such as a number under the same key, reads as "". The callback
// captures nothing, so it does not depend on this object when the value arrives.
base::Future<std::string> EditorAppPrefs::text_(const char* key) const {
  return storage_->getValue(key).then([](const language::TovikValue& value) {
    return value.isText() ? value.asText() : std::string();
  });
}

base::Future<std::string> EditorAppPrefs::projectsBaseDir() const { return text_(kProjectsBaseDirKey); }
// The key is spelled out again in the setter; the two must stay equal, or a saved name would never
// be read back.
base::Future<std::string> EditorAppPrefs::gitAuthorName() const { return text_("gitAuthorName"); }
base::Future<std::string> EditorAppPrefs::gitAuthorEmail() const { return text_("gitAuthorEmail"); }

base::Future<void> EditorAppPrefs::setGitAuthorName(const std::string& name) const {
  return storage_->setValue("gitAuthorName", language::TovikValue(name));
}

base::Future<void> EditorAppPrefs::setGitAuthorEmail(const std::string& email) const {
  return storage_->setValue("gitAuthorEmail", language::TovikValue(email));
}

// This class writes "lastDir" but has no getter for it.
base::Future<void> EditorAppPrefs::setLastProjectRoot(const std::string& folder) const {
  return storage_->setValue("lastDir", language::TovikValue(folder));
}

base::Future<void> EditorAppPrefs::setProjectsBaseDir(const std::string& folder) const {
  return storage_->setValue(kProjectsBaseDirKey, language::TovikValue(folder));
}

}  // namespace tovik::editor
