#pragma once

#include <optional>

#include "base/async/future.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class EditorPlatformSyncService;

// The platform link dialog: the user picks an organisation, then one of its projects or a new
// one, which is written into the open project as its cloud link. True when linked, false on
// Cancel, none when dismissed otherwise.
base::Future<std::optional<bool>> showPlatformLinkDialog(quillon::BuildContext& context,
                                                         EditorPlatformSyncService& sync);

}  // namespace tovik::editor
