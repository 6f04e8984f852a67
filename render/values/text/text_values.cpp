/*
 * Reads text settings from words and objects: weights, alignment, overflow, whole text styles,
 * strut styles and case transforms. The word parsers always return a value, using a fixed fallback
 * for unknown words, so the entry helpers wrap them to keep an absent key as nullopt.
 * parseTextStyle and parseStrutStyle assemble their results from these helpers, and a strut style
 * can borrow what it lacks from a nested text style. Changing a fallback therefore affects
 * misspelled words, not missing keys.
 */
#include "base/text/case_mapping.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using quillon::FontWeight;

namespace {

std::optional<FontWeight> weightEntry(const TovikValueObject& object, const char* key) {
  TovikValue value = object.named(key);
  if (value.isNone()) return std::nullopt;
  // A whole hundred from 100 to 900 written as a number is that weight.
  if (value.isNumber()) {
    double n = value.asDouble();
    // The range test comes first because converting a double that does not fit an int is
    // undefined; it also stops NaN. 700 passes, while 450 fails the hundred test and goes on to
    // getText.
    if (n >= 100 && n <= 900 && n == static_cast<int>(n) && static_cast<int>(n) % 100 == 0) {
      return FontWeight{static_cast<int>(n)};
    }
  }
  auto word = object.getText(key);
  if (!word) return std::nullopt;
  return TovikValueParser::parseFontWeight(*word);
}

// An absent key is silent, while an unusable value is reported and then treated as absent, so the
// caller's own default applies to both.
std::optional<bool> boolEntry(const TovikValueObject& object, const char* key) {
  TovikValue value = object.named(key);
  if (value.isNone()) return std::nullopt;
  if (value.isBool()) return value.asBool();
  if (value.isText() && (value.asText() == "true" || value.asText() == "false"))
    return value.asText() == "true";
  object.report(key, "bool", value);
  return std::nullopt;
}

// Keeps "not written" apart from "not recognised": without the key the result is nullopt, while an
// unknown fontStyle word gives the parser's fallback, normal.
template <class F>
auto wordEntry(const TovikValueObject& object, const char* key, F parse)
    -> std::optional<decltype(parse(std::string_view()))> {
  auto word = object.getText(key);
  if (!word) return std::nullopt;
  return parse(*word);
}

}  // namespace

FontWeight TovikValueParser::parseFontWeight(std::string_view word) {
  static const std::pair<const char*, int> table[] = {
      {"w100", 100}, {"w200", 200}, {"w300", 300}, {"w400", 400}, {"normal", 400}, {"w500", 500},
      {"w600", 600}, {"w700", 700}, {"bold", 700}, {"w800", 800}, {"w900", 900}};
  for (const auto& [name, weight] : table) {
    if (word == name) return FontWeight{weight};
  }
  // An unknown word gives the thinnest weight, not normal. Callers that want another default must
  // test for absence first, as weightEntry does.
  return FontWeight{100};
}

quillon::FontStyle TovikValueParser::parseFontStyle(std::string_view word) {
  return word == "italic" ? quillon::FontStyle::italic : quillon::FontStyle::normal;
}

quillon::TextBaseline TovikValueParser::parseTextBaseline(std::string_view word) {
  return word == "ideographic" ? quillon::TextBaseline::ideographic : quillon::TextBaseline::alphabetic;
}

// The whole word must match, so one call sets at most one line; "underline overline" sets neither.
quillon::TextDecoration TovikValueParser::parseTextDecoration(std::string_view word) {
  quillon::TextDecoration d;
  if (word == "underline") d.underline = true;
  if (word == "overline") d.overline = true;
  if (word == "lineThrough") d.lineThrough = true;
  return d;
}

quillon::TextDecorationStyle TovikValueParser::parseTextDecorationStyle(std::string_view word) {
  using S = quillon::TextDecorationStyle;
  // The enumerator has a longer name because "double" is a C++ keyword.
  if (word == "double") return S::doubleLine;
  if (word == "dotted") return S::dotted;
  if (word == "dashed") return S::dashed;
  if (word == "wavy") return S::wavy;
  return S::solid;
}

quillon::TextOverflow TovikValueParser::parseTextOverflow(std::string_view word) {
  using O = quillon::TextOverflow;
  if (word == "clip") return O::clip;
  if (word == "fade") return O::fade;
  if (word == "ellipsis") return O::ellipsis;
  // Unknown words let the text run over instead of cutting it.
  return O::visible;
}

quillon::TextAlign TovikValueParser::parseTextAlign(std::string_view word) {
  using A = quillon::TextAlign;
  if (word == "left") return A::left;
  if (word == "right") return A::right;
  if (word == "center") return A::center;
  if (word == "justify") return A::justify;
  if (word == "end") return A::end;
  return A::start;
}

// Maps to a scale from -1 at the top to 1 at the bottom. Other words, including "center", give 0.
double TovikValueParser::parseTextAlignVertical(const TovikValue& value) {
  if (value.isText()) {
    if (value.asText() == "top") return -1;
    if (value.asText() == "bottom") return 1;
    return 0;
  }
  if (value.isNumber()) {
    double y = value.asDouble();
    // Numbers outside the range are not clamped to the nearest end: 1.5 gives 0, not 1.
    if (y >= -1 && y <= 1) return y;
  }
  return 0;
}

quillon::TextDirection TovikValueParser::parseTextDirection(std::string_view word) {
  return word == "rtl" ? quillon::TextDirection::rtl : quillon::TextDirection::ltr;
}

TovikTextWidthBasis TovikValueParser::parseTextWidthBasis(std::string_view word) {
  return word == "longestLine" ? TovikTextWidthBasis::longestLine : TovikTextWidthBasis::parent;
}

TovikTextLeadingDistribution TovikValueParser::parseTextLeadingDistribution(std::string_view word) {
  return word == "even" ? TovikTextLeadingDistribution::even : TovikTextLeadingDistribution::proportional;
}

// Reads from position 0, unlike parseRect, which starts at 1. Values that are not text are
// dropped, so the result can be shorter than the list and its indexes need not match.
std::vector<std::string> TovikValueParser::parseArgumentsToStringList(const TovikValueObject& list) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < list.positionalCount(); ++i) {
    TovikValue value = list.positional(i);
    if (value.isText()) result.push_back(value.asText());
  }
  return result;
}

TovikTextStyle TovikValueParser::parseTextStyle(const TovikValueObject& object) {
  TovikTextStyle result;
  // A reference into result, so every write through s lands in the returned style.
  quillon::TextStyle& s = result.style;
  result.inherit = boolEntry(object, "inherit").value_or(true);
  // Held back until the foreground is known, because the style gets either a foreground paint or
  // this color.
  auto color = object.getOptionalColor("color");
  s.backgroundColor = object.getOptionalColor("backgroundColor");
  s.fontSize = object.getOptionalReal("fontSize");
  if (auto weight = weightEntry(object, "fontWeight")) {
    s.fontWeight = weight;
    // "wght" is the standard weight axis of variable fonts. Setting it beside fontWeight lets such
    // a font follow the same number, for example 700 for "bold"; without a written weight neither
    // is set.
    s.fontVariations.push_back({"wght", static_cast<double>(weight->value)});
  }
  s.fontStyle = wordEntry(object, "fontStyle", parseFontStyle);
  s.letterSpacing = object.getOptionalReal("letterSpacing");
  s.wordSpacing = object.getOptionalReal("wordSpacing");
  s.textBaseline = wordEntry(object, "textBaseline", parseTextBaseline);
  s.height = object.getOptionalReal("height");
  s.decoration = wordEntry(object, "decoration", parseTextDecoration);
  s.decorationColor = object.getOptionalColor("decorationColor");
  s.decorationStyle = wordEntry(object, "decorationStyle", parseTextDecorationStyle);
  s.decorationThickness = object.getOptionalReal("decorationThickness");
  result.overflow = wordEntry(object, "overflow", parseTextOverflow);
  s.fontFamily = object.getText("fontFamily");
  result.package = object.getText("package");
  if (auto fallback = object.getObject("fontFamilyFallback"))
    s.fontFamilyFallback = parseArgumentsToStringList(*fallback);

  // A visible fill wins; otherwise a positive stroke width draws the glyphs as outlines only.
  s.foreground = outlinePaint(object.getOptionalReal("strokeWidth"), object.getOptionalColor("strokeColor"),
                              color, OutlineWhen::onlyWhenFillHidden);
  // With strokeWidth 2 and an opaque color, outlinePaint gives nothing and the color is kept. With
  // strokeWidth 2 and no color, the foreground is set and this is skipped.
  if (!s.foreground) s.color = color;
  return result;
}

// The object's own keys are read first, and the kind then decides whether they are discarded,
// completed from a text style or returned as they are. Because of that order a bad
// forceStrutHeight is reported even when the kind is "disabled".
TovikStrutStyle TovikValueParser::parseStrutStyle(const TovikValueObject& object) {
  TovikStrutStyle keys;
  keys.fontFamily = object.getText("fontFamily");
  if (auto fallback = object.getObject("fontFamilyFallback"))
    keys.fontFamilyFallback = parseArgumentsToStringList(*fallback);
  keys.fontSize = object.getOptionalReal("fontSize");
  keys.height = object.getOptionalReal("height");
  keys.leadingDistribution = wordEntry(object, "leadingDistribution", parseTextLeadingDistribution);
  keys.leading = object.getOptionalReal("leading");
  keys.fontWeight = weightEntry(object, "fontWeight");
  keys.fontStyle = wordEntry(object, "fontStyle", parseFontStyle);
  keys.forceStrutHeight = boolEntry(object, "forceStrutHeight");
  keys.debugLabel = object.getText("debugLabel");
  keys.package = object.getText("package");
  std::string kind = object.kindWord().value_or("");
  if (kind == "disabled") {
    // Starts from a fresh style so that none of the keys read above leak in; only the two zeros
    // are set.
    TovikStrutStyle disabled;
    disabled.height = 0;
    disabled.leading = 0;
    return disabled;
  }
  if (kind == "fromTextStyle") {
    auto styleObject = object.getObject("textStyle");
    // Without a textStyle the base is a default style, and the steps below then fill in only what
    // that default holds.
    quillon::TextStyle base = styleObject ? parseTextStyle(*styleObject).style : quillon::TextStyle{};
    // Written keys win over the text style. A fontSize of 14 here with a textStyle of size 20 and
    // height 1.5 gives size 14 and height 1.5. Leading, its distribution, forceStrutHeight and
    // debugLabel are not borrowed.
    if (!keys.fontFamily) keys.fontFamily = base.fontFamily;
    // The lists are not merged: a single font written here hides the whole fallback list of the
    // text style, and an empty list counts as not given.
    if (keys.fontFamilyFallback.empty()) keys.fontFamilyFallback = base.fontFamilyFallback;
    if (!keys.fontSize) keys.fontSize = base.fontSize;
    if (!keys.height) keys.height = base.height;
    if (!keys.fontWeight) keys.fontWeight = base.fontWeight;
    if (!keys.fontStyle) keys.fontStyle = base.fontStyle;
    // The package is a member of TovikTextStyle and not of the inner style kept in base, so the
    // object is parsed once more to get it.
    if (!keys.package && styleObject) keys.package = parseTextStyle(*styleObject).package;
  }
  return keys;
}

// The returned functions capture nothing, so they can outlive the word they were chosen by. An
// unknown word gives a plain copy of the text.
TovikTextTransform TovikValueParser::parseTextTransform(std::string_view word) {
  if (word == "uppercase") return [](std::string_view text) { return base::toUpperCase(text); };
  if (word == "lowercase") return [](std::string_view text) { return base::toLowerCase(text); };
  return [](std::string_view text) { return std::string(text); };
}

std::string TovikValueParser::applyTextTransform(std::string_view text,
                                                 const std::optional<std::string>& word) {
  // No word means no transform, the same result as an unknown word.
  if (!word) return std::string(text);
  return parseTextTransform(*word)(text);
}

}  // namespace tovik::render
