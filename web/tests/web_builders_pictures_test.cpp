/*
 * Checks how image, icon and avatar widgets become nodes, and how asset content shapes the result.
 * A WebAssetsScope supplies fake file readers, so sizes and SVG markup come from strings in the
 * test and no real asset is needed. Each Pictured compiles the first element of a document, and
 * pictureAttr and pictureStyle read single values from the node. The SVG resizing step is also
 * called directly on bare markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "web/builders/image_builders.h"
#include "web/builders/web_assets.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace picture_builders_test {

std::string pictureAttr(const WebNode& node, const char* name) {
  const std::string* value = node.attributes.find(name);
  return value ? *value : "<none>";
}

std::string pictureStyle(const WebNode& node, const char* name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// The first bytes of a 640 × 480 PNG: signature and header chunk.
std::string pngHead() {
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    2,    0x80, 0, 0, 1, 0xe0,
                                 8,    6,   0,   0,   0,    0,    0,    0,    0, 0};
  // The length is passed explicitly because the data holds zero bytes; building the string from
  // the pointer alone would stop at the first one.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

struct Pictured {
  // Compiling happens in the body, after compiler and doc have been initialised. Asset readers are
  // consulted during this step, so a scope must be in place before a Pictured is built.
  explicit Pictured(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(WebBuilderPictures, ImagesTakeTheirProbedSize) {
  // These lookups run before the scope below is created: with no readers installed, both give
  // nullopt.
  EXPECT_EQ(WebAssets::imageSize(std::string("assets/a.png")), std::nullopt);
  EXPECT_EQ(WebAssets::svgMarkup(std::string("assets/a.svg")), std::nullopt);

  // The first reader answers for SVG markup, the second for the image bytes that are probed for a
  // size. Each returns nullopt for a path it does not know.
  WebAssetsScope scope(
      [](const std::string& path) -> std::optional<std::string> {
        if (path == "assets/tint.svg")
          return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                 "viewBox=\"0 0 24 24\"><path d=\"M0 0h24v24z\" fill=\"currentColor\" "
                 "onclick=\"alert(1)\"/><script>alert(2)</script></svg>";
        if (path == "assets/flat.svg") return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\"/>";
        return std::nullopt;
      },
      [](const std::string& path) -> std::optional<std::string> {
        if (path == "assets/a.png") return pngHead();
        return std::nullopt;
      });
  Pictured probed("Image \"assets/a.png\"\n");
  EXPECT_EQ(probed.node->tag, "img");
  EXPECT_EQ(pictureAttr(*probed.node, "src"), "/assets/a.png");
  EXPECT_EQ(pictureAttr(*probed.node, "loading"), "lazy");
  // The attributes carry the probed size, which lets a browser reserve the right proportions
  // before the lazy picture loads, while the CSS width stays auto.
  EXPECT_EQ(pictureAttr(*probed.node, "width"), "640");
  EXPECT_EQ(pictureAttr(*probed.node, "height"), "480");
  EXPECT_EQ(pictureStyle(*probed.node, "width"), "auto");

  // The width attribute holds whole pixels and is truncated, 120.7 to 120, but the style keeps the
  // fraction. fitHeight maps to cover, and full opacity is not written.
  Pictured given("Image src: \"https://x.test/a.png\" width: 120.7 height: 80 fit: fitHeight opacity: 1\n");
  EXPECT_EQ(pictureAttr(*given.node, "width"), "120");
  EXPECT_EQ(pictureStyle(*given.node, "width"), "120.7px");
  EXPECT_EQ(pictureStyle(*given.node, "object-fit"), "cover");
  EXPECT_EQ(pictureStyle(*given.node, "opacity"), "<none>");

  // An img cannot tile, so a repeated picture becomes a div with a CSS background and has no src.
  // noRepeat below keeps the img.
  Pictured repeated("Image \"assets/a.png\" repeat: repeatX semanticLabel: \"\"\n");
  EXPECT_EQ(repeated.node->tag, "div");
  EXPECT_EQ(pictureStyle(*repeated.node, "background-repeat"), "repeat-x");
  EXPECT_EQ(pictureStyle(*repeated.node, "background-position"), "left top");
  EXPECT_EQ(pictureStyle(*repeated.node, "background-image"), "url(\"/assets/a.png\")");
  EXPECT_EQ(pictureAttr(*repeated.node, "aria-label"), "");
  EXPECT_EQ(pictureAttr(*repeated.node, "src"), "<none>");
  Pictured single("Image \"assets/a.png\" repeat: noRepeat\n");
  EXPECT_EQ(single.node->tag, "img");

  // A tinted SVG is inlined because a picture loaded through img does not take the page's colour.
  // The span sets color, and the path's currentColor fill inherits it.
  Pictured tinted("Image \"assets/tint.svg\" currentColor: red\n");
  EXPECT_EQ(tinted.node->tag, "span");
  EXPECT_EQ(pictureStyle(*tinted.node, "color"), "red");
  // Stops the test here if nothing was inlined, since the next line dereferences the optional.
  ASSERT_TRUE(tinted.node->rawHtml);
  const std::string& markup = *tinted.node->rawHtml;
  // Neither the script element nor the event attribute of the source may survive inlining. The
  // fixed 24 gives way to 100%, so the span decides the size.
  EXPECT_EQ(markup.find("<script"), std::string::npos) << markup;
  EXPECT_EQ(markup.find("onclick"), std::string::npos) << markup;
  EXPECT_NE(markup.find("<svg width=\"100%\" height=\"100%\""), std::string::npos) << markup;
  EXPECT_EQ(markup.find("width=\"24\""), std::string::npos) << markup;
  // A raster image has no currentColor to replace, so it stays an img.
  Pictured png("Image \"assets/a.png\" currentColor: red\n");
  EXPECT_EQ(png.node->tag, "img");
}

TEST(WebBuilderPictures, SizedSvgKeepsDrawingsWithoutAViewBox) {
  // Without a viewBox the drawing could not scale to a new size, so the markup is returned
  // unchanged.
  EXPECT_EQ(ImageWebBuilder::sizedSvg("<svg width=\"4\"><g/></svg>"), "<svg width=\"4\"><g/></svg>");
  // The tag name must match in full, so <svgx/> is passed over. The old height is removed and both
  // new sizes go directly after "<svg".
  EXPECT_EQ(ImageWebBuilder::sizedSvg("<svgx/><svg viewBox=\"0 0 1 1\" height=\"9\">"),
            "<svgx/><svg width=\"100%\" height=\"100%\" viewBox=\"0 0 1 1\">");
}

TEST(WebBuilderPictures, BoundSourcesIconsAndAvatars) {
  Pictured bound("Column @pic: \"assets/a.png\"\n  Image src: $pic\n");
  const WebNode& image = *bound.node->children.at(0);
  ASSERT_EQ(image.bindings.size(), 1u);
  EXPECT_EQ(image.bindings[0].name, "src");
  EXPECT_TRUE(image.bindings[0].wrap);

  // The camelCase name turns into snake case with a suffix, and it appears twice, as text and as
  // data-icon.
  Pictured icon("Icon arrowBack\n");
  EXPECT_EQ(icon.node->text, "arrow_back_baseline");
  EXPECT_EQ(pictureAttr(*icon.node, "data-icon"), "arrow_back_baseline");
  EXPECT_EQ(pictureAttr(*icon.node, "class"), "tovik-icon tovik-icon-material");
  EXPECT_EQ(pictureStyle(*icon.node, "font-size"), "24px");
  EXPECT_EQ(pictureStyle(*icon.node, "height"), "24px");
  EXPECT_FALSE(icon.node->attributes.contains("role"));
  // Only a labelled icon gets a role here; the unlabelled one above has none.
  Pictured labelled("Icon home label: \"Home\"\n");
  EXPECT_EQ(pictureAttr(*labelled.node, "role"), "img");
  EXPECT_EQ(pictureAttr(*labelled.node, "aria-label"), "Home");
  Pictured live("Column @n: \"home\"\n  Icon $\"${n}\"\n");
  // Two bindings are expected, in line with the two places that hold the name.
  EXPECT_EQ(live.node->children.at(0)->bindings.size(), 2u);

  Pictured avatar("CircleAvatar\n");
  EXPECT_EQ(pictureStyle(*avatar.node, "width"), "40px");
  EXPECT_EQ(pictureStyle(*avatar.node, "background"), "#bdbdbd");
  Pictured photo("CircleAvatar backgroundImage: \"assets/me.png\"\n");
  EXPECT_EQ(pictureStyle(*photo.node, "background-image"), "url(\"/assets/me.png\")");
}

}  // namespace picture_builders_test
}  // namespace tovik::web
