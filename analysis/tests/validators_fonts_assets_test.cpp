// Font families against the shipped fonts, and file references against the project's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "base/regex/js_regex.h"

#include "analysis/validators/assets/asset_ref_validator.h"
#include "analysis/validators/fonts/font_family_validator.h"

namespace tovik::analysis {
namespace {

namespace fonts_assets_test {

// The source map is built from the same text that is validated, so every column a test checks
// refers to the literal it passed in.
std::vector<Diagnostic> fonts(const std::string& text, const TovikFontCatalog& catalog) {
  std::vector<Diagnostic> list;
  FontFamilyValidator(catalog).validate(text, SourceMap::fromString(text), list);
  return list;
}

// With the default empty catalogue, existence is not checked, so a test that passes only text sees
// path and format findings alone.
std::vector<Diagnostic> assets(const std::string& text, const TovikAssetCatalog& catalog = {}) {
  std::vector<Diagnostic> list;
  AssetRefValidator(catalog).validate(text, SourceMap::fromString(text), list);
  return list;
}

// Inter lacks one of the two scripts the project writes in and Noto Sans has both, so a plain
// reference to Inter gives one finding, about cyrillic, and Noto Sans can stand in as a complete
// fallback.
TovikFontCatalog latinAndCyrillic() {
  TovikFontCatalog catalog;
  catalog.families = {"Inter", "Noto Sans"};
  catalog.coverage["Inter"] = {"latin"};
  catalog.coverage["Noto Sans"] = {"latin", "cyrillic"};
  catalog.writingScripts = {"latin", "cyrillic"};
  return catalog;
}

// Keeps the order of the findings, so comparing the result with a list checks order and count as
// well as the codes.
std::vector<std::string> fontAssetCodesOf(const std::vector<Diagnostic>& list) {
  std::vector<std::string> codes;
  for (const Diagnostic& d : list) codes.push_back(d.code);
  return codes;
}

}  // namespace fonts_assets_test

using fonts_assets_test::fontAssetCodesOf;

TEST(FontFamilyValidator, UnknownAndSkippedFamilies) {
  TovikFontCatalog catalog = fonts_assets_test::latinAndCyrillic();
  // Only the family entry goes; the coverage entry for Inter stays. The finding below therefore
  // shows that `families` decides what is shipped.
  catalog.families.erase("Inter");
  auto list = fonts_assets_test::fonts("Text \"a\" fontFamily:  Inter", catalog);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "unknown_font_family");
  // The range opens right after the colon, not at the name: `fontFamily:` starts at column 9 and
  // is 11 long, giving 20. Two spaces and the five letters of Inter then bring the exclusive end
  // to 27.
  EXPECT_EQ(list[0].range.start.column, 20);
  EXPECT_EQ(list[0].range.end.column, 27);
  EXPECT_EQ(
      list[0].message,
      "Font 'Inter' is not shipped with the project — add it to data/fonts/fonts.json (or via a brand kit); "
      "until then both the app and the site fall back to a system font.");
  EXPECT_EQ(list[0].messageRu,
            "Шрифт «Inter» не привезён в проект — добавьте его в data/fonts/fonts.json (или через брендкит); "
            "пока что "
            "и приложение, и сайт подставят системный шрифт.");
  // None of these names is in the catalogue's families, so the silence comes from the skip rules:
  // a `$` reference, a `{` expression, system families whether bare or quoted, and a reference
  // behind `//` on its line.
  for (const std::string text : {"Text fontFamily:\"$brand\"", "Text fontFamily:{f}", "Text fontFamily:serif",
                                 "Text a // fontFamily:Inter", "Text fontFamily:'.SF Pro Text'"}) {
    EXPECT_TRUE(fonts_assets_test::fonts(text, catalog).empty()) << text;
  }
  // A catalogue without families means there is nothing to compare with, so Inter is not called
  // unknown here, unlike in the first check.
  EXPECT_TRUE(fonts_assets_test::fonts("Text fontFamily:Inter", TovikFontCatalog{}).empty());
}

TEST(FontFamilyValidator, MissingScriptsAndFallbacks) {
  const TovikFontCatalog catalog = fonts_assets_test::latinAndCyrillic();
  auto list = fonts_assets_test::fonts("Text \"a\" fontFamily:Inter", catalog);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "font_missing_script");
  EXPECT_EQ(
      list[0].message,
      "Font 'Inter' has no cyrillic glyphs, and the project writes in it — that text falls back to a system "
      "font, silently, on both the app and the site. Ship a file of the family that carries the cyrillic "
      "subset, or name one that does in #fontFamilyFallback.");
  EXPECT_EQ(
      list[0].messageRu,
      "В файле шрифта «Inter» нет кириллицы, а проект пишет на этом письме — такой текст молча уходит в "
      "системный шрифт и в приложении, и на сайте. Положите файл семейства с подмножеством cyrillic или "
      "назовите такое семейство в #fontFamilyFallback.");
  // The blank line between the reference and its fallback line must not break the link, and the
  // line holds both a quoted name with a space and a bare one. Roboto is in no catalogue of this
  // test.
  const std::string withFallbacks =
      "Text fontFamily:Inter\n"
      "\n"
      "  #fontFamilyFallback \"Noto Sans\" Roboto\n";
  EXPECT_TRUE(fonts_assets_test::fonts(withFallbacks, catalog).empty());
  // With both fallbacks absent from the shipped families the check stays quiet, since nothing is
  // known about the scripts they cover.
  TovikFontCatalog notShipped = catalog;
  notShipped.families.erase("Noto Sans");
  EXPECT_TRUE(fonts_assets_test::fonts(withFallbacks, notShipped).empty());
  // Noto Sans is now shipped but has no cyrillic either. Roboto, still not shipped, is enough to
  // keep the finding back.
  TovikFontCatalog latinOnly = catalog;
  latinOnly.coverage["Noto Sans"] = {"latin"};
  EXPECT_TRUE(fonts_assets_test::fonts(withFallbacks, latinOnly).empty());
  // Without Roboto each fallback is shipped and none has cyrillic, so the finding returns and
  // names the fallbacks that were tried.
  const std::string onlyShipped = "Text fontFamily:Inter\n  #fontFamilyFallback \"Noto Sans\"\n";
  list = fonts_assets_test::fonts(onlyShipped, latinOnly);
  ASSERT_EQ(list.size(), 1u);
  // The 54 characters end inside the word cyrillic, which is enough to fix where the fallback note
  // sits between the family and the script.
  EXPECT_EQ(list[0].message.substr(0, 54), "Font 'Inter' (nor its fallbacks Noto Sans) has no cyri");
  EXPECT_NE(list[0].messageRu->find("кириллицы (и у запасных Noto Sans тоже), а проект"), std::string::npos);
  // A fallback line at the reference's own depth is not its fallback.
  EXPECT_EQ(
      fonts_assets_test::fonts("Text fontFamily:Inter\n#fontFamilyFallback \"Noto Sans\"\n", catalog).size(),
      1u);
}

TEST(AssetRefValidator, PathsThatCannotBePublished) {
  struct Case {
    std::string text;
    // Expected word for word after the lead-in of both messages, the English and the Russian one.
    std::string reason;
  };
  // No catalogue is passed for these, so a bad path is recognised from its text alone. The second
  // text holds two backslashes once C++ has read the literal, and the drive letter of the last one
  // comes back in lower case in the reason.
  const std::vector<Case> cases = {
      {"Image \"assets/../logo.png\"",
       "путь выходит за корень проекта: в редакторе он открывается с диска, а в опубликованном проекте "
       "такого файла "
       "нет вовсе — снимок его не берёт"},
      {"Image \"data\\\\logo.png\"", "разделитель пути — \"/\", а не \"\\\""},
      {"Image \"data//logo.png\"", "в пути пустой сегмент — такого файла в проекте нет"},
      {"Image \"data/.cache/logo.png\"",
       "сегмент \".cache\" начинается с точки — такие файлы в снимок проекта не попадают"},
      {"Image \"C:/logo.png\"", "схема \"c:\" никуда не ведёт за пределами машины автора"},
  };
  for (const Case& c : cases) {
    const auto list = fonts_assets_test::assets(c.text);
    ASSERT_EQ(list.size(), 1u) << c.text;
    EXPECT_EQ(list[0].code, "asset_path_not_syncable");
    EXPECT_EQ(list[0].severity, DiagnosticSeverity::error);
    // Column 6 is the opening quote, so the range starts at the first character of the path.
    EXPECT_EQ(list[0].range.start.column, 7);
    EXPECT_NE(list[0].message.find("cannot be published: " + c.reason), std::string::npos) << list[0].message;
    EXPECT_NE(list[0].messageRu->find("не переживёт публикацию: " + c.reason), std::string::npos);
  }
  // These name no project file: remote and inline addresses, values filled in at run time, and a
  // blank string. The `//cdn` form must be recognised before the empty segment rule, which rejects
  // `data//logo.png` above.
  for (const std::string text :
       {"Image \"https://a.b/c.png\"", "Image \"//cdn.a.b/c.png\"", "Image \"data:image/png;base64,AA\"",
        "Image \"$logo\"", "Image \"{logo}\"", "Image \"@logo\"", "Image \"&logo\"", "Image \"   \""}) {
    EXPECT_TRUE(fonts_assets_test::assets(text).empty()) << text;
  }
}

TEST(AssetRefValidator, ExistenceAndFormats) {
  // Catalogue paths are relative to the project root and have no leading slash.
  const TovikAssetCatalog catalog{
      {"data/images/logo.png", "data/images/mark.svg", "data/docs/a.pdf", "data/items.json"}};
  struct Case {
    std::string text;
    std::vector<std::string> codes;
    // Left empty where only the codes matter; the loop then skips the text comparison.
    std::string message;
  };
  // The verdict depends on where a path is used. An svg passes in an Image but not as a
  // background, and `#image` counts as a background under `#decoration` but not directly under
  // Box. A leading slash is dropped before the lookup, as the second missing file shows. A path
  // inside a handler needs only to exist. In the Column case the loader's `src` is on its own line
  // and must still belong to JsonData, so the single finding is the one for Image.
  const std::vector<Case> cases = {
      {"Image \"data/images/logo.png\"", {}, ""},
      {"Image \"data/images/nope.png\"",
       {"asset_not_found"},
       "No file \"data/images/nope.png\" in the project."},
      {"Image \"/data/images/nope.png\"",
       {"asset_not_found"},
       "No file \"data/images/nope.png\" in the project."},
      {"Image \"data/images/mark.svg\"", {}, ""},
      {"Box backgroundImage:\"data/images/mark.svg\"",
       {"asset_format_unsupported"},
       "The app cannot use \".svg\" as a background — it never becomes an ImageProvider. A site paints it, "
       "so this "
       "is blank only where Quillon draws."},
      {"Box\n  #decoration\n    #image \"data/images/mark.svg\"", {"asset_format_unsupported"}, ""},
      {"Box\n  #image \"data/images/mark.svg\"", {}, ""},
      {"Button onPressed:(){file.open(\"data/docs/a.pdf\")}", {}, ""},
      {"Image src:\"data/docs/a.pdf\"",
       {"asset_format_unsupported"},
       "The app cannot decode \".pdf\" — it will show on the site and be blank in the app."},
      // A data loader reads its file: only its existence counts.
      {"JsonData src:\"data/items.json\" data:@rows", {}, ""},
      {"Column\n  JsonData\n    src: \"data/items.json\"\n  Image src:\"data/items.json\"",
       {"asset_format_unsupported"},
       ""},
      {"JsonData src:\"data/none.json\"", {"asset_not_found"}, ""},
  };
  for (const Case& c : cases) {
    const auto list = fonts_assets_test::assets(c.text, catalog);
    EXPECT_EQ(fontAssetCodesOf(list), c.codes) << c.text;
    if (!list.empty() && !c.message.empty()) {
      EXPECT_EQ(list[0].message, c.message) << c.text;
    }
  }
  // Without a catalogue nothing is missing, but formats are still checked.
  EXPECT_TRUE(fonts_assets_test::assets("Image \"data/images/nope.png\"").empty());
  // A path without an extension is a format finding too, with an empty extension quoted in the
  // message.
  const auto noExtension = fonts_assets_test::assets("Image src:\"data/images/logo\"");
  ASSERT_EQ(noExtension.size(), 1u);
  EXPECT_EQ(noExtension[0].message,
            "The app cannot decode \"\" — it will show on the site and be blank in the app.");
}

// Both attributes hold the same value, so a search from the start of the line would report column
// 9 twice. The first value fills columns 9 to 19, and the second starts at 26 only if the search
// begins at its own match.
TEST(AssetRefValidator, RangesFindTheValueAtOrAfterTheirMatch) {
  const auto list = fonts_assets_test::assets("Row src:\"a/../x.png\" url:\"a/../x.png\"");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].range.start.column, 9);
  EXPECT_EQ(list[0].range.end.column, 19);
  EXPECT_EQ(list[1].range.start.column, 26);
  const auto unicode = fonts_assets_test::assets("Text \"ж\" src:\"ж/../x.png\"");
  ASSERT_EQ(unicode.size(), 1u);
  // Columns count UTF-16 units. The letter before `src` takes two bytes in UTF-8 but one unit, so
  // a byte count would give 15 instead of 14.
  EXPECT_EQ(unicode[0].range.start.column, 14);
  EXPECT_EQ(unicode[0].range.end.column, 24);
}

// The reference and fallback scanners find exactly what the patterns that define them find,
// over random texts of the pieces that matter.
TEST(FontFamilyValidator, AgreesWithItsPatternsOnRandomTexts) {
  // The word boundary rejects the `afontFamily:` piece. A bare name must start with a letter,
  // while a quoted one may hold anything but its own quote.
  const base::JsRegex reference =
      base::JsRegex::compile(R"re(\bfontFamily:\s*(?:"([^"]+)"|'([^']+)'|([A-Za-z][\w-]*)))re");
  const base::JsRegex fallbackLine = base::JsRegex::compile(R"re(^\s*#fontFamilyFallback\b(.*)$)re");
  // A quote that is never closed, or an empty pair, falls through to the second branch and becomes
  // a name with the quotes in it. Such a name is not shipped, so it silences the finding.
  const base::JsRegex fallbackName = base::JsRegex::compile(R"re("([^"]+)"|(\S+))re");
  // One line below the reference, so its fallbacks are that line's when it names any.
  const std::vector<std::string> pieces = {"fontFamily:", "afontFamily:", "#fontFamilyFallback", " ", "\t",
                                           "\"", "'", "\"\"", "A", "B", "Inter", "-", "_", "9", "//", "$", "{",
                                           "\xC2\xA0", "\xE2\x80\xA8", "\xC2\x85", "\xD0\x9F", "\xFF", "\r"};
  // Every shipped family lacks cyrillic, so a known family is always a candidate for the missing
  // script finding and only its fallbacks can hold it back.
  TovikFontCatalog catalog;
  catalog.families = {"A", "B", "Main"};
  for (const char* family : {"A", "B", "Main"}) catalog.coverage[family] = {"latin"};
  catalog.writingScripts = {"latin", "cyrillic"};
  // The seed is fixed and the standard defines the sequence of this generator, so a failing text
  // comes back on each run.
  std::mt19937 random(35);
  int matched = 0;
  for (int n = 0; n < 20000; ++n) {
    // No piece holds a line feed, so each text has exactly two lines. The two spaces make the
    // second one deeper than the reference to Main, as a fallback line has to be.
    std::string text = "Text fontFamily: Main\n  ";
    for (int i = 1 + static_cast<int>(random() % 10); i > 0; --i) text += pieces[random() % pieces.size()];
    const SourceMap map = SourceMap::fromString(text);
    std::vector<Diagnostic> found;
    FontFamilyValidator(catalog).validate(text, map, found);
    std::vector<std::string> expected;
    for (const base::JsMatch& match : reference.matchAll(text)) {
      // Matches are indexed in UTF-16 units while the searches below work on bytes, so the
      // position must be converted first.
      const std::size_t start = map.offsets().byteFromUtf16(static_cast<std::int64_t>(match.index()));
      const std::size_t lineStart = text.rfind('\n', start == 0 ? 0 : start - 1);
      const std::size_t from = start == 0 || lineStart == std::string::npos ? 0 : lineStart + 1;
      // Any `//` earlier on the line hides the reference, even one that stands between quotes.
      if (text.substr(from, start - from).find("//") != std::string::npos) continue;
      const std::string family = match.group(1) ? *match.group(1) : match.group(2) ? *match.group(2) : *match.group(3);
      if (family.starts_with('$') || family.starts_with('{') || FontFamilyValidator::isSystemFamily(family)) continue;
      // The 11 skips `fontFamily:`. For the reference on the first line the match is 5 to 21, so
      // the entry begins with "16-21", the space before Main included.
      std::string entry = std::to_string(match.index() + 11) + "-" + std::to_string(match.end()) + " ";
      if (!catalog.families.contains(family)) {
        expected.push_back(entry + "unknown_font_family");
        continue;
      }
      std::vector<std::string> fallbacks;
      const std::size_t lineEnd = text.find('\n');
      // Only a reference on the first line has a line below it to take fallbacks from.
      if (start < lineEnd) {
        if (const std::optional<base::JsMatch> line = fallbackLine.exec(text.substr(lineEnd + 1))) {
          for (const base::JsMatch& name : fallbackName.matchAll(line->group(1).value_or(""))) {
            fallbacks.push_back(name.group(1) ? *name.group(1) : name.group(2).value_or(""));
          }
        }
      }
      const bool allShipped = std::all_of(fallbacks.begin(), fallbacks.end(),
                                          [](const std::string& f) { return f == "A" || f == "B" || f == "Main"; });
      // An empty list also counts as all shipped, which gives the entry the count 0. One name
      // outside the catalogue removes the entry altogether.
      if (allShipped) expected.push_back(entry + "font_missing_script " + std::to_string(fallbacks.size()));
    }
    std::vector<std::string> actual;
    for (const Diagnostic& d : found) {
      std::string entry = std::to_string(d.range.start.offset) + "-" + std::to_string(d.range.end.offset) + " " + d.code;
      if (d.code == "font_missing_script") {
        const std::size_t note = d.message.find("(nor its fallbacks ");
        // The message is the only place that shows how many fallbacks were read, so names are
        // counted as commas plus one. This works because the names that can appear here, A, B and
        // Main, hold no comma or bracket.
        const std::size_t count =
            note == std::string::npos ? 0 : 1 + std::count(d.message.begin() + note, d.message.begin() + d.message.find(')', note), ',');
        entry += " " + std::to_string(count);
      }
      actual.push_back(entry);
    }
    if (!expected.empty()) ++matched;
    ASSERT_EQ(actual, expected) << text;
  }
  // The random texts must reach the interesting cases, not only the empty ones.
  EXPECT_GT(matched, 500);
}

}  // namespace
}  // namespace tovik::analysis
