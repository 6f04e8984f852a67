/*
 * Traces image references from raw text to image providers. TovikAssetRef::parse first sorts a
 * text into network, inline data, project or invalid; imageProviderFor then builds a provider from
 * that kind, using one shared empty image when the reference cannot be shown. parseDecorationImage
 * wraps such a provider with painting settings, while parseImageProvider reads a standalone source
 * whose kind word may skip the sorting step. The scale therefore lands in different places: on the
 * decoration in the first case, on the source in the second.
 */
#include <gtest/gtest.h>

#include "quillon/painting/image.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using testing::objectLine;
using testing::ValuesDocument;
using Kind = project::TovikAssetRef::Kind;
using P = TovikValueParser;

TEST(ValuesImages, AssetReferencesByForm) {
  struct Case {
    std::optional<std::string> text;
    Kind kind;
    std::string held;
  };
  // Surrounding spaces are removed and a scheme matches in either case, but the held text keeps
  // its spelling. Two forms are rewritten: //cdn.example.com gains https:, and a project path
  // loses its leading slash. An invalid reference keeps its text untouched, so three spaces stay
  // three spaces.
  const Case cases[] = {
      {"https://example.com/a.png", Kind::network, "https://example.com/a.png"},
      {"  http://example.com/a.png ", Kind::network, "http://example.com/a.png"},
      {"HTTPS://example.com/a.png", Kind::network, "HTTPS://example.com/a.png"},
      {"//cdn.example.com/a.png", Kind::network, "https://cdn.example.com/a.png"},
      {"https://", Kind::invalid, "https://"},
      {"https://exa mple.com/a.png", Kind::invalid, "https://exa mple.com/a.png"},
      {"data:image/png;base64,iVBOR", Kind::inlineData, "data:image/png;base64,iVBOR"},
      {"data:nothing", Kind::invalid, "data:nothing"},
      {"ftp://example.com/a.png", Kind::invalid, "ftp://example.com/a.png"},
      {"file:///etc/passwd", Kind::invalid, "file:///etc/passwd"},
      {"images/a.png", Kind::project, "images/a.png"},
      {" /images/a.png", Kind::project, "images/a.png"},
      {"//", Kind::invalid, "//"},
      {"images\\a.png", Kind::invalid, "images\\a.png"},
      {"../secret.png", Kind::invalid, "../secret.png"},
      {"images/./a.png", Kind::invalid, "images/./a.png"},
      {"images//a.png", Kind::invalid, "images//a.png"},
      {"images/", Kind::invalid, "images/"},
      {".hidden/a.png", Kind::invalid, ".hidden/a.png"},
      {"/", Kind::invalid, "/"},
      {"   ", Kind::invalid, "   "},
      {std::nullopt, Kind::invalid, ""},
  };
  for (const Case& c : cases) {
    project::TovikAssetRef ref = project::TovikAssetRef::parse(c.text);
    EXPECT_EQ(ref.kind, c.kind) << c.text.value_or("(absent)");
    EXPECT_EQ(ref.text, c.held) << c.text.value_or("(absent)");
    // A reason is present exactly when the reference is invalid, so it can serve as the error
    // text.
    EXPECT_EQ(ref.reason.empty(), c.kind != Kind::invalid) << c.text.value_or("(absent)");
  }
  // The extension is lower-cased and begins at the last dot of the last path segment. The dot in
  // v1.2/readme belongs to a folder, so that path has no extension.
  EXPECT_EQ(project::tovikAssetExtension("images/Hero.PNG"), ".png");
  EXPECT_EQ(project::tovikAssetExtension("archive.tar.gz"), ".gz");
  EXPECT_EQ(project::tovikAssetExtension("v1.2/readme"), "");
  EXPECT_EQ(project::tovikAssetExtension("logo"), "");
}

TEST(ValuesImages, TheEmptyImageIsOneSharedTransparentPixel) {
  const TovikMemoryImage& empty = tovikEmptyImage();
  ASSERT_TRUE(empty.bytes);
  EXPECT_EQ(empty.bytes->size(), 67u);
  // Comparing addresses shows that repeated calls return the same object and build no copy.
  EXPECT_EQ(&tovikEmptyImage(), &empty);
  auto decoded = quillon::decodeImage(*empty.bytes);
  // The pixel checks dereference this optional, so a failed decode has to end the test here.
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width(), 1);
  EXPECT_EQ(decoded->height(), 1);
  EXPECT_EQ(decoded->pixelAt(0, 0), quillon::colors::transparent);
}

TEST(ValuesImages, ProvidersFollowTheKindOfReference) {
  TovikImageOptions options;
  options.cacheWidth = 120;
  options.cacheHeight = 80;
  options.scale = 2;
  options.headers = {{"Accept", "image/png"}};
  const std::optional<std::string> scope = "world-1";
  // Each kind takes only the options that suit it. A network provider keeps the scale and headers,
  // and the cache sizes and scope are left out.
  EXPECT_EQ(P::imageProviderFor(project::TovikAssetRef::parse("https://example.com/a.png"), scope, options),
            TovikImageProvider(TovikNetworkImage{"https://example.com/a.png", 2, {{"Accept", "image/png"}}}));
  // A project provider keeps the cache sizes, scale and scope, and the headers are left out.
  EXPECT_EQ(P::imageProviderFor(project::TovikAssetRef::parse("images/a.png"), scope, options),
            TovikImageProvider(TovikProjectImage{"images/a.png", 120, 80, 2, scope}));
  // SVG files are turned away by extension in either case. Inline data parses as a valid
  // reference, yet it too ends as the empty image.
  for (const char* shown : {"images/a.svg", "images/A.SVG", "data:image/png;base64,iVBOR", "../a.png", ""}) {
    EXPECT_TRUE(tovikIsEmptyImage(P::imageProviderFor(project::TovikAssetRef::parse(shown), scope, options)))
        << shown;
  }
}

TEST(ValuesImages, DecorationImagesReadEveryEntry) {
  ValuesDocument doc(
      "  #image images/hero.png fit:cover opacity:0.8 alignment:topLeft scale:2 repeat:repeatX\n"
      "    #colorFilter mode color:#FF0000FF blendMode:multiply\n"
      "    #centerSlice fromLTWH 10 10 20 20\n");
  TovikDecorationImage image = P::parseDecorationImage(doc.object("image"));
  // The source keeps scale 1 although the object says scale:2; that number belongs to the
  // decoration, as checked below. Resolving multiplies the two, so storing it in both places would
  // apply it twice.
  EXPECT_EQ(image.image, TovikImageProvider(TovikProjectImage{"images/hero.png", {}, {}, 1, {}}));
  EXPECT_EQ(image.fit, quillon::BoxFit::cover);
  EXPECT_EQ(image.opacity, 0.8);
  EXPECT_EQ(image.scale, 2);
  EXPECT_EQ(image.alignment, TovikAlignmentGeometry{quillon::Alignment(-1, -1)});
  EXPECT_EQ(image.repeat, quillon::ImageRepeat::repeatX);
  EXPECT_EQ(image.colorFilter,
            quillon::ColorFilter::mode(quillon::Color(0xFF0000FF), quillon::BlendMode::multiply));
  // The slice is written as left, top, width and height, so its right and bottom edges are 10 + 20
  // = 30.
  EXPECT_EQ(image.centerSlice, quillon::Rect::fromLTRB(10, 10, 30, 30));

  TovikDecorationImage defaults = P::parseDecorationImage(objectLine("#image").object("image"));
  EXPECT_TRUE(tovikIsEmptyImage(defaults.image));
  // An object with no entries equals a default-constructed decoration image, whose source is the
  // empty image.
  EXPECT_EQ(defaults, TovikDecorationImage{});
  EXPECT_EQ(defaults.filterQuality, quillon::FilterQuality::medium);
  // An absent fit stays empty instead of being replaced by a default, so later code can tell that
  // none was chosen.
  EXPECT_EQ(defaults.fit, std::nullopt);

  auto flags = P::parseDecorationImage(
      objectLine("#image src:images/a.png matchTextDirection:true invertColors:true isAntiAlias:true "
                 "filterQuality:high")
          .object("image"));
  EXPECT_TRUE(flags.matchTextDirection);
  EXPECT_TRUE(flags.invertColors);
  EXPECT_TRUE(flags.isAntiAlias);
  EXPECT_EQ(flags.filterQuality, quillon::FilterQuality::high);
  EXPECT_EQ(flags.image, TovikImageProvider(TovikProjectImage{"images/a.png", {}, {}, 1, {}}));

  // Positional 0 comes before `src`, and `src` before `url`.
  auto both = P::parseDecorationImage(objectLine("#image a.png src:b.png url:c.png").object("image"));
  EXPECT_EQ(std::get<TovikProjectImage>(both.image).path, "a.png");
  auto urlOnly =
      P::parseDecorationImage(objectLine("#image url:\"https://example.com/c.png\"").object("image"));
  EXPECT_EQ(std::get<TovikNetworkImage>(urlOnly.image).url, "https://example.com/c.png");
  auto svg = P::parseDecorationImage(objectLine("#image images/a.svg").object("image"));
  EXPECT_TRUE(tovikIsEmptyImage(svg.image));
}

TEST(ValuesImages, DecorationsCarryTheirImage) {
  ValuesDocument doc(
      "  #decoration color:#FFFFFFFF\n"
      "    #image \"//cdn.example.com/bg.jpg\" fit:fill\n"
      "      #headers Authorization:\"Bearer t\"\n");
  auto decoration = std::get<TovikBoxDecoration>(P::parseDecoration(doc.object("decoration")));
  ASSERT_TRUE(decoration.image.has_value());
  // The decoration's image goes through the reference rules, hence the added https:. Headers come
  // from a nested child object.
  EXPECT_EQ(decoration.image->image,
            TovikImageProvider(
                TovikNetworkImage{"https://cdn.example.com/bg.jpg", 1, {{"Authorization", "Bearer t"}}}));
  EXPECT_EQ(decoration.image->fit, quillon::BoxFit::fill);
  auto plain =
      std::get<TovikBoxDecoration>(P::parseDecoration(objectLine("#decoration").object("decoration")));
  // Without an image child there is no image at all, which is distinct from a bare #image that
  // yields the empty one.
  EXPECT_EQ(plain.image, std::nullopt);
}

TEST(ValuesImages, ImageSourceObjectsByKindWord) {
  ValuesDocument network(
      "  #source network url:not-an-address scale:3\n"
      "    #headers Authorization:\"Bearer t\" Accept:2\n");
  // The kind word `network` takes the address as written, so text that a plain reference would
  // treat as a project path still becomes a network source. The scale goes to the source here, and
  // the numeric header value 2 is stored as text.
  EXPECT_EQ(P::parseImageProvider(network.object("source")),
            TovikImageProvider(
                TovikNetworkImage{"not-an-address", 3, {{"Authorization", "Bearer t"}, {"Accept", "2"}}}));
  // A missing address gives a network source with an empty URL, not the empty image.
  EXPECT_EQ(P::parseImageProvider(objectLine("#source network").object("source")),
            TovikImageProvider(TovikNetworkImage{"", 1, {}}));

  ValuesDocument asset(
      "  #source asset path:icons/a.webp scale:2\n"
      "    #headers Accept:x\n");
  // Headers have no meaning for a project file and are dropped without affecting the result.
  EXPECT_EQ(P::parseImageProvider(asset.object("source")),
            TovikImageProvider(TovikProjectImage{"icons/a.webp", {}, {}, 2, {}}));
  // A project picture belongs to the runtime scope of its document.
  TovikElementCache::setScopeKey(*asset.root, "world-2");
  EXPECT_EQ(std::get<TovikProjectImage>(P::parseImageProvider(asset.object("source"))).scopeId, "world-2");
  // Unlike `network`, the `asset` kind falls back to the empty image when its path is missing or
  // names an SVG.
  EXPECT_TRUE(tovikIsEmptyImage(P::parseImageProvider(objectLine("#source asset").object("source"))));
  EXPECT_TRUE(
      tovikIsEmptyImage(P::parseImageProvider(objectLine("#source asset path:a.svg").object("source"))));

  // With no kind word the first positional value is itself the reference and is sorted by its
  // form.
  EXPECT_EQ(P::parseImageProvider(objectLine("#source icons/b.png scale:1.5").object("source")),
            TovikImageProvider(TovikProjectImage{"icons/b.png", {}, {}, 1.5, {}}));
  EXPECT_TRUE(tovikIsEmptyImage(P::parseImageProvider(objectLine("#source").object("source"))));
}

}  // namespace
}  // namespace tovik::render
