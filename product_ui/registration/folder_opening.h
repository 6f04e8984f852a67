#pragma once

// "Open" from disk: a folder chosen and opened as a project, or offered the templates first. The
// chooser can outlive the screen that asked, so what needs that screen asks whether it is still
// shown.

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/fs/portal_file_chooser.h"
#include "product_ui/screens/shown_context.h"

namespace quillon {
class Element;
}

namespace tovik::product_ui {

struct FolderOpening {
  // The desktop's chooser, falling back to the given in-window dialog.
  std::function<base::Future<std::optional<std::string>>(editor::FileChooserRequest,
                                                         editor::FileChooserFallback)>
      choose;
  // The in-window dialog over the screen.
  std::function<base::Future<std::optional<std::string>>(quillon::Element& context,
                                                         const editor::FileChooserRequest&)>
      dialog;
  std::function<bool(const std::string& folder)> holdsProject;
  std::function<void(const std::string& folder)> openProject;
  // Offered only while the screen that asked is still shown.
  std::function<void(quillon::Element& context, const std::string& folder)> offerTemplates;
};

void openFolderFromDisk(ShownContext asker, FolderOpening opening);

}  // namespace tovik::product_ui
