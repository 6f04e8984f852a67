#include "render/builders/widgets/images/tovik_image_source.h"

#include "render/components/images/tovik_network_image_provider.h"
#include "render/components/images/tovik_project_image_provider.h"

namespace tovik::render {

quillon::ImageProviderRef tovikImageSource(const TovikImageProvider& source) {
  if (const auto* network = std::get_if<TovikNetworkImage>(&source)) {
    return std::make_shared<TovikNetworkImageProvider>(network->url, network->scale, network->headers);
  }
  if (const auto* project = std::get_if<TovikProjectImage>(&source)) {
    TovikProjectImageProvider::Options o;
    o.cacheWidth = project->cacheWidth;
    o.cacheHeight = project->cacheHeight;
    o.scale = project->scale;
    o.scopeId = project->scopeId;
    return TovikProjectImageProvider::current(project->path, o);
  }
  return std::make_shared<quillon::MemoryImageProvider>(std::get<TovikMemoryImage>(source).bytes);
}

}  // namespace tovik::render
