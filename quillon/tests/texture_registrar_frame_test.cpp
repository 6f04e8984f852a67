#include <gtest/gtest.h>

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
      const uint8_t* p = rgba.data() + (y * 3 + x) * 4;
      expected.setPixel(x, y, Color::fromARGB(p[3], p[0], p[1], p[2]));
    }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(frame.pixels()[i], expected.pixels()[i]) << "pixel " << i;
}

}  // namespace texture_registrar_frame_test
}  // namespace quillon
