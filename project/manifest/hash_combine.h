#pragma once

#include <cstddef>
#include <functional>

namespace tovik::project {

// Folds one field's hash into a record's, so records hash over all their fields.
template <class T>
void hashCombine(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace tovik::project
