/*
 * Chooses between two fixed sets of failure texts by the first two letters of the language code.
 */
#include "web/site/serving/render_failure_texts.h"

#include <cctype>

namespace tovik::web {

const RenderFailureTexts& renderFailureTexts(const std::string& languageCode) {
  // Static, so the returned reference outlives the call.
  static const RenderFailureTexts english{
      "<html lang=\"en\">", "This page is unavailable",
      "We could not build this page. Please try again in a little while."};
  static const RenderFailureTexts russian{
      "<html lang=\"ru\">", "Страница недоступна",
      "Мы не смогли собрать эту страницу. Попробуйте обновить её чуть позже."};
  // The size test guards both index reads: "" and "r" give English, "RU" and "ru-RU" Russian.
  const bool ru = languageCode.size() >= 2 &&
                  std::tolower(static_cast<unsigned char>(languageCode[0])) == 'r' &&
                  std::tolower(static_cast<unsigned char>(languageCode[1])) == 'u';
  return ru ? russian : english;
}

}  // namespace tovik::web
