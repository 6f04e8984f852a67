#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::render {
class TovikStorageInterface;
}

namespace tovik::editor {

// The editor's per-user preferences in the renderer's storage; each is a text, "" when unset.
class EditorAppPrefs {
 public:
  static constexpr const char* kProjectsBaseDirKey = "projectsBaseDir";

  explicit EditorAppPrefs(std::shared_ptr<render::TovikStorageInterface> storage);

  // The folder new projects are made in, as the user chose it.
  base::Future<std::string> projectsBaseDir() const;
  base::Future<void> setProjectsBaseDir(const std::string& folder) const;
  // The git integration's default author.
  base::Future<std::string> gitAuthorName() const;
  base::Future<void> setGitAuthorName(const std::string& name) const;
  base::Future<std::string> gitAuthorEmail() const;
  base::Future<void> setGitAuthorEmail(const std::string& email) const;
  // The open project's folder, written whenever it changes ("lastDir").
  base::Future<void> setLastProjectRoot(const std::string& folder) const;

 private:
  base::Future<std::string> text_(const char* key) const;

  std::shared_ptr<render::TovikStorageInterface> storage_;
};

}  // namespace tovik::editor
