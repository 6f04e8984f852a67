/*
 * Implements a growing text whose copies share one buffer, plus a helper that cuts a text's tail.
 * An append first tries to claim the room after its own end by moving the shared `used` mark, and
 * otherwise copies into a new, larger store.
 */
#include "agents/interface/reply_text.h"

#include <algorithm>
#include <cstring>

namespace tovik::agents {
namespace {

// The least room a grown text keeps: a reply's first deltas then share one allocation.
constexpr std::size_t kLeastRoom = 4 * 1024;

}  // namespace

ReplyText::Store::Store(std::size_t capacity)
    : bytes(std::make_unique_for_overwrite<char[]>(capacity)), capacity(capacity) {}

ReplyText::ReplyText(std::string_view text) : size_(text.size()) {
  if (text.empty()) return;
  store_ = std::make_shared<Store>(text.size());
  std::memcpy(store_->bytes.get(), text.data(), text.size());
  store_->used = text.size();
}

ReplyText ReplyText::appended(std::string_view delta) const {
  if (delta.empty()) return *this;
  const std::size_t grown = size_ + delta.size();
  if (store_ && grown <= store_->capacity) {
    std::size_t expected = size_;
    // The exchange succeeds only while this value ends where the used bytes end. With size 5,
    // `used` 5 and a delta of 3 it moves `used` to 8; a second append to the same value then finds
    // 8 instead of 5 and copies.
    if (store_->used.compare_exchange_strong(expected, grown)) {
      std::memcpy(store_->bytes.get() + size_, delta.data(), delta.size());
      return ReplyText(store_, grown);
    }
  }
  auto store = std::make_shared<Store>(std::max(kLeastRoom, 2 * grown));
  // An empty value may have no store, so its bytes must not be touched.
  if (size_) std::memcpy(store->bytes.get(), store_->bytes.get(), size_);
  std::memcpy(store->bytes.get() + size_, delta.data(), delta.size());
  store->used = grown;
  return ReplyText(std::move(store), grown);
}

// With "aé" and one byte asked for, the cut falls inside "é", so the result is empty.
std::string replyTextTail(std::string_view text, std::size_t bytes) {
  std::size_t from = text.size() > bytes ? text.size() - bytes : 0;
  // Continuation bytes of a character cut in two are left out.
  while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  return std::string(text.substr(from));
}

}  // namespace tovik::agents
