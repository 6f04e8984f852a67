#pragma once

#include <stdexcept>
#include <string>

namespace tovik::project {

// A document on disk that could not be read is never replaced: the user's file may hold work
// that only a broken character keeps the reader from seeing.
class OverwriteRefusedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovik::project
