#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {

// Texts of files relative to the project or content root.
class TovikDataLoaderInterface {
 public:
  virtual ~TovikDataLoaderInterface() = default;
  // None when the file is missing.
  virtual base::Future<std::optional<std::string>> loadString(const std::string& path) = 0;
};

}  // namespace tovik::render
