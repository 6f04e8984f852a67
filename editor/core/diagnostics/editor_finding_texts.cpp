/*
 * Puts the values it is given into fixed English and Russian sentences, without checking them or
 * keeping any state; whether a finding applies is settled before the call. Each pair is filled by
 * position, English first, so a new message must keep that order.
 */
#include "editor/core/diagnostics/editor_finding_texts.h"

namespace tovik::editor {

// The error text goes into both languages unchanged, so the Russian message can end in
// untranslated words.
FindingMessages manifestUnreadableMessages(const std::string& error) {
  return {"project.json cannot be read: " + error, "project.json не читается: " + error};
}

FindingMessages manifestNotJsonMessages() {
  return {"project.json is not valid JSON, so the project's entry, theme and languages cannot be read.",
          "project.json — не корректный JSON, поэтому точка входа, тема и языки проекта не читаются."};
}

FindingMessages manifestEntryMissingMessages(const std::string& entry) {
  return {"The entry document “" + entry + "” named in project.json does not exist.",
          "Документа входа «" + entry + "», указанного в project.json, нет."};
}

FindingMessages previewEntryMissingMessages(const std::string& entry) {
  return {"The entry document " + entry + " does not exist.", "Документа входа " + entry + " нет."};
}

FindingMessages notTextFileMessages(const std::string& key) {
  return {key + " is not a text file.", "Файл “" + key + "” не текстовый."};
}

// The versions are quoted, not compared, so argument order carries the meaning: `1.2` then `1.3`
// reads as 1.2 in the project and 1.3 in the catalogue.
FindingMessages vendoredArtifactOutdatedMessages(const std::string& family, const std::string& projectVersion,
                                                 const std::string& catalogueVersion) {
  return {family + " in this project is version " + projectVersion + "; the catalogue now publishes " +
              catalogueVersion + ". Re-vendor it from the library so the build carries the corrected file.",
          family + " в проекте — версия " + projectVersion + ", в каталоге уже " + catalogueVersion +
              ". Обновите копию из библиотеки, иначе сборка повезёт файл, который с тех пор исправили."};
}

const char* webRenderWarningTitle() { return "Веб-рендер"; }

}  // namespace tovik::editor
