#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/files/file_system.h"

namespace tovik::editor {

// The editor's file access. Every write replaces the file atomically, so a crash mid-write leaves
// the old content.
class LocalEditorFileSystem {
 public:
  explicit LocalEditorFileSystem(base::AtomicWriteOptions writeOptions = {})
      : writeOptions_(std::move(writeOptions)) {}

  // The instance the editor's services share.
  static std::shared_ptr<LocalEditorFileSystem> shared();

  // True when anything (file, folder or link) is at the path; never fails.
  base::Future<bool> exists(const std::string& path) const;
  // The whole file as UTF-8 text; fails when missing, unreadable or not UTF-8.
  base::Future<std::string> readFile(const std::string& path) const;
  // Creates or replaces the file; fails when its folder is missing or the write fails.
  base::Future<void> writeFile(const std::string& path, const std::string& text) const;
  // Creates the folder and its missing parents; an existing folder is fine.
  base::Future<void> createDirectory(const std::string& path) const;

 private:
  base::AtomicWriteOptions writeOptions_;
};

}  // namespace tovik::editor
