#pragma once

#include <memory>

#include "base/async/future.h"
#include "render/components/fonts/font_problem_report.h"

namespace tovik::render {
class TovikDataLoaderInterface;
}

namespace tovik::preview_engine {

// Registers the previewed project's fonts (data/fonts/fonts.json) and icon fonts
// (data/icons/icons.json) through the loader, telling `report` what was skipped and why.
// True when a font was added, so text laid out before may have changed.
base::Future<bool> registerPreviewProjectFonts(std::shared_ptr<render::TovikDataLoaderInterface> loader,
                                               render::TovikFontProblemReport report);

}  // namespace tovik::preview_engine
