#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tovik::render {

enum class TovikWidgetState : std::uint8_t {
  disabled,
  error,
  pressed,
  dragged,
  hovered,
  focused,
  selected,
  scrolledUnder,
};

// A set of interaction states.
struct TovikWidgetStates {
  std::uint16_t bits = 0;
  TovikWidgetStates() = default;
  TovikWidgetStates(std::initializer_list<TovikWidgetState> states) {
    for (auto s : states) bits |= static_cast<std::uint16_t>(1u << static_cast<int>(s));
  }
  bool contains(TovikWidgetState s) const { return (bits >> static_cast<int>(s)) & 1u; }
  bool operator==(const TovikWidgetStates&) const = default;
};

// A value that depends on the interaction state: the first entry whose condition holds wins;
// an entry without a state holds for every set.
template <class T>
struct TovikWidgetStateProperty {
  struct Entry {
    std::optional<TovikWidgetState> state;
    T value;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;

  static TovikWidgetStateProperty all(T value) { return {{Entry{std::nullopt, std::move(value)}}}; }

  std::optional<T> resolve(const TovikWidgetStates& states) const {
    for (const Entry& entry : entries) {
      if (!entry.state || states.contains(*entry.state)) return entry.value;
    }
    return std::nullopt;
  }
  bool operator==(const TovikWidgetStateProperty&) const = default;
};

// Builds the entries from the values of the ten state keys (eight states, then `enabled`, then
// `default`); nothing when all are absent.
template <class T>
std::optional<TovikWidgetStateProperty<T>> tovikBuildStateProperty(const std::optional<T> (&values)[10]) {
  TovikWidgetStateProperty<T> property;
  for (int i = 0; i < 8; ++i) {
    if (values[i]) property.entries.push_back({static_cast<TovikWidgetState>(i), *values[i]});
  }
  if (values[8]) {
    property.entries.push_back({std::nullopt, *values[8]});
  } else if (values[9]) {
    property.entries.push_back({std::nullopt, *values[9]});
  }
  if (property.entries.empty()) return std::nullopt;
  return property;
}

inline constexpr const char* kTovikWidgetStateKeys[10] = {
    "disabled", "error",    "pressed",       "dragged", "hovered",
    "focused",  "selected", "scrolledUnder", "enabled", "default",
};

}  // namespace tovik::render
