#include "native/guesthost/frames/guest_frame_texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "native/guesthost/frames/guest_frame_writer.h"

namespace tovik::guesthost {
namespace guest_frame_texture_test {

// Both ends of one frame memory, as the studio and its guest hold them, with the slots the
// studio gave back in order.
struct FrameMemoryPair {
  std::vector<int> givenBack;
  std::unique_ptr<GuestFrameTexture> studio =
      GuestFrameTexture::create(4, 2, [this](int slot) { givenBack.push_back(slot); });
  std::unique_ptr<GuestFrameWriter> guest = GuestFrameWriter::open(::dup(studio->memoryFd()));

  int write(uint32_t word) {
    const std::vector<uint32_t> pixels(8, word);
    const std::optional<int> slot = guest->write(reinterpret_cast<const uint8_t*>(pixels.data()), 4, 2, 16);
    return slot ? *slot : -1;
  }
  bool announce(int slot) { return studio->acceptFrame(slot, 4, 2, int64_t(studio->slotBytes())); }
  // The words of the frame lent now, given back at once; empty when none is lent.
  std::vector<uint32_t> take() {
    TovikSurfaceFrame frame{};
    if (!studio->lend(frame)) return {};
    std::vector<uint32_t> words(frame.width * frame.height);
    for (size_t y = 0; y < frame.height; ++y) {
      std::memcpy(words.data() + y * frame.width, frame.pixels + y * frame.rowBytes, frame.width * 4);
    }
    frame.release(frame.releaseContext);
    return words;
  }
};

TEST(GuestFrameTexture, TheNewestFrameIsLentOnceAndEverySlotComesBack) {
  FrameMemoryPair memory;
  ASSERT_TRUE(memory.studio && memory.guest);
  const int first = memory.write(0xFF0000FFu);
  ASSERT_TRUE(memory.announce(first));
  EXPECT_TRUE(memory.givenBack.empty());
  EXPECT_EQ(memory.take(), std::vector<uint32_t>(8, 0xFF0000FFu));
  EXPECT_EQ(memory.givenBack, std::vector<int>{first});
  EXPECT_TRUE(memory.take().empty());

  // A frame that a newer one replaced before it was shown goes back unseen.
  memory.guest->release(first);
  const int second = memory.write(0xFF00FF00u);
  const int third = memory.write(0xFFFF0000u);
  ASSERT_NE(second, third);
  ASSERT_TRUE(memory.announce(second));
  ASSERT_TRUE(memory.announce(third));
  EXPECT_EQ(memory.givenBack, (std::vector<int>{first, second}));
  EXPECT_EQ(memory.take(), std::vector<uint32_t>(8, 0xFFFF0000u));
  EXPECT_EQ(memory.givenBack, (std::vector<int>{first, second, third}));
}

TEST(GuestFrameTexture, AnnouncementsThatDoNotFitAreRefused) {
  FrameMemoryPair memory;
  const int64_t slotBytes = int64_t(memory.studio->slotBytes());
  struct Case {
    int64_t slot, width, height, slotBytes;
  };
  for (const Case& c : {Case{2, 4, 2, slotBytes}, Case{-1, 4, 2, slotBytes}, Case{0, 0, 2, slotBytes},
                        Case{0, 4, 2, slotBytes + 4096}, Case{0, 4096, 4096, slotBytes}, Case{1, 70000, 1, slotBytes}}) {
    EXPECT_FALSE(memory.studio->acceptFrame(c.slot, c.width, c.height, c.slotBytes))
        << c.slot << " " << c.width << "x" << c.height << " " << c.slotBytes;
  }
  EXPECT_TRUE(memory.take().empty());
}

TEST(GuestFrameTexture, GrowingGivesBackTheFrameWaitingInTheOldLayout) {
  FrameMemoryPair memory;
  const int slot = memory.write(0xFF123456u);
  ASSERT_TRUE(memory.announce(slot));
  const size_t before = memory.studio->slotBytes();
  ASSERT_TRUE(memory.studio->ensureCapacity(1280, 800));
  EXPECT_GT(memory.studio->slotBytes(), before);
  EXPECT_EQ(memory.givenBack, std::vector<int>{slot});
  EXPECT_TRUE(memory.take().empty());
  // A frame written before the guest heard of the growth is refused.
  EXPECT_FALSE(memory.studio->acceptFrame(1 - slot, 4, 2, int64_t(before)));
}

}  // namespace guest_frame_texture_test
}  // namespace tovik::guesthost
