#pragma once

#include "product_ui/brandkit/brand_kit_draft_io.h"
#include "project/brandkit/brand_kit.h"

namespace tovik::product_ui {

// The stored kit rewritten with what the editor saves: its typography scale and uid kept, the
// families trimmed (none when blank), one text style per name (a later one wins), everything
// else taken from the request, and the legacy voice lines dropped.
project::BrandKit savedBrandKit(const project::BrandKit& stored, const BrandKitSaveRequest& request);

}  // namespace tovik::product_ui
