/*
 * Owns a memfd of two equal frame slots, mapped read-only here, and takes each frame from
 * announcement to display without copying it. acceptFrame() checks an announcement and keeps it as
 * the waiting frame, lend() turns that into the lent frame, and the release callback hands the
 * slot back through slotFree_. At most one frame waits and one is lent. ensureCapacity() enlarges
 * both slots when a frame needs more room.
 */
#include "native/guesthost/frames/guest_frame_texture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace tovik::guesthost {

size_t guestFrameSlotBytes(uint32_t width, uint32_t height) {
  const size_t page = size_t(::sysconf(_SC_PAGESIZE));
  // Widening before the multiplication avoids 32-bit overflow, and the minimum of 4 gives even an
  // empty frame one page. With 4096-byte pages, 100 x 100 needs 40000 bytes and gets 40960.
  const size_t bytes = std::max<size_t>(size_t(width) * height * 4, 4);
  return (bytes + page - 1) / page * page;
}

std::unique_ptr<GuestFrameTexture> GuestFrameTexture::create(uint32_t width, uint32_t height, SlotFree slotFree) {
  const int fd = ::memfd_create("tovik-preview-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  const size_t slot = guestFrameSlotBytes(width, height);
  void* memory = MAP_FAILED;
  // Only shrinking is sealed, since ensureCapacity() still has to grow the file.
  if (::ftruncate(fd, off_t(2 * slot)) == 0 && ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK) == 0) {
    memory = ::mmap(nullptr, 2 * slot, PROT_READ, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<GuestFrameTexture>(
      new GuestFrameTexture(fd, static_cast<uint8_t*>(memory), slot, std::move(slotFree)));
}

GuestFrameTexture::~GuestFrameTexture() {
  ::munmap(memory_, mappedBytes());
  ::close(fd_);
}

bool GuestFrameTexture::ensureCapacity(uint32_t width, uint32_t height) {
  const size_t slot = guestFrameSlotBytes(width, height);
  if (slot <= slotBytes_) return true;
  if (::ftruncate(fd_, off_t(2 * slot)) != 0) return false;
  void* memory = ::mmap(nullptr, 2 * slot, PROT_READ, MAP_SHARED, fd_, 0);
  if (memory == MAP_FAILED) return false;
  ::munmap(memory_, mappedBytes());
  memory_ = static_cast<uint8_t*>(memory);
  // Changes only after the munmap above, because mappedBytes() is worked out from it.
  slotBytes_ = slot;
  if (waiting_) giveBack(std::exchange(waiting_, std::nullopt)->slot);
  return true;
}

bool GuestFrameTexture::acceptFrame(int64_t slot, int64_t width, int64_t height, int64_t slotBytes) {
  // These limits also keep the product below from overflowing: 65536 * 65536 * 4 is 2^34.
  if (slotBytes != int64_t(slotBytes_) || slot < 0 || slot > 1 || width <= 0 || height <= 0 || width > 65536 ||
      height > 65536) {
    return false;
  }
  if (size_t(width) * size_t(height) * 4 > slotBytes_) return false;
  // The frame waiting before this one will never be shown.
  if (waiting_ && waiting_->slot != int(slot)) giveBack(waiting_->slot);
  waiting_ = WaitingFrame{int(slot), size_t(width), size_t(height)};
  return true;
}

bool GuestFrameTexture::lend(TovikSurfaceFrame& frame) {
  // While one frame is lent, a newer one stays waiting until a later call.
  if (!waiting_ || lent_) return false;
  const WaitingFrame shown = *std::exchange(waiting_, std::nullopt);
  lent_ = shown.slot;
  frame.pixels = memory_ + size_t(shown.slot) * slotBytes_;
  frame.width = shown.width;
  frame.height = shown.height;
  frame.rowBytes = shown.width * 4;
  frame.release = giveBackLent;
  frame.releaseContext = this;
  return true;
}

void GuestFrameTexture::giveBackLent(void* texture) {
  auto* self = static_cast<GuestFrameTexture*>(texture);
  // Emptying lent_ first makes a repeated release do nothing.
  if (self->lent_) self->giveBack(*std::exchange(self->lent_, std::nullopt));
}

void GuestFrameTexture::giveBack(int slot) const {
  if (slotFree_) slotFree_(slot);
}

}  // namespace tovik::guesthost
