/*
 * Picks an image model and output size for a requested rectangle from a table built into the
 * program. `choose` finds the model by quality and vendor, keeps the sizes whose proportions are
 * close to the target, takes one of them by area and has `cropFor` work out what to trim. The
 * remaining functions look models up or write values as text. There is no mutable state: the table
 * is built on first use and then just read.
 */
#include "platform/client/image_gen/image_catalog.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace tovik::platform {
namespace {

struct OfferingRow {
  int width, height, tokens;
  double seconds;
};

// The id is copied into each offering, so an offering taken out of its model can still name it.
ImageModel catalogModel(std::string id, ImageVendor vendor, ImageQuality quality, double rate,
                        std::initializer_list<OfferingRow> rows) {
  ImageModel model{id, vendor, quality, rate, {}};
  for (const OfferingRow& row : rows)
    model.offerings.push_back({id, row.width, row.height, row.tokens, row.seconds});
  return model;
}

// Dart prints a whole double with ".0"; the texts keep that form.
std::string realText(double value) {
  // 18 is written "18.0" and 14.4 stays "14.4". Whole values from 1e15 up take the general form.
  if (value == std::floor(value) && std::abs(value) < 1e15) return fmt::format("{:.1f}", value);
  return fmt::format("{}", value);
}

}  // namespace

std::string textOf(ImageVendor vendor) {
  return vendor == ImageVendor::google ? "ImageVendor.google" : "ImageVendor.openAi";
}

std::string textOf(ImageQuality quality) {
  return quality == ImageQuality::good ? "ImageQuality.good" : "ImageQuality.cheap";
}

std::chrono::milliseconds ImageOffering::expected() const {
  // Rounds to the nearest millisecond, since a product such as 14.4 * 1000 may fall just below the
  // whole number and truncation would lose one.
  return std::chrono::milliseconds(std::llround(seconds * 1000));
}

std::string ImageOffering::toString() const {
  return model + " " + size() + " (" + std::to_string(tokens) + "tok, " + realText(seconds) + "s)";
}

std::string ImageCrop::toString() const {
  return "ImageCrop(l:" + realText(left) + " r:" + realText(right) + " t:" + realText(top) +
         " b:" + realText(bottom) + ")";
}

const std::vector<ImageModel>& ImageCatalog::models() {
  // The order counts: `modelFor` returns the first match, and `choose` keeps the earlier of two
  // offerings with equal area. The four entries cover each pairing of vendor and quality once.
  static const std::vector<ImageModel> catalog = {
      catalogModel("gpt-image-1-mini", ImageVendor::openAi, ImageQuality::cheap, 8.0,
                   {{1024, 1024, 1056, 14.4}, {1536, 1024, 1568, 18.0}, {1024, 1536, 1584, 18.2}}),
      catalogModel("gpt-image-2", ImageVendor::openAi, ImageQuality::good, 30.0,
                   {{2016, 864, 943, 25.6},
                    {1536, 864, 1078, 31.3},
                    {864, 1536, 1078, 29.4},
                    {1216, 912, 1344, 46.4},
                    {896, 1120, 1370, 34.8},
                    {1536, 1024, 1372, 34.0},
                    {1024, 1536, 1372, 36.7},
                    {1024, 1024, 1756, 39.3},
                    {2528, 1696, 2415, 41.3},
                    {2048, 2048, 3568, 46.0},
                    {3392, 2272, 3728, 48.5}}),
      catalogModel("gemini-2.5-flash-image", ImageVendor::google, ImageQuality::cheap, 30.0,
                   {{1536, 672, 1290, 5.6},
                    {1344, 768, 1290, 6.1},
                    {1248, 832, 1290, 6.6},
                    {1184, 864, 1290, 6.8},
                    {1024, 1024, 1290, 6.0},
                    {896, 1152, 1290, 6.9},
                    {832, 1248, 1290, 5.9},
                    {768, 1344, 1290, 7.4}}),
      catalogModel("gemini-3-pro-image-preview", ImageVendor::google, ImageQuality::good, 120.0,
                   {{2528, 1696, 1120, 22.7},
                    {2048, 2048, 1120, 22.3},
                    {1696, 2528, 1120, 25.1},
                    {3392, 2272, 2000, 32.7},
                    {4096, 4096, 2000, 32.9},
                    {3392, 5056, 2000, 30.8}}),
  };
  return catalog;
}

std::optional<ImageModel> ImageCatalog::modelById(const std::string& id) {
  for (const ImageModel& model : models()) {
    if (model.id == id) return model;
  }
  return std::nullopt;
}

ImageModel ImageCatalog::modelFor(ImageQuality quality, ImageVendor vendor) {
  for (const ImageModel& model : models()) {
    if (model.quality == quality && model.vendor == vendor) return model;
  }
  throw std::logic_error("no model for " + textOf(vendor) + "/" + textOf(quality));
}

ImageChoice ImageCatalog::choose(int width, int height, ImageQuality quality, ImageVendor vendor) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("a target of " + std::to_string(width) + "x" + std::to_string(height) +
                                " is not a rectangle");
  }
  const ImageModel model = modelFor(quality, vendor);
  // Proportions are compared as logarithms so that wide and tall deviate equally: 2:1 and 1:2 both
  // lie about 0.693 from a square.
  const double target = std::log(static_cast<double>(width) / height);
  std::vector<double> distances;
  double smallest = INFINITY;
  for (const ImageOffering& offering : model.offerings) {
    distances.push_back(std::abs(target - std::log(static_cast<double>(offering.width) / offering.height)));
    smallest = std::min(smallest, distances.back());
  }
  const ImageOffering* covering = nullptr;
  const ImageOffering* largest = nullptr;
  for (std::size_t i = 0; i < model.offerings.size(); ++i) {
    // The tolerance lets near-equal proportions compete on size. For 2400x1600 on gpt-image-2,
    // 1536x1024 matches exactly but is too small; 2528x1696 is about 0.006 away, covers the target
    // and is chosen over the larger 3392x2272.
    if (distances[i] > smallest + 0.03) continue;
    const ImageOffering& offering = model.offerings[i];
    const long area = static_cast<long>(offering.width) * offering.height;
    if (offering.width >= width && offering.height >= height &&
        (!covering || area < static_cast<long>(covering->width) * covering->height)) {
      covering = &offering;
    }
    if (!largest || area > static_cast<long>(largest->width) * largest->height) largest = &offering;
  }
  // `largest` is set whenever `covering` is not, because the offering with the smallest distance
  // passes the filter. Both point into the local `model`, and the result copies what they refer
  // to.
  const ImageOffering& chosen = covering ? *covering : *largest;
  return {model, chosen, cropFor(chosen, width, height)};
}

ImageCrop ImageCatalog::cropFor(const ImageOffering& offering, int width, int height) {
  // The larger ratio makes the scaled picture cover the target, leaving excess on one axis at
  // most. For 1536x1024 and a 1000x1000 target the scale is about 0.977, the scaled width 1500,
  // and the excess a third, so left and right are each 1/6.
  const double scale =
      std::max(static_cast<double>(width) / offering.width, static_cast<double>(height) / offering.height);
  const double scaledWidth = offering.width * scale, scaledHeight = offering.height * scale;
  // Written as a negated comparison so that NaN, which a zero-sized offering can produce, also
  // ends in an empty crop.
  if (!(scaledWidth > 0) || !(scaledHeight > 0)) return {};
  ImageCrop crop;
  const double horizontal = (scaledWidth - width) / scaledWidth;
  // The threshold drops the tiny remainder that rounding can leave on the axis that already fits.
  if (horizontal > 0.000001) crop.left = crop.right = horizontal / 2;
  const double vertical = (scaledHeight - height) / scaledHeight;
  if (vertical > 0.000001) crop.top = crop.bottom = vertical / 2;
  return crop;
}

}  // namespace tovik::platform
