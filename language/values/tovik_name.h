#pragma once

// A text that many elements of a document hold (element names, parameter keys, the source
// path): held once with a count of its holders, so each holder keeps one pointer.

#include <array>
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tovik::language {

class TovikName {
 public:
  // The empty text.
  TovikName() = default;
  TovikName(std::string_view text) : entry_(new Entry{{1}, std::string(text)}) {}
  TovikName(const std::string& text) : TovikName(std::string_view(text)) {}
  TovikName(std::string&& text) : entry_(new Entry{{1}, std::move(text)}) {}
  TovikName(const char* text) : TovikName(std::string_view(text)) {}
  TovikName(const TovikName& other) noexcept : entry_(other.entry_) { hold(); }
  TovikName(TovikName&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
  TovikName& operator=(const TovikName& other) noexcept {
    TovikName(other).swap(*this);
    return *this;
  }
  TovikName& operator=(TovikName&& other) noexcept {
    TovikName(std::move(other)).swap(*this);
    return *this;
  }
  ~TovikName() { release(); }

  const std::string& str() const { return entry_ ? entry_->text : emptyText(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  std::string_view view() const { return str(); }

  // The read side of a text, as callers use it.
  std::size_t size() const { return str().size(); }
  std::size_t length() const { return str().size(); }
  bool empty() const { return str().empty(); }
  char operator[](std::size_t at) const { return str()[at]; }
  char front() const { return str().front(); }
  char back() const { return str().back(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  std::string::const_iterator begin() const { return str().begin(); }
  std::string::const_iterator end() const { return str().end(); }
  std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
    return str().substr(from, count);
  }
  std::size_t find(std::string_view part, std::size_t from = 0) const { return str().find(part, from); }
  std::size_t find(char part, std::size_t from = 0) const { return str().find(part, from); }
  std::size_t rfind(std::string_view part, std::size_t from = std::string::npos) const {
    return str().rfind(part, from);
  }
  std::size_t rfind(char part, std::size_t from = std::string::npos) const { return str().rfind(part, from); }
  bool starts_with(std::string_view part) const { return view().starts_with(part); }
  bool starts_with(char part) const { return view().starts_with(part); }
  bool ends_with(std::string_view part) const { return view().ends_with(part); }
  bool ends_with(char part) const { return view().ends_with(part); }
  int compare(std::string_view other) const { return view().compare(other); }

  // Whether two names hold one text block (then their texts are equal without comparing).
  bool sameEntry(const TovikName& other) const { return entry_ == other.entry_; }
  // Whether this was made from a text (the default name holds none).
  bool holdsText() const { return entry_ != nullptr; }

  void swap(TovikName& other) noexcept { std::swap(entry_, other.entry_); }

  friend bool operator==(const TovikName& a, const TovikName& b) {
    return a.entry_ == b.entry_ || a.str() == b.str();
  }
  friend bool operator==(const TovikName& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const TovikName& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TovikName& a, const char* b) { return a.view() == b; }
  friend std::strong_ordering operator<=>(const TovikName& a, const TovikName& b) {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const TovikName& a, std::string_view b) { return a.view() <=> b; }
  friend std::strong_ordering operator<=>(const TovikName& a, const std::string& b) {
    return a.view() <=> std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const TovikName& a, const char* b) {
    return a.view() <=> std::string_view(b);
  }

  friend std::string operator+(const TovikName& a, std::string_view b) { return std::string(a.view()) += b; }
  friend std::string operator+(const TovikName& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const TovikName& a, const char* b) { return a.str() + b; }
  friend std::string operator+(const TovikName& a, char b) { return a.str() + b; }
  friend std::string operator+(std::string_view a, const TovikName& b) { return std::string(a) += b.view(); }
  friend std::string operator+(const std::string& a, const TovikName& b) { return a + b.str(); }
  friend std::string operator+(const char* a, const TovikName& b) { return a + b.str(); }
  friend std::string operator+(char a, const TovikName& b) { return a + b.str(); }
  friend std::string operator+(std::string&& a, const TovikName& b) { return std::move(a) += b.view(); }
  friend std::ostream& operator<<(std::ostream& out, const TovikName& name) { return out << name.view(); }

 private:
  friend class TovikNameTable;
  friend class TovikNameReleaseBatch;
  struct Entry {
    std::atomic<std::uint32_t> holders;
    std::string text;
  };
  struct Adopt {};
  // Takes over one of the holds already counted on `entry`.
  TovikName(Entry* entry, Adopt) noexcept : entry_(entry) {}
  // Counts or gives back several holds in one step, for a table that hands them out one by one.
  void holdMore(std::uint32_t count) const { entry_->holders.fetch_add(count, std::memory_order_relaxed); }
  static void releaseMany(Entry* entry, std::uint32_t count) {
    if (entry->holders.fetch_sub(count, std::memory_order_acq_rel) == count) destroy(entry);
  }

  static const std::string& emptyText() {
    static const std::string empty;
    return empty;
  }
  void hold() const {
    if (entry_) entry_->holders.fetch_add(1, std::memory_order_relaxed);
  }
  // Runs wherever a name goes, mostly on names without text or with other holders: that much
  // stays inline, and only the last holder's delete is a call.
  [[gnu::always_inline]] void release() {
    if (entry_ && entry_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(entry_);
    entry_ = nullptr;
  }
  [[gnu::noinline]] static void destroy(Entry* entry) { delete entry; }

  Entry* entry_ = nullptr;
};

// Gives back the holds of many names, each name's at once: a tree's teardown lets go of the same
// few keys and texts hundreds of thousands of times, and one count change per distinct name
// replaces one per holder. A name's text may outlive its last holder here until the batch ends.
class TovikNameReleaseBatch {
 public:
  TovikNameReleaseBatch() = default;
  TovikNameReleaseBatch(const TovikNameReleaseBatch&) = delete;
  TovikNameReleaseBatch& operator=(const TovikNameReleaseBatch&) = delete;
  ~TovikNameReleaseBatch() {
    for (Pending& pending : pending_) flush(pending);
  }

  // Leaves `name` empty; its hold goes back with the batch.
  void take(TovikName& name) {
    TovikName::Entry* entry = std::exchange(name.entry_, nullptr);
    if (!entry) return;
    Pending& pending = pending_[(reinterpret_cast<std::uintptr_t>(entry) >> 4) % kSlots];
    if (pending.entry != entry) {
      flush(pending);
      pending.entry = entry;
    }
    ++pending.count;
  }

 private:
  struct Pending {
    TovikName::Entry* entry = nullptr;
    std::uint32_t count = 0;
  };
  static void flush(Pending& pending) {
    if (pending.entry) TovikName::releaseMany(pending.entry, pending.count);
    pending = Pending();
  }
  static constexpr std::size_t kSlots = 512;
  std::array<Pending, kSlots> pending_{};
};

// A name that may be absent (an element's name before its first token).
class TovikOptionalName {
 public:
  TovikOptionalName() = default;
  TovikOptionalName(std::nullopt_t) {}
  TovikOptionalName(TovikName name) : name_(std::move(name)) { markPresent(); }
  TovikOptionalName(std::string_view text) : name_(text) {}
  TovikOptionalName(const std::string& text) : name_(text) {}
  TovikOptionalName(std::string&& text) : name_(std::move(text)) {}
  TovikOptionalName(const char* text) : name_(text) {}
  TovikOptionalName(const std::optional<std::string>& text) {
    if (text) name_ = TovikName(*text);
  }

  bool has_value() const { return name_.holdsText(); }
  explicit operator bool() const { return has_value(); }
  const std::string& operator*() const { return name_.str(); }
  const std::string* operator->() const { return &name_.str(); }
  const std::string& value() const {
    if (!has_value()) throw std::bad_optional_access();
    return name_.str();
  }
  std::string value_or(std::string_view fallback) const {
    return has_value() ? name_.str() : std::string(fallback);
  }
  // The name itself, to share with another holder (the empty name when absent).
  const TovikName& name() const { return name_; }
  // The name, leaving none.
  TovikName take() { return std::exchange(name_, TovikName()); }
  void reset() { name_ = TovikName(); }
  operator std::optional<std::string>() const {
    return has_value() ? std::optional<std::string>(name_.str()) : std::nullopt;
  }

  friend bool operator==(const TovikOptionalName& a, const TovikOptionalName& b) {
    return a.has_value() == b.has_value() && a.name_ == b.name_;
  }
  friend bool operator==(const TovikOptionalName& a, const std::string& b) {
    return a.has_value() && a.name_ == b;
  }
  friend bool operator==(const TovikOptionalName& a, std::string_view b) {
    return a.has_value() && a.name_ == b;
  }
  friend bool operator==(const TovikOptionalName& a, const char* b) { return a.has_value() && a.name_ == b; }
  friend bool operator==(const TovikOptionalName& a, const std::optional<std::string>& b) {
    return b ? a == *b : !a.has_value();
  }
  friend bool operator==(const TovikOptionalName& a, std::nullopt_t) { return !a.has_value(); }

 private:
  // A name made without text (the default) still counts as present here.
  void markPresent() {
    if (!name_.holdsText()) name_ = TovikName(std::string_view());
  }

  TovikName name_;
};

struct TovikNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  std::size_t operator()(const TovikName& name) const { return (*this)(name.view()); }
  std::size_t operator()(const std::string& text) const { return (*this)(std::string_view(text)); }
  std::size_t operator()(const char* text) const { return (*this)(std::string_view(text)); }
};

}  // namespace tovik::language

template <>
struct std::hash<tovik::language::TovikName> {
  std::size_t operator()(const tovik::language::TovikName& name) const {
    return std::hash<std::string_view>()(name.view());
  }
};
