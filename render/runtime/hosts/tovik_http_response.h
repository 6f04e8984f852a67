#pragma once

#include <cstdint>
#include <string>

namespace tovik::render {

struct TovikHttpResponse {
  std::int64_t statusCode = 0;
  std::string body;
  bool operator==(const TovikHttpResponse&) const = default;
  // "TovikHttpResponse statusCode: <code>, body: <body>".
  std::string toString() const;
};

}  // namespace tovik::render
