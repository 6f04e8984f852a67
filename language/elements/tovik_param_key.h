#pragma once

// Key of a raw parameter or an expression: a text for a named parameter (possibly starting
// with "@"), an integer index for a positional one.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace tovik::language {

struct TovikParamKey {
  std::variant<std::string, std::int64_t> value;

  TovikParamKey() = default;
  TovikParamKey(std::string text) : value(std::move(text)) {}
  TovikParamKey(const char* text) : value(std::string(text)) {}
  TovikParamKey(std::int64_t index) : value(index) {}
  TovikParamKey(int index) : value(static_cast<std::int64_t>(index)) {}
  TovikParamKey(std::size_t index) : value(static_cast<std::int64_t>(index)) {}

  bool isIndex() const { return value.index() == 1; }
  bool isText() const { return value.index() == 0; }
  const std::string& text() const { return std::get<std::string>(value); }
  std::int64_t index() const { return std::get<std::int64_t>(value); }

  bool operator==(const TovikParamKey&) const = default;
};

struct TovikParamKeyHash {
  std::size_t operator()(const TovikParamKey& key) const {
    return key.isIndex() ? std::hash<std::int64_t>()(key.index()) * 31 + 7
                         : std::hash<std::string>()(key.text());
  }
};

}  // namespace tovik::language
