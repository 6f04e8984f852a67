#pragma once

// What the preview guest draws in place of a document it cannot show. The guest knows no studio
// language, so these are written in Russian.

namespace tovik::preview_engine::guest_texts {

inline constexpr const char* kWaitingForDocument = "Ожидание документа...";
inline constexpr const char* kNothingRenderable = "Нет рендерабельных элементов";
// These go before the element's name or the reader's error.
inline constexpr const char* kElementErrorLead = "Ошибка: ";
inline constexpr const char* kFileLoadFailedLead = "Ошибка загрузки файла: ";
inline constexpr const char* kParseFailedLead = "Ошибка парсинга: ";
inline constexpr const char* kEmbeddedUnsupported = "Embedded Quillon: платформа не поддерживается";

}  // namespace tovik::preview_engine::guest_texts
