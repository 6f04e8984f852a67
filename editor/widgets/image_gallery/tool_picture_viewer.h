#pragma once

#include <cstdint>
#include <vector>

#include "base/async/future.h"
#include "editor/core/fs/screenshot_saver.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

// A tool's picture over the whole window, on a black backdrop at 90 %: fitted and centred, panned
// and zoomed from half size to eight times, closed by a tap beside it or its close button, and
// saved as "tovik-screenshot.png" through `save` by its download button, staying open. Nothing
// without bytes; completes when the viewer closes.
base::Future<void> showToolPictureViewer(quillon::BuildContext& context, std::vector<std::uint8_t> bytes,
                                         SaveDialog save);

}  // namespace tovik::editor
