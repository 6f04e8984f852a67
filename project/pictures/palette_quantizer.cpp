/*
 * Turns an RGBA picture into palette indexes plus a colour table using libimagequant. The
 * attributes, input image and result are each held by a unique_ptr, so the exceptions thrown on a
 * failed step release whatever was created before it.
 */
#include "project/pictures/palette_quantizer.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>

namespace tovik::project {
namespace {

struct AttrDeleter {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageDeleter {
  void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

PalettedImage quantizeToPalette(const RgbaImage& image) {
  std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
  if (!attr) throw std::runtime_error("palette: out of memory");
  // A faster search: the picture only has to fit a model's budget, and fitting may quantise
  // up to four times.
  liq_set_speed(attr.get(), 8);
  // The library reads the caller's pixels in place, so `image` must outlive `input`. The final 0
  // selects the default gamma.
  std::unique_ptr<liq_image, ImageDeleter> input(
      liq_image_create_rgba(attr.get(), image.pixels.data(), image.width, image.height, 0));
  if (!input) throw std::runtime_error("palette: cannot take the picture");
  liq_result* raw = nullptr;
  if (liq_image_quantize(input.get(), attr.get(), &raw) != LIQ_OK)
    throw std::runtime_error("palette: quantisation failed");
  // Ownership is taken only after success, when the call has filled in the pointer.
  std::unique_ptr<liq_result, ResultDeleter> result(raw);
  liq_set_dithering_level(result.get(), 1.0f);
  PalettedImage out;
  out.width = image.width;
  out.height = image.height;
  out.indexes.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  if (liq_write_remapped_image(result.get(), input.get(), out.indexes.data(), out.indexes.size()) != LIQ_OK) {
    throw std::runtime_error("palette: remapping failed");
  }
  // Read after remapping, which may still adjust the palette to suit the indexes written. The
  // table belongs to `result`, so its entries are copied.
  const liq_palette* palette = liq_get_palette(result.get());
  for (unsigned i = 0; i < palette->count; ++i) {
    const liq_color c = palette->entries[i];
    out.palette.push_back({c.r, c.g, c.b, c.a});
  }
  return out;
}

}  // namespace tovik::project
