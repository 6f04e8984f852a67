#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/async/stream_subscription.h"

namespace base {
class DirectoryWatch;
}

namespace tovik::editor {

// One recursive watch of a folder, fanned out to every subscriber.
class SharedFolderWatch {
 public:
  // Null when the folder cannot be watched.
  static std::shared_ptr<SharedFolderWatch> open(const std::string& folder, std::set<std::string> skippedNames = {});
  ~SharedFolderWatch();
  SharedFolderWatch(const SharedFolderWatch&) = delete;
  SharedFolderWatch& operator=(const SharedFolderWatch&) = delete;

  std::uint64_t add(std::function<void()> onChange);
  void remove(std::uint64_t id);

 private:
  explicit SharedFolderWatch(std::unique_ptr<base::DirectoryWatch> watch);
  void deliver();

  std::unique_ptr<base::DirectoryWatch> watch_;
  base::StreamSubscription changes_;
  std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> subscribers_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tovik::editor
