/*
 * Turns written text field settings into typed values: keyboard type and action, capitalization,
 * borders, locales and the whole input decoration. Small helpers read one entry each and keep "not
 * written" apart from a written value, so that defaults can be chosen by whoever uses the result.
 * Word parsers compare exactly and give a fixed fallback for unknown words, without reporting
 * them. parseInputDecoration combines the helpers and also takes child elements, which it matches
 * to slots by their `id`.
 */
#include "language/elements/tovik_element.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

// Scans the table in order and returns the first match, so with duplicate words the earlier row
// would win. The array is taken by reference so that its length N is deduced and rows can be added
// without a count.
template <class E, std::size_t N>
E pick(std::string_view word, const std::pair<const char*, E> (&table)[N], E fallback) {
  for (const auto& [name, value] : table) {
    if (word == name) return value;
  }
  return fallback;
}

// Gives three outcomes: true, false, or unset. A value of another type is reported and then
// treated like an absent one, so callers use value_or where they need a definite default.
std::optional<bool> truthEntry(const TovikValueObject& object, const char* key) {
  TovikValue value = object.named(key);
  if (value.isNone()) return std::nullopt;
  if (value.isBool()) return value.asBool();
  object.report(key, "bool", value);
  return std::nullopt;
}

// Accepts a real number only if it is whole: 3.0 gives 3, while 2.5 is reported and leaves the
// entry unset.
std::optional<int> intEntry(const TovikValueObject& object, const char* key) {
  TovikValue value = object.named(key);
  if (value.isNone()) return std::nullopt;
  if (value.isInt()) return static_cast<int>(value.asInt());
  if (auto real = tovikReadReal(value); real && *real == static_cast<int>(*real))
    return static_cast<int>(*real);
  object.report(key, "int", value);
  return std::nullopt;
}

// An absent style stays unset, which differs from a written but empty one: that still goes through
// parseTextStyle and gives a style.
std::optional<TovikTextStyle> styleEntry(const TovikValueObject& object, const char* key) {
  auto style = object.getObject(key);
  if (!style) return std::nullopt;
  return TovikValueParser::parseTextStyle(*style);
}

// Unset means no object was written under the key. A written border of unknown kind still gives a
// value, the default TovikInputBorder.
std::optional<TovikInputBorder> borderEntry(const TovikValueObject& object, const char* key) {
  auto border = object.getObject(key);
  if (!border) return std::nullopt;
  return TovikValueParser::parseInputBorder(*border);
}

std::optional<quillon::BoxConstraints> constraintsEntry(const TovikValueObject& object, const char* key) {
  auto constraints = object.getObject(key);
  if (!constraints) return std::nullopt;
  return TovikValueParser::parseBoxConstraints(*constraints);
}

// The first child whose `id` is the slot's name.
TovikInputDecoration::Slot slotOf(const std::vector<language::TovikElementPtr>& children, const char* name) {
  for (const auto& child : children) {
    // Children without an `id`, or with one that is not text, are passed over. If two children
    // carry the same name the later one is ignored, and a name without a child gives an empty
    // slot.
    const TovikValue* id = child->params.find("id");
    if (id && id->isText() && id->asText() == name) return child;
  }
  return nullptr;
}

}  // namespace

// A missing or unknown kind gives plain text input. The two flags after the kind stand for signed
// and decimal, and only `numberWithOptions` can set them.
TovikTextInputType TovikValueParser::parseTextInputType(const TovikValueObject& type) {
  using K = TovikTextInputKind;
  static const std::pair<const char*, K> table[] = {
      {"text", K::text},         {"multiline", K::multiline},
      {"number", K::number},     {"phone", K::phone},
      {"datetime", K::datetime}, {"emailAddress", K::emailAddress},
      {"url", K::url},           {"visiblePassword", K::visiblePassword},
      {"name", K::name},         {"streetAddress", K::streetAddress},
      {"none", K::none},         {"webSearch", K::webSearch},
      {"twitter", K::twitter}};
  std::string kind = type.kindWord().value_or("");
  // This kind has no row in the table, so it must be caught before the lookup, which would
  // otherwise turn it into text. With `decimal` true and `signed` absent the result is number,
  // false, true.
  if (kind == "numberWithOptions") {
    return {K::number, truthEntry(type, "signed").value_or(false),
            truthEntry(type, "decimal").value_or(false)};
  }
  return {pick(kind, table, K::text), false, false};
}

// Unknown words give done, the same as the word `done` itself.
TovikTextInputAction TovikValueParser::parseTextInputAction(std::string_view word) {
  using A = TovikTextInputAction;
  static const std::pair<const char*, A> table[] = {{"none", A::none},
                                                    {"unspecified", A::unspecified},
                                                    {"go", A::go},
                                                    {"search", A::search},
                                                    {"send", A::send},
                                                    {"next", A::next},
                                                    {"previous", A::previous},
                                                    {"continueAction", A::continueAction},
                                                    {"join", A::join},
                                                    {"route", A::route},
                                                    {"emergencyCall", A::emergencyCall},
                                                    {"newline", A::newline},
                                                    {"done", A::done}};
  return pick(word, table, A::done);
}

// Unknown words leave capitalization off.
TovikTextCapitalization TovikValueParser::parseTextCapitalization(std::string_view word) {
  using C = TovikTextCapitalization;
  static const std::pair<const char*, C> table[] = {
      {"words", C::words}, {"sentences", C::sentences}, {"characters", C::characters}, {"none", C::none}};
  return pick(word, table, C::none);
}

// Only the exact word `disabled` turns smart quotes off; any other word leaves them enabled.
TovikSmartQuotesType TovikValueParser::parseSmartQuotesType(std::string_view word) {
  return word == "disabled" ? TovikSmartQuotesType::disabled : TovikSmartQuotesType::enabled;
}

TovikSmartDashesType TovikValueParser::parseSmartDashesType(std::string_view word) {
  return word == "disabled" ? TovikSmartDashesType::disabled : TovikSmartDashesType::enabled;
}

// The fallback is none, so a misspelt word means the length is not enforced.
TovikMaxLengthEnforcement TovikValueParser::parseMaxLengthEnforcement(std::string_view word) {
  using M = TovikMaxLengthEnforcement;
  static const std::pair<const char*, M> table[] = {
      {"enforced", M::enforced},
      {"truncateAfterCompositionEnds", M::truncateAfterCompositionEnds},
      {"none", M::none}};
  return pick(word, table, M::none);
}

// Unknown words give disabled, so validation does not start by itself because of a misspelling.
TovikAutovalidateMode TovikValueParser::parseAutovalidateMode(std::string_view word) {
  using M = TovikAutovalidateMode;
  static const std::pair<const char*, M> table[] = {{"always", M::always},
                                                    {"onUserInteraction", M::onUserInteraction},
                                                    {"onUnfocus", M::onUnfocus},
                                                    {"disabled", M::disabled}};
  return pick(word, table, M::disabled);
}

// Any word other than `tight` gives max.
TovikBoxWidthStyle TovikValueParser::parseBoxWidthStyle(std::string_view word) {
  return word == "tight" ? TovikBoxWidthStyle::tight : TovikBoxWidthStyle::max;
}

// The fallback is includeLineSpacingMiddle, not the first row of the table.
TovikBoxHeightStyle TovikValueParser::parseBoxHeightStyle(std::string_view word) {
  using H = TovikBoxHeightStyle;
  static const std::pair<const char*, H> table[] = {{"tight", H::tight},
                                                    {"max", H::max},
                                                    {"includeLineSpacingMiddle", H::includeLineSpacingMiddle},
                                                    {"includeLineSpacingTop", H::includeLineSpacingTop},
                                                    {"includeLineSpacingBottom", H::includeLineSpacingBottom},
                                                    {"strut", H::strut}};
  return pick(word, table, H::includeLineSpacingMiddle);
}

// Words other than `never` and `always` give automatic, so that choice needs no row or test of its
// own.
TovikFloatingLabelBehavior TovikValueParser::parseFloatingLabelBehavior(std::string_view word) {
  using B = TovikFloatingLabelBehavior;
  if (word == "never") return B::never;
  if (word == "always") return B::always;
  return B::automatic;
}

TovikFloatingLabelAlignment TovikValueParser::parseFloatingLabelAlignment(std::string_view word) {
  return word == "center" ? TovikFloatingLabelAlignment::center : TovikFloatingLabelAlignment::start;
}

// Each named key becomes one locale, in the order namedKeys gives. An entry `en` with the text
// `US` gives `en` with country code `US`; a value that is not text leaves the country code unset
// and is not reported.
std::vector<TovikLocale> TovikValueParser::parseLocaleList(const TovikValueObject& locales) {
  std::vector<TovikLocale> result;
  for (const std::string& key : locales.namedKeys()) {
    TovikValue value = locales.named(key);
    TovikLocale locale{key, std::nullopt};
    if (value.isText()) locale.countryCode = value.asText();
    result.push_back(std::move(locale));
  }
  return result;
}

// Only `outline` and `underline` carry a side and a radius. Any other kind, or none, returns the
// default border before those entries are looked at.
TovikInputBorder TovikValueParser::parseInputBorder(const TovikValueObject& border) {
  std::string kind = border.kindWord().value_or("none");
  TovikInputBorder result;
  if (kind != "outline" && kind != "underline") return result;
  auto side = border.getObject("borderSide");
  // An absent side is set to the toolkit's default side, so both drawn kinds have one in the
  // result.
  result.borderSide = side ? parseBorderSide(*side) : quillon::BorderSide{};
  auto radius = border.getObject("borderRadius");
  if (kind == "outline") {
    result.kind = TovikInputBorder::Kind::outline;
    // Without a written radius an outline rounds its four corners by 4. The gap padding is read
    // for this kind alone.
    result.borderRadius = radius ? parseBorderRadius(*radius) : quillon::BorderRadius::circular(4);
    result.gapPadding = border.getReal("gapPadding", 4);
  } else {
    result.kind = TovikInputBorder::Kind::underline;
    const auto r4 = quillon::Radius::circular(4);
    // The default rounds only the first two corners by 4 and leaves the last two at a default
    // radius, unlike the outline. A written radius replaces all four.
    result.borderRadius = radius ? parseBorderRadius(*radius) : quillon::BorderRadius{r4, r4, {}, {}};
  }
  return result;
}

// Reads in two stages: first the keys that count for both forms, then, unless the form is
// collapsed, the rest. Texts and slots of the same name, such as `labelText` and `label`, are both
// kept, with no choice made between them here. A key that should work in the collapsed form must
// be read before the early return.
TovikInputDecoration TovikValueParser::parseInputDecoration(
    const TovikValueObject& o, const std::vector<language::TovikElementPtr>& children) {
  TovikInputDecoration d;
  // The keys both forms share.
  d.hintText = o.getText("hintText");
  d.hintStyle = styleEntry(o, "hintStyle");
  d.hint = slotOf(children, "hint");
  if (auto direction = o.getText("hintTextDirection")) d.hintTextDirection = parseTextDirection(*direction);
  // An unset line count is kept as unset, so it stays distinct from a written number.
  d.hintMaxLines = intEntry(o, "hintMaxLines");
  TovikValue fade = o.named("hintFadeDuration");
  // The fade time is held in milliseconds. A duration value is converted, while any other written
  // value is read as a plain number of milliseconds, so 200 means 200 ms. If the key is absent the
  // field is not touched.
  if (fade.isDuration()) {
    d.hintFadeDurationMilliseconds = static_cast<double>(fade.asDuration().milliseconds);
  } else if (!fade.isNone()) {
    d.hintFadeDurationMilliseconds = o.getOptionalReal("hintFadeDuration");
  }
  d.maintainHintSize = truthEntry(o, "maintainHintSize").value_or(true);
  d.border = borderEntry(o, "border");
  // Stays unset when not written, unlike `enabled` and `maintainHintSize`, which are settled as
  // true.
  d.filled = truthEntry(o, "filled");
  d.fillColor = o.getOptionalColor("fillColor");
  d.focusColor = o.getOptionalColor("focusColor");
  d.hoverColor = o.getOptionalColor("hoverColor");
  d.enabled = truthEntry(o, "enabled").value_or(true);
  d.constraints = constraintsEntry(o, "constraints");
  // kindWord is optional, and an empty optional never equals a word, so a decoration without a
  // kind takes the full path.
  if (o.kindWord() == "collapsed") {
    d.collapsed = true;
    // Density, padding and label alignment are fixed for this form; a written `isDense` or
    // `contentPadding` has no effect because those keys are read only after the return. Icons,
    // labels, helper and error texts, counters and the state-specific borders are skipped too.
    d.isDense = false;
    d.contentPadding = quillon::EdgeInsets::zero();
    d.isCollapsed = true;
    d.alignLabelWithHint = false;
    return d;
  }
  d.icon = slotOf(children, "icon");
  d.iconColor = o.getOptionalColor("iconColor");
  d.label = slotOf(children, "label");
  d.labelText = o.getText("labelText");
  d.labelStyle = styleEntry(o, "labelStyle");
  d.floatingLabelStyle = styleEntry(o, "floatingLabelStyle");
  d.helper = slotOf(children, "helper");
  d.helperText = o.getText("helperText");
  d.helperStyle = styleEntry(o, "helperStyle");
  d.helperMaxLines = intEntry(o, "helperMaxLines");
  d.error = slotOf(children, "error");
  d.errorText = o.getText("errorText");
  d.errorStyle = styleEntry(o, "errorStyle");
  d.errorMaxLines = intEntry(o, "errorMaxLines");
  if (auto w = o.getText("floatingLabelBehavior")) d.floatingLabelBehavior = parseFloatingLabelBehavior(*w);
  if (auto w = o.getText("floatingLabelAlignment"))
    d.floatingLabelAlignment = parseFloatingLabelAlignment(*w);
  // Left unset when not written, so in the full form "not said" can still be told from false. The
  // collapsed form above sets these flags outright.
  d.isCollapsed = truthEntry(o, "isCollapsed");
  d.isDense = truthEntry(o, "isDense");
  // Padding stays at its struct default when no object is written, in contrast to the explicit
  // zero of the collapsed form.
  if (auto padding = o.getObject("contentPadding")) d.contentPadding = parseEdgeInsets(*padding);
  d.prefixIcon = slotOf(children, "prefixIcon");
  d.prefixIconConstraints = constraintsEntry(o, "prefixIconConstraints");
  d.prefixIconColor = o.getOptionalColor("prefixIconColor");
  d.prefix = slotOf(children, "prefix");
  d.prefixText = o.getText("prefixText");
  d.prefixStyle = styleEntry(o, "prefixStyle");
  d.suffixIcon = slotOf(children, "suffixIcon");
  d.suffixIconConstraints = constraintsEntry(o, "suffixIconConstraints");
  d.suffixIconColor = o.getOptionalColor("suffixIconColor");
  d.suffix = slotOf(children, "suffix");
  d.suffixText = o.getText("suffixText");
  d.suffixStyle = styleEntry(o, "suffixStyle");
  d.counter = slotOf(children, "counter");
  d.counterText = o.getText("counterText");
  d.counterStyle = styleEntry(o, "counterStyle");
  // Each state border is optional on its own and does not take over the plain `border` here, so a
  // reader of the result has to choose what an unset one means.
  d.errorBorder = borderEntry(o, "errorBorder");
  d.focusedBorder = borderEntry(o, "focusedBorder");
  d.focusedErrorBorder = borderEntry(o, "focusedErrorBorder");
  d.disabledBorder = borderEntry(o, "disabledBorder");
  d.enabledBorder = borderEntry(o, "enabledBorder");
  d.semanticCounterText = o.getText("semanticCounterText");
  d.alignLabelWithHint = truthEntry(o, "alignLabelWithHint");
  if (auto density = o.getObject("visualDensity")) d.visualDensity = parseVisualDensity(*density);
  return d;
}

}  // namespace tovik::render
