#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

// Arguments nest a few levels at most; deeper requests are refused before anything copies them.
constexpr int kMaxRequestNesting = 64;

// One request line as read: the request object, its id when one can be found, and why it
// cannot run when it cannot. Every line is answered, with its id when there is one.
struct RequestLine {
  Json request;
  std::optional<std::int64_t> id;
  std::optional<std::string> problem;
};

RequestLine readRequestLine(const std::string& line);

}  // namespace tovik_git
