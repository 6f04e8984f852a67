#pragma once

#include <string>

namespace tovik::app {

struct LoadTovikViewEvent {};

// States of one view's load. Two states are equal when they are of one kind and, when loaded,
// carry the same number.
struct TovikViewState {
  enum class Kind { initial, loading, loaded, error };
  Kind kind = Kind::initial;
  int loadCount = 0;
  std::string message;

  static TovikViewState initial() { return {}; }
  static TovikViewState loading() { return {Kind::loading}; }
  static TovikViewState loaded(int count) { return {Kind::loaded, count}; }
  static TovikViewState error(std::string message) { return {Kind::error, 0, std::move(message)}; }

  bool operator==(const TovikViewState& other) const {
    return kind == other.kind && (kind != Kind::loaded || loadCount == other.loadCount);
  }
};

inline constexpr const char* kViewNotLoaded = "View not loaded: ";
inline constexpr const char* kPageNotLoaded = "Page not loaded";
inline constexpr const char* kFallbackLoaded = "Fallback loaded: ";

}  // namespace tovik::app
