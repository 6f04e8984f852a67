/*
 * Checks the notice's wording against a table of state, language and expected text, with no
 * fixture or shared state.
 */
#include "agent_chat/sections/image_generation_notice.h"

#include <gtest/gtest.h>

namespace tovik::agent_chat {
namespace {

// While drawing, attempts counts those already made, so 2 reads "attempt 3" and 0 shows no number.
// Once drawing stops it counts pictures, and 1, 3 and 5 cover the three Russian plural forms.
TEST(ImageGenerationNotice, TextsFollowTheStateAndTheLanguagesPlurals) {
  struct Case {
    bool generating;
    int attempts;
    const char* locale;
    const char* text;
  } cases[] = {
      {false, 0, "en", "Image generation — waiting for you"},
      {false, 0, "ru", "Генерация изображения — ждём вас"},
      {true, 0, "en", "Drawing…"},
      {true, 2, "en", "Drawing, attempt 3…"},
      {true, 1, "ru", "Рисуем, попытка 2…"},
      {false, 1, "en", "One picture to look at"},
      {false, 3, "en", "3 pictures to look at"},
      {false, 1, "ru", "Одна картинка на просмотре"},
      {false, 3, "ru", "3 картинки на просмотре"},
      {false, 5, "ru", "5 картинок на просмотре"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(imageGenerationNoticeText({c.generating, c.attempts, 0}, c.locale), c.text)
        << c.generating << " " << c.attempts << " " << c.locale;
}

}  // namespace
}  // namespace tovik::agent_chat
