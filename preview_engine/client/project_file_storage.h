#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::preview_engine {

// The preview's stored values: one JSON object in a file of the project. Reads are served from
// a cached map; the changes of one piece of work are written together in one microtask.
class ProjectFileStorage final : public render::TovikStorageInterface {
 public:
  using PathFunction = std::function<std::string()>;
  explicit ProjectFileStorage(PathFunction path);

  base::Future<language::TovikValue> getValue(const std::string& key) override;
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override;
  // The next access reads the file at the then current path.
  void reset();
  std::vector<std::pair<std::string, language::TovikValue>> entries();

 private:
  language::TovikMap& map();
  void scheduleFlush();
  void flush();

  PathFunction path_;
  std::optional<language::TovikMap> cached_;
  std::optional<std::string> cachedPath_;
  bool flushPending_ = false;
};

}  // namespace tovik::preview_engine
