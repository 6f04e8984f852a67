/*
 * Collects the pieces of an outgoing answer in order and keeps their total size in step, so size()
 * needs no walk and joined() allocates once.
 */
#include "base/net/outgoing_bytes.h"

namespace base {

OutgoingBytes::OutgoingBytes(std::string text) { add(std::move(text)); }

OutgoingBytes& OutgoingBytes::add(std::string text) {
  // Empty texts are dropped, so pieces() has no empty views from here.
  if (text.empty()) return *this;
  size_ += text.size();
  pieces_.push_back(Piece{std::move(text), nullptr});
  return *this;
}

OutgoingBytes& OutgoingBytes::add(std::shared_ptr<const std::string> shared) {
  // A null pointer counts as empty, so a stored piece without a shared text is an owned one.
  if (!shared || shared->empty()) return *this;
  size_ += shared->size();
  pieces_.push_back(Piece{std::string(), std::move(shared)});
  return *this;
}

OutgoingBytes& OutgoingBytes::add(OutgoingBytes more) {
  size_ += more.size_;
  // With nothing held yet, the other list is taken over whole instead of piece by piece.
  if (pieces_.empty()) {
    pieces_ = std::move(more.pieces_);
    return *this;
  }
  pieces_.reserve(pieces_.size() + more.pieces_.size());
  for (Piece& piece : more.pieces_) pieces_.push_back(std::move(piece));
  return *this;
}

std::vector<std::string_view> OutgoingBytes::pieces() const {
  std::vector<std::string_view> views;
  views.reserve(pieces_.size());
  for (const Piece& piece : pieces_) views.push_back(piece.view());
  return views;
}

std::string OutgoingBytes::joined() const {
  std::string text;
  text.reserve(size_);
  for (const Piece& piece : pieces_) text.append(piece.view());
  return text;
}

}  // namespace base
