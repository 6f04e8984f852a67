/*
 * Turns the element's parameters into a picture view in two stages. The source, size and key are
 * read first and the source is resolved to bytes; fit, radius and alignment are read only once
 * there is something to draw. Without bytes the result is a sized empty box. Otherwise a Builder
 * works out the decode size from the pixel ratio of its place in the tree and hands bytes, target
 * and layout to HostImageView, which does the loading.
 */
#include "product_ui/widgets/host_image_element.h"

#include <cmath>

#include "product_ui/widgets/host_image_view.h"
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

// A NaN or infinite extent reads as absent, so neither the box nor the decode size sees it. Zero
// and negative extents pass through here; hostImageDecodeExtent turns those away for the decode
// only.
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
  // An empty positional value counts as missing, so "source" is still consulted.
  if (read.source.empty()) read.source = params.get<std::optional<std::string>>("source").value_or("");
  read.width = extentOf(params, "width");
  read.height = extentOf(params, "height");
  read.key = params.getWidgetKey();
  return read;
}

// Fills in the fields that matter only for a real picture; those without a parameter keep the
// defaults of HostImageRead.
void readLook(const render::TovikParams& params, HostImageRead& read) {
  read.radius = params.get<std::optional<double>>("radius").value_or(0);
  if (auto fit = params.get<std::optional<std::string>>("fit"))
    read.fit = render::TovikValueParser::parseBoxFit(*fit);
  const language::TovikValue alignment = params["alignment"];
  if (!alignment.isNone()) {
    // A value object is parsed as it stands; anything else has to be resolved to one before the
    // alignment parser gets it.
    const language::TovikValue resolved =
        render::TovikValueObject::of(alignment) ? alignment : render::TovikParams::resolve(alignment);
    read.alignment = render::TovikValueParser::parseAlignmentGeometry(resolved).resolve({});
  }
}

quillon::ViewRef emptyBox(const HostImageRead& read) {
  return quillon::makeView<quillon::SizedBox>(read.width, read.height, nullptr, read.key);
}

// The pixel ratio needs a build context, which the element's own build does not receive, hence the
// Builder. Its closure owns copies of everything, since it runs after that build has returned.
quillon::ViewRef pictureView(const HostImageRead& read, HostImageBytes bytes,
                             std::shared_ptr<HostImageDecoder> decoder) {
  return quillon::makeView<quillon::Builder>(
      [read, bytes, decoder](quillon::BuildContext& context) -> quillon::ViewRef {
        const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context);
        // With no media query above, one logical pixel counts as one physical pixel.
        const double ratio = media ? media->devicePixelRatio : 1;
        quillon::ImageConfig config;
        config.width = read.width;
        config.height = read.height;
        config.fit = read.fit;
        config.alignment = read.alignment;
        // The config keeps logical extents for layout while the target is in physical pixels: a
        // width of 120 at ratio 2 decodes at 240 and is still laid out as 120.
        const HostImageTarget target{hostImageDecodeExtent(read.width, ratio),
                                     hostImageDecodeExtent(read.height, ratio)};
        auto image = std::make_shared<HostImageView>(decoder, bytes, target, config);
        if (read.radius > 0)
          return quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(read.radius), image,
                                                       quillon::Clip::antiAlias, read.key);
        return quillon::makeView<quillon::KeyedSubtree>(image, read.key);
      });
}

}  // namespace

std::optional<std::int64_t> hostImageDecodeExtent(std::optional<double> extent, double devicePixelRatio) {
  if (!extent || !std::isfinite(*extent) || *extent <= 0) return std::nullopt;
  // A zero, negative, NaN or infinite ratio counts as 1, so a bad ratio never spoils a good
  // extent.
  const double ratio = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
  // For example 33 at ratio 1.5 is 49.5 and gives 50.
  return std::int64_t(std::llround(*extent * ratio));
}

quillon::ViewRef HostImageBuilder::build(const render::TovikParamsPtr& params,
                                         const quillon::ViewRef&) const {
  HostImageRead read = readHostImage(*params);
  // The resolver is not called for an empty source, and a missing resolver acts like an unknown
  // key.
  HostImageBytes bytes = read.source.empty() || !resolver_ ? nullptr : resolver_(read.source);
  // An empty buffer is treated as no picture, so the view and its decoder are never given zero
  // bytes.
  if (!bytes || bytes->empty()) return emptyBox(read);
  readLook(*params, read);
  return pictureView(read, std::move(bytes), decoder_);
}

const render::TovikParamTable* HostImageBuilder::paramTable() const {
  // Built once at the first call and kept for the life of the program, so the returned pointer
  // stays valid and the caller must not free it.
  static const render::TovikParamTable table{
      "A picture the studio holds under a key, decoded at its displayed size.",
      {render::tovikParamSpec("source", "String?", std::nullopt,
                              "The picture's key (also the first positional value)."),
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
