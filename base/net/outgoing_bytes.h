#pragma once

// What one answer sends, kept in the pieces it was made of: owned texts, moved in, and shared
// ones (a text many answers send) held, not copied. A server writes them with one gathered write,
// so no piece is copied to join them and the peer is woken once for the whole answer.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class OutgoingBytes {
 public:
  OutgoingBytes() = default;
  // A single owned text.
  OutgoingBytes(std::string text);
  OutgoingBytes(const char* text) : OutgoingBytes(std::string(text)) {}

  OutgoingBytes& add(std::string text);
  OutgoingBytes& add(const char* text) { return add(std::string(text)); }
  OutgoingBytes& add(std::shared_ptr<const std::string> shared);
  OutgoingBytes& add(OutgoingBytes more);

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  // The pieces in order, valid while this object lives unchanged.
  [[nodiscard]] std::vector<std::string_view> pieces() const;
  // The bytes joined: for peers that take one text.
  [[nodiscard]] std::string joined() const;

 private:
  struct Piece {
    std::string owned;
    std::shared_ptr<const std::string> shared;
    [[nodiscard]] std::string_view view() const { return shared ? std::string_view(*shared) : owned; }
  };
  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
};

}  // namespace base
