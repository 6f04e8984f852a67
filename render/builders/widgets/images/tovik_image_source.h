#pragma once

// The toolkit's image provider for a parsed image source: network, project or inline bytes.

#include "quillon/images/image_provider.h"
#include "render/values/images/tovik_image_provider.h"

namespace tovik::render {

quillon::ImageProviderRef tovikImageSource(const TovikImageProvider& source);

}  // namespace tovik::render
