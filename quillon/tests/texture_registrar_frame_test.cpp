/*
 * Checks how a registered pixel buffer becomes an Image. The registrar's frameOf asks the
 * texture's callback for a buffer and turns it into toolkit pixels, converting RGBA bytes or
 * copying words already in that form. The result is reused until markTextureFrameAvailable
 * announces a new frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "quillon/painting/image.h"
#include "quillon/services/texture_registrar.h"

namespace quillon {
namespace texture_registrar_frame_test {

// Opaque, half-transparent and clear pixels read back as the colours that went in.
TEST(TextureRegistrarFrame, RowsOfRgbaBecomeTheImagesColours) {
  const std::vector<uint8_t> rgba = {
      255, 0, 0, 255,  0, 255, 0, 128,  0, 0, 255, 0,
      10, 20, 30, 255, 200, 100, 50, 64, 1, 2, 3, 255,
  };
  PixelBuffer buffer{rgba.data(), 3, 2};
  TextureRegistrar textures;
  const int64_t id = textures.registerTexture(
      std::make_shared<PixelBufferTexture>([&](size_t, size_t) { return &buffer; }));
  const Image frame = textures.frameOf(id, 0, 0);
  ASSERT_EQ(frame.width(), 3);
  ASSERT_EQ(frame.height(), 2);
  Image expected = Image::create(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Rows have no padding here: x = 1, y = 1 starts at byte (3 + 1) * 4 = 16. Alpha is the last
      // byte of a pixel but the first argument of fromARGB.
      const uint8_t* p = rgba.data() + (y * 3 + x) * 4;
      expected.setPixel(x, y, Color::fromARGB(p[3], p[0], p[1], p[2]));
    }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(frame.pixels()[i], expected.pixels()[i]) << "pixel " << i;
}

// A texture lending frames of one colour each in the toolkit's own pixels, rows padded, and
// counting what it was asked for and what was given back.
struct LendingTexture {
  std::vector<uint32_t> words = std::vector<uint32_t>(3 * 2 * 2);
  // A row spans 12 bytes, three words, for two pixels, so its last word is padding. The buffer
  // points into `words`, which must therefore be declared first and not be resized.
  PixelBuffer buffer{reinterpret_cast<const uint8_t*>(words.data()), 2, 2, PixelBufferFormat::premultipliedArgb, 12};
  int asked = 0;
  int released = 0;
  TextureRegistrar textures;
  // The callback captures `this`, so the object must stay where it was built.
  int64_t id = textures.registerTexture(std::make_shared<PixelBufferTexture>([this](size_t, size_t) {
    ++asked;
    buffer.release = [this] { ++released; };
    return &buffer;
  }));

  void paint(uint32_t word) {
    std::fill(words.begin(), words.end(), word);
    textures.markTextureFrameAvailable(id);
  }
};

TEST(TextureRegistrarFrame, ToolkitPixelsAreCopiedOncePerAnnouncedFrame) {
  LendingTexture texture;
  texture.paint(0x80400000u);
  const Image first = texture.textures.frameOf(texture.id, 0, 0);
  ASSERT_EQ(first.width(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(first.pixels()[i], 0x80400000u);
  // Nothing was announced since the first call, so this one must not reach the callback and
  // `asked` stays at 1.
  EXPECT_EQ(texture.textures.frameOf(texture.id, 0, 0).pixels(), first.pixels());
  EXPECT_EQ(texture.asked, 1);
  EXPECT_EQ(texture.released, 1);
  texture.paint(0xFF00FF00u);
  EXPECT_EQ(texture.textures.frameOf(texture.id, 0, 0).pixels()[3], 0xFF00FF00u);
  EXPECT_EQ(texture.asked, 2);
  EXPECT_EQ(texture.released, 2);
}

}  // namespace texture_registrar_frame_test
}  // namespace quillon
