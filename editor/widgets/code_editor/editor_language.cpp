/*
 * Chooses a document's language from the ending of its path, ignoring ASCII case, and gives each
 * language a printable name.
 */
#include "editor/widgets/code_editor/editor_language.h"

#include "base/text/ascii.h"

namespace tovik::editor {

namespace {
bool editorLanguagePathEndsWith(const std::string& lowered, std::string_view ending) {
  // The size test comes first, as the unsigned subtraction would wrap for a shorter path.
  return lowered.size() >= ending.size() &&
         lowered.compare(lowered.size() - ending.size(), ending.size(), ending) == 0;
}
}  // namespace

EditorLanguage editorLanguageForPath(const std::optional<std::string>& path) {
  // A document without a path counts as tovik, while an unknown ending gives plainText: "A.JSON"
  // is json, "a.json.bak" is not.
  if (!path) return EditorLanguage::tovik;
  const std::string lowered = base::asciiLowercase(*path);
  if (editorLanguagePathEndsWith(lowered, ".tovik")) return EditorLanguage::tovik;
  if (editorLanguagePathEndsWith(lowered, ".json")) return EditorLanguage::json;
  return EditorLanguage::plainText;
}

std::string toString(EditorLanguage language) {
  switch (language) {
    case EditorLanguage::tovik:
      return "EditorLanguage.tovik";
    case EditorLanguage::json:
      return "EditorLanguage.json";
    case EditorLanguage::plainText:
      return "EditorLanguage.plainText";
  }
  return "EditorLanguage.plainText";
}

}  // namespace tovik::editor
