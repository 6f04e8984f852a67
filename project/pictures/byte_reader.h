/*
 * Gives the picture decoders and probes bounds-checked access to bytes they do not own. The
 * numeric reads and slice go through need, which throws OutOfRange, while has and matches answer
 * false instead, so they can test for optional data.
 */
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tovik::project {

// Checked little- and big-endian reads over picture bytes; a read past the end throws.
class ByteReader {
 public:
  // A type of its own lets decoders translate truncation into their own error without catching
  // other runtime errors.
  struct OutOfRange : std::runtime_error {
    OutOfRange() : std::runtime_error("read past the end of the picture data") {}
  };

  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  std::size_t size() const { return data_.size(); }
  bool has(std::size_t at, std::size_t count) const {
    // Subtracting instead of adding keeps a huge count from wrapping round. With 12 bytes, at = 10
    // and count = 4 compares 4 with 2 and fails.
    return at <= data_.size() && count <= data_.size() - at;
  }
  uint8_t u8(std::size_t at) const {
    need(at, 1);
    return data_[at];
  }
  uint16_t le16(std::size_t at) const {
    need(at, 2);
    return static_cast<uint16_t>(data_[at] | data_[at + 1] << 8);
  }
  uint32_t le32(std::size_t at) const {
    need(at, 4);
    return uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 | uint32_t(data_[at + 2]) << 16 |
           uint32_t(data_[at + 3]) << 24;
  }
  int32_t le32s(std::size_t at) const { return static_cast<int32_t>(le32(at)); }
  uint16_t be16(std::size_t at) const {
    need(at, 2);
    return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
  }
  uint32_t be32(std::size_t at) const {
    need(at, 4);
    return uint32_t(data_[at]) << 24 | uint32_t(data_[at + 1]) << 16 | uint32_t(data_[at + 2]) << 8 |
           uint32_t(data_[at + 3]);
  }
  bool matches(std::size_t at, std::string_view text) const {
    if (!has(at, text.size())) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (data_[at + i] != static_cast<uint8_t>(text[i])) return false;
    }
    return true;
  }
  // Returns a view, not a copy: it is valid only while the original bytes live.
  std::span<const uint8_t> slice(std::size_t at, std::size_t count) const {
    need(at, count);
    return data_.subspan(at, count);
  }

 private:
  void need(std::size_t at, std::size_t count) const {
    if (!has(at, count)) throw OutOfRange();
  }
  std::span<const uint8_t> data_;
};

}  // namespace tovik::project
