#pragma once

// What an agent sees of the served website in the studio's component browser, a headless page
// of its own that is opened for one capture and closed again: the whole served page, and one
// component on a page registered with the site only for the capture.

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {
class BrowserSessionControl;
class PreviewSessionHub;
}  // namespace tovik::agent_tools

namespace tovik::editor {

// {"width": number or none} in; {"png", "width"} or {"error"} out. The width falls back to the
// preview's, then to the browser's 1280.
base::Future<base::Json> screenshotPreviewFullPage(const agent_tools::PreviewSessionHub& previews,
                                                   agent_tools::BrowserSessionControl* browser,
                                                   base::Json args);
// {"name", "source", "width", "height"} in; {"png", "url"} or {"error"} out. The page is removed
// from the site again whatever happened.
base::Future<base::Json> previewComponentPage(const agent_tools::PreviewSessionHub& previews,
                                              agent_tools::BrowserSessionControl* browser, base::Json args);

}  // namespace tovik::editor
