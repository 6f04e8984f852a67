#include "product_ui/widgets/host_image_element.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "quillon/foundation/debug_print.h"
#include "quillon/images/image_provider.h"
#include "quillon/images/image_view.h"
#include "quillon/painting/image_cache.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/values/tovik_value_object.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::product_ui {
namespace {

// Encoded bytes decoded no larger than the target, keyed by their content so that a buffer freed
// and another allocated at its address never share a cached picture.
class HostImageProvider final : public quillon::ImageProvider {
 public:
  HostImageProvider(HostImageBytes bytes, std::optional<std::int64_t> width, std::optional<std::int64_t> height)
      : bytes_(std::move(bytes)), width_(width), height_(height) {}

  std::string obtainKey() const override {
    const std::string_view content(reinterpret_cast<const char*>(bytes_->data()), bytes_->size());
    return "host-image:" + std::to_string(std::hash<std::string_view>{}(content)) + ":" +
           std::to_string(bytes_->size()) + ":" + std::to_string(width_.value_or(0)) + "x" +
           std::to_string(height_.value_or(0));
  }

  base::Future<quillon::ImageLoadResult> load() const override {
    const std::span<const std::uint8_t> bytes(*bytes_);
    if (std::optional<quillon::ImageDimensions> declared = quillon::readImageDimensions(bytes)) {
      if (std::int64_t(declared->width) * declared->height > kHostImageMaxPixels) {
        quillon::debugPrint("[host-image] refused a picture of " + std::to_string(declared->width) + "x" +
                            std::to_string(declared->height) + " pixels");
        return base::makeReadyFuture(
            quillon::ImageLoadResult{quillon::Image{}, quillon::ImageLoadStatus::tooLarge, "too many pixels"});
      }
    }
    if (std::int64_t(bytes.size()) > quillon::kMaxEncodedImageBytes)
      return base::makeReadyFuture(
          quillon::ImageLoadResult{quillon::Image{}, quillon::ImageLoadStatus::tooLarge, "encoded picture too large"});
    quillon::ImageLoadResult result = quillon::ImageCache::shared().decode(bytes);
    if (!result.ok()) return base::makeReadyFuture(std::move(result));
    if (std::optional<quillon::ImageDimensions> target =
            decodeTarget({result.image.width(), result.image.height()}, width_, height_))
      result.image = shrunk(result.image, *target);
    return base::makeReadyFuture(std::move(result));
  }

  // Whole blocks of pixels averaged first, so the smooth filter only ever halves at most: a
  // filter over the whole reduction costs far more than the decoding.
  static quillon::Image shrunk(const quillon::Image& image, quillon::ImageDimensions target) {
    const int factor = std::min(image.width() / target.width, image.height() / target.height);
    const quillon::Image reduced = factor >= 2 ? boxReduced(image, factor) : image;
    if (reduced.width() == target.width && reduced.height() == target.height) return reduced;
    return quillon::scaleImage(reduced, target.width, target.height);
  }

  // Each factor × factor block of premultiplied pixels becomes their mean.
  static quillon::Image boxReduced(const quillon::Image& image, int factor) {
    const int width = image.width() / factor;
    const int height = image.height() / factor;
    quillon::Image out = quillon::Image::create(width, height);
    const std::uint32_t* source = image.pixels();
    std::uint32_t* target = out.pixels();
    const int stride = image.width();
    const std::uint32_t count = std::uint32_t(factor * factor);
    std::vector<std::uint32_t> sums(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
      std::fill(sums.begin(), sums.end(), 0u);
      for (int dy = 0; dy < factor; ++dy) {
        const std::uint32_t* row = source + std::size_t(y * factor + dy) * stride;
        for (int x = 0; x < width; ++x) {
          std::uint32_t* sum = &sums[std::size_t(x) * 4];
          for (int dx = 0; dx < factor; ++dx) {
            const std::uint32_t pixel = row[x * factor + dx];
            sum[0] += pixel >> 24;
            sum[1] += (pixel >> 16) & 0xFF;
            sum[2] += (pixel >> 8) & 0xFF;
            sum[3] += pixel & 0xFF;
          }
        }
      }
      for (int x = 0; x < width; ++x) {
        const std::uint32_t* sum = &sums[std::size_t(x) * 4];
        target[std::size_t(y) * width + x] = ((sum[0] / count) << 24) | ((sum[1] / count) << 16) |
                                             ((sum[2] / count) << 8) | (sum[3] / count);
      }
    }
    return out;
  }

  // The smaller of the two scales the given extents ask for keeps the aspect; never enlarged.
  static std::optional<quillon::ImageDimensions> decodeTarget(quillon::ImageDimensions intrinsic,
                                                              std::optional<std::int64_t> width,
                                                              std::optional<std::int64_t> height) {
    if (intrinsic.width <= 0 || intrinsic.height <= 0 || (!width && !height)) return std::nullopt;
    std::optional<double> scale;
    if (width) scale = double(*width) / intrinsic.width;
    if (height) scale = std::max(scale.value_or(0), double(*height) / intrinsic.height);
    if (*scale >= 1) return std::nullopt;
    auto side = [&](int full) { return std::max(1, int(std::lround(full * *scale))); };
    return quillon::ImageDimensions{side(intrinsic.width), side(intrinsic.height)};
  }

 private:
  HostImageBytes bytes_;
  std::optional<std::int64_t> width_;
  std::optional<std::int64_t> height_;
};

std::optional<double> extentOf(const render::TovikParams& params, const char* name) {
  std::optional<double> extent = params.get<std::optional<double>>(name);
  if (extent && !std::isfinite(*extent)) return std::nullopt;
  return extent;
}

struct HostImageRead {
  std::string source;
  std::optional<double> width;
  std::optional<double> height;
  double radius = 0;
  std::optional<quillon::BoxFit> fit;
  quillon::Alignment alignment = quillon::Alignment::center();
  quillon::KeyRef key;
};

HostImageRead readHostImage(const render::TovikParams& params) {
  HostImageRead read;
  read.source = params.get<std::optional<std::string>>(0).value_or("");
  if (read.source.empty()) read.source = params.get<std::optional<std::string>>("source").value_or("");
  read.width = extentOf(params, "width");
  read.height = extentOf(params, "height");
  read.key = params.getWidgetKey();
  return read;
}

void readLook(const render::TovikParams& params, HostImageRead& read) {
  read.radius = params.get<std::optional<double>>("radius").value_or(0);
  if (auto fit = params.get<std::optional<std::string>>("fit")) read.fit = render::TovikValueParser::parseBoxFit(*fit);
  const language::TovikValue alignment = params["alignment"];
  if (!alignment.isNone()) {
    const language::TovikValue resolved =
        render::TovikValueObject::of(alignment) ? alignment : render::TovikParams::resolve(alignment);
    read.alignment = render::TovikValueParser::parseAlignmentGeometry(resolved).resolve({});
  }
}

quillon::ViewRef emptyBox(const HostImageRead& read) {
  return quillon::makeView<quillon::SizedBox>(read.width, read.height, nullptr, read.key);
}

quillon::ViewRef pictureView(const HostImageRead& read, HostImageBytes bytes) {
  return quillon::makeView<quillon::Builder>([read, bytes](quillon::BuildContext& context) -> quillon::ViewRef {
    const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context);
    const double ratio = media ? media->devicePixelRatio : 1;
    quillon::ImageConfig config;
    config.width = read.width;
    config.height = read.height;
    config.fit = read.fit;
    config.alignment = read.alignment;
    auto provider = std::make_shared<HostImageProvider>(bytes, hostImageDecodeExtent(read.width, ratio),
                                                        hostImageDecodeExtent(read.height, ratio));
    auto image = std::make_shared<quillon::ImageView>(provider, config);
    image->gaplessPlayback = true;
    image->errorBuilder = [read](quillon::BuildContext&, const std::string&) {
      return quillon::makeView<quillon::SizedBox>(read.width, read.height);
    };
    if (read.radius > 0)
      return quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(read.radius), image,
                                                  quillon::Clip::antiAlias, read.key);
    return quillon::makeView<quillon::KeyedSubtree>(image, read.key);
  });
}

}  // namespace

std::optional<std::int64_t> hostImageDecodeExtent(std::optional<double> extent, double devicePixelRatio) {
  if (!extent || !std::isfinite(*extent) || *extent <= 0) return std::nullopt;
  const double ratio = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
  return std::int64_t(std::llround(*extent * ratio));
}

quillon::ViewRef HostImageBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  HostImageRead read = readHostImage(*params);
  HostImageBytes bytes = read.source.empty() || !resolver_ ? nullptr : resolver_(read.source);
  if (!bytes || bytes->empty()) return emptyBox(read);
  readLook(*params, read);
  return pictureView(read, std::move(bytes));
}

const render::TovikParamTable* HostImageBuilder::paramTable() const {
  static const render::TovikParamTable table{
      "A picture the studio holds under a key, decoded at its displayed size.",
      {render::tovikParamSpec("source", "String?", std::nullopt, "The picture's key (also the first positional value)."),
       render::tovikParamSpec("width", "double?", std::nullopt, "Width of the picture's box."),
       render::tovikParamSpec("height", "double?", std::nullopt, "Height of the picture's box."),
       render::tovikParamSpec("radius", "double?", "0", "Corner radius of the clip."),
       render::tovikParamSpec("fit", "String?", std::nullopt, "How the picture fills its box."),
       render::tovikParamSpec("alignment", "Alignment?", "center", "Where the picture sits in its box."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::product_ui
