#pragma once

// The preview toolbar's tooltips for restarting the engine and for opening a website outside the
// studio, in the studio's language.

#include <string>

namespace tovik::editor_ui {

class EditorLocalizations;

struct PreviewToolbarTexts {
  std::string restart;
  std::string openInChrome;
  std::string openInBrowser;
};

[[nodiscard]] const PreviewToolbarTexts& previewToolbarTexts(const EditorLocalizations& texts);

}  // namespace tovik::editor_ui
