#pragma once

// Short texts the editor shows about its own state: an interface document that did not load, the
// translation a preview edit changes, a picture that could not be saved, a size in megabytes. They
// read in Russian whatever the studio's language.

#include <string>

namespace tovik::editor_ui {

struct EditorStatusTexts {
  // After the document's name: the code editor's empty page, the chat's composer.
  std::string layoutNotLoaded;
  std::string chatLayoutNotLoaded;
  // Before the translation's key.
  std::string translationOf;
  // Before the reason.
  std::string pictureNotSaved;
  // After the number.
  std::string megabytes;
};

[[nodiscard]] const EditorStatusTexts& editorStatusTexts();

}  // namespace tovik::editor_ui
