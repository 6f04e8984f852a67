/*
 * Follows a decoration's image from its source description to painted pixels. A TovikImageResolver
 * pairs an image cache with an optional loader for project files; resolving a decoration asks it
 * for the picture and copies the remaining settings onto the toolkit's decoration. Sources that
 * fail leave the image out but keep the rest of the decoration. The fake project records its
 * reads, which lets the tests tell a cache hit from a second load. The last test starts from
 * document text and checks the pixels of a small target.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/painting/canvas.h"
#include "quillon/painting/image.h"
#include "quillon/painting/image_cache.h"
#include "render/tests/values_test_support.h"
#include "render/values/borders/tovik_box_decoration.h"
#include "render/values/borders/tovik_dashed_decoration.h"
#include "render/values/images/tovik_image_resolver.h"

namespace tovik::render {
namespace {

using quillon::Color;
using testing::ValuesDocument;
using Bytes = std::vector<std::uint8_t>;

// Goes through real PNG encoding, so the tests exercise the decoder and not a ready-made picture.
Bytes pngOf(int w, int h, Color c) {
  quillon::Image image = quillon::Image::create(w, h);
  image.fill(c);
  return image.encodePng();
}

// The bytes sit behind a shared pointer, so copies of the resulting source refer to the same
// buffer. The decode-once check further down depends on that.
TovikMemoryImage memoryOf(Bytes bytes) { return {std::make_shared<const Bytes>(std::move(bytes))}; }

// Sets the path alone; the scope stays unset, which matters for cache lookups in the failure cases
// below.
TovikProjectImage projectFile(std::string path) {
  TovikProjectImage image;
  image.path = std::move(path);
  return image;
}

TovikNetworkImage networkAt(std::string url) {
  TovikNetworkImage image;
  image.url = std::move(url);
  return image;
}

// A PNG header claiming a picture far too large to decode.
Bytes hugePngHeader() {
  Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
             0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  return b;
}

// Project files by path, counting reads.
struct FakeProject {
  std::map<std::string, Bytes> files;
  std::vector<std::string> reads;
  // The returned function captures `this`, so the FakeProject must stay alive and in place for as
  // long as a resolver holds the loader.
  TovikProjectImageLoader loader() {
    return [this](const TovikProjectImage& image) -> std::optional<Bytes> {
      // Recorded before the lookup, so requests for missing files count as reads too.
      reads.push_back(image.path);
      auto it = files.find(image.path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

TEST(ValuesDecorationImage, EveryEntryReachesTheToolkitImage) {
  quillon::ImageCache cache;
  TovikDecorationImage source;
  source.image = memoryOf(pngOf(4, 2, Color(0xFF0000FF)));
  source.colorFilter = quillon::ColorFilter::saturate(0);
  source.fit = quillon::BoxFit::cover;
  source.alignment = TovikAlignmentGeometry{quillon::AlignmentDirectional(-1, 1)};
  source.centerSlice = quillon::Rect::fromLTRB(1, 0, 3, 2);
  source.scale = 2;
  source.opacity = 0.25;
  source.repeat = quillon::ImageRepeat::repeatY;
  source.matchTextDirection = true;
  source.filterQuality = quillon::FilterQuality::high;
  source.invertColors = true;
  source.isAntiAlias = true;
  TovikBoxDecoration box;
  box.color = Color(0xFF00FF00);
  box.image = source;

  // The resolver has a cache but no loader, which is enough for an image held in memory. The
  // right-to-left direction is passed to turn the directional alignment into a fixed one.
  quillon::BoxDecoration resolved = box.resolve({40, 40}, quillon::TextDirection::rtl, {&cache, {}});
  ASSERT_TRUE(resolved.image);
  const quillon::DecorationImage& image = *resolved.image;
  // This is the picture's own size, not the 40 by 40 box it is resolved for.
  EXPECT_EQ(image.image.size(), quillon::Size(4, 2));
  EXPECT_EQ(image.colorFilter, source.colorFilter);
  EXPECT_EQ(image.fit, quillon::BoxFit::cover);
  EXPECT_EQ(image.alignment, quillon::Alignment(1, 1));  // start is the right in right-to-left text
  EXPECT_EQ(image.centerSlice, source.centerSlice);
  EXPECT_EQ(image.scale, 2);
  EXPECT_EQ(image.opacity, 0.25);
  EXPECT_EQ(image.repeat, quillon::ImageRepeat::repeatY);
  EXPECT_TRUE(image.matchTextDirection);
  EXPECT_EQ(image.textDirection, quillon::TextDirection::rtl);
  EXPECT_EQ(image.filterQuality, quillon::FilterQuality::high);
  EXPECT_TRUE(image.invertColors);
  EXPECT_TRUE(image.isAntiAlias);
  EXPECT_EQ(resolved.color, Color(0xFF00FF00));

  // The same buffer decodes once and is shared.
  quillon::BoxDecoration again = box.resolve({10, 10}, quillon::TextDirection::ltr, {&cache, {}});
  ASSERT_TRUE(again.image);
  EXPECT_TRUE(again.image->image.sharesPixelsWith(image.image));
  // A different box size and text direction add no second entry, so neither takes part in the
  // cache key.
  EXPECT_EQ(cache.count(), 1u);
}

TEST(ValuesDecorationImage, ProjectImagesReadThroughTheLoaderOnce) {
  quillon::ImageCache cache;
  FakeProject project;
  project.files["images/a.png"] = pngOf(3, 3, Color(0xFFFF0000));
  project.files["images/huge.png"] = hugePngHeader();
  const TovikImageResolver resolver{&cache, project.loader()};

  TovikDecorationImage a;
  // The fields after the path are cache width, cache height, source scale and scope. With source
  // scale 3 and decoration scale 2 the resolved scale is 6.
  a.image = TovikProjectImage{"images/a.png", {}, {}, 3, "scope"};
  a.scale = 2;
  auto first = resolver.resolve(a, quillon::TextDirection::ltr);
  auto second = resolver.resolve(a, quillon::TextDirection::ltr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->scale, 6);  // the decoration's scale times the source's
  EXPECT_TRUE(first->image.sharesPixelsWith(second->image));
  // Two resolves caused one read, so the second was answered from the cache.
  EXPECT_EQ(project.reads, (std::vector<std::string>{"images/a.png"}));

  // The same path in another document scope is a different source.
  TovikDecorationImage otherScope = a;
  // The scope is part of the source's identity: changing it alone makes the loader run again for
  // the same path, giving two reads.
  std::get<TovikProjectImage>(otherScope.image).scopeId = "other";
  EXPECT_TRUE(resolver.resolve(otherScope, quillon::TextDirection::ltr));
  EXPECT_EQ(project.reads.size(), 2u);

  // Sources that cannot be shown now leave the image out and nothing else.
  struct Case {
    const char* name;
    TovikImageProvider provider;
    TovikImageResolver resolver;
  };
  // The cases share one cache. The "no loader" case asks for a path that was loaded above, but
  // without a scope, so the entries stored under "scope" and "other" do not answer for it.
  const std::vector<Case> unshown = {
      {"missing file", projectFile("images/none.png"), resolver},
      {"huge picture", projectFile("images/huge.png"), resolver},
      {"no loader", projectFile("images/a.png"), TovikImageResolver{&cache, {}}},
      {"network", networkAt("https://example.com/a.png"), resolver},
      {"not an image", memoryOf(Bytes{1, 2, 3}), resolver},
  };
  for (const Case& c : unshown) {
    TovikBoxDecoration box;
    box.color = Color(0xFF123456);
    // The optional must hold a decoration image before its source can be assigned on the next
    // line.
    box.image = TovikDecorationImage{};
    box.image->image = c.provider;
    quillon::BoxDecoration resolved = box.resolve({20, 20}, quillon::TextDirection::ltr, c.resolver);
    EXPECT_FALSE(resolved.image) << c.name;
    // The fill colour survives, which shows that a failed image does not discard the whole
    // decoration.
    EXPECT_EQ(resolved.color, Color(0xFF123456)) << c.name;
  }
  // resolve drops the reason for a failure, whereas load returns it as a status, here separating
  // an oversized picture from other errors.
  EXPECT_EQ(resolver.load(projectFile("images/huge.png")).status, quillon::ImageLoadStatus::tooLarge);
}

TEST(ValuesDecorationImage, ParsedDecorationsPaintTheirImage) {
  quillon::ImageCache cache;
  FakeProject project;
  project.files["images/hero.png"] = pngOf(2, 2, Color(0xFF0000FF));
  const TovikImageResolver resolver{&cache, project.loader()};

  // With fit:none the 2 by 2 picture keeps its size, and repeatX tiles it sideways only. It
  // therefore covers rows 0 and 1 of the 20 by 10 target, leaving row 6 to the green fill.
  ValuesDocument plain(
      "  #decoration color:#00FF00\n"
      "    #image images/hero.png fit:none alignment:topLeft repeat:repeatX\n");
  auto value = TovikValueParser::parseDecoration(plain.object("decoration"));
  ASSERT_TRUE(std::holds_alternative<TovikBoxDecoration>(value));
  quillon::Image target = quillon::Image::create(20, 10);
  {
    // The inner block ends the canvas's life before the pixels are read back.
    quillon::Canvas canvas(target);
    std::get<TovikBoxDecoration>(value)
        .resolve({20, 10}, quillon::TextDirection::ltr, resolver)
        .paint(canvas, quillon::Rect::fromLTWH(0, 0, 20, 10));
  }
  EXPECT_EQ(target.pixelAt(17, 1), Color(0xFF0000FF));  // tiled along the top row
  EXPECT_EQ(target.pixelAt(17, 6), Color(0xFF00FF00));  // the fill below it

  // A dashed decoration paints the image of its inner decoration too.
  ValuesDocument dashed(
      "  #decoration\n"
      "    #border style:dashed color:#FF0000 width:1\n"
      "    #image images/hero.png fit:fill\n");
  auto dashedValue = TovikValueParser::parseDecoration(dashed.object("decoration"));
  // The dashed border style changes which alternative parseDecoration returns, so the caller has
  // to check the variant before taking a value out of it.
  ASSERT_TRUE(std::holds_alternative<TovikDashedDecoration>(dashedValue));
  quillon::Image framed = quillon::Image::create(20, 10);
  // Starting from transparent pixels makes sure the blue found later was painted by the
  // decoration.
  framed.fill(quillon::colors::transparent);
  {
    quillon::Canvas canvas(framed);
    std::get<TovikDashedDecoration>(dashedValue).paint(canvas, {}, {20, 10}, quillon::TextDirection::ltr, resolver);
  }
  // The centre lies well inside the border of width 1, and fit:fill stretches the picture that
  // far.
  EXPECT_EQ(framed.pixelAt(10, 5), Color(0xFF0000FF));
}

}  // namespace
}  // namespace tovik::render
