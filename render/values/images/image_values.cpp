/*
 * Turns written image values into image providers and decoration images without loading anything.
 * A source text is classified by TovikAssetRef::parse, and imageProviderFor maps the resulting
 * kind to a provider. parseImageProvider and parseDecorationImage both end in that mapping, except
 * that an explicit `network` kind builds its provider directly. Sources that cannot be shown
 * become the empty image, so callers get a provider in each case.
 */
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

// Positional 0, else `src`, else `url`; absent when none is written.
std::optional<std::string> sourceText(const TovikValueObject& object) {
  // A written positional 0 decides alone: if it is neither text nor number it is reported, and
  // `src` and `url` are not tried. In the same way a written `src` hides `url`.
  TovikValue first = object.positional(0);
  if (!first.isNone()) {
    if (first.isText()) return first.asText();
    if (first.isNumber()) return language::tovikTextForm(first);
    object.report("0", "String", first);
    return std::nullopt;
  }
  if (object.has("src")) return object.getText("src");
  return object.getText("url");
}

TovikHeaders headersOf(const TovikValueObject& object) {
  auto headers = object.getObject("headers");
  return headers ? TovikValueParser::parseHeaders(*headers) : TovikHeaders{};
}

}  // namespace

// Headers reach only network images; cache sizes and the scope key reach only project images.
TovikImageProvider TovikValueParser::imageProviderFor(const project::TovikAssetRef& ref,
                                                      const std::optional<std::string>& scopeKey,
                                                      const TovikImageOptions& options) {
  switch (ref.kind) {
    case project::TovikAssetRef::Kind::network:
      return TovikNetworkImage{ref.text, options.scale, options.headers};
    case project::TovikAssetRef::Kind::project:
      // Vector pictures are not decoded as raster images.
      if (project::tovikAssetExtension(ref.text) == ".svg") return tovikEmptyImage();
      return TovikProjectImage{ref.text, options.cacheWidth, options.cacheHeight, options.scale, scopeKey};
    case project::TovikAssetRef::Kind::inlineData:
    case project::TovikAssetRef::Kind::invalid:
      break;
  }
  return tovikEmptyImage();
}

TovikImageProvider TovikValueParser::parseImageProvider(const TovikValueObject& source) {
  std::string kind = source.kindWord().value_or("");
  double scale = source.getReal("scale", 1);
  if (kind == "network") {
    // The address is taken as written, without being classified as an asset reference, and a
    // missing one becomes empty text.
    return TovikNetworkImage{source.getText("url").value_or(""), scale, headersOf(source)};
  }
  if (kind == "asset") {
    TovikImageOptions options;
    options.scale = scale;
    return imageProviderFor(project::TovikAssetRef::parse(source.getText("path").value_or("")),
                            source.scopeKey(), options);
  }
  // With other kinds, or none, the form of the source text decides between network and project.
  // Headers are read before that is known and are dropped if the source is a project file.
  TovikImageOptions options;
  options.scale = scale;
  options.headers = headersOf(source);
  return imageProviderFor(project::TovikAssetRef::parse(sourceText(source)), source.scopeKey(), options);
}

// Optional entries that are absent keep the defaults of TovikDecorationImage; `fit` in particular
// stays unset, which has a meaning of its own.
TovikDecorationImage TovikValueParser::parseDecorationImage(const TovikValueObject& image) {
  TovikImageOptions options;
  options.headers = headersOf(image);
  TovikDecorationImage result;
  result.image =
      imageProviderFor(project::TovikAssetRef::parse(sourceText(image)), image.scopeKey(), options);
  if (auto filter = image.getObject("colorFilter")) result.colorFilter = parseColorFilter(*filter);
  if (auto fit = image.getText("fit")) result.fit = parseBoxFit(*fit);
  if (auto alignment = image.getText("alignment"))
    result.alignment = parseAlignmentGeometry(TovikValue(*alignment));
  if (auto slice = image.getObject("centerSlice")) result.centerSlice = parseRect(*slice);
  // The written scale is kept here and not put into the options. TovikImageResolver::resolve
  // multiplies this scale by the provider's, so a 2 stored in both places would act as 4.
  result.scale = image.getReal("scale", 1);
  result.opacity = image.getReal("opacity", 1);
  if (auto repeat = image.getText("repeat")) result.repeat = parseImageRepeat(*repeat);
  result.matchTextDirection = image.getBool("matchTextDirection", false);
  if (auto quality = image.getText("filterQuality")) result.filterQuality = parseFilterQuality(*quality);
  result.invertColors = image.getBool("invertColors", false);
  result.isAntiAlias = image.getBool("isAntiAlias", false);
  return result;
}

}  // namespace tovik::render
