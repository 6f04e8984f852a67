/*
 * Maps the inherited frame memory for writing and copies rendered frames into its two slots in
 * turn. write() marks a slot busy and returns its number, and the slot stays busy until release()
 * names it. remap() moves to larger slots once the memory has grown.
 */
#include "native/guesthost/frames/guest_frame_writer.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace tovik::guesthost {

std::unique_ptr<GuestFrameWriter> GuestFrameWriter::open(int fd) {
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_size < 2) return nullptr;
  // The layout is derived from the file size: 81920 bytes make two slots of 40960.
  const size_t slot = size_t(info.st_size) / 2;
  void* memory = ::mmap(nullptr, 2 * slot, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) return nullptr;
  // From here the writer owns the descriptor and closes it; after a failed open() it is still the
  // caller's.
  return std::unique_ptr<GuestFrameWriter>(new GuestFrameWriter(fd, static_cast<uint8_t*>(memory), slot));
}

GuestFrameWriter::~GuestFrameWriter() {
  ::munmap(memory_, 2 * slotBytes_);
  ::close(fd_);
}

std::optional<int> GuestFrameWriter::write(const uint8_t* pixels, uint32_t width, uint32_t height, size_t stride) {
  const size_t row = size_t(width) * 4;
  if (width == 0 || height == 0 || stride < row || row * height > slotBytes_) return std::nullopt;
  int slot = next_;
  // Falls back to the other slot if the one whose turn it is has not been released.
  if (busy_[size_t(slot)]) slot = 1 - slot;
  if (busy_[size_t(slot)]) return std::nullopt;
  uint8_t* out = memory_ + size_t(slot) * slotBytes_;
  if (stride == row) {
    std::memcpy(out, pixels, row * height);
  } else {
    // Drops the padding between rows, so a slot holds rows exactly width * 4 bytes apart.
    for (uint32_t y = 0; y < height; ++y) std::memcpy(out + y * row, pixels + y * stride, row);
  }
  busy_[size_t(slot)] = true;
  next_ = 1 - slot;
  return slot;
}

void GuestFrameWriter::release(int64_t slot) {
  if (slot == 0 || slot == 1) busy_[size_t(slot)] = false;
}

bool GuestFrameWriter::remap(size_t slotBytes) {
  struct stat info {};
  // An unchanged size also returns false; the current mapping then stays in use.
  if (slotBytes <= slotBytes_ || ::fstat(fd_, &info) != 0 || size_t(info.st_size) < 2 * slotBytes) return false;
  void* memory = ::mmap(nullptr, 2 * slotBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (memory == MAP_FAILED) return false;
  ::munmap(memory_, 2 * slotBytes_);
  memory_ = static_cast<uint8_t*>(memory);
  slotBytes_ = slotBytes;
  return true;
}

}  // namespace tovik::guesthost
