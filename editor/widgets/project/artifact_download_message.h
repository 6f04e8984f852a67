#pragma once

#include "quillon/views/element.h"

namespace tovik::editor {

// The builds views' transient message for an artifact that was not saved, in the studio's
// language; nothing when no overlay encloses the context.
void showArtifactDownloadFailed(quillon::BuildContext& context);

}  // namespace tovik::editor
