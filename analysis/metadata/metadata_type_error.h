#pragma once

#include <stdexcept>

namespace tovik::analysis {

// A metadata document holds a value of the wrong kind where a text was required.
class MetadataTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovik::analysis
