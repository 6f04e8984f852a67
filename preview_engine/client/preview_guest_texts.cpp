#include "preview_engine/client/preview_guest_texts.h"

#include "quillon/services/app_lifecycle.h"

namespace tovik::preview_engine {
namespace {

const PreviewGuestTexts kEnglishGuest{
    .waitingForDocument = "Waiting for the document...",
    .nothingRenderable = "Nothing here can be drawn",
    .elementErrorLead = "Error: ",
    .fileLoadFailedLead = "The file could not be loaded: ",
    .parseFailedLead = "The document could not be read: ",
    .embeddedUnsupported = "Embedded Quillon: this platform is not supported",
};

const PreviewGuestTexts kRussianGuest{
    .waitingForDocument = "Ожидание документа...",
    .nothingRenderable = "Нет рендерабельных элементов",
    .elementErrorLead = "Ошибка: ",
    .fileLoadFailedLead = "Ошибка загрузки файла: ",
    .parseFailedLead = "Ошибка парсинга: ",
    .embeddedUnsupported = "Embedded Quillon: платформа не поддерживается",
};

}  // namespace

const PreviewGuestTexts& previewGuestTexts() {
  static const bool russian = quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru";
  return russian ? kRussianGuest : kEnglishGuest;
}

}  // namespace tovik::preview_engine
