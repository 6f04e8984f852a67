#pragma once

// What the preview panel says once its guest kept ending and was not started again, in the
// studio's language.

#include <string>

namespace tovik::editor_ui {

class EditorLocalizations;

struct PreviewStoppedTexts {
  std::string stopped;
  std::string restart;
};

[[nodiscard]] const PreviewStoppedTexts& previewStoppedTexts(const EditorLocalizations& texts);

}  // namespace tovik::editor_ui
