#pragma once

// The distinct names of one document: every element name, parameter key and text value read
// from its text is one shared TovikName per distinct text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "language/values/tovik_name.h"

namespace tovik::language {

class TovikNameTable {
 public:
  TovikNameTable() = default;
  TovikNameTable(const TovikNameTable&) = delete;
  TovikNameTable& operator=(const TovikNameTable&) = delete;
  ~TovikNameTable() { giveBackSpares(); }

  // Forgets every name, which lives on with its holders, and gives the table's room back.
  void clear() {
    giveBackSpares();
    std::vector<Slot>().swap(slots_);
    count_ = 0;
    recent_.reset();
  }

  // One more holder of the document's name for `text`.
  TovikName intern(std::string_view text) {
    const std::uint64_t hash = hashOf(text);
    // A document repeats a few names on every line: a small table of the latest ones finds them
    // without a look into the whole table.
    if (!recent_) recent_ = std::make_unique<Recent>();
    RecentSlot& recent = (*recent_)[(hash >> 32) % kRecentSlots];
    if (recent.hash == hash && recent.slot && sameText(recent.slot->name.view(), text)) return handOut(*recent.slot);
    Slot& found = find(text, hash);
    recent = {hash, &found};
    return handOut(found);
  }

  std::size_t size() const { return count_; }

 private:
  // Two words: a large document's table holds tens of thousands of slots, half of them empty.
  struct Slot {
    // The low half of the name's hash, which places it.
    std::uint32_t hash = 0;
    // Holds counted on the name ahead of handing them out.
    std::uint32_t spare = 0;
    TovikName name;
  };
  struct RecentSlot {
    std::uint64_t hash = 0;
    Slot* slot = nullptr;
  };
  static constexpr std::size_t kRecentSlots = 256;
  using Recent = std::array<RecentSlot, kRecentSlots>;

  // A name is handed out hundreds of thousands of times in a large document: its holds are
  // counted a batch at a time, and those not handed out go back when the table goes.
  static constexpr std::uint32_t kHandOutBatch = 64;
  static TovikName handOut(Slot& slot) {
    if (slot.spare == 0) {
      slot.name.holdMore(kHandOutBatch);
      slot.spare = kHandOutBatch;
    }
    --slot.spare;
    return TovikName(slot.name.entry_, TovikName::Adopt{});
  }

  // Names are short: the last bytes are read in at most two loads that may overlap.
  std::uint64_t hashOf(std::string_view text) const {
    std::uint64_t hash = seed_ ^ text.size();
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left > 8; at += 8, left -= 8) hash = mix(hash ^ load<std::uint64_t>(at));
    std::uint64_t tail = 0;
    if (left >= 4) {
      tail = (std::uint64_t{load<std::uint32_t>(at)} << 32) | load<std::uint32_t>(at + left - 4);
    } else if (left > 0) {
      const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(at[i])}; };
      tail = (byte(0) << 16) | (byte(left / 2) << 8) | byte(left - 1);
    }
    return mix(hash ^ tail);
  }
  // Most names fit in 16 bytes: compared in at most two pairs of loads, not a library call.
  static bool sameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (size >= 8 && size <= 16) {
      return load<std::uint64_t>(x) == load<std::uint64_t>(y) &&
             load<std::uint64_t>(x + size - 8) == load<std::uint64_t>(y + size - 8);
    }
    if (size >= 4 && size < 8) {
      return load<std::uint32_t>(x) == load<std::uint32_t>(y) &&
             load<std::uint32_t>(x + size - 4) == load<std::uint32_t>(y + size - 4);
    }
    return std::memcmp(x, y, size) == 0;
  }
  template <class Word>
  static Word load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  static std::uint64_t mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
  }

  // The slot of `text`, made when the table has none: open addressing, at most half full.
  Slot& find(std::string_view text, std::uint64_t hash) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot.name.holdsText()) {
        slot.hash = static_cast<std::uint32_t>(hash);
        slot.name = TovikName(text);
        ++count_;
        return slot;
      }
      if (slot.hash == static_cast<std::uint32_t>(hash) && sameText(slot.name.view(), text)) return slot;
    }
  }

  void giveBackSpares() {
    for (Slot& slot : slots_) {
      if (slot.spare) TovikName::releaseMany(slot.name.entry_, slot.spare);
      slot.spare = 0;
    }
  }

  void grow() {
    // The recent table points into the slots about to move.
    if (recent_) recent_->fill(RecentSlot());
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
      if (!slot.name.holdsText()) continue;
      std::size_t at = slot.hash & mask;
      while (slots_[at].name.holdsText()) at = (at + 1) & mask;
      slots_[at] = std::move(slot);
    }
  }

  // Keyed by where the table was made, so that a document cannot be written to make its names
  // collide.
  std::uint64_t seed_ = reinterpret_cast<std::uintptr_t>(this) * 0x9E3779B97F4A7C15ull;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::unique_ptr<Recent> recent_;
};

}  // namespace tovik::language
