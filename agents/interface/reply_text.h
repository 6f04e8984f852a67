#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace tovik::agents {

// A reply's text, which grows at its end while the reply streams. A value never changes once
// made; copies share its bytes, and appending to the longest of them writes only the new bytes
// into room kept after them (the room doubles when full), so a delta costs what it adds however
// long the reply is. Appending to a shorter copy starts bytes of its own.
class ReplyText {
 public:
  ReplyText() = default;
  ReplyText(std::string_view text);  // NOLINT(google-explicit-constructor): text is a reply text
  ReplyText(const std::string& text) : ReplyText(std::string_view(text)) {}  // NOLINT
  ReplyText(const char* text) : ReplyText(std::string_view(text)) {}  // NOLINT

  // This text with `delta` after it; the value appended to is left as it was.
  ReplyText appended(std::string_view delta) const;
  ReplyText& operator+=(std::string_view delta) { return *this = appended(delta); }

  std::string_view view() const { return store_ ? std::string_view(store_->bytes.get(), size_) : std::string_view(); }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  std::string str() const { return std::string(view()); }
  const char* data() const { return view().data(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t find(std::string_view part, std::size_t from = 0) const { return view().find(part, from); }
  // Whether the two share their bytes, the shorter being the start of the longer.
  bool sharesBytesWith(const ReplyText& other) const { return store_ && store_ == other.store_; }

  friend bool operator==(const ReplyText& a, const ReplyText& b) { return a.view() == b.view(); }
  friend bool operator==(const ReplyText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ReplyText& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const ReplyText& a, const char* b) { return a.view() == b; }
  friend std::string operator+(const ReplyText& a, std::string_view b) { return a.str().append(b); }
  friend std::string operator+(std::string_view a, const ReplyText& b) { return std::string(a).append(b.view()); }
  friend std::ostream& operator<<(std::ostream& out, const ReplyText& text) { return out << text.view(); }

 private:
  // Bytes with room after them: `used` is the end of the longest value made on them, so only
  // that value may write into the room.
  struct Store {
    explicit Store(std::size_t capacity);
    std::unique_ptr<char[]> bytes;
    std::size_t capacity;
    std::atomic<std::size_t> used{0};
  };

  ReplyText(std::shared_ptr<Store> store, std::size_t size) : store_(std::move(store)), size_(size) {}

  std::shared_ptr<Store> store_;
  std::size_t size_ = 0;
};

// The last `bytes` bytes of a text or a little fewer, from the start of a character: what a probe
// of a long reply reads of it.
std::string replyTextTail(std::string_view text, std::size_t bytes = 256);

}  // namespace tovik::agents
