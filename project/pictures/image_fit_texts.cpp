/*
 * Builds the rejection texts that carry a value: the megabyte limit, shown to one decimal, or an
 * error's message.
 */
#include "project/pictures/image_fit_texts.h"

#include <fmt/format.h>

namespace tovik::project::image_fit_texts {

std::string tooHeavy(double megabytes) {
  return fmt::format("не удалось уложить картинку в {:.1f} МБ — она слишком тяжёлая", megabytes);
}

std::string unreadable(const std::string& error) {
  return std::string("не удалось прочитать картинку (") + error + ")";
}

}  // namespace tovik::project::image_fit_texts
