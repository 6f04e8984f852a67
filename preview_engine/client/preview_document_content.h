#pragma once

#include <optional>
#include <string>

#include "language/elements/tovik_root_element.h"
#include "quillon/views/media_query.h"
#include "quillon/views/view.h"

namespace tovik::preview_engine {

// What the guest shows of a parsed document: its renderable views (none, one alone, or the
// examples view titled from `source`). An app shell goes straight into a design-scale scope;
// anything else into an inner dark material-style application whose media data reports
// `brightness` as the platform's, around a design-scale scope and the ambient theme.
quillon::ViewRef previewDocumentContent(const language::TovikRootElementPtr& root,
                                        const std::optional<std::string>& source,
                                        std::optional<double> designWidth, quillon::Brightness brightness);

}  // namespace tovik::preview_engine
