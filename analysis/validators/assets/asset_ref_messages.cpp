/*
 * Words the asset findings, each as an English text followed by its Russian counterpart. Nothing
 * is checked here: the caller has already chosen the finding, and its path, reason or extension is
 * inserted unchanged into both texts.
 */
#include "analysis/validators/assets/asset_ref_messages.h"

namespace tovik::analysis {

// The reason closes both texts as it was passed, so its language is the same in the English and
// the Russian one.
FindingMessages assetPathNotSyncableMessages(const std::string& value, const std::string& reason) {
  return {"Asset path \"" + value + "\" cannot be published: " + reason,
          "Путь \"" + value + "\" не переживёт публикацию: " + reason};
}

FindingMessages assetNotFoundMessages(const std::string& path) {
  return {"No file \"" + path + "\" in the project.",
          "Файла \"" + path + "\" в проекте нет — на его месте останется пустое место."};
}

// The extension is expected with its dot, as in ".svg", since it is quoted with nothing added.
FindingMessages assetBackgroundUnsupportedMessages(const std::string& extension) {
  return {"The app cannot use \"" + extension +
              "\" as a background — it never becomes an ImageProvider. A site "
              "paints it, so this is blank only where "
              "Quillon draws.",
          "Фоном \"" + extension +
              "\" рисует только сайт: картинкой для фона вектор не становится, и "
              "в приложении на этом месте будет "
              "пусто."};
}

FindingMessages assetFormatUndecodableMessages(const std::string& extension) {
  return {
      "The app cannot decode \"" + extension + "\" — it will show on the site and be blank in the app.",
      "Формат \"" + extension + "\" приложение не рисует: на сайте картинка будет, в приложении — пусто."};
}

}  // namespace tovik::analysis
