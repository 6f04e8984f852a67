#pragma once

#include <string>
#include <vector>

#include "project/manifest/ordered_entries.h"

namespace tovik::project {

enum class BrandKitPresence { absent, present };

// Per theme mode, the theme files to layer in order (a later layer's values win): the kit's
// compiled theme first, then the project's own file.
OrderedEntries<std::vector<std::string>> brandKitThemeLayers(const OrderedEntries<std::string>& projectThemes,
                                                             BrandKitPresence brandKit);

}  // namespace tovik::project
