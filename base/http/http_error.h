#pragma once

#include <stdexcept>
#include <string>

namespace base {

// A request that could not be sent or whose answer did not arrive: refused by the transport,
// no connection, a broken exchange. A response with any status code is not an error.
class HttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace base
