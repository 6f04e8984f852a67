/*
 * Builds the English and Russian texts for a font family the project lacks and for one without the
 * glyphs it needs, by joining the caller's names into fixed sentences.
 */
#include "analysis/validators/fonts/font_family_messages.h"

namespace tovik::analysis {

FindingMessages unknownFontFamilyMessages(const std::string& family) {
  return {"Font '" + family +
              "' is not shipped with the project — add it to data/fonts/fonts.json (or via a brand kit); "
              "until then both the app and the site fall back to a system font.",
          "Шрифт «" + family +
              "» не привезён в проект — добавьте его в data/fonts/fonts.json (или через брендкит); пока "
              "что и приложение, и сайт подставят системный шрифт."};
}

FindingMessages fontMissingScriptMessages(const std::string& family, const std::string& scripts,
                                          const std::string& scriptsRu,
                                          const std::optional<std::string>& fallbacks) {
  // The note carries its own leading space, so leaving it out leaves no gap: with fallbacks `B, C`
  // the text reads `Font 'A' (nor its fallbacks B, C) has no`, and without them `Font 'A' has no`.
  const std::string note = fallbacks ? " (nor its fallbacks " + *fallbacks + ")" : "";
  const std::string noteRu = fallbacks ? " (и у запасных " + *fallbacks + " тоже)" : "";
  // The Russian text uses scriptsRu for the missing glyphs but the untranslated scripts for the
  // subset to ship, so both languages name the same subset.
  return {"Font '" + family + "'" + note + " has no " + scripts +
              " glyphs, and the project writes in it — that text falls back to a system font, silently, "
              "on both the app and the site. Ship a file of the family that carries the " +
              scripts + " subset, or name one that does in #fontFamilyFallback.",
          "В файле шрифта «" + family + "» нет " + scriptsRu + noteRu +
              ", а проект пишет на этом письме — такой текст молча уходит в системный шрифт и в "
              "приложении, и на сайте. Положите файл семейства с подмножеством " +
              scripts + " или назовите такое семейство в #fontFamilyFallback."};
}

}  // namespace tovik::analysis
