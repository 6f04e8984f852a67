#pragma once

#include <stdexcept>

namespace tovik::platform {

// A refusal or failure of the store: an artifact not found, an unsafe name, a digest that does
// not hold, a download that failed from every source. The message is the whole text.
class StoreStateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A manifest document the store cannot read.
class ManifestFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovik::platform
