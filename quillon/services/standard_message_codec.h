#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "quillon/services/encodable_value.h"

namespace quillon {

class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The standard binary message encoding shared with native plug-ins (little-endian, typed values).
class StandardMessageCodec {
 public:
  static std::vector<uint8_t> encode(const EncodableValue& value);
  // Throws CodecError on malformed or truncated input.
  static EncodableValue decode(const std::vector<uint8_t>& bytes);
};

struct MethodCall {
  std::string method;
  EncodableValue arguments;
  bool operator==(const MethodCall&) const = default;
};

// A method call result: either a value or an error with a code, a message and details.
struct MethodResult {
  bool success = true;
  EncodableValue value;
  std::string errorCode;
  std::optional<std::string> errorMessage;
  EncodableValue errorDetails;
  static MethodResult ok(EncodableValue v) { return {true, std::move(v), {}, {}, {}}; }
  static MethodResult error(std::string code, std::optional<std::string> message = {}, EncodableValue details = {}) {
    return {false, {}, std::move(code), std::move(message), std::move(details)};
  }
  bool operator==(const MethodResult&) const = default;
};

class StandardMethodCodec {
 public:
  static std::vector<uint8_t> encodeMethodCall(const MethodCall& call);
  static MethodCall decodeMethodCall(const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> encodeResult(const MethodResult& result);
  static MethodResult decodeResult(const std::vector<uint8_t>& bytes);
};

}  // namespace quillon
