#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tovik::app {

// A stored setting: a text, an integer, a truth value or a real.
using StorageValue = std::variant<std::string, std::int64_t, bool, double>;

}  // namespace tovik::app
