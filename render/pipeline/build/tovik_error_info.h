#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace tovik::render {

// What the renderer hands the error hooks about an element it could not build.
struct TovikErrorInfo {
  std::string elementName;
  // The message text; for a thrown error, the error's own text.
  std::string message;
  // The thrown error itself, when there was one.
  std::exception_ptr error;
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;
};

}  // namespace tovik::render
