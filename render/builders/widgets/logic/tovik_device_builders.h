#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"
#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `GeoData`: asks the host for the device position and publishes it.
TOVIK_DATA_ELEMENT_BUILDER(TovikGeoDataBuilder, "GeoData");
// `PermissionData`: device permissions; this platform has none to ask for.
TOVIK_DATA_ELEMENT_BUILDER(TovikPermissionDataBuilder, "PermissionData");
// `Clipboard`: publishes a copy action that puts a text on the clipboard and may show a toast.
TOVIK_ONE_CHILD_BUILDER(TovikClipboardBuilder, "Clipboard");

}  // namespace tovik::render
