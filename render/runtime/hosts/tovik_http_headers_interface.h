#pragma once

#include <string>

namespace tovik::render {

// Default headers for later requests of the host's HTTP client.
class TovikHttpHeadersInterface {
 public:
  virtual ~TovikHttpHeadersInterface() = default;
  virtual void setHeader(const std::string& name, const std::string& value) = 0;
};

}  // namespace tovik::render
