#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"

namespace quillon {
class Element;
}

namespace tovik::product_ui {

// Where a download goes: the desktop's save dialog, else the studio's own over the screen asking,
// while that screen is still shown (`shown`); a screen gone by then gets no dialog and no path.
base::Future<std::optional<std::string>> chooseDownloadLocation(quillon::Element& context,
                                                                base::LifetimeToken shown,
                                                                const std::string& suggestedName);

}  // namespace tovik::product_ui
