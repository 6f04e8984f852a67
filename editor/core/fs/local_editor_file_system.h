#pragma once

// The editor's access to files on the local disk: existence, UTF-8 reads, atomic writes, folders
// and folder watches. Every write replaces the file atomically, so a crash mid-write leaves the old
// content; one watch per folder serves however many subscribers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/files/file_system.h"

namespace tovik::editor {

class SharedFolderWatch;

// One subscriber's share of a folder watch; dropping it ends the subscription, and the last
// one dropped ends the watch.
class FolderWatchSubscription {
 public:
  FolderWatchSubscription(std::shared_ptr<SharedFolderWatch> watch, std::uint64_t id);
  ~FolderWatchSubscription();
  FolderWatchSubscription(const FolderWatchSubscription&) = delete;
  FolderWatchSubscription& operator=(const FolderWatchSubscription&) = delete;

 private:
  std::shared_ptr<SharedFolderWatch> watch_;
  std::uint64_t id_;
};

class LocalEditorFileSystem {
 public:
  // `writeOptions` reach every atomic write (tests interrupt writes through them).
  explicit LocalEditorFileSystem(base::AtomicWriteOptions writeOptions = {});
  ~LocalEditorFileSystem();
  LocalEditorFileSystem(const LocalEditorFileSystem&) = delete;
  LocalEditorFileSystem& operator=(const LocalEditorFileSystem&) = delete;

  // The instance the editor's services share.
  static std::shared_ptr<LocalEditorFileSystem> shared();

  // True when anything (file, folder or link) is at the path; never fails.
  [[nodiscard]] base::Future<bool> exists(const std::string& path) const;
  // The whole file as UTF-8 text; fails when missing, unreadable or not UTF-8.
  [[nodiscard]] base::Future<std::string> readFile(const std::string& path) const;
  // Replaces the file's content atomically, keeping its permission bits; a symbolic link is
  // written at its target, so the link stays. Creates no folders.
  [[nodiscard]] base::Future<void> writeFile(const std::string& path, const std::string& text) const;
  // Creates the folder and its missing parents; an existing folder is fine.
  [[nodiscard]] base::Future<void> createDirectory(const std::string& path) const;
  // Calls `onChange` for every change under the folder, subfolders included; null when the
  // folder cannot be watched.
  [[nodiscard]] std::unique_ptr<FolderWatchSubscription> watchDirectory(const std::string& folder,
                                                                        std::function<void()> onChange);
  // How many folders are being watched now (one per folder, whatever the subscribers).
  std::size_t activeWatchCount() const;

 private:
  base::AtomicWriteOptions writeOptions_;
  std::map<std::string, std::weak_ptr<SharedFolderWatch>> watches_;
};

}  // namespace tovik::editor
