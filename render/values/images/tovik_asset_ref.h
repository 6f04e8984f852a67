#pragma once

// Asset references live with the project model, below the renderer, so the analyzer shares them.
#include "project/assets/tovik_asset_ref.h"

namespace tovik::render {

using project::isTovikRenderableImage;
using project::TovikAssetRef;
using project::tovikAssetExtension;

}  // namespace tovik::render
