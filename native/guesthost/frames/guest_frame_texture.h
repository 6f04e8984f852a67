#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tovik::guesthost {

// The studio's end of a guest's frames: shared memory of two frame slots that the guest
// renders into, and the texture pixels each announced frame is copied into once. The memory
// is sealed against shrinking, so the studio's mapping never faults whatever the guest does;
// the guest writes a slot again only after the studio has released it, so no frame is torn.
class GuestFrameTexture {
 public:
  // Null when no shared memory can be made for frames of this size.
  static std::unique_ptr<GuestFrameTexture> create(uint32_t width, uint32_t height);
  GuestFrameTexture(const GuestFrameTexture&) = delete;
  GuestFrameTexture& operator=(const GuestFrameTexture&) = delete;
  ~GuestFrameTexture();

  // The descriptor the guest inherits.
  int memoryFd() const { return fd_; }
  size_t slotBytes() const { return slotBytes_; }
  size_t mappedBytes() const { return 2 * slotBytes_; }
  // Makes room for frames of this size; false when the memory cannot grow.
  bool ensureCapacity(uint32_t width, uint32_t height);
  // Copies the announced frame into the texture. False for an announcement that does not fit
  // the shared memory (the frame is then ignored).
  // `slotBytes` is the layout the guest wrote with; a frame from before a growth is ignored.
  bool acceptFrame(int64_t slot, int64_t width, int64_t height, int64_t slotBytes);
  // The latest frame, as the texture registrar asks for it.
  const uint8_t* copyPixels(size_t* width, size_t* height);

 private:
  GuestFrameTexture(int fd, uint8_t* memory, size_t slotBytes) : fd_(fd), memory_(memory), slotBytes_(slotBytes) {}
  int fd_;
  uint8_t* memory_;
  size_t slotBytes_;
  std::mutex pixelsMutex_;
  std::vector<uint8_t> pixels_;
  // Handed out by copyPixels; stays put until the next call.
  std::vector<uint8_t> handedOut_;
  size_t width_ = 0;
  size_t height_ = 0;
  size_t pendingWidth_ = 0;
  size_t pendingHeight_ = 0;
  bool fresh_ = false;
};

// Shared-memory slot size for a frame of this size.
size_t guestFrameSlotBytes(uint32_t width, uint32_t height);

}  // namespace tovik::guesthost
