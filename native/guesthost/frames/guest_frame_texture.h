#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "native/plugin_host/tovik_plugin_host.h"

namespace tovik::guesthost {

// The studio's end of a guest's frames: shared memory of two frame slots that the guest
// renders into. The newest announced frame is lent to the texture straight out of its slot,
// and the slot goes back to the guest once the texture has copied it, or once a newer frame
// makes it stale unseen. The memory is sealed against shrinking, so the studio's mapping never
// faults whatever the guest does; the guest writes a slot again only after it was given back,
// so no frame is torn. Platform thread only.
class GuestFrameTexture {
 public:
  // Told that the guest may write this slot again.
  using SlotFree = std::function<void(int slot)>;

  // Null when no shared memory can be made for frames of this size.
  static std::unique_ptr<GuestFrameTexture> create(uint32_t width, uint32_t height, SlotFree slotFree);
  GuestFrameTexture(const GuestFrameTexture&) = delete;
  GuestFrameTexture& operator=(const GuestFrameTexture&) = delete;
  ~GuestFrameTexture();

  // The descriptor the guest inherits.
  int memoryFd() const { return fd_; }
  size_t slotBytes() const { return slotBytes_; }
  size_t mappedBytes() const { return 2 * slotBytes_; }
  // Makes room for frames of this size; false when the memory cannot grow. A frame waiting
  // to be shown is given back, since its slot moves.
  bool ensureCapacity(uint32_t width, uint32_t height);
  // Takes an announced frame as the next one to show. False for an announcement that does not
  // fit the shared memory (the frame is then ignored and its slot is the caller's to give
  // back). `slotBytes` is the layout the guest wrote with; a frame from before a growth is ignored.
  bool acceptFrame(int64_t slot, int64_t width, int64_t height, int64_t slotBytes);
  // Lends the frame accepted last, if it was not lent yet.
  bool lend(TovikSurfaceFrame& frame);

 private:
  struct WaitingFrame {
    int slot = 0;
    size_t width = 0;
    size_t height = 0;
  };

  GuestFrameTexture(int fd, uint8_t* memory, size_t slotBytes, SlotFree slotFree)
      : fd_(fd), memory_(memory), slotBytes_(slotBytes), slotFree_(std::move(slotFree)) {}
  static void giveBackLent(void* texture);
  void giveBack(int slot) const;

  int fd_;
  uint8_t* memory_;
  size_t slotBytes_;
  SlotFree slotFree_;
  std::optional<WaitingFrame> waiting_;
  std::optional<int> lent_;
};

// Shared-memory slot size for a frame of this size.
size_t guestFrameSlotBytes(uint32_t width, uint32_t height);

}  // namespace tovik::guesthost
