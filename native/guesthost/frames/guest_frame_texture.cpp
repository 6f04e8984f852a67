#include "native/guesthost/frames/guest_frame_texture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace tovik::guesthost {

size_t guestFrameSlotBytes(uint32_t width, uint32_t height) {
  const size_t page = size_t(::sysconf(_SC_PAGESIZE));
  const size_t bytes = std::max<size_t>(size_t(width) * height * 4, 4);
  return (bytes + page - 1) / page * page;
}

std::unique_ptr<GuestFrameTexture> GuestFrameTexture::create(uint32_t width, uint32_t height) {
  const int fd = ::memfd_create("tovik-preview-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  const size_t slot = guestFrameSlotBytes(width, height);
  void* memory = MAP_FAILED;
  if (::ftruncate(fd, off_t(2 * slot)) == 0 && ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK) == 0) {
    memory = ::mmap(nullptr, 2 * slot, PROT_READ, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<GuestFrameTexture>(new GuestFrameTexture(fd, static_cast<uint8_t*>(memory), slot));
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
  slotBytes_ = slot;
  return true;
}

bool GuestFrameTexture::acceptFrame(int64_t slot, int64_t width, int64_t height, int64_t slotBytes) {
  if (slotBytes != int64_t(slotBytes_) || slot < 0 || slot > 1 || width <= 0 || height <= 0 || width > 65536 || height > 65536) return false;
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (bytes > slotBytes_) return false;
  std::lock_guard lock(pixelsMutex_);
  pixels_.assign(memory_ + size_t(slot) * slotBytes_, memory_ + size_t(slot) * slotBytes_ + bytes);
  pendingWidth_ = size_t(width);
  pendingHeight_ = size_t(height);
  fresh_ = true;
  return true;
}

const uint8_t* GuestFrameTexture::copyPixels(size_t* width, size_t* height) {
  std::lock_guard lock(pixelsMutex_);
  if (fresh_) {
    // The frame was copied once out of the shared memory; handing it over only swaps buffers.
    std::swap(pixels_, handedOut_);
    width_ = pendingWidth_;
    height_ = pendingHeight_;
    fresh_ = false;
  }
  if (handedOut_.empty()) return nullptr;
  *width = width_;
  *height = height_;
  return handedOut_.data();
}

}  // namespace tovik::guesthost
