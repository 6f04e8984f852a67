/*
 * Builds images, icons and round avatars as HTML nodes. An image becomes one of three things: a
 * div with a tiled background, a span with inline SVG that takes a text colour, or a plain img,
 * tried in that order with the img as the fallback. Sizes and styles are worked out once, before
 * the choice, and shared by the three. Images and icons with a reactive source also get bindings,
 * whose JavaScript wrappers repeat on the page what the C++ did for the first rendering.
 */
#include "web/builders/image_builders.h"

#include <cmath>

#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/builders/web_assets.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/icon_web_names.h"
#include "web/number_text.h"
#include "web/site/svg_sanitizer.h"

namespace tovik::web {

using language::TovikValue;

namespace {

// The page turns none into the empty text, keeps addresses with a scheme or a leading "/", and
// roots every other address at the site.
constexpr const char* kImageRootedSrc =
    "(($v) => { const s = $v == null ? '' : String($v); return s === '' || /^[a-z][a-z0-9+.-]*:/i.test(s) || "
    "s.startsWith('/') ? s : '/' + s; })($1)";

// CSS object-fit has no fit for a single axis, so fitWidth and fitHeight both become cover. An
// unknown name gives nothing, which leaves the property unset.
std::optional<std::string> imageObjectFit(const std::optional<std::string>& fit) {
  if (!fit) return std::nullopt;
  if (*fit == "cover" || *fit == "fitWidth" || *fit == "fitHeight") return "cover";
  if (*fit == "contain" || *fit == "fill" || *fit == "none") return *fit;
  if (*fit == "scaleDown") return "scale-down";
  return std::nullopt;
}

// Unknown names give nothing, which build treats the same as no-repeat.
std::optional<std::string> imageRepeat(const std::optional<std::string>& repeat) {
  if (!repeat) return std::nullopt;
  if (*repeat == "repeat") return "repeat";
  if (*repeat == "repeatX") return "repeat-x";
  if (*repeat == "repeatY") return "repeat-y";
  if (*repeat == "noRepeat") return "no-repeat";
  return std::nullopt;
}

// A CSS url() whose quoted address stays one string whatever it holds.
std::string imageCssUrl(const std::string& address) {
  // An address a"b comes out as url("a\"b"), so its quote cannot end the string early.
  std::string quoted = "url(\"";
  for (char c : address) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n' || c == '\r' || c == '\f') {
      // A raw line break would end a quoted CSS string, so these characters are dropped.
      continue;
    } else {
      quoted += c;
    }
  }
  return quoted + "\")";
}

// The HTML size attributes take whole numbers, unlike CSS lengths. The bounds of 2^53 either way
// keep a huge number inside the 64-bit range, and up to there a double holds whole numbers
// exactly.
std::string imageTruncated(double number) {
  return std::to_string(clampedWholeNumber(number, -(std::int64_t{1} << 53), std::int64_t{1} << 53));
}

}  // namespace

// Takes the first of src, url and the first positional argument that is not none. If that one is a
// plain value the result is empty, even when a later one is reactive.
std::vector<Binding> ImageWebBuilder::srcBindings_(const language::TovikElement& element) {
  TovikValue raw = ElementRead::rawAt(element, std::string("src"));
  if (raw.isNone()) raw = ElementRead::rawAt(element, std::string("url"));
  if (raw.isNone()) raw = ElementRead::rawAt(element, std::int64_t{0});
  Binding binding;
  binding.target = BindTarget::attribute;
  binding.name = "src";
  // A changed address goes through the same rooting on the page, so "a.png" becomes "/a.png" and
  // does not depend on the current path.
  binding.wrap = kImageRootedSrc;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
  } else if (auto expression = raw.objectAs<language::TovikExpressionContext>();
             expression && expression->isReactive()) {
    binding.expression = expression;
  } else {
    return {};
  }
  return {std::move(binding)};
}

// Makes an SVG fill its container by replacing the root's own width and height with 100%. Markup
// without a complete root tag or a viewBox is returned unchanged, since without a viewBox the
// drawing would not scale with its box.
std::string ImageWebBuilder::sizedSvg(const std::string& markup) {
  std::size_t at = 0;
  while ((at = markup.find("<svg", at)) != std::string::npos) {
    char next = at + 4 < markup.size() ? markup[at + 4] : '>';
    // The name must end after "<svg"; a longer or prefixed name such as "<svgx" or "<svg:g" is
    // passed over and the search goes on.
    if (!std::isalnum(static_cast<unsigned char>(next)) && next != '-' && next != '_' && next != ':') break;
    at += 4;
  }
  if (at == std::string::npos) return markup;
  std::size_t end = markup.find('>', at);
  if (end == std::string::npos) return markup;
  // The tag text stops just before the ">", which is put back with the rest of the markup at the
  // end.
  std::string tag = markup.substr(at, end - at);
  if (tag.find("viewBox") == std::string::npos) return markup;
  // Drop every width="…" and height="…" of the root, then size it to its box.
  for (const char* name : {"width", "height"}) {
    std::size_t from = 4;
    while ((from = tag.find(name, from)) != std::string::npos) {
      std::size_t space = from;
      while (space > 0 && std::isspace(static_cast<unsigned char>(tag[space - 1]))) --space;
      // Whitespace must come before the name, so the "width" inside "stroke-width" is not mistaken
      // for the size.
      bool boundary = space < from && space > 0;
      std::size_t cursor = from + std::string(name).size();
      while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor]))) ++cursor;
      if (boundary && cursor < tag.size() && tag[cursor] == '=') {
        ++cursor;
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor]))) ++cursor;
        if (cursor < tag.size() && tag[cursor] == '"') {
          std::size_t close = tag.find('"', cursor + 1);
          if (close != std::string::npos) {
            // Removes the attribute with the whitespace before it. In <svg width="24" viewBox=...>
            // the space is at 4 and the closing quote at 14, so 11 characters go. The search
            // resumes at the same position because the following text has moved up.
            tag.erase(space, close + 1 - space);
            from = space;
            continue;
          }
        }
      }
      from += 1;
    }
  }
  // Position 4 is right after "<svg", which the removal above never touches.
  tag.insert(4, " width=\"100%\" height=\"100%\"");
  return markup.substr(0, at) + tag + markup.substr(end);
}

WebNodePtr ImageWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  auto source = tovikImageSource(element);
  auto address = source ? tovikAssetUrl(*source) : std::nullopt;
  auto width = ElementRead::numAt(element, std::string("width"));
  auto height = ElementRead::numAt(element, std::string("height"));
  auto label = ElementRead::strAt(element, std::string("semanticLabel"));

  AttributeMap attributes;
  if (address) attributes.set("src", *address);
  attributes.set("loading", "lazy");
  attributes.set("decoding", "async");
  StyleMap styles;
  if (width) styles.set("width", CssValueParser::px(width));
  if (height) styles.set("height", CssValueParser::px(height));
  if (!width || !height) {
    // With a side missing, the file's own size gives the browser the proportions before the image
    // loads. For a 400 by 200 file and a width of 100, the attributes say 400 and 200 and the box
    // is laid out as 100 by 50.
    if (auto size = WebAssets::imageSize(source)) {
      attributes.set("width", std::to_string(size->first));
      attributes.set("height", std::to_string(size->second));
      // Auto is needed because the size attributes would otherwise act as fixed lengths: the
      // height in that example would stay 200px.
      if (!width) styles.set("width", "auto");
      if (!height) styles.set("height", "auto");
    } else {
      if (width) attributes.set("width", imageTruncated(*width));
      if (height) attributes.set("height", imageTruncated(*height));
    }
  } else {
    attributes.set("width", imageTruncated(*width));
    attributes.set("height", imageTruncated(*height));
  }
  if (auto fit = imageObjectFit(ElementRead::strAt(element, std::string("fit"))))
    styles.set("object-fit", *fit);
  auto alignment = ElementRead::strAt(element, std::string("alignment"));
  auto position = alignment ? tovikAlignmentToCss(*alignment) : std::nullopt;
  if (position) styles.set("object-position", *position);
  // An opacity of 1 or more is the CSS default and is left out.
  if (auto opacity = ElementRead::numAt(element, std::string("opacity")); opacity && *opacity < 1) {
    styles.set("opacity", CssValueParser::trimNumber(*opacity));
  }
  if (label && !label->empty()) attributes.set("alt", *label);

  auto repeat = imageRepeat(ElementRead::strAt(element, std::string("repeat")));
  // An img cannot tile, so repetition needs a div with a background, and that needs a known
  // address.
  if (repeat && *repeat != "no-repeat" && address) {
    // These two act on replaced elements such as img and mean nothing on a div; the alignment is
    // carried over as background-position instead.
    styles.erase("object-fit");
    styles.erase("object-position");
    styles.set("background-image", imageCssUrl(*address));
    styles.set("background-repeat", *repeat);
    styles.set("background-position", position.value_or("left top"));
    auto node = makeNode("div", std::move(styles));
    node->attributes.set("role", "img");
    if (label) node->attributes.set("aria-label", *label);
    return node;
  }

  // An SVG loaded through img cannot see the page's text colour, so it is put inline, where its
  // currentColor resolves to the colour set on the span.
  if (auto colour = CssValueParser::color(ElementRead::read(element, std::string("currentColor")))) {
    // Inline markup is sanitised like any SVG asset the site serves.
    auto markup = WebAssets::svgMarkup(source);
    auto safe = markup ? sanitizeSvg(*markup) : std::nullopt;
    // Only text returned by sanitizeSvg reaches rawHtml. With no markup or no result the code
    // falls through to the img, and styles is still intact because nothing was added or moved
    // before this test.
    if (safe) {
      styles.set("color", *colour);
      // A span is inline by default and would ignore its width and height.
      styles.set("display", "block");
      auto node = makeNode("span", std::move(styles));
      node->attributes.set("role", "img");
      if (label) node->attributes.set("aria-label", *label);
      node->rawHtml = sizedSvg(*safe);
      return node;
    }
  }
  auto node = makeNode("img", std::move(styles));
  node->attributes = std::move(attributes);
  node->bindings = srcBindings_(element);
  return node;
}

// The icon is drawn by a font that turns the ligature text into a glyph, so the text, its font
// size and the box have to agree.
WebNodePtr IconWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  std::string setKey = ElementRead::strAt(element, std::string("font")).value_or("material");
  auto style = ElementRead::strAt(element, std::string("style"));
  // The positional argument goes before the named one, both here and for the expression below.
  auto name = ElementRead::strAt(element, std::int64_t{0});
  if (!name) name = ElementRead::strAt(element, std::string("icon"));
  std::string ligature = IconWebNames::ligature(name.value_or(""), setKey, style);
  std::string size = CssValueParser::px(ElementRead::numAt(element, std::string("size")).value_or(24));
  auto node = makeNode("span");
  node->styles.set("font-size", size);
  node->styles.set("width", size);
  node->styles.set("height", size);
  if (auto colour = CssValueParser::color(ElementRead::read(element, std::string("color")))) {
    node->styles.set("color", *colour);
  }
  node->attributes.set("class", "tovik-icon " + IconWebNames::slugClass(setKey));
  node->attributes.set("data-icon", ligature);
  if (auto label = ElementRead::strAt(element, std::string("label"))) {
    // A labelled icon is an image to assistive technology; a plain span may not carry a label.
    node->attributes.set("role", "img");
    node->attributes.set("aria-label", *label);
  }
  node->text = ligature;
  auto expression = ElementRead::exprAt(element, std::int64_t{0});
  if (!expression) expression = ElementRead::exprAt(element, std::string("icon"));
  if (expression && expression->isReactive()) {
    // The JavaScript counterpart of the ligature lookup above, made for the same set and style, so
    // a later name is translated as the first one was.
    std::string wrap = IconWebNames::ligatureJs(setKey, style);
    Binding text;
    text.target = BindTarget::text;
    text.expression = expression;
    text.wrap = wrap;
    // Pushed as a copy, since the next binding starts from the same expression and wrapper and
    // changes only its target. Together they keep data-icon equal to the visible text.
    node->bindings.push_back(text);
    Binding attribute = text;
    attribute.target = BindTarget::attribute;
    attribute.name = "data-icon";
    node->bindings.push_back(std::move(attribute));
  }
  return node;
}

WebNodePtr CircleAvatarWebBuilder::build(const language::TovikElement& element, WebNodePtr child) const {
  // CSS wants the full side, so the radius is doubled: the default of 20 gives 40px.
  std::string side = CssValueParser::px(2 * ElementRead::numAt(element, std::string("radius")).value_or(20));
  StyleMap styles;
  styles.set("width", side);
  styles.set("height", side);
  styles.set("border-radius", "50%");
  styles.set("display", "grid");
  styles.set("place-items", "center");
  // Clips the child to the circle, which border-radius alone would not do.
  styles.set("overflow", "hidden");
  // Keeps a crowded flex row from squeezing the circle into an oval.
  styles.set("flex-shrink", "0");
  styles.set(
      "background",
      CssValueParser::color(ElementRead::read(element, std::string("backgroundColor"))).value_or("#bdbdbd"));
  if (auto colour = CssValueParser::color(ElementRead::read(element, std::string("foregroundColor")))) {
    styles.set("color", *colour);
  }
  if (auto address = CssValueParser::imageUrl(ElementRead::rawAt(element, std::string("backgroundImage")))) {
    // The image is set after the background shorthand, which resets background-image; the colour
    // still shows behind it wherever the image is transparent.
    styles.set("background-image", imageCssUrl(*address));
    styles.set("background-size", "cover");
    styles.set("background-position", "center");
  }
  auto node = makeNode("div", std::move(styles));
  if (child) node->children.push_back(std::move(child));
  return node;
}

}  // namespace tovik::web
