#pragma once

// Why a picture could not be fitted for a model, as the person is told. Written in Russian
// whatever the studio's language.

#include <string>

namespace tovik::project::image_fit_texts {

inline constexpr const char* kNotAPicture = "это не картинка, которую модель сможет прочитать";
inline constexpr const char* kSvg = "SVG модель не примет — нужен PNG или JPEG";
inline constexpr const char* kNoSize = "в заголовке нет размеров";
inline constexpr const char* kAnimated = "анимация: модель увидела бы один кадр, а не движение";
inline constexpr const char* kTooManyPixels = "картинка слишком большая: в ней больше 64 мегапикселей";
inline constexpr const char* kUndecodable = "файл объявляет себя картинкой, но не читается";
inline constexpr const char* kUnknownReadError = "не удалось прочитать картинку (unknown error)";

// The picture stayed heavier than the budget's megabytes.
[[nodiscard]] std::string tooHeavy(double megabytes);
// Reading it failed with this error.
[[nodiscard]] std::string unreadable(const std::string& error);

}  // namespace tovik::project::image_fit_texts
