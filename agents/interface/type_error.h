#pragma once

#include <stdexcept>

namespace tovik::agents {

// A value of the wrong kind where a caller's data is read (a number where a text belongs).
class TypeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace tovik::agents
