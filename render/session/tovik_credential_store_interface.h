#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {

// Where a host keeps secrets (sign-in tokens) protected at rest.
class TovikCredentialStoreInterface {
 public:
  virtual ~TovikCredentialStoreInterface() = default;
  // None when there is no such entry; an error when the store could not be read (a locked
  // keyring, a bus that timed out, a damaged file).
  virtual base::Future<std::optional<std::string>> get(const std::string& key) = 0;
  // None removes the entry.
  virtual base::Future<void> set(const std::string& key, const std::optional<std::string>& value) = 0;
};

}  // namespace tovik::render
