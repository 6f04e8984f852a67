#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// Entity tags of served files, kept by path with the size and modification time they were
// made for, so an unchanged file costs one status call and no read.
// survives-wait(this): its web preview server holds itself in the frame that awaits each tag.
class AssetEtagCache {
 public:
  // The bytes that will be served for the file.
  using Loader = std::function<base::Future<std::string>()>;

  struct Entry {
    std::int64_t modified = 0;
    std::uint64_t size = 0;
    std::string tag;
  };

  // The quoted SHA-256 of the loaded bytes, or none when the file does not exist.
  base::Future<std::optional<std::string>> tagFor(std::string path, Loader load);
  // How many times a loader ran; tests read it.
  std::size_t loads() const { return loads_; }

 private:
  std::map<std::string, Entry> entries_;
  std::size_t loads_ = 0;
};

}  // namespace tovik::editor
