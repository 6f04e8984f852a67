#include "preview_engine/client/preview_guest_texts.h"

#include "quillon/services/app_lifecycle.h"

namespace tovik::preview_engine {
namespace {

const PreviewGuestTexts kEnglish{
    .waitingForDocument = "Waiting for the document...",
    .nothingRenderable = "Nothing here can be drawn",
    .elementErrorLead = "Error: ",
    .fileLoadFailedLead = "The file could not be loaded: ",
    .parseFailedLead = "The document could not be read: ",
    .embeddedUnsupported = "Embedded Quillon: this platform is not supported",
};

const PreviewGuestTexts kRussian{
    .waitingForDocument = "Ожидание документа...",
    .nothingRenderable = "Нет рендерабельных элементов",
    .elementErrorLead = "Ошибка: ",
    .fileLoadFailedLead = "Ошибка загрузки файла: ",
    .parseFailedLead = "Ошибка парсинга: ",
    .embeddedUnsupported = "Embedded Quillon: платформа не поддерживается",
};

bool prefersRussian() {
  for (const std::string& tag : quillon::AppLifecycle::preferredLocales()) {
    const std::string language = tag.substr(0, tag.find_first_of("-_"));
    if (language == "ru") return true;
    if (language == "en") return false;
  }
  return false;
}

}  // namespace

const PreviewGuestTexts& previewGuestTexts() {
  static const bool russian = prefersRussian();
  return russian ? kRussian : kEnglish;
}

}  // namespace tovik::preview_engine
