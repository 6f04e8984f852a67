/*
 * Pins how the text of an asset reference is sorted into project file, network address, inline
 * data or invalid, and what text, reason and extension the result reports. One test runs a table
 * of inputs, the others cover the extension helpers and the printed forms. The Russian reasons are
 * compared whole, so a change of wording in the parser must be repeated here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "project/assets/tovik_asset_ref.h"

namespace tovik::project {
namespace {

using Kind = TovikAssetRef::Kind;

TEST(TovikAssetRefParse, EachFormGivesItsKindAndReason) {
  // Shared by the cases with a "." or ".." segment, which get the same reason wherever that
  // segment stands.
  const std::string outside =
      "путь выходит за корень проекта: в редакторе он открывается с диска, а в опубликованном проекте такого "
      "файла "
      "нет вовсе — снимок его не берёт";
  // The held text is what the reference keeps. For accepted forms it may differ from the input:
  // "/images/a.png" loses its slash, and an address starting with "//" gains "https:". Rejected
  // input is held as given, an absent one as an empty text.
  struct Case {
    std::optional<std::string> text;
    Kind kind;
    std::string held;
    std::string reason;
  };
  // Some rows also fix which check wins: "C:\logo.png" contains a backslash yet is reported for
  // its scheme, in lower case. A scheme has to begin with a letter, so ":a.png" and "1x:a.png" are
  // project files.
  const Case cases[] = {
      {std::nullopt, Kind::invalid, "", "ссылка пустая — на этом месте ничего не отрисуется"},
      {"  ", Kind::invalid, "  ", "ссылка пустая — на этом месте ничего не отрисуется"},
      {"/images/a.png", Kind::project, "images/a.png", ""},
      {"images//a.png", Kind::invalid, "images//a.png", "в пути пустой сегмент — такого файла в проекте нет"},
      {"images/", Kind::invalid, "images/", "в пути пустой сегмент — такого файла в проекте нет"},
      {"../logo.png", Kind::invalid, "../logo.png", outside},
      {"./logo.png", Kind::invalid, "./logo.png", outside},
      {"assets/../logo.png", Kind::invalid, "assets/../logo.png", outside},
      {"a/.git/x.png", Kind::invalid, "a/.git/x.png",
       "сегмент \".git\" начинается с точки — такие файлы в снимок проекта не попадают"},
      {"images\\a.png", Kind::invalid, "images\\a.png", "разделитель пути — \"/\", а не \"\\\""},
      {"C:\\logo.png", Kind::invalid, "C:\\logo.png",
       "схема \"c:\" никуда не ведёт за пределами машины автора"},
      {"mailto:a@b.c", Kind::invalid, "mailto:a@b.c",
       "схема \"mailto:\" никуда не ведёт за пределами машины автора"},
      {"file:///etc/passwd", Kind::invalid, "file:///etc/passwd",
       "схема \"file:\" никуда не ведёт за пределами машины автора"},
      {"//cdn.example.com/a.png", Kind::network, "https://cdn.example.com/a.png", ""},
      {"HTTPS://example.com/a.png", Kind::network, "HTTPS://example.com/a.png", ""},
      {"https://", Kind::invalid, "https://", "адрес не разбирается как ссылка"},
      {"data:image/png;base64,iVBOR", Kind::inlineData, "data:image/png;base64,iVBOR", ""},
      {"data:nothing", Kind::invalid, "data:nothing", "встроенные данные не разбираются"},
      {":a.png", Kind::project, ":a.png", ""},
      {"1x:a.png", Kind::project, "1x:a.png", ""},
  };
  for (const Case& c : cases) {
    const TovikAssetRef ref = TovikAssetRef::parse(c.text);
    // The message names the failing row, since all rows share these assertions.
    EXPECT_EQ(ref.kind, c.kind) << c.text.value_or("(absent)");
    EXPECT_EQ(ref.text, c.held) << c.text.value_or("(absent)");
    EXPECT_EQ(ref.reason, c.reason) << c.text.value_or("(absent)");
  }
}

TEST(TovikAssetRefParse, ExtensionsAndRenderablePictures) {
  // The extension runs from the last dot of the last segment and is lower-cased. The dot in the
  // folder "v1.2" is therefore ignored, and a query stays attached.
  EXPECT_EQ(tovikAssetExtension("images/Hero.PNG"), ".png");
  EXPECT_EQ(tovikAssetExtension("v1.2/readme"), "");
  EXPECT_EQ(tovikAssetExtension("a/.env"), ".env");
  EXPECT_EQ(tovikAssetExtension("a/b."), ".");
  EXPECT_EQ(tovikAssetExtension("a.png?v=2"), ".png?v=2");
  EXPECT_TRUE(isTovikRenderableImage("a/b.SVG"));
  EXPECT_TRUE(isTovikRenderableImage("a/b.wbmp"));
  // Being an image format is not enough: ico and avif are refused, as is a path without an
  // extension.
  EXPECT_FALSE(isTovikRenderableImage("a/b.ico"));
  EXPECT_FALSE(isTovikRenderableImage("a/b.avif"));
  EXPECT_FALSE(isTovikRenderableImage("a/b"));
}

TEST(TovikAssetRefParse, TextFormsNeverPrintInlineData) {
  // The path keeps its letter case and only the extension is lowered. The leading slash is dropped
  // from the held path, and url() puts it back.
  const TovikAssetRef file = TovikAssetRef::parse("/Images/Logo.PNG?v=2");
  EXPECT_EQ(file.toString(), "TovikProjectAsset(Images/Logo.PNG?v=2)");
  EXPECT_EQ(file.url(), "/Images/Logo.PNG?v=2");
  EXPECT_EQ(file.extension(), ".png?v=2");
  EXPECT_EQ(TovikAssetRef::parse("//cdn.example/a.png").toString(), "TovikNetworkAsset(https://cdn.example/a.png)");
  // The payload is replaced by the word "data", so printing a reference does not copy its content
  // into messages.
  EXPECT_EQ(TovikAssetRef::parse("data:image/png;base64,AAAA").toString(), "TovikInlineAsset(data)");
  EXPECT_EQ(TovikAssetRef::parse("file:///x.png").toString(),
            "TovikInvalidAsset(\"file:///x.png\": схема \"file:\" никуда не ведёт за пределами машины автора)");
  // A network reference has an empty url(); its address is found in text.
  EXPECT_EQ(TovikAssetRef::parse("https://a.example/x").url(), "");
}

}  // namespace
}  // namespace tovik::project
