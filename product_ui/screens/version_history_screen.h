#pragma once

#include "product_ui/data/project_versions.h"
#include "product_ui/palette/command_palette.h"
#include "quillon/views/element.h"

namespace tovik::product_ui {

struct VersionHistoryScreenInputs {
  ProjectVersionSource versions;
  MarkupLoader loadMarkup;
};

// The native version history page over the source's versions, read again when it is first shown
// and redrawn at each change of them.
quillon::ViewRef versionHistoryFeed(const ProjectVersionSource& versions);

// The screen: "chrome/version_history" in a surface, the fed native page when the document
// cannot be shown.
quillon::ViewRef versionHistoryScreen(const VersionHistoryScreenInputs& inputs);

}  // namespace tovik::product_ui
