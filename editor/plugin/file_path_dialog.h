#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/fs/portal_file_chooser.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

// The studio's own folder and save dialog, for desktops without a file chooser portal: a path
// field (the start folder, with the suggested name when saving) and Cancel / OK. Answers the
// trimmed path, or none when cancelled, dismissed or left empty.
base::Future<std::optional<std::string>> showFilePathDialog(quillon::BuildContext& context,
                                                            const FileChooserRequest& request);

}  // namespace tovik::editor
