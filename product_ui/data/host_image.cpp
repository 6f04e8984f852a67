/*
 * Turns a key into picture bytes through the host's resolver and draws them from memory, filling
 * the box and cropped to it where the proportions differ. The resolver runs on each build with a
 * non-empty key, as nothing is cached here. The view's key goes on the outermost view in each of
 * the three outcomes: empty box, plain image and clipped image.
 */
#include "product_ui/data/host_image.h"

#include "quillon/images/image_view.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {

quillon::ViewRef HostImageBuilder::build(const render::TovikParamsPtr& params,
                                         const quillon::ViewRef&) const {
  std::string key = params->get<std::optional<std::string>>(0).value_or("");
  // The named "source" is read only when the first positional value is absent or empty.
  if (key.empty()) key = params->get<std::optional<std::string>>("source").value_or("");
  const std::optional<double> width = params->get<std::optional<double>>("width");
  const std::optional<double> height = params->get<std::optional<double>>("height");
  std::optional<std::vector<std::uint8_t>> bytes;
  if (!key.empty() && resolver_) bytes = resolver_(key);
  // The box keeps the requested width and height, so the layout around a picture that can't be
  // resolved holds its place.
  if (!bytes) return quillon::makeView<quillon::SizedBox>(width, height, nullptr, params->getWidgetKey());
  quillon::ImageConfig config;
  config.width = width;
  config.height = height;
  config.fit = quillon::BoxFit::cover;
  // The bytes are moved into a shared constant buffer, which hands them to the provider without
  // copying the picture.
  auto image = std::make_shared<quillon::ImageView>(
      std::make_shared<quillon::MemoryImageProvider>(
          std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes))),
      config);
  image->gaplessPlayback = true;
  const double radius = params->get<std::optional<double>>("radius").value_or(0);
  // Without a positive radius no clip is made, and KeyedSubtree is there just to carry the key.
  if (radius <= 0) return quillon::makeView<quillon::KeyedSubtree>(image, params->getWidgetKey());
  return quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(radius), image,
                                               quillon::Clip::antiAlias, params->getWidgetKey());
}

const render::TovikParamTable* HostImageBuilder::paramTable() const {
  // Static, so the returned pointer stays valid and all builders share one table.
  static const render::TovikParamTable table{
      "A picture the host resolves from a key.",
      {render::tovikParamSpec("source", "String?", std::nullopt,
                              "The image key (also the first positional value)."),
       render::tovikParamSpec("width", "double?", std::nullopt, "Width of the image box."),
       render::tovikParamSpec("height", "double?", std::nullopt, "Height of the image box."),
       render::tovikParamSpec("radius", "double?", std::nullopt, "Corner radius of the clip."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::product_ui
