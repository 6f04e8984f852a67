/*
 * Turns the literal values of a parsed document into affordances with a kind, a range and the text
 * as written. The typed pass runs first: it walks the elements, takes the parameters each may
 * have, locates their values and keeps those that read as a literal of their kind. The untyped
 * detectors then scan the raw text, and a find is dropped when a typed one has the same start.
 * Ranges count UTF-16 units while the text is indexed in bytes, so each crossing goes through the
 * source map's offsets.
 */
#include "analysis/affordances/value_affordance_provider.h"

#include <algorithm>
#include <unordered_set>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/source/identifier_text.h"
#include "analysis/source/param_locator.h"
#include "analysis/validators/object_param_resolver.h"
#include "base/text/ascii.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::analysis {

namespace {

std::size_t affordanceHexRun(std::string_view text, std::size_t from, std::size_t limit) {
  std::size_t end = from;
  while (end < text.size() && end - from < limit && base::isAsciiHexDigit(text[end])) ++end;
  return end - from;
}

// "#" with exactly six or eight hexadecimal digits, or "0x" with one to eight; the whole text.
bool affordanceOnLines(const ValueAffordance& affordance, AffordanceLines lines) {
  return affordance.range.start.line >= lines.first && affordance.range.start.line < lines.end;
}

// Where a scan for literals starting on `lines` begins: the first line's start, or the colon
// before it when only white space lies between them (a value may follow its colon's line).
std::size_t affordanceScanStart(const AnalysisResult& result, std::string_view text, AffordanceLines lines) {
  const std::vector<std::int32_t>& starts = result.sourceMap().lineStarts();
  if (lines.first <= 0 || starts.empty()) return 0;
  const auto line = std::min<std::size_t>(static_cast<std::size_t>(lines.first), starts.size() - 1);
  std::size_t from = std::min(result.sourceMap().offsets().byteFromUtf16(starts[line]), text.size());
  // With a colon at byte 5, a line break at 6 and the asked line starting at 7, the walk back
  // stops at 6 and 5 is returned, so the caller's search for a colon finds the one that owns this
  // line's value.
  std::size_t before = from;
  while (before > 0 && static_cast<unsigned char>(text[before - 1]) < 0x80 &&
         language::tovikIsWhitespace(static_cast<char32_t>(text[before - 1]))) {
    --before;
  }
  return before > 0 && text[before - 1] == ':' ? before - 1 : from;
}

// The elements with parameter lines starting on `lines` (none asked for the whole text, where
// every element is looked at).
std::unordered_set<const language::TovikElement*> affordanceParamLineOwners(const AnalysisResult& result,
                                                                           AffordanceLines lines) {
  std::unordered_set<const language::TovikElement*> owners;
  const std::vector<std::int32_t>& starts = result.sourceMap().lineStarts();
  // An empty set is enough here: with no line limits the caller's range test lets every element
  // through.
  if (lines.first <= 0 && lines.end == AffordanceLines{}.end) return owners;
  // A line past the last one maps to the largest value, so a range running over the end takes in
  // all entries from its start.
  const auto lineStart = [&](std::int32_t line) {
    if (line <= 0) return std::int64_t{0};
    return static_cast<std::size_t>(line) < starts.size() ? std::int64_t{starts[static_cast<std::size_t>(line)]}
                                                          : std::numeric_limits<std::int64_t>::max();
  };
  const std::int64_t from = lineStart(lines.first);
  const std::int64_t to = lineStart(lines.end);
  for (const auto& [offset, owner] : result.paramLineOwners().entries()) {
    if (offset >= from && offset < to) owners.insert(owner);
  }
  return owners;
}

// The byte after the last line of `lines`.
std::size_t affordanceScanEnd(const AnalysisResult& result, std::string_view text, AffordanceLines lines) {
  const std::vector<std::int32_t>& starts = result.sourceMap().lineStarts();
  if (lines.end < 0 || static_cast<std::size_t>(lines.end) >= starts.size()) return text.size();
  return std::min(result.sourceMap().offsets().byteFromUtf16(starts[static_cast<std::size_t>(lines.end)]), text.size());
}

// The digit run is compared with the full length, so trailing text fails: "#ff00zz" has six
// characters after the sign but a run of four.
bool affordanceIsColorLiteral(std::string_view value) {
  if (value.size() >= 2 && value[0] == '0' && value[1] == 'x') {
    const std::size_t digits = value.size() - 2;
    return digits >= 1 && digits <= 8 && affordanceHexRun(value, 2, 8) == digits;
  }
  if (!value.empty() && value[0] == '#') {
    const std::size_t digits = value.size() - 1;
    return (digits == 6 || digits == 8) && affordanceHexRun(value, 1, 8) == digits;
  }
  return false;
}

std::size_t affordanceDigitRun(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && base::isAsciiDigit(text[end])) ++end;
  return end - from;
}

// An integer (decimal or "0x" hexadecimal) or a floating-point number, with an optional sign.
bool affordanceIsNumberLiteral(std::string_view value) {
  std::size_t i = 0;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  const std::string_view body = value.substr(i);
  if (body == "NaN" || body == "Infinity") return true;
  // A bare "0x" is too short for this branch and falls to the decimal one, which reads the zero,
  // stops at the "x" and fails the final length test.
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    return affordanceHexRun(body, 2, body.size()) == body.size() - 2;
  }
  std::size_t j = 0;
  const std::size_t whole = affordanceDigitRun(body, j);
  j += whole;
  std::size_t fraction = 0;
  if (j < body.size() && body[j] == '.') {
    ++j;
    fraction = affordanceDigitRun(body, j);
    j += fraction;
  }
  // Digits on one side of the point are enough: ".5" and "5." both pass, a lone "." does not.
  if (whole == 0 && fraction == 0) return false;
  if (j < body.size() && (body[j] == 'e' || body[j] == 'E')) {
    ++j;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    const std::size_t exponent = affordanceDigitRun(body, j);
    if (exponent == 0) return false;
    j += exponent;
  }
  return j == body.size();
}

// Digits alone pass without a unit. Fractions do not: "1.5s" gives a run of one digit and leaves
// ".5s", which is no accepted unit.
bool affordanceIsDurationLiteral(std::string_view value) {
  const std::size_t digits = affordanceDigitRun(value, 0);
  if (digits == 0) return false;
  const std::string_view unit = value.substr(digits);
  return unit.empty() || unit == "ms" || unit == "s";
}

}  // namespace

std::optional<std::string> affordanceKindForOrvoType(std::string_view type) {
  if (!type.empty() && type.back() == '?') type.remove_suffix(1);
  if (type == "Color") return "color";
  if (type == "int") return "int";
  if (type == "double") return "double";
  if (type == "Duration") return "duration";
  return std::nullopt;
}

ValueAffordanceProvider::ValueAffordanceProvider(std::shared_ptr<const BuilderRegistry> registry,
                                                 std::vector<UntypedAffordanceDetector> untypedDetectors)
    : registry_(std::move(registry)), untypedDetectors_(std::move(untypedDetectors)) {}

std::vector<ValueAffordance> ValueAffordanceProvider::detect(const AnalysisResult& result,
                                                             std::string_view text) const {
  return detect(result, text, AffordanceLines{});
}

std::vector<ValueAffordance> ValueAffordanceProvider::detect(const AnalysisResult& result, std::string_view text,
                                                             AffordanceLines lines) const {
  std::vector<ValueAffordance> out;
  if (lines.first == 0 && lines.end == AffordanceLines{}.end) out.reserve(result.elementSpans().size());
  if (registry_) detectTyped(result, text, lines, out);
  // Holds typed starts only, so it settles typed against untyped finds and not one detector
  // against another.
  std::unordered_set<std::int64_t> typedStarts;
  for (const ValueAffordance& affordance : out) typedStarts.insert(affordance.range.start.offset);
  std::vector<ValueAffordance> untyped;
  untyped.reserve(64);
  for (const UntypedAffordanceDetector& detector : untypedDetectors_) detector(result, text, lines, untyped);
  for (ValueAffordance& affordance : untyped) {
    if (!typedStarts.count(affordance.range.start.offset)) out.push_back(std::move(affordance));
  }
  // Both passes may return literals outside the asked lines: the typed one takes whole elements,
  // and a detector promises only to cover at least those lines. This filter on the start line
  // makes the result exact.
  std::erase_if(out, [&](const ValueAffordance& affordance) { return !affordanceOnLines(affordance, lines); });
  return out;
}

void ValueAffordanceProvider::detectTyped(const AnalysisResult& result, std::string_view text,
                                          AffordanceLines lines, std::vector<ValueAffordance>& out) const {
  const ObjectParamResolver resolver(*registry_);
  const std::unordered_set<const language::TovikElement*> reaching = affordanceParamLineOwners(result, lines);
  for (const auto& [element, range] : result.elements()) {
    // A parameter's value lies inside its element or on one of its parameter lines.
    if (!element) continue;
    // An element whose range misses the asked lines is still needed when one of its parameter
    // lines starts there, which is what the owner set tells.
    if ((range.end.line < lines.first || range.start.line >= lines.end) && !reaching.count(element)) continue;
    std::vector<ParamDescriptor> candidates;
    // Object elements get their parameters through a resolved descriptor, the others by name from
    // the registry. When the lookup fails the candidates stay empty and the element yields
    // nothing.
    if (ObjectParamResolver::isObjectElement(*element)) {
      if (const auto descriptor = resolver.resolve(*element)) {
        if (auto params = resolver.childParams(*descriptor, *element)) candidates = std::move(*params);
      }
    } else if (element->name) {
      if (const BuilderMetadata* builder = registry_->getBuilder(*element->name)) candidates = builder->params;
    }
    std::optional<std::vector<std::int64_t>> lineOffsets;
    for (const ParamDescriptor& param : candidates) {
      if (param.isPositional) continue;
      // Choices win over the type name: a parameter that has them is an "enum" whatever its type
      // says.
      auto options = enumOptionsFor(param);
      const std::optional<std::string> kind = options ? std::optional<std::string>("enum")
                                                      : affordanceKindForOrvoType(param.orvoType);
      if (!kind || !element->params.find(param.name)) continue;
      // Fetched at most once per element, and only when it carries a parameter that could give a
      // literal.
      if (!lineOffsets) lineOffsets = result.paramLineOffsetsOf(*element);
      const auto span = locateParamValueDeep(result.sourceMap(), text, range, *lineOffsets, param.name);
      if (!span) continue;
      const TextOffsets& offsets = result.sourceMap().offsets();
      const std::size_t from = offsets.byteFromUtf16(span->valueRange.start.offset);
      const std::size_t to = offsets.byteFromUtf16(span->valueRange.end.offset);
      // The comparison keeps a reversed span from wrapping the unsigned subtraction, which would
      // copy the text to its end.
      const std::string value(text.substr(from, to > from ? to - from : 0));
      // The test trims the value, but the stored one keeps its text as written so that it still
      // matches the range.
      if (isInteractiveLiteral(*kind, value)) out.push_back({*kind, span->valueRange, value, std::move(options)});
    }
  }
}

// Gathers the choices in a fixed order: the parameter's own values, then for each variant its tag
// and its values. Duplicates stay. Finding none gives nullopt rather than an empty list, which
// lets the caller fall back to the type name.
std::optional<std::vector<std::string>> ValueAffordanceProvider::enumOptionsFor(const ParamDescriptor& param) {
  std::vector<std::string> options;
  if (param.allowedValues) options = *param.allowedValues;
  if (param.variants) {
    for (const VariantDescriptor& variant : *param.variants) {
      if (variant.tag) options.push_back(*variant.tag);
      if (variant.allowedValues) options.insert(options.end(), variant.allowedValues->begin(), variant.allowedValues->end());
    }
  }
  if (options.empty()) return std::nullopt;
  return options;
}

bool ValueAffordanceProvider::isInteractiveLiteral(const std::string& kind, std::string_view value) {
  const std::string_view trimmed = language::tovikTrim(value);
  // The empty test must come first, because the others read the first character.
  if (trimmed.empty() || trimmed[0] == '$' || trimmed[0] == '{') return false;
  if (kind == "color") return affordanceIsColorLiteral(trimmed);
  if (kind == "int" || kind == "double") return affordanceIsNumberLiteral(trimmed);
  if (kind == "duration") return affordanceIsDurationLiteral(trimmed);
  if (kind == "enum") return isIdentifier(trimmed);
  return false;
}

// Goes from colon to colon, skips white space, line breaks included, and tries to read a colour
// there. Only the colon is held before the scan's end, so a literal may start past the asked
// lines; detect removes those.
void detectColorAffordances(const AnalysisResult& result, std::string_view text, AffordanceLines lines,
                            std::vector<ValueAffordance>& out) {
  const TextOffsets& offsets = result.sourceMap().offsets();
  const std::size_t scanEnd = affordanceScanEnd(result, text, lines);
  std::size_t colon = text.find(':', affordanceScanStart(result, text, lines));
  while (colon != std::string_view::npos && colon < scanEnd) {
    std::size_t start = colon + 1;
    while (start < text.size()) {
      std::size_t next = start;
      if (!language::tovikIsWhitespace(base::decodeCodePoint(text, next))) break;
      start = next;
    }
    std::size_t end = start;
    if (start < text.size() && text[start] == '#') {
      const std::size_t digits = affordanceHexRun(text, start + 1, 8);
      // Eight digits are taken whole, while six or seven give six: "#1234567" yields "#123456".
      // Fewer than six leave `end` at `start`, which means no match.
      if (digits == 8 || digits >= 6) end = start + 1 + (digits == 8 ? 8 : 6);
    } else if (start + 1 < text.size() && text[start] == '0' && text[start + 1] == 'x') {
      const std::size_t digits = affordanceHexRun(text, start + 2, 8);
      if (digits >= 1) end = start + 2 + digits;
    }
    if (end > start) {
      const std::int64_t from = offsets.utf16FromByte(start);
      const std::int64_t to = offsets.utf16FromByte(end);
      out.push_back({"color", {result.locationForOffset(from), result.locationForOffset(to)},
                     std::string(text.substr(start, end - start)), std::nullopt});
      // A literal holds no colon, so the search can go on after it. Without a match it goes on
      // right after the current colon, so that in "a::#ffffff" the second colon gets its turn.
      colon = text.find(':', end);
    } else {
      colon = text.find(':', colon + 1);
    }
  }
}

}  // namespace tovik::analysis
