#pragma once

// The studio's answers to an input it refuses: a key binding, a property's value, a theme token, an
// edit without a preview. They read in Russian whatever the studio's language.

#include <string>

namespace tovik::editor_ui {

struct EditorCheckTexts {
  // Key bindings; `keysTaken` comes before the action that holds the keys.
  std::string unknownAction;
  std::string builtinKeys;
  std::string noSuchKeys;
  std::string keysNeedModifier;
  std::string keysTaken;
  // Property values; `expectedOneOf` comes before the options.
  std::string expectedOneOf;
  std::string emptyValue;
  std::string expectedNumber;
  std::string expectedBoolean;
  std::string expectedColour;
  std::string valueNotParsed;
  std::string noElementSelected;
  // Before the file's path.
  std::string elementNotFoundInFile;
  // Theme tokens; the first two come before the refused text, the third before the file.
  std::string notANumber;
  std::string notAColour;
  std::string themeNotAnObject;
  std::string projectNotOpen;
  std::string previewNotOpen;
};

[[nodiscard]] const EditorCheckTexts& editorCheckTexts();

}  // namespace tovik::editor_ui
