#pragma once

#include <stdexcept>

namespace tovik::app {

// An operation called when the program is not in a state to serve it.
class StateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace tovik::app
