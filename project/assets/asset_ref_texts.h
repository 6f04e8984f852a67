#pragma once

// Why a written picture reference cannot be published, as its finding says. Written in Russian:
// both languages of the finding quote the reason as it is.

#include <string>

namespace tovik::project::asset_ref_texts {

inline constexpr const char* kEmpty = "ссылка пустая — на этом месте ничего не отрисуется";
inline constexpr const char* kNotAnAddress = "адрес не разбирается как ссылка";
inline constexpr const char* kBackslash = "разделитель пути — \"/\", а не \"\\\"";
inline constexpr const char* kEmptySegment = "в пути пустой сегмент — такого файла в проекте нет";
inline constexpr const char* kOutsideRoot =
    "путь выходит за корень проекта: в редакторе он открывается с диска, а в опубликованном "
    "проекте такого файла нет вовсе — снимок его не берёт";
inline constexpr const char* kBadInlineData = "встроенные данные не разбираются";

// A path segment that starts with a dot.
[[nodiscard]] std::string dotSegment(const std::string& segment);
// A scheme that leads nowhere outside the author's machine.
[[nodiscard]] std::string localScheme(const std::string& scheme);

}  // namespace tovik::project::asset_ref_texts
