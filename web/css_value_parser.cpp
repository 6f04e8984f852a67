/*
 * Turns element parameters into CSS text: colours, lengths, insets, borders, shadows, gradients,
 * whole decorations and constraints. Small readers fetch a named or positional value and give none
 * for a null element, so the larger methods can chain them without checks of their own. Compound
 * objects carry a form word such as "all" or "fromLTRB" at position 0, and that word decides how
 * the remaining values are read. Input that cannot be read mostly yields nullopt or a default, but
 * a parameter that must be an object and is not throws std::invalid_argument. The problem methods
 * near the end explain in words why a length or a gradient list was not used. No state is kept
 * between calls.
 */
#include "web/css_value_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/element_read.h"
#include "web/number_text.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

bool isHex(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::optional<std::uint64_t> parseHex(std::string_view text) {
  // Sixteen hex digits fill the 64-bit result exactly; a longer text would overflow it, so it is
  // refused.
  if (!isHex(text) || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : c - 'A' + 10;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// Takes the alpha from the top byte of a 32-bit ARGB value and moves it to the end, where CSS
// expects it. 0xff112233 gives "#112233", and 0x80ff0000 gives "#ff000080". A value with nothing
// above its 24 colour bits has alpha 0 and therefore comes out fully transparent.
std::string argbToCss(std::uint64_t argb) {
  auto alpha = static_cast<unsigned>((argb >> 24) & 0xff);
  char buffer[16];
  if (alpha == 255) {
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(argb & 0xffffff));
  } else {
    std::snprintf(buffer, sizeof buffer, "#%06x%02x", static_cast<unsigned>(argb & 0xffffff), alpha);
  }
  return buffer;
}

// Reads only the red, green and blue bits, for callers that supply their own alpha. Unlike
// color(), it does not evaluate expressions, and it gives nullopt for colour names, var() and the
// short "#rgb" form.
std::optional<std::uint32_t> rgbOf(const TovikValue& value) {
  if (value.isInt()) return static_cast<std::uint32_t>(value.asInt() & 0xffffff);
  if (!value.isText()) return std::nullopt;
  const std::string& text = value.asText();
  if (text.starts_with("#")) {
    std::string_view rest = std::string_view(text).substr(1);
    // Eight digits are alpha first, so the leading pair is dropped: "#80ff0000" is read as ff0000.
    if (rest.size() == 8) rest = rest.substr(2);
    if (rest.size() != 6) return std::nullopt;
    auto parsed = parseHex(rest);
    if (!parsed) return std::nullopt;
    return static_cast<std::uint32_t>(*parsed);
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    auto parsed = parseHex(std::string_view(text).substr(2));
    if (!parsed) return std::nullopt;
    return static_cast<std::uint32_t>(*parsed & 0xffffff);
  }
  return std::nullopt;
}

// Optional minus, digits or points, then one of the units.
bool matchesUnit(std::string_view text, std::initializer_list<std::string_view> units) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  std::size_t digits = at;
  while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) ++at;
  // At least one digit or point must come before the unit; a bare "px" or "-px" is no length.
  if (at == digits) return false;
  // The whole remainder must equal a unit, so "10px " or "10pxx" fails. Callers trim the text
  // beforehand.
  std::string_view unit = text.substr(at);
  return std::find(units.begin(), units.end(), unit) != units.end();
}

// Units that sizeLength accepts. The font-relative rem, em, ch and ex are absent here and are
// accepted only through kLengthUnits, which length() uses for text.
const std::initializer_list<std::string_view> kSizeUnits = {"px",  "svw",  "svh",  "lvw", "lvh", "dvw",
                                                            "dvh", "vmin", "vmax", "vw",  "vh",  "%"};
const std::initializer_list<std::string_view> kLengthUnits = {
    "px", "rem", "em", "ch", "ex", "%", "vw", "vh", "svw", "svh", "lvw", "lvh", "dvw", "dvh", "vmin", "vmax"};

// The general number reader of lengths: an integer or a decimal, nothing else.
std::optional<double> plainNumber(const std::string& text) {
  // Each early return keeps strtod from seeing text it would read only in part or as 0: the empty
  // text, a lone sign, a lone point, a second point, or other characters such as the "e" in "1e5".
  // "+5" and "-.5" are accepted.
  if (text.empty()) return std::nullopt;
  std::size_t at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (at == text.size()) return std::nullopt;
  if (text.find_first_not_of("0123456789.", at) != std::string::npos) return std::nullopt;
  if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
  if (text.substr(at) == ".") return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// Gives none for a null element as well as for a missing value, which lets callers pass on the
// result of objectOf unchecked.
TovikValue named(const TovikElement* element, const std::string& name) {
  if (!element) return {};
  return ElementRead::rawAt(*element, name);
}

TovikValue positionalAt(const TovikElement* element, std::int64_t index) {
  if (!element) return {};
  return ElementRead::rawAt(*element, index);
}

const language::TovikObjectElement* objectOf(const TovikValue& value) {
  return value.objectPtr<language::TovikObjectElement>();
}

// The text form of the value at position 0, resolved with buildTimeValue first. It is usually a
// form word, but for a bare "8" it is the text of that number, which matches no form and sends
// callers to their fallback branch.
std::optional<std::string> formOf(const TovikElement* element) {
  TovikValue first = buildTimeValue(positionalAt(element, 0));
  if (first.isNone()) return std::nullopt;
  return language::tovikTextForm(first);
}

double numberOr(const TovikValue& value, double fallback) {
  return CssValueParser::staticNum(value).value_or(fallback);
}

// Tries sizeLength first so that a unit is kept, "5%" staying "5%". staticNum then covers
// variables and expressions, which sizeLength does not resolve. Whatever neither can read becomes
// "0px", so a side is never left empty.
std::string sideLength(const TovikValue& value) {
  if (auto length = CssValueParser::sizeLength(value)) return *length;
  if (auto number = CssValueParser::staticNum(value)) return CssValueParser::px(*number);
  return "0px";
}

// A named value that must be an object parameter when present.
const language::TovikObjectElement* requiredObject(const TovikElement* owner, const std::string& name) {
  TovikValue value = named(owner, name);
  // An absent parameter is fine and gives nullptr; one that is present with another type throws.
  // Callers rely on this difference to treat nullptr as "not given". The pointer belongs to the
  // value held by the owner, not to the caller.
  if (value.isNone()) return nullptr;
  const auto* object = objectOf(value);
  if (!object) {
    throw std::invalid_argument("`" + name + "` must be an object parameter, not " +
                                language::tovikTypeName(value));
  }
  return object;
}

bool endsWith(std::string_view text, std::string_view tail) { return text.ends_with(tail); }

}  // namespace

std::optional<std::string> CssValueParser::color(const Value& raw) {
  if (raw.isNone()) return std::nullopt;
  Value value = raw;
  if (auto expression = raw.objectAs<language::TovikExpressionContext>()) {
    // A colour expression is evaluated here and its result goes through color() again, so an
    // expression that yields an integer or a hex text is converted like a literal one. An
    // evaluation that throws means no colour rather than a failed page.
    try {
      value = expression->evaluateNode(expression->root());
    } catch (const std::exception&) {
      return std::nullopt;
    }
    return color(value);
  }
  if (value.isInt()) return argbToCss(static_cast<std::uint64_t>(value.asInt()));
  std::string text = language::tovikTextForm(value);
  if (text.starts_with("#")) {
    std::string_view rest = std::string_view(text).substr(1);
    if (!isHex(rest)) return std::nullopt;
    // Three, four and six digits already mean the same in CSS and pass unchanged. Eight digits are
    // read as alpha first and are reordered: "#80ff0000" becomes "#ff000080". Other lengths give
    // no colour.
    if (rest.size() == 3 || rest.size() == 4 || rest.size() == 6) return text;
    if (rest.size() == 8) return "#" + std::string(rest.substr(2)) + std::string(rest.substr(0, 2));
    return std::nullopt;
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    auto parsed = parseHex(std::string_view(text).substr(2));
    if (!parsed) return std::nullopt;
    return argbToCss(*parsed);
  }
  // Other text is returned as it stands, which is how colour names, var() and color-mix() get
  // through. Nothing here checks that it is a valid colour.
  return text;
}

// Replaces whatever alpha the colour had with the given one. A colour that rgbOf cannot split into
// channels, such as a name, gives nullopt, so callers need a fallback.
std::optional<std::string> CssValueParser::rgba(const Value& value, double alpha) {
  auto rgb = rgbOf(value);
  if (!rgb) return std::nullopt;
  return "rgba(" + std::to_string((*rgb >> 16) & 0xff) + "," + std::to_string((*rgb >> 8) & 0xff) + "," +
         std::to_string(*rgb & 0xff) + "," + pointZeroNumberText(alpha) + ")";
}

std::string CssValueParser::px(std::optional<double> number) {
  // No number gives an empty text, not "0px"; a caller that needs a valid length must supply a
  // number.
  if (!number) return "";
  return shortestNumberText(*number) + "px";
}

std::string CssValueParser::trimNumber(double number) { return shortestNumberText(number); }

std::optional<std::string> CssValueParser::imageUrl(const Value& raw) {
  std::optional<std::string> reference;
  if (const auto* object = raw.objectPtr<language::TovikObjectElement>()) {
    reference = tovikImageSource(*object);
    // "path" is looked up only after tovikImageSource found nothing. Objects and plain text then
    // share the checks of tovikAssetUrl, so a reference it refuses gives nullopt here too.
    if (!reference) reference = ElementRead::strAt(*object, std::string("path"));
  } else if (raw.isText()) {
    reference = raw.asText();
  }
  return reference ? tovikAssetUrl(*reference) : std::nullopt;
}

std::optional<std::string> CssValueParser::fontWeight(const std::optional<std::string>& weight) {
  if (!weight) return std::nullopt;
  if (*weight == "bold") return "700";
  if (*weight == "normal") return "400";
  // "w600" becomes "600". Text that matches no case is passed on unchanged, so a plain "600" works
  // as well.
  if (weight->starts_with("w")) return weight->substr(1);
  return weight;
}

// Numbers and numeric text get "px", so 12 and " 12 " both give "12px"; text with a unit from
// kSizeUnits is kept as written. "2rem" and "var(--x)" give nullopt here, although length()
// accepts them. Variables and expressions are not resolved; use staticNum for those.
std::optional<std::string> CssValueParser::sizeLength(const Value& value) {
  if (value.isNumber()) return px(value.asDouble());
  if (!value.isText()) return std::nullopt;
  std::string text(base::trim(value.asText()));
  if (text.empty()) return std::nullopt;
  if (auto number = plainNumber(text)) return px(*number);
  if (matchesUnit(text, kSizeUnits)) return text;
  return std::nullopt;
}

// The wider reader: text may also be var(), calc() or use a font-relative unit. Values that are
// not text follow the rules of sizeLength.
std::optional<std::string> CssValueParser::length(const Value& value) {
  if (value.isText()) {
    std::string text(base::trim(value.asText()));
    if (text.starts_with("var(") || text.starts_with("calc(")) return text;
    if (text.empty()) return std::nullopt;
    if (auto number = plainNumber(text)) return px(*number);
    if (matchesUnit(text, kLengthUnits)) return text;
    return std::nullopt;
  }
  return sizeLength(value);
}

std::optional<std::string> CssValueParser::gapLength(const Value& value) {
  if (value.isText()) {
    std::string text(base::trim(value.asText()));
    if (text.starts_with("var(") || text.starts_with("calc(")) return text;
    // A percentage is refused as a gap, although sizeLength would take it; lengthProblem uses
    // exactly this difference to choose its message.
    if (text.ends_with("%")) return std::nullopt;
  }
  return sizeLength(value);
}

// Resolves a value to a number at build time, or gives nullopt. The variable is unwrapped before
// the expression test because its value may itself be an expression. Evaluation errors give
// nullopt instead of spreading.
std::optional<double> CssValueParser::staticNum(const Value& raw) {
  Value value = raw;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) value = variable->value();
  if (auto expression = value.objectAs<language::TovikExpressionContext>()) {
    try {
      value = expression->evaluateNode(expression->root());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (value.isNone()) return std::nullopt;
  if (value.isNumber()) return value.asDouble();
  // A bool is turned away before the text conversion below, so true or false is never offered to
  // the number parser.
  if (value.isBool()) return std::nullopt;
  return parseNumberText(language::tovikTextForm(value));
}

std::string CssValueParser::themed(const std::string& token, const std::string& fallback) {
  return "var(--" + token + ", " + fallback + ")";
}

std::string cssFamilyName(const std::string& family) {
  static const std::array<std::string_view, 13> generic = {
      "serif",         "sans-serif",   "monospace",  "cursive", "fantasy", "system-ui", "ui-serif",
      "ui-sans-serif", "ui-monospace", "ui-rounded", "math",    "emoji",   "fangsong"};
  std::string name(base::trim(family));
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Generic families must stay unquoted: in quotes, CSS would look for a font that is really
  // called "serif". The comparison ignores case, but the name is returned in its own spelling.
  if (std::find(generic.begin(), generic.end(), lower) != generic.end()) return name;
  // A quote or backslash inside the name would end the CSS string early; "<" could end a
  // style element. Escaped, the name stays one string.
  std::string quoted = "'";
  for (char c : name) {
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '<') {
      // The space ends the hex escape. Without it, a following letter such as "a" would be read as
      // another hex digit.
      quoted += "\\3c ";
    } else if (c == '\n' || c == '\r' || c == '\f') {
      quoted += ' ';
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Looks for "src", then "url", then the first positional value; the first one found wins, even if
// tovikAssetUrl later refuses it.
std::optional<std::string> tovikImageSource(const TovikElement& element) {
  if (auto src = ElementRead::strAt(element, std::string("src"))) return src;
  if (auto url = ElementRead::strAt(element, std::string("url"))) return url;
  return ElementRead::strAt(element, std::int64_t{0});
}

// Normalises an image reference to an address a page can use, or gives nullopt. Data and http(s)
// addresses pass through, "//host/a.png" gets "https:", and a project path becomes rooted:
// "./images/a.png" gives "/images/a.png". The lower-case copy serves only to compare schemes; the
// result keeps its own case.
std::optional<std::string> tovikAssetUrl(const std::string& reference) {
  std::string text(base::trim(reference));
  if (text.empty()) return std::nullopt;
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.starts_with("data:")) return text;
  if (lower.starts_with("http://") || lower.starts_with("https://")) return text;
  if (text.starts_with("//")) return "https:" + text;
  // Any other scheme is no asset of the project.
  auto colon = text.find(':');
  // A colon marks a scheme only when no slash comes before it. "file:a.png" is refused, while
  // "icons/a:b.png" is still a path. When there is no slash, find returns npos, which is larger
  // than any colon position.
  if (colon != std::string::npos && text.find('/') > colon) return std::nullopt;
  std::string path = text;
  while (path.starts_with("./")) path = path.substr(2);
  while (path.starts_with("/")) path = path.substr(1);
  if (path.empty()) return std::nullopt;
  // A project file never lies outside the project.
  std::size_t start = 0;
  // Compares whole segments, so "a/../b.png" is refused but "a..b.png" is allowed. The condition
  // uses <= so that the empty segment after a trailing slash is visited and the loop ends at the
  // break.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view segment =
        std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "..") return std::nullopt;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return "/" + path;
}

std::optional<std::string> tovikAlignmentToCss(const std::string& name) {
  // Maps alignment names to CSS positions, horizontal word first. Start and End names are fixed to
  // left and right, so the text direction has no influence.
  static const std::array<std::pair<std::string_view, std::string_view>, 15> table = {{
      {"topLeft", "left top"},
      {"topStart", "left top"},
      {"topCenter", "center top"},
      {"topRight", "right top"},
      {"topEnd", "right top"},
      {"centerLeft", "left center"},
      {"centerStart", "left center"},
      {"center", "center"},
      {"centerRight", "right center"},
      {"centerEnd", "right center"},
      {"bottomLeft", "left bottom"},
      {"bottomStart", "left bottom"},
      {"bottomCenter", "center bottom"},
      {"bottomRight", "right bottom"},
      {"bottomEnd", "right bottom"},
  }};
  for (const auto& [key, position] : table) {
    if (key == name) return std::string(position);
  }
  return std::nullopt;
}

// Builds the sides in CSS order: top, right, bottom, left. Position 0 holds the form word, so the
// numbers start at 1: "fromLTRB 1 2 3 4" gives top 2px, right 3px, bottom 4px and left 1px. Insets
// without positional values give nullopt, even if they have named ones.
std::optional<EdgeSides> CssValueParser::edgeInsetsSides(const Element* insets) {
  if (!insets || insets->positional.empty()) return std::nullopt;
  std::string form = formOf(insets).value_or("");
  auto at = [&](std::int64_t index) { return sideLength(positionalAt(insets, index)); };
  auto side = [&](const char* name) { return sideLength(named(insets, name)); };
  if (form == "all") return EdgeSides{at(1), at(1), at(1), at(1), form};
  if (form == "symmetric") {
    return EdgeSides{side("vertical"), side("horizontal"), side("vertical"), side("horizontal"), form};
  }
  if (form == "only") return EdgeSides{side("top"), side("right"), side("bottom"), side("left"), form};
  if (form == "fromLTRB") return EdgeSides{at(2), at(3), at(4), at(1), form};
  // No known form: position 0 is itself the length for every side, so a bare 8 gives 8px all
  // round. The form is left unset to tell callers about this short notation.
  return EdgeSides{at(0), at(0), at(0), at(0), std::nullopt};
}

std::optional<std::string> CssValueParser::edgeInsets(const Element* insets) {
  auto sides = edgeInsetsSides(insets);
  if (!sides) return std::nullopt;
  // Equal sides need one value and symmetric ones need two, as in the CSS shorthand: vertical 4
  // and horizontal 8 give "4px 8px".
  if (!sides->form || *sides->form == "all") return sides->top;
  if (*sides->form == "symmetric") return sides->top + " " + sides->right;
  if (*sides->form == "only" || *sides->form == "fromLTRB") {
    return sides->top + " " + sides->right + " " + sides->bottom + " " + sides->left;
  }
  // Any other word: every side fell back to 0px.
  return sides->top + " " + sides->right + " " + sides->bottom + " " + sides->left;
}

// The same forms and order as edgeInsetsSides, but as plain numbers for callers that calculate. A
// side staticNum cannot read counts as 0. Keep the two methods in step when a form is added.
std::optional<EdgeSideNumbers> CssValueParser::edgeInsetsValues(const Element* insets) {
  if (!insets || insets->positional.empty()) return std::nullopt;
  std::string form = formOf(insets).value_or("");
  auto at = [&](std::int64_t index) { return numberOr(positionalAt(insets, index), 0); };
  auto side = [&](const char* name) { return numberOr(named(insets, name), 0); };
  if (form == "all") return EdgeSideNumbers{at(1), at(1), at(1), at(1), form};
  if (form == "symmetric") {
    return EdgeSideNumbers{side("vertical"), side("horizontal"), side("vertical"), side("horizontal"), form};
  }
  if (form == "only") return EdgeSideNumbers{side("top"), side("right"), side("bottom"), side("left"), form};
  if (form == "fromLTRB") return EdgeSideNumbers{at(2), at(3), at(4), at(1), form};
  return EdgeSideNumbers{at(0), at(0), at(0), at(0), std::nullopt};
}

std::optional<std::string> CssValueParser::borderRadius(const Element* radius) {
  if (!radius) return std::nullopt;
  auto form = formOf(radius);
  if (!form) return std::nullopt;
  auto corner = [&](const char* name) {
    TovikValue value = named(radius, name);
    // A corner may be a plain number or a radius object with its form word at position 0; in the
    // second case the number is taken from position 1.
    if (const auto* object = objectOf(value)) value = positionalAt(object, 1);
    return px(numberOr(value, 0));
  };
  // CSS expects the corners clockwise from the top left: top left, top right, bottom right, bottom
  // left. That is why "horizontal" is joined as left, right, right, left.
  auto join = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return a + " " + b + " " + c + " " + d;
  };
  if (*form == "circular") {
    TovikValue value = positionalAt(radius, 1);
    return value.isNone() ? std::string("0px") : px(numberOr(value, 0));
  }
  if (*form == "all") return corner("radius");
  if (*form == "vertical") return join(corner("top"), corner("top"), corner("bottom"), corner("bottom"));
  if (*form == "horizontal") return join(corner("left"), corner("right"), corner("right"), corner("left"));
  if (*form == "only") {
    return join(corner("topLeft"), corner("topRight"), corner("bottomRight"), corner("bottomLeft"));
  }
  return std::nullopt;
}

std::optional<std::string> CssValueParser::side_(const Element* side) {
  if (!side) return std::nullopt;
  auto style = ElementRead::strAt(*side, std::string("style"));
  // A dashed side produces no CSS border here; dashedBorder describes it separately. Returning
  // text for it as well would draw a solid line too.
  if (style && (*style == "none" || *style == "dashed")) return std::nullopt;
  double width = numberOr(named(side, "width"), 1);
  std::string colour = color(named(side, "color")).value_or("#000000");
  return px(width) + " solid " + colour;
}

std::optional<std::string> CssValueParser::border(const Element* borderObject) {
  if (!borderObject) return std::nullopt;
  const Element* side = requiredObject(borderObject, "side");
  // The width and colour may sit in a "side" object or directly on the border object; the border
  // itself stands in when there is no "side".
  return side_(side ? side : borderObject);
}

StyleMap CssValueParser::borderStyles(const Element* borderObject) {
  StyleMap styles;
  if (!borderObject) return styles;
  std::string form = formOf(borderObject).value_or("");
  auto put = [&](const char* property, const char* sideName) {
    // requiredObject gives nullptr for a side that is not set, and side_ turns that into nullopt.
    // Missing, "none" and dashed sides therefore add no property.
    if (auto text = side_(requiredObject(borderObject, sideName))) styles.set(property, *text);
  };
  if (form == "fromLTRB") {
    put("border-top", "top");
    put("border-right", "right");
    put("border-bottom", "bottom");
    put("border-left", "left");
  } else if (form == "symmetric") {
    // "horizontal" names the horizontal lines, so it sets top and bottom; "vertical" sets left and
    // right.
    put("border-top", "horizontal");
    put("border-bottom", "horizontal");
    put("border-left", "vertical");
    put("border-right", "vertical");
  } else if (form == "directional" || form == "fromSTEB") {
    put("border-top", "top");
    put("border-left", "start");
    put("border-right", "end");
    put("border-bottom", "bottom");
  } else if (auto text = border(borderObject)) {
    styles.set("border", *text);
  }
  return styles;
}

std::optional<DashedBorder> CssValueParser::dashedBorder(const Element* decorationObject) {
  if (!decorationObject) return std::nullopt;
  const Element* borderObject = requiredObject(decorationObject, "border");
  if (!borderObject) return std::nullopt;
  // A border without a form word is treated like "all". Per-side forms give nullopt, because the
  // result describes one line for the whole box.
  std::string form = formOf(borderObject).value_or("all");
  if (form != "all" && form != "fromBorderSide") return std::nullopt;
  const Element* side = requiredObject(borderObject, "side");
  if (!side) side = borderObject;
  if (ElementRead::strAt(*side, std::string("style")) != std::optional<std::string>("dashed"))
    return std::nullopt;
  DashedBorder result;
  result.color = color(named(side, "color")).value_or("#000000");
  result.dashGap = numberOr(named(side, "dashGap"), 3);
  result.dashLength = numberOr(named(side, "dashLength"), 4);
  result.width = numberOr(named(side, "width"), 1);
  const Element* radius = requiredObject(decorationObject, "borderRadius");
  // Only a circular radius is carried over, since the result has a single number for it; with
  // other forms the field keeps its initial value.
  if (radius && formOf(radius) == std::optional<std::string>("circular")) {
    result.radius = numberOr(positionalAt(radius, 1), 0);
  }
  return result;
}

std::optional<std::string> CssValueParser::boxShadowList(const Element* shadows) {
  if (!shadows) return std::nullopt;
  std::string out;
  for (const TovikValue& item : shadows->positional) {
    const auto* shadow = objectOf(item);
    // Entries that are not objects are skipped, so one bad entry does not lose the remaining
    // shadows. If none is left, the result is nullopt rather than an empty property.
    if (!shadow) continue;
    const auto* offset = objectOf(named(shadow, "offset"));
    double x = 0, y = 0;
    if (offset) {
      // An offset is written "#offset x y" (positional) or with named dx and dy.
      x = numberOr(positionalAt(offset, 0), numberOr(named(offset, "dx"), 0));
      y = numberOr(positionalAt(offset, 1), numberOr(named(offset, "dy"), 0));
    }
    double blur = numberOr(named(shadow, "blurRadius"), 0);
    double spread = numberOr(named(shadow, "spreadRadius"), 0);
    std::string colour = color(named(shadow, "color")).value_or("#000000");
    if (!out.empty()) out += ", ";
    out += px(x) + " " + px(y) + " " + px(blur) + " " + px(spread) + " " + colour;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Derives offset and blur from the elevation. Elevation 4 without a readable colour gives "0 4px
// 8px rgba(0,0,0,0.2)"; with pure red it gives "0 7px 6px rgba(255,0,0,0.4)", from 1.75 * 4 and
// 1.5 * 4. Zero or less gives "none".
std::string CssValueParser::boxShadowForElevation(double elevation, const Value& shadowColor) {
  if (elevation <= 0) return "none";
  auto rgb = rgbOf(shadowColor);
  if (!rgb) {
    return "0 " + trimNumber(elevation) + "px " + trimNumber(2 * elevation) + "px rgba(0,0,0,0.2)";
  }
  return "0 " + trimNumber(1.75 * elevation) + "px " + trimNumber(1.5 * elevation) + "px rgba(" +
         std::to_string((*rgb >> 16) & 0xff) + "," + std::to_string((*rgb >> 8) & 0xff) + "," +
         std::to_string(*rgb & 0xff) + ",0.4)";
}

namespace {

// Reads the positional entries of an object parameter, each resolved with buildTimeValue. A
// missing parameter or one of another type gives an empty list, not an error; gradientStopsProblem
// reports the case of a plain list.
std::vector<TovikValue> listParam(const TovikElement* owner, const std::string& name) {
  const auto* object = objectOf(named(owner, name));
  if (!object) return {};
  std::vector<TovikValue> out;
  for (const TovikValue& item : object->positional) out.push_back(buildTimeValue(item));
  return out;
}

// Converts a name to a point from -1 to 1 on each axis, with y growing downwards: "topLeft" is
// (-1, -1) and "center" is (0, 0). The fallback applies only when no name was given.
std::pair<int, int> alignmentPoint(const std::optional<std::string>& name, std::pair<int, int> fallback) {
  if (!name) return fallback;
  int x = endsWith(*name, "Left") ? -1 : endsWith(*name, "Right") ? 1 : 0;
  int y = name->starts_with("bottom") ? 1 : name->starts_with("top") ? -1 : 0;
  return {x, y};
}

std::string gradientCenter(const std::optional<std::string>& name) {
  if (!name) return "50% 50%";
  std::string x = endsWith(*name, "Left") ? "0%" : endsWith(*name, "Right") ? "100%" : "50%";
  std::string y = name->starts_with("top") ? "0%" : name->starts_with("bottom") ? "100%" : "50%";
  return x + " " + y;
}

}  // namespace

std::optional<std::string> CssValueParser::gradient(const Element* gradientObject) {
  if (!gradientObject) return std::nullopt;
  std::string kind = formOf(gradientObject).value_or("linear");
  std::vector<std::string> colours;
  for (const TovikValue& item : listParam(gradientObject, "colors")) {
    if (auto colour = color(item)) colours.push_back(*colour);
  }
  // Colours that could not be read have been dropped by now. A gradient needs two, and the even
  // spacing below divides by the number of colours minus one, so this check also rules out a
  // division by zero.
  if (colours.size() < 2) return std::nullopt;
  std::vector<double> stops;
  bool usableStops = true;
  auto rawStops = listParam(gradientObject, "stops");
  for (const TovikValue& item : rawStops) {
    std::optional<double> stop = item.isNumber() ? std::optional<double>(item.asDouble())
                                 : item.isText() ? parseNumberText(item.asText())
                                                 : std::nullopt;
    if (!stop) usableStops = false;
    stops.push_back(stop.value_or(0));
  }
  // Stops are used all together or not at all: one unreadable stop or a count that differs from
  // the readable colours discards them. The 0 pushed for a bad stop only keeps the positions
  // aligned and is never written.
  usableStops = usableStops && stops.size() == colours.size();
  std::string stopList;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (i) stopList += ", ";
    stopList += colours[i];
    // Stops are fractions, so 0.25 is written as "25%". Without usable stops the browser spreads
    // the colours evenly.
    if (usableStops) stopList += " " + trimNumber(stops[i] * 100) + "%";
  }
  auto text = [&](const char* name) { return ElementRead::strAt(*gradientObject, std::string(name)); };
  if (kind == "radial") {
    TovikValue radiusValue = buildTimeValue(named(gradientObject, "radius"));
    double radius = radiusValue.isNumber() ? radiusValue.asDouble() : 0.5;
    auto center = text("center");
    std::string centre = gradientCenter(center);
    TovikValue rx = buildTimeValue(named(gradientObject, "radiusX"));
    TovikValue ry = buildTimeValue(named(gradientObject, "radiusY"));
    if (rx.isNone() && ry.isNone()) {
      // An off-centre gradient becomes an ellipse sized in percent of the box. The centred case
      // goes on to the circle below, where the radius is worked into the stop positions instead.
      if (center && centre != "50% 50%") {
        std::string r = trimNumber(radius * 100);
        return "radial-gradient(ellipse " + r + "% " + r + "% at " + centre + ", " + stopList + ")";
      }
      std::string items;
      for (std::size_t i = 0; i < colours.size(); ++i) {
        double position =
            usableStops ? stops[i] : static_cast<double>(i) / static_cast<double>(colours.size() - 1);
        if (i) items += ", ";
        // A closest-side circle reaches half the shorter side, which corresponds to radius 0.5, so
        // positions are scaled by radius / 0.5. With radius 0.25 and two colours they are 0% and
        // 50%.
        items += colours[i] + " " + trimNumber(radius / 0.5 * position * 100) + "%";
      }
      return "radial-gradient(circle closest-side at 50% 50%, " + items + ")";
    }
    // If only one of radiusX and radiusY is given, the other axis uses the common radius.
    double radiusX = rx.isNumber() ? rx.asDouble() : radius;
    double radiusY = ry.isNumber() ? ry.asDouble() : radius;
    return "radial-gradient(ellipse " + trimNumber(radiusX * 100) + "% " + trimNumber(radiusY * 100) +
           "% at " + centre + ", " + stopList + ")";
  }
  if (kind == "sweep") {
    return "conic-gradient(from 0deg at " + gradientCenter(text("center")) + ", " + stopList + ")";
  }
  auto begin = alignmentPoint(text("begin"), {0, -1});
  auto end = alignmentPoint(text("end"), {0, 1});
  int dx = end.first - begin.first;
  int dy = end.second - begin.second;
  double angle = 180;
  if (dx != 0 || dy != 0) {
    // CSS angles start at "up" and run clockwise, hence atan2(dx, -dy) with y pointing down. Left
    // to right is (2, 0) and gives 90; topLeft to bottomRight is (2, 2) and gives 135. Right to
    // left gives -90, which becomes 270. Equal points have no direction and keep 180.
    angle = std::atan2(static_cast<double>(dx), static_cast<double>(-dy)) * 180.0 / M_PI;
    if (angle < 0) angle += 360;
  }
  return "linear-gradient(" + trimNumber(angle) + "deg, " + stopList + ")";
}

// Collects the CSS of a whole decoration. Gradient, radius, border and shadow throw through
// requiredObject when they are not objects, whereas an image of another type is just ignored. An
// image without a usable address ends the method early, with the styles gathered so far.
StyleMap CssValueParser::decoration(const Element* decorationObject) {
  StyleMap styles;
  if (!decorationObject) return styles;
  auto background = gradient(requiredObject(decorationObject, "gradient"));
  // The plain colour is used only when no gradient could be built, so a gradient with too few
  // colours falls back to it. The `background` shorthand resets background-image and its
  // companions in CSS, so it must come before them.
  if (!background) background = color(named(decorationObject, "color"));
  if (background) styles.set("background", *background);
  if (auto radius = borderRadius(requiredObject(decorationObject, "borderRadius"))) {
    styles.set("border-radius", *radius);
  }
  for (const auto& [property, value] : borderStyles(requiredObject(decorationObject, "border"))) {
    styles.set(property, value);
  }
  if (auto shadow = boxShadowList(requiredObject(decorationObject, "boxShadow")))
    styles.set("box-shadow", *shadow);
  const auto* image = objectOf(named(decorationObject, "image"));
  if (!image) return styles;
  auto source = tovikImageSource(*image);
  auto address = source ? tovikAssetUrl(*source) : std::nullopt;
  if (!address) return styles;
  // Quoted and escaped, the address stays one CSS string whatever it holds.
  std::string quoted = "\"";
  for (char c : *address) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '<') {
      // Percent-encoded rather than backslash-escaped, because this text is an address; line
      // breaks are dropped for the same reason instead of becoming spaces.
      quoted += "%3C";
    } else if (c == '\n' || c == '\r' || c == '\f') {
      continue;
    } else {
      quoted += c;
    }
  }
  styles.set("background-image", "url(" + quoted + "\")");
  auto fit = ElementRead::strAt(*image, std::string("fit")).value_or("");
  // A missing or unknown fit means "cover", just as an unknown alignment means "center" and an
  // unknown repeat means "no-repeat".
  styles.set("background-size", fit == "contain" ? "contain"
                                : fit == "fill"  ? "100% 100%"
                                : fit == "none"  ? "auto"
                                                 : "cover");
  auto alignment = ElementRead::strAt(*image, std::string("alignment"));
  styles.set("background-position",
             (alignment ? tovikAlignmentToCss(*alignment) : std::nullopt).value_or("center"));
  auto repeat = ElementRead::strAt(*image, std::string("repeat")).value_or("");
  styles.set("background-repeat", repeat == "repeat"    ? "repeat"
                                  : repeat == "repeatX" ? "repeat-x"
                                  : repeat == "repeatY" ? "repeat-y"
                                                        : "no-repeat");
  TovikValue opacity = ElementRead::read(*image, std::string("opacity"));
  if (opacity.isNumber() && opacity.asDouble() < 1) {
    styles.set("opacity", opacity.isInt() ? std::to_string(opacity.asInt())
                                          : language::jsNumberToString(opacity.asReal()));
  }
  return styles;
}

StyleMap CssValueParser::constraints(const Element* constraintsObject) {
  StyleMap styles;
  if (!constraintsObject) return styles;
  static const std::array<std::pair<const char*, const char*>, 4> names = {{{"minWidth", "min-width"},
                                                                            {"maxWidth", "max-width"},
                                                                            {"minHeight", "min-height"},
                                                                            {"maxHeight", "max-height"}}};
  for (const auto& [name, property] : names) {
    TovikValue value = named(constraintsObject, name);
    if (value.isNone()) continue;
    std::optional<std::string> css;
    if (value.isText()) {
      css = sizeLength(value);
    } else if (auto number = staticNum(value)) {
      // Positive infinity means no limit, so the property is left out. Negative infinity and NaN
      // leave css unset and are dropped as well, which keeps invalid text such as "infpx" out of
      // the styles.
      if (std::isinf(*number) && *number > 0) continue;
      if (std::isfinite(*number)) css = px(*number);
    }
    if (css) styles.set(property, *css);
  }
  return styles;
}

// Splits one alignment name into two flex values, vertical first: "bottomRight" gives flex-end and
// flex-end, "topCenter" gives flex-start and center. No value, or a name without a known part,
// means center.
FlexAlignment CssValueParser::flexAlignment(const Value& alignment) {
  TovikValue value = buildTimeValue(alignment);
  std::string name = value.isNone() ? "center" : language::tovikTextForm(value);
  std::string vertical = name.starts_with("top")      ? "flex-start"
                         : name.starts_with("bottom") ? "flex-end"
                                                      : "center";
  std::string horizontal = endsWith(name, "Left")    ? "flex-start"
                           : endsWith(name, "Right") ? "flex-end"
                                                     : "center";
  return {vertical, horizontal};
}

// An unknown name gives nullopt, so the caller decides on the default; justifyContent follows the
// same rule.
std::optional<std::string> CssValueParser::alignItems(const std::string& name) {
  if (name == "start") return "flex-start";
  if (name == "end") return "flex-end";
  if (name == "center" || name == "stretch" || name == "baseline") return name;
  return std::nullopt;
}

std::optional<std::string> CssValueParser::justifyContent(const std::string& name) {
  if (name == "start") return "flex-start";
  if (name == "end") return "flex-end";
  if (name == "center") return "center";
  if (name == "spaceBetween") return "space-between";
  if (name == "spaceAround") return "space-around";
  if (name == "spaceEvenly") return "space-evenly";
  return std::nullopt;
}

namespace {

std::string problemHead(const std::string& name, const std::string& value) {
  return "`" + name + ": \"" + value + "\"` ";
}

std::optional<std::string> sizeProblem(const TovikElement& element, const char* name) {
  TovikValue value = ElementRead::rawAt(element, std::string(name));
  if (!value.isText()) return std::nullopt;
  std::string text(base::trim(value.asText()));
  // Only text that is present but unreadable is a problem. Missing values, numbers and blank text
  // are passed over in silence.
  if (text.empty() || CssValueParser::sizeLength(value)) return std::nullopt;
  return problemHead(name, text) + warning_texts::notALength();
}

}  // namespace

// Returns the first problem found and stops: sizes first, then spacings, then the limits inside
// "constraints". An element with several bad lengths therefore yields one message per call.
std::optional<std::string> CssValueParser::lengthProblem(const Element& element) {
  for (const char* name : {"width", "height", "dimension"}) {
    if (auto problem = sizeProblem(element, name)) return problem;
  }
  for (const char* name : {"spacing", "runSpacing"}) {
    TovikValue value = ElementRead::rawAt(element, std::string(name));
    if (!value.isText()) continue;
    std::string text(base::trim(value.asText()));
    if (text.empty()) continue;
    bool size = sizeLength(value).has_value();
    // "10%" is a size but no gap, so it gets a message of its own instead of being called no
    // length.
    if (!gapLength(value) && size) return problemHead(name, text) + warning_texts::percentGap();
    if (!size) return problemHead(name, text) + warning_texts::notALength();
  }
  if (auto constraintsObject = ElementRead::objAt(element, "constraints")) {
    for (const char* name : {"minWidth", "maxWidth", "minHeight", "maxHeight"}) {
      if (auto problem = sizeProblem(*constraintsObject, name)) return problem;
    }
  }
  return std::nullopt;
}

std::optional<std::string> CssValueParser::gradientStopsProblem(const Element* gradientObject) {
  if (!gradientObject) return std::nullopt;
  for (const char* name : {"colors", "stops"}) {
    TovikValue value = buildTimeValue(named(gradientObject, name));
    // gradient() reads colours and stops from the positional entries of an object, so a plain list
    // would be lost without notice; this is reported before the counts are compared.
    if (value.isList()) {
      return warning_texts::gradientListNotRead(name);
    }
  }
  const auto* stops = objectOf(named(gradientObject, "stops"));
  const auto* colours = objectOf(named(gradientObject, "colors"));
  std::size_t stopCount = stops ? stops->positional.size() : 0;
  std::size_t colourCount = colours ? colours->positional.size() : 0;
  // Compares the entries as written, before unreadable colours are dropped. Three stops for two
  // colours are reported; leaving the stops out altogether is not.
  if (stopCount >= 1 && colourCount >= 1 && stopCount != colourCount) {
    return "gradient: " + std::to_string(stopCount) + " stops for " + std::to_string(colourCount) +
           " colors — stops ignored, the colours spread evenly instead";
  }
  return std::nullopt;
}

// Scans the value once, tracking whether it is inside a quoted string. Characters that could end a
// declaration or a block are refused outside quotes only: "a;b" in quotes passes, but bare a;b
// does not. "<" and control characters are refused in either place. The empty value passes.
bool isSafeCssValue(const std::string& value) {
  char quote = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    // The unsigned cast matters: where char is signed, bytes of UTF-8 text above 0x7f would be
    // negative and fail the test for values below 0x20.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '<') return false;
    if (quote) {
      if (c == '\\') {
        // The escaped character is consumed here, so an escaped quote does not close the string. A
        // backslash at the very end is refused, as it would act on whatever text follows the
        // value.
        ++i;
        if (i >= value.size() || value[i] == '<' || static_cast<unsigned char>(value[i]) < 0x20) return false;
        continue;
      }
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c == '\\') {
      ++i;
      if (i >= value.size() || value[i] == '<' || static_cast<unsigned char>(value[i]) < 0x20) return false;
      continue;
    }
    if (c == ';' || c == '{' || c == '}' || c == '>') return false;
  }
  // A string still open at the end would swallow the CSS that comes after it, so the value is
  // refused.
  return quote == 0;
}

}  // namespace tovik::web
