/*
 * Compiles a paint tree into nested HTML boxes styled with CSS. compilePaintRoot enters here,
 * compileNode picks a handler by element name, and container handlers come back to it through
 * their children; an element with no paint meaning is handed to the ordinary page compiler. Boxes
 * below the root mostly lie over their parent, so later siblings cover earlier ones. Handlers
 * return null when there is nothing to draw, and callers drop such nodes. Warnings, template
 * copies and animation records go to the shared WebCompiler.
 */
#include "web/paint/paint_compiler.h"

#include <algorithm>
#include <cmath>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "web/builders/svg_paint.h"
#include "web/compile/web_compiler.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/number_text.h"
#include "web/paint/paint_reactive.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

double paintNumber(const TovikElement& element, const char* name, double fallback) {
  return ElementRead::numAt(element, std::string(name)).value_or(fallback);
}

std::optional<std::string> paintColour(const TovikElement& element, const char* name) {
  return CssValueParser::color(ElementRead::read(element, std::string(name)));
}

std::string paintPercent(double fraction) { return svgNum(fraction * 100) + "%"; }

void paintSetIfAbsent(StyleMap& styles, const char* name, const char* value) {
  if (!styles.contains(name)) styles.set(name, value);
}

// The broadest parameter present wins and narrower ones are then ignored: with `horizontal` 8 and
// `top` 4 the result is 0 above and below and 8 at the sides.
std::string paintPaddingCss(const TovikElement& element) {
  auto side = [&](const char* name) { return CssValueParser::px(paintNumber(element, name, 0)); };
  if (ElementRead::hasAt(element, "all")) return side("all");
  if (ElementRead::hasAt(element, "horizontal") || ElementRead::hasAt(element, "vertical"))
    return side("vertical") + " " + side("horizontal");
  return side("top") + " " + side("right") + " " + side("bottom") + " " + side("left");
}

}  // namespace

// The root stays in the page's flow and is the containing block for what lies inside; other boxes
// are stretched over their parent by the zero inset. border-box keeps padding and borders within
// that size.
StyleMap PaintCompiler::boxStyle(PaintRoot root) {
  StyleMap styles;
  if (root == PaintRoot::yes) {
    styles.set("position", "relative");
    styles.set("width", "100%");
    styles.set("height", "100%");
  } else {
    styles.set("position", "absolute");
    styles.set("inset", "0");
  }
  styles.set("box-sizing", "border-box");
  return styles;
}

WebNodePtr PaintCompiler::compileRoot(TovikElement& element) {
  WebNodePtr node = compileNode(element, PaintRoot::yes);
  if (node) {
    node->fillsWidth = true;
    node->fillsHeight = true;
  }
  return node;
}

WebNodePtr PaintCompiler::compileNode(TovikElement& element, PaintRoot root) {
  const std::string name = element.name.value_or("");
  WebNodePtr node;
  if (name == "*Stack") {
    node = stack(element, root);
  } else if (name == "*Padding") {
    node = padding(element, root);
  } else if (name == "*Colored") {
    node = colored(element, root);
  } else if (name == "*Gradient") {
    node = gradient(element, root);
  } else if (name == "*Rect") {
    node = rect(element);
  } else if (name == "*Opacity") {
    node = opacity(element, root);
  } else if (name == "*Transform") {
    node = transform(element, root);
  } else if (name == "*Clip") {
    node = clip(element, root);
  } else if (name == "*Repeat") {
    node = repeat(element, root);
  } else if (name == "*Text") {
    node = text(element);
  } else if (name == "*Animated") {
    node = animated(element, root);
  } else if (name == "*State" || name == "Macros" || name == "Chain" ||
             element.kind() == language::TovikElementKind::macrosBuilt) {
    node = transparent(element, root);
  } else if (name == "*Line" || name == "*Circle" || name == "*Arc" || name == "*Polygon" ||
             name == "*Points" || name == "*Path") {
    node = paintSvg(element);
  } else {
    // An ordinary element is compiled as anywhere on the page, which stamps it itself.
    return bridged(element, root);
  }
  // The root gets no stamp here. A wrapper around a single child can return that child's node,
  // which is then stamped for the child first and for the wrapper after it.
  if (node && root == PaintRoot::no && compiler_.stampSources_ == SourceStamps::on)
    compiler_.stampSource(element, *node);
  return node;
}

std::vector<WebNodePtr> PaintCompiler::paintChildren(TovikElement& element) {
  std::vector<WebNodePtr> out;
  for (const auto& child : compiler_.children(element)) {
    if (auto node = compileNode(*child)) out.push_back(std::move(node));
  }
  return out;
}

// Only gaps are filled, so an element that sets its own position or size keeps it.
WebNodePtr PaintCompiler::bridged(TovikElement& element, PaintRoot root) {
  WebNodePtr node = compiler_.compileElement(element);
  if (!node) return nullptr;
  if (root == PaintRoot::yes) {
    paintSetIfAbsent(node->styles, "position", "relative");
    paintSetIfAbsent(node->styles, "width", "100%");
    paintSetIfAbsent(node->styles, "height", "100%");
  } else {
    paintSetIfAbsent(node->styles, "position", "absolute");
    paintSetIfAbsent(node->styles, "inset", "0");
  }
  return node;
}

// Below the root, a single child needs no extra div: its own node is returned, and the clip,
// transform and opacity handlers then write their styles straight onto it. A root with children
// gets a box even for one child, because that box carries the root sizing.
WebNodePtr PaintCompiler::transparent(TovikElement& element, PaintRoot root) {
  auto nodes = paintChildren(element);
  if (nodes.empty()) return nullptr;
  if (nodes.size() == 1 && root == PaintRoot::no) return std::move(nodes.front());
  auto box = makeNode("div", boxStyle(root));
  box->children = std::move(nodes);
  return box;
}

WebNodePtr PaintCompiler::stack(TovikElement& element, PaintRoot root) {
  auto box = makeNode("div", boxStyle(root));
  box->children = paintChildren(element);
  return box;
}

WebNodePtr PaintCompiler::padding(TovikElement& element, PaintRoot root) {
  auto nodes = paintChildren(element);
  if (nodes.empty()) return nullptr;
  // Absolutely positioned children are placed against the padding edge of their containing block,
  // so padding on the outer box alone would not move them. The inner relative box fills the
  // content area and becomes their containing block instead.
  auto inner = makeNode("div");
  inner->styles.set("position", "relative");
  inner->styles.set("width", "100%");
  inner->styles.set("height", "100%");
  inner->children = std::move(nodes);
  auto outer = makeNode("div", boxStyle(root));
  outer->styles.set("padding", paintPaddingCss(element));
  outer->children.push_back(std::move(inner));
  return outer;
}

WebNodePtr PaintCompiler::colored(TovikElement& element, PaintRoot root) {
  auto box = makeNode("div", boxStyle(root));
  if (auto colour = paintColour(element, "color")) box->styles.set("background", *colour);
  if (double radius = paintNumber(element, "radius", 0); radius > 0)
    box->styles.set("border-radius", CssValueParser::px(radius));
  return box;
}

WebNodePtr PaintCompiler::gradient(TovikElement& element, PaintRoot root) {
  auto box = makeNode("div", boxStyle(root));
  auto from = paintColour(element, "from");
  auto to = paintColour(element, "to");
  // Both colours are needed, otherwise the box stays without a background. CSS measures gradient
  // angles from the top, so 90 is added: an `angle` of 0 becomes 90deg, left to right, and 90
  // becomes 180deg, top to bottom.
  if (from && to) {
    box->styles.set("background", "linear-gradient(" + svgNum(paintNumber(element, "angle", 0) + 90) +
                                      "deg, " + *from + ", " + *to + ")");
  }
  if (double radius = paintNumber(element, "radius", 0); radius > 0)
    box->styles.set("border-radius", CssValueParser::px(radius));
  return box;
}

// Positions and sizes are fractions of the parent: `x` 0.25 gives a left of 25%, and the defaults
// 0, 0, 1, 1 cover the whole parent.
WebNodePtr PaintCompiler::rect(TovikElement& element) {
  auto box = makeNode("div");
  box->styles.set("position", "absolute");
  box->styles.set("left", paintPercent(paintNumber(element, "x", 0)));
  box->styles.set("top", paintPercent(paintNumber(element, "y", 0)));
  box->styles.set("width", paintPercent(paintNumber(element, "w", 1)));
  box->styles.set("height", paintPercent(paintNumber(element, "h", 1)));
  box->styles.set("box-sizing", "border-box");
  auto fill = paintColour(element, "fill");
  if (!fill) fill = paintColour(element, "color");
  if (fill) box->styles.set("background", *fill);
  if (double radius = paintNumber(element, "radius", 0); radius > 0)
    box->styles.set("border-radius", CssValueParser::px(radius));
  double strokeWidth = paintNumber(element, "strokeWidth", 0);
  if (auto stroke = paintColour(element, "stroke"); stroke && strokeWidth > 0)
    box->styles.set("border", CssValueParser::px(strokeWidth) + " solid " + *stroke);
  // The styles above hold the build-time values; a parameter with a reactive source also gets a
  // binding on the same property, so the browser can update it later.
  for (auto [parameter, property] :
       {std::pair{"x", "left"}, std::pair{"y", "top"}, std::pair{"w", "width"}, std::pair{"h", "height"}}) {
    PaintSource source = paintReactiveRaw(element, parameter);
    if (!source) continue;
    Binding binding;
    binding.target = BindTarget::style;
    binding.name = property;
    binding.variable = source.variable;
    binding.expression = source.expression;
    binding.coerce = "pct";
    box->bindings.push_back(std::move(binding));
  }
  return box;
}

WebNodePtr PaintCompiler::text(TovikElement& element) {
  std::string content;
  // A `text` parameter takes precedence even when it is an empty string, in which case nothing is
  // drawn; the first positional value is read only when `text` gives none.
  if (auto value = ElementRead::strAt(element, std::string("text"))) {
    content = *value;
  } else if (!element.positional.empty()) {
    content = ElementRead::strAt(element, std::int64_t{0}).value_or("");
  }
  if (content.empty()) return nullptr;
  auto box = makeNode("div");
  box->styles.set("position", "absolute");
  box->styles.set("inset", "0");
  if (auto colour = paintColour(element, "color")) box->styles.set("color", *colour);
  if (auto size = ElementRead::numAt(element, std::string("fontSize")))
    box->styles.set("font-size", CssValueParser::px(*size));
  box->text = content;
  return box;
}

WebNodePtr PaintCompiler::clip(TovikElement& element, PaintRoot root) {
  WebNodePtr node = transparent(element, root);
  if (!node) return nullptr;
  std::string shape = ElementRead::strAt(element, std::string("shape")).value_or("rect");
  node->styles.set("overflow", "hidden");
  // A percent radius follows each axis, so "circle" gives an ellipse on a box that isn't square.
  // An unknown shape clips to the plain rectangle.
  if (shape == "circle") {
    node->styles.set("border-radius", "50%");
  } else if (shape == "rrect") {
    if (double radius = paintNumber(element, "radius", 0); radius > 0)
      node->styles.set("border-radius", CssValueParser::px(radius));
  }
  return node;
}

WebNodePtr PaintCompiler::transform(TovikElement& element, PaintRoot root) {
  WebNodePtr node = transparent(element, root);
  if (!node) return nullptr;
  // CSS applies the list from right to left: the content is scaled, then rotated, then shifted
  // along the unrotated axes, so reordering the pushes would change the picture. A shift is a
  // fraction of the node's own size: `translateX` 0.1 moves it by a tenth of its width.
  std::vector<std::string> functions;
  double tx = paintNumber(element, "translateX", 0);
  double ty = paintNumber(element, "translateY", 0);
  if (tx != 0 || ty != 0)
    functions.push_back("translate(" + paintPercent(tx) + ", " + paintPercent(ty) + ")");
  if (double rotate = paintNumber(element, "rotate", 0); rotate != 0)
    functions.push_back("rotate(" + svgNum(rotate) + "deg)");
  if (auto scale = ElementRead::numAt(element, std::string("scale")); scale && *scale != 1)
    functions.push_back("scale(" + svgNum(*scale) + ")");
  if (functions.empty()) return node;
  std::string joined;
  for (const auto& function : functions) joined += (joined.empty() ? "" : " ") + function;
  node->styles.set("transform", joined);
  auto origin = pointListOfParam(ElementRead::read(element, std::string("origin")));
  // The pivot is the centre unless `origin` gives a point; only its first point is used.
  SvgPoint point = origin.empty() ? SvgPoint{0.5, 0.5} : origin.front();
  node->styles.set("transform-origin", paintPercent(point.x) + " " + paintPercent(point.y));
  return node;
}

WebNodePtr PaintCompiler::opacity(TovikElement& element, PaintRoot root) {
  WebNodePtr node = transparent(element, root);
  if (!node) return nullptr;
  node->styles.set("opacity", svgNum(paintNumber(element, "value", 1)));
  return node;
}

// Builds one copy of a macros template with its own `index`, as a single usage under a fresh root
// that shares the template's resolver. Returns null for an element that is no macros definition.
std::shared_ptr<TovikElement> PaintCompiler::instantiateTemplate(TovikElement& itemTemplate,
                                                                 std::int64_t index) {
  auto* definition = dynamic_cast<language::TovikMacrosElement*>(&itemTemplate);
  if (!definition) return nullptr;
  auto root = std::make_shared<language::TovikRootElement>();
  root->parent = &itemTemplate;
  if (itemTemplate.root) root->resolver = itemTemplate.root->resolver;
  auto usage = std::make_shared<language::TovikSingleElement>();
  usage->params.set("index", TovikValue(index));
  root->addChild(usage);
  auto built =
      language::TovikElementParser::createElementFromMacros(*usage, *definition, definition->parseDepth);
  built->params.set("index", TovikValue(index));
  // The compiler's state still holds the root once this function's own pointer is gone. Mounting
  // comes last, when the copy already has its `index`.
  compiler_.state_.symbolicRoots.push_back(root);
  compiler_.mountTree(*root);
  return built;
}

WebNodePtr PaintCompiler::repeat(TovikElement& element, PaintRoot root) {
  std::shared_ptr<TovikElement> itemTemplate;
  // The first macros child is the template; other children are ignored.
  for (const auto& child : WebCompiler::rawChildren(element)) {
    if (child->kind() == language::TovikElementKind::macros) {
      itemTemplate = child;
      break;
    }
  }
  std::int64_t count = WebCompiler::readInt(element, "count").value_or(0);
  if (!itemTemplate || count <= 0) return nullptr;
  if (count > render::kTovikRepeatSafeItemLimit) {
    // The warning comes before the cut so that it can name the count asked for.
    compiler_.warn("web_unsupported_value", "`*Repeat` `count`: " + std::to_string(count) +
                                                " copies are more than a page builds; the first " +
                                                std::to_string(render::kTovikRepeatSafeItemLimit) +
                                                " are built");
    count = render::kTovikRepeatSafeItemLimit;
  }
  std::vector<WebNodePtr> nodes;
  for (std::int64_t index = 0; index < count; ++index) {
    auto copy = instantiateTemplate(*itemTemplate, index);
    if (!copy) continue;
    if (auto node = compileNode(*copy)) nodes.push_back(std::move(node));
  }
  if (nodes.empty()) return nullptr;
  auto box = makeNode("div", boxStyle(root));
  box->children = std::move(nodes);
  return box;
}

// Sets a plain variable to its target first, so children that read it are built in the end state;
// that is why they are compiled last. A record for the browser is added only when `of` has a
// reactive source, since a constant target has nothing to animate towards later.
WebNodePtr PaintCompiler::animated(TovikElement& element, PaintRoot root) {
  auto variable = ElementRead::varAt(element, std::string("value"));
  TovikValue target = ElementRead::rawAt(element, std::string("of"));
  if (variable && !target.isNone()) {
    TovikValue value = buildTimeValue(target);
    // Only a plain page variable can take the target; a member view reads another's value.
    const bool plain = typeid(*variable) == typeid(language::TovikSubscribeVariable);
    if (plain && !(variable->value() == value)) variable->setValue(value);
    PaintSource source = paintReactiveRaw(element, "of");
    if (source) {
      AnimatedNumber number;
      number.value = variable;
      number.sourceVariable = source.variable;
      number.sourceExpression = source.expression;
      auto duration = ElementRead::numAt(element, std::string("duration"));
      // A missing, NaN or infinite duration falls back to 400. Others are cut to whole numbers and
      // limited to what a 32-bit int can hold: 250.9 gives 250 and -5 gives 0.
      number.durationMs = duration && std::isfinite(*duration)
                              ? static_cast<int>(clampedWholeNumber(*duration, 0, 2147483647))
                              : 400;
      number.curve = ElementRead::strAt(element, std::string("curve"));
      compiler_.state_.clientRecords.animatedNumbers.push_back(std::move(number));
    }
  }
  return transparent(element, root);
}

// The PaintCompiler lives only for this call, so anything that must last has to be stored in the
// WebCompiler or in the returned nodes.
WebNodePtr WebCompiler::compilePaintRoot(TovikElement& element) {
  return PaintCompiler(*this).compileRoot(element);
}

}  // namespace tovik::web
