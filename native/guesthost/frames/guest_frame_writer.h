#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace tovik::guesthost {

// The guest's end of the frame memory the studio handed down: two slots, each written again
// only after the studio released it.
class GuestFrameWriter {
 public:
  // Null when the descriptor is no usable frame memory.
  static std::unique_ptr<GuestFrameWriter> open(int fd);
  GuestFrameWriter(const GuestFrameWriter&) = delete;
  GuestFrameWriter& operator=(const GuestFrameWriter&) = delete;
  ~GuestFrameWriter();

  // Copies a frame of pixel rows into a free slot and returns the slot; none when both slots
  // are still being shown or the frame does not fit.
  std::optional<int> write(const uint8_t* pixels, uint32_t width, uint32_t height, size_t stride);
  void release(int64_t slot);
  // The studio grew the memory for larger frames.
  bool remap(size_t slotBytes);
  // Sent with each frame, so the studio can tell frames of an older layout.
  size_t slotBytesForAnnouncement() const { return slotBytes_; }

 private:
  GuestFrameWriter(int fd, uint8_t* memory, size_t slotBytes) : fd_(fd), memory_(memory), slotBytes_(slotBytes) {}
  int fd_;
  uint8_t* memory_;
  size_t slotBytes_;
  std::array<bool, 2> busy_{};
  int next_ = 0;
};

}  // namespace tovik::guesthost
