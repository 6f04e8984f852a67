#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace quillon {

// The interaction states a control can be in, several at once.
enum class WidgetState : uint8_t { disabled, error, pressed, dragged, hovered, focused, selected, scrolledUnder };

class WidgetStates {
 public:
  WidgetStates() = default;
  WidgetStates(std::initializer_list<WidgetState> states) {
    for (WidgetState s : states) add(s);
  }
  bool contains(WidgetState s) const { return (bits_ >> unsigned(s)) & 1u; }
  void add(WidgetState s) { bits_ = uint16_t(bits_ | (1u << unsigned(s))); }
  void remove(WidgetState s) { bits_ = uint16_t(bits_ & ~(1u << unsigned(s))); }
  bool empty() const { return bits_ == 0; }
  bool operator==(const WidgetStates&) const = default;

 private:
  uint16_t bits_ = 0;
};

// A value that depends on the current states: the first entry whose condition holds wins; an
// entry without a state holds in every set of states. No matching entry gives no value, so the
// control's own default applies.
template <typename T>
class WidgetStateProperty {
 public:
  struct Entry {
    std::optional<WidgetState> when;  // absent: any state
    T value;
    bool operator==(const Entry&) const = default;
  };
  WidgetStateProperty() = default;
  explicit WidgetStateProperty(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  // One value for every set of states.
  static WidgetStateProperty all(T value) { return WidgetStateProperty({Entry{std::nullopt, std::move(value)}}); }

  std::optional<T> resolve(const WidgetStates& states) const {
    for (const Entry& e : entries_)
      if (!e.when || states.contains(*e.when)) return e.value;
    return std::nullopt;
  }
  const std::vector<Entry>& entries() const { return entries_; }
  bool operator==(const WidgetStateProperty&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace quillon
