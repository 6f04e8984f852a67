#pragma once

// The style sheet that switches Switchers on the size class: one case shown per media band.

#include <string>
#include <utility>
#include <vector>

#include "web/compile/switcher_record.h"

namespace tovik::web {

// A media band as its size class and its query, narrow to wide.
using SizeClassBand = std::pair<std::string, std::string>;

std::string mediaSwitcherCss(const std::vector<MediaSwitcher>& switchers, const std::string& widestClass,
                             const std::vector<SizeClassBand>& bands);

}  // namespace tovik::web
