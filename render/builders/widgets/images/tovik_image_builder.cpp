/*
 * Builds a picture from an asset reference, choosing between a raster view and an SVG view by the
 * reference's kind and extension. readImage first gathers the parameters into one plain value,
 * which the later steps copy into their closures, so no closure needs the parameters again. An
 * invalid reference ends in an empty box of the requested size, the same box that stands in for a
 * failed raster picture or an SVG that isn't ready. Project pictures are also wrapped in a view
 * that listens to the image provider's revision, while network and inline pictures are returned
 * directly.
 */
#include "render/builders/widgets/images/tovik_image_builder.h"

#include <cmath>

#include "project/assets/tovik_asset_ref.h"
#include "quillon/images/image_view.h"
#include "quillon/images/svg_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/value_listenable_builder.h"
#include "render/builders/widgets/images/sanitized_size.h"
#include "render/builders/widgets/images/tovik_image_source.h"
#include "render/components/images/tovik_network_image_provider.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/components/images/tovik_project_svg_loader.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// The words the table allows for fit; the parser has to understand the same ones.
const std::vector<std::string> kBoxFits = {"fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"};

std::vector<std::string> blendModeNames() {
  return {"clear",      "src",       "dst",        "srcOver",    "dstOver",   "srcIn",    "dstIn",     "srcOut",
          "dstOut",     "srcATop",   "dstATop",    "xor",        "plus",      "modulate", "screen",    "overlay",
          "darken",     "lighten",   "colorDodge", "colorBurn",  "hardLight", "softLight", "difference", "exclusion",
          "multiply",   "hue",       "saturation", "color",      "luminosity"};
}

// A size a document wrote: a negative or NaN size would break layout, so it counts as zero.

// The extension of an address's path, without its query or fragment.
std::string urlExtension(const std::string& url) {
  std::string rest = url;
  if (auto scheme = rest.find("://"); scheme != std::string::npos) {
    rest = rest.substr(scheme + 3);
    auto slash = rest.find('/');
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  // Cuts at whichever of the two marks comes first, so "/a.svg?v=2" becomes "/a.svg". With neither
  // mark the whole text is kept.
  rest = rest.substr(0, rest.find_first_of("?#"));
  return project::tovikAssetExtension(rest);
}

// Held by value and copied into builder functions that run after readImage's parameters may be
// gone, so its fields should own what they hold.
struct ImageRead {
  project::TovikAssetRef ref;
  std::optional<double> width;
  std::optional<double> height;
  // None means the document chose no fit: an SVG then uses contain, while a raster view passes the
  // none on to the toolkit.
  std::optional<quillon::BoxFit> fit;
  TovikAlignmentGeometry alignment;
  TovikHeaders headers;
  std::optional<double> opacity;
  std::optional<std::string> semanticLabel;
  double scale = 1;
  std::optional<quillon::Color> color;
  // Stays none unless given, so that rasterView can leave the toolkit's own blend mode alone.
  std::optional<quillon::BlendMode> colorBlendMode;
  quillon::ImageRepeat repeat = quillon::ImageRepeat::noRepeat;
  quillon::FilterQuality filterQuality = quillon::FilterQuality::medium;
  std::optional<quillon::Rect> centerSlice;
  bool matchTextDirection = false;
  bool isAntiAlias = false;
  std::optional<quillon::Color> currentColor;
  // Passed to the loaders of both raster and project SVG pictures along with the reference.
  std::optional<std::string> scopeKey;
  quillon::KeyRef key;
};

// Cleans numbers as it reads them, so the view functions can use the fields without checking them
// again.
ImageRead readImage(const TovikParams& params, const TovikParamTable& table) {
  ImageRead r;
  // The order is src, then url, then the positional value, and the first one present wins.
  std::optional<std::string> source = params.get<std::optional<std::string>>("src");
  if (!source) source = params.get<std::optional<std::string>>("url");
  if (!source) source = params.get<std::optional<std::string>>(0);
  r.ref = project::TovikAssetRef::parse(source.value_or(""));
  if (auto fit = params.get<std::optional<std::string>>("fit")) r.fit = TovikValueParser::parseBoxFit(*fit);
  // Sizes pass through sanitizedSize: -10 becomes 0, and an absent size stays none.
  r.width = sanitizedSize(params.get<std::optional<double>>("width"));
  r.height = sanitizedSize(params.get<std::optional<double>>("height"));
  const language::TovikValue alignment = params["alignment"];
  if (!alignment.isNone()) {
    // The parser needs a value object. One that is already an object is used as it is, and another
    // form, such as a word, is resolved first. With no alignment at all the field keeps its
    // initial value.
    language::TovikValue resolved = TovikValueObject::of(alignment) ? alignment : TovikParams::resolve(alignment);
    r.alignment = TovikValueParser::parseAlignmentGeometry(resolved);
  }
  // Headers that aren't a value object are passed over, leaving the header list as it was
  // constructed.
  if (auto headers = TovikValueObject::of(params["headers"])) r.headers = TovikValueParser::parseHeaders(*headers);
  // Brings the value into 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0; an absent opacity stays
  // none.
  if (auto opacity = params.get<std::optional<double>>("opacity")) r.opacity = std::clamp(*opacity, 0.0, 1.0);
  r.semanticLabel = params.get<std::optional<std::string>>("semanticLabel");
  r.scale = tovikTableGet<double>(params, table, "scale");
  // Zero, negative and NaN scales fail the first test and infinity fails the second; all of them
  // become 1.
  if (!(r.scale > 0) || !std::isfinite(r.scale)) r.scale = 1;
  r.color = params.getColor("color");
  if (auto mode = params.get<std::optional<std::string>>("colorBlendMode"))
    r.colorBlendMode = TovikValueParser::parseBlendMode(*mode);
  if (auto repeat = params.get<std::optional<std::string>>("repeat"))
    r.repeat = TovikValueParser::parseImageRepeat(*repeat);
  r.filterQuality = TovikValueParser::parseFilterQuality(tovikTableGet<std::string>(params, table, "filterQuality"));
  if (auto slice = TovikValueObject::of(params["centerSlice"])) r.centerSlice = TovikValueParser::parseRect(*slice);
  r.matchTextDirection = tovikTableGet<bool>(params, table, "matchTextDirection");
  r.isAntiAlias = tovikTableGet<bool>(params, table, "isAntiAlias");
  r.currentColor = params.getColor("currentColor");
  r.scopeKey = params.scopeKey();
  r.key = params.getWidgetKey();
  return r;
}

// Uses the picture's own width and height, so swapping the box for the picture doesn't move the
// layout when both are given. It has no key, as that belongs to the picture's view.
quillon::ViewRef placeholderBox(const ImageRead& r) { return quillon::makeView<quillon::SizedBox>(r.width, r.height); }

quillon::ImageProviderRef rasterProvider(const ImageRead& r) {
  TovikImageOptions options;
  options.scale = r.scale;
  options.headers = r.headers;
  // Width and height each give their own decode target, so the provider is told how large the
  // picture will be shown.
  options.cacheWidth = TovikProjectImageProvider::decodeTarget(r.width);
  options.cacheHeight = TovikProjectImageProvider::decodeTarget(r.height);
  return tovikImageSource(TovikValueParser::imageProviderFor(r.ref, r.scopeKey, options));
}

// Made where it is built, so a directional alignment follows the ambient reading direction.
quillon::ViewRef rasterView(const ImageRead& r) {
  // The copy of the settings is what makes the function self-contained; it makes a new provider
  // and view each time it runs.
  return quillon::makeView<quillon::Builder>([r](quillon::BuildContext& context) {
    quillon::ImageConfig config;
    config.width = r.width;
    config.height = r.height;
    config.color = r.color;
    // Set only when given, since the config's field isn't optional and would otherwise lose its
    // default; opacity below is treated the same way.
    if (r.colorBlendMode) config.colorBlendMode = *r.colorBlendMode;
    config.fit = r.fit;
    // Read once and used twice, so the alignment and the picture's text direction can't disagree.
    const quillon::TextDirection direction = quillon::Directionality::of(context);
    config.alignment = r.alignment.resolve(direction);
    config.repeat = r.repeat;
    config.centerSlice = r.centerSlice;
    if (r.opacity) config.opacity = *r.opacity;
    config.filterQuality = r.filterQuality;
    config.matchTextDirection = r.matchTextDirection;
    config.textDirection = direction;
    auto view = std::make_shared<quillon::ImageView>(rasterProvider(r), config, r.key);
    view->gaplessPlayback = true;
    view->isAntiAlias = r.isAntiAlias;
    view->semanticLabel = r.semanticLabel;
    // A picture without a label has nothing to announce, so it is left out of semantics.
    view->excludeFromSemantics = !r.semanticLabel;
    // Keeps a copy of the settings because a load can fail long after this function has returned.
    view->errorBuilder = [r](quillon::BuildContext&, const std::string&) { return placeholderBox(r); };
    return quillon::ViewRef(view);
  });
}

// Reached only for project and network references, since build marks no other kind as vector.
// Parameters meant for raster pictures, such as repeat and opacity, aren't used here.
quillon::ViewRef svgView(const ImageRead& r) {
  quillon::SvgLayoutConfig layout;
  layout.width = r.width;
  layout.height = r.height;
  layout.fit = r.fit.value_or(quillon::BoxFit::contain);
  // No build context is available here to tell the reading direction, so a directional alignment
  // becomes the centre. Other alignments don't depend on the direction, which is why an empty one
  // will do.
  layout.alignment = r.alignment.isDirectional() ? quillon::Alignment::center() : r.alignment.resolve({});
  TovikSvgTheme theme;
  theme.currentColor = r.currentColor;
  quillon::SvgBytesLoaderRef loader;
  // A network loader takes the request headers, while a project loader takes the scope key
  // instead. Both get the theme that carries the currentColor value.
  if (r.ref.kind == project::TovikAssetRef::Kind::network) {
    loader = std::make_shared<TovikNetworkSvgLoader>(r.ref.text, r.headers, theme);
  } else {
    // Clipping is switched on for project pictures only; a network SVG keeps the layout's default.
    layout.clipToBox = true;
    loader = std::make_shared<TovikProjectSvgLoader>(r.ref.text, r.scopeKey, theme);
  }
  auto view = std::make_shared<quillon::SvgView>(loader, layout, r.key);
  view->placeholderBuilder = [r](quillon::BuildContext&) { return placeholderBox(r); };
  // The matchTextDirection parameter is for raster pictures, so an SVG isn't mirrored whatever the
  // document says.
  view->matchTextDirection = false;
  view->excludeFromSemantics = false;
  return view;
}

}  // namespace

const TovikParamTable* TovikImageBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t;
    t.summary = "A picture from the project, the web or inline data, raster or SVG by its extension.";
    // Fills in a named parameter; the positional one is made by hand below because it has an index
    // and no name.
    auto add = [&t](std::string name, std::string type, std::optional<std::string> defaultValue,
                    std::vector<std::string> allowed, std::string summary) {
      TovikParamSpec spec;
      spec.name = std::move(name);
      spec.type = std::move(type);
      spec.defaultValue = std::move(defaultValue);
      spec.allowedValues = std::move(allowed);
      spec.summary = std::move(summary);
      t.params.push_back(std::move(spec));
    };
    TovikParamSpec first;
    first.index = 0;
    first.type = "String?";
    first.summary = "The asset reference when neither src nor url is given.";
    t.params.push_back(first);
    add("src", "String?", std::nullopt, {}, "The asset reference: a project path, an http(s) address or a data address.");
    // Three parameters can name the picture, and their summaries describe the order in which
    // readImage tries them.
    add("url", "String?", std::nullopt, {}, "The asset reference when src is absent.");
    add("width", "double?", std::nullopt, {}, "Width of the picture and of its placeholder box.");
    add("height", "double?", std::nullopt, {}, "Height of the picture and of its placeholder box.");
    add("fit", "String?", std::nullopt, kBoxFits, "How the picture fills its box; SVG pictures default to contain.");
    add("alignment", "Alignment?", "center", {}, "Where the picture sits in its box.");
    add("headers", "Map?", std::nullopt, {}, "Request headers for network pictures.");
    add("opacity", "double?", std::nullopt, {}, "A fixed opacity for a raster picture.");
    add("semanticLabel", "String?", std::nullopt, {}, "Description of a raster picture; without it the picture is excluded from semantics.");
    add("scale", "double", "1.0", {}, "Image pixels per logical pixel of a raster picture.");
    add("color", "Color?", std::nullopt, {}, "Colour blended with a raster picture.");
    add("colorBlendMode", "String?", std::nullopt, blendModeNames(), "How color blends with a raster picture.");
    add("repeat", "String?", std::nullopt, {"repeat", "repeatX", "repeatY", "noRepeat"}, "Tiles a raster picture over its box.");
    add("filterQuality", "String", "medium", {"none", "low", "medium", "high"}, "Sampling quality of a scaled raster picture.");
    add("centerSlice", "Rect?", std::nullopt, {"fromLTRB", "fromLTWH", "fromCircle", "fromCenter"}, "Nine-slice centre of a raster picture.");
    add("matchTextDirection", "bool", "false", {}, "Mirrors a raster picture in right-to-left text.");
    add("isAntiAlias", "bool", "false", {}, "Smooths the edges of a transformed raster picture.");
    add("currentColor", "Color?", std::nullopt, {}, "The colour an SVG's currentColor paints with.");
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikImageBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const ImageRead r = readImage(*params, *paramTable());
  // Has to come before the choice of view, as neither loader can do anything with an invalid
  // reference.
  if (r.ref.kind == project::TovikAssetRef::Kind::invalid) return placeholderBox(r);
  const bool vector =
      (r.ref.kind == project::TovikAssetRef::Kind::project &&
       project::tovikAssetExtension(r.ref.text) == ".svg") ||
      (r.ref.kind == project::TovikAssetRef::Kind::network && urlExtension(r.ref.text) == ".svg");
  // Captures the settings by value because the listening view below calls it again after build has
  // returned.
  auto picture = [r, vector]() { return vector ? svgView(r) : rasterView(r); };
  // The revision concerns project pictures, so the other kinds are built once here without a
  // listener around them.
  if (r.ref.kind != project::TovikAssetRef::Kind::project) return picture();
  // Rebuilt whenever a project picture is evicted, so a replaced file shows without rebuilding the document.
  return quillon::makeView<quillon::ValueListenableBuilder<std::int64_t>>(
      TovikProjectImageProvider::revision(),
      [picture](quillon::BuildContext&, const std::int64_t&) { return picture(); });
}

}  // namespace tovik::render
