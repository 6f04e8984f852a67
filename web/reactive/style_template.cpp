/*
 * Compares a style text with the text a probe produced and turns the part that moved into a
 * template with "{}" in its place, keeping a number's unit apart. styleTemplate tries a colour
 * first and then numbers, token by token, while templateFromProbe has only the probed text and
 * looks for the sample in it. placeholderSpan goes the other way and finds the filled-in part of a
 * value, and nameSpans wraps such parts in var(). An ambiguous or unknown change gives no template
 * instead of a guess.
 */
#include "web/reactive/style_template.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text/whitespace.h"
#include "web/number_text.h"

namespace tovik::web {

namespace {

struct Match {
  std::size_t position;
  std::size_t length;
  std::string text;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Runs of the form -?digits(.digits)?, leftmost first. A plain scan: a pattern engine that
// recurses per character would overflow the stack on a long line of document text.
std::vector<Match> numbersIn(const std::string& text) {
  std::vector<Match> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    // A minus belongs to the number only when a digit follows directly, so "10-5" gives 10 and -5,
    // while the minus in "100% - 8px" is skipped.
    std::size_t digits = text[i] == '-' ? i + 1 : i;
    if (digits >= text.size() || !isDigit(text[digits])) {
      ++i;
      continue;
    }
    std::size_t end = digits;
    while (end < text.size() && isDigit(text[end])) ++end;
    // A dot counts only with a digit after it: "1." gives "1", and ".5" gives "5".
    if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
      end += 2;
      while (end < text.size() && isDigit(text[end])) ++end;
    }
    out.push_back({start, end - start, text.substr(start, end - start)});
    i = end;
  }
  return out;
}

bool knownUnit(const std::string& unit) {
  static const std::array<std::string_view, 8> units = {"px", "rad", "deg", "%", "em", "rem", "vw", "vh"};
  return std::find(units.begin(), units.end(), unit) != units.end();
}

std::string unitAfter(const std::string& text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '%')) ++end;
  return text.substr(from, end - from);
}

// Leaves the text around the numbers, so two texts can be compared apart from their values: "1px
// solid" becomes "#px solid".
std::string maskNumbers(const std::string& text) {
  std::string out;
  std::size_t copied = 0;
  for (const Match& match : numbersIn(text)) {
    out.append(text, copied, match.position - copied);
    out += '#';
    copied = match.position + match.length;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

std::string joinTokens(const std::vector<std::string>& tokens) {
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) out += (i ? " " : "") + tokens[i];
  return out;
}

std::optional<std::string> templateOrNone(const std::string& text) {
  // A template that is nothing but the placeholder adds nothing to the value, so it is reported as
  // none.
  if (text == "{}") return std::nullopt;
  return text;
}

}  // namespace

std::vector<std::string> topLevelTokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // Spaces inside parentheses do not split, so "1px rgb(0, 0, 0)" is two tokens. A run of spaces
    // leaves no empty tokens.
    if (c == ' ' && depth == 0) {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

// Succeeds only when exactly one number differs. "calc(100% - 8px)" against "calc(100% - 97px)"
// gives "calc(100% - {})" with the unit "px".
std::optional<std::pair<std::string, std::optional<std::string>>> substituteNumber(
    const std::string& base, const std::string& probed) {
  auto a = numbersIn(base);
  auto b = numbersIn(probed);
  // Equal masks guarantee that units and words match, so "1px" against "1em" is refused.
  if (a.empty() || a.size() != b.size() || maskNumbers(base) != maskNumbers(probed)) return std::nullopt;
  std::optional<std::size_t> differing;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].text == b[i].text) continue;
    if (differing) return std::nullopt;
    differing = i;
  }
  if (!differing) return std::nullopt;
  const Match& match = a[*differing];
  std::string unit = unitAfter(base, match.position + match.length);
  if (!unit.empty() && !knownUnit(unit)) return std::nullopt;
  // The unit is cut out together with the number, because it is returned separately.
  std::string token =
      base.substr(0, match.position) + "{}" + base.substr(match.position + match.length + unit.size());
  return std::make_pair(token, unit.empty() ? std::nullopt : std::optional<std::string>(unit));
}

bool looksLikeColour(const std::string& raw, const std::set<std::string>& themeColours) {
  std::string text(base::trim(raw));
  if (text.starts_with("#")) {
    // Counts the "#", so this admits 3 to 8 digits.
    if (text.size() < 4 || text.size() > 9) return false;
    return std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
  }
  if (text == "transparent" || text == "currentColor") return true;
  // A reference counts as a colour only if its name is among the theme colours. The name starts
  // after the six characters of "var(--" and stops before a comma, so a fallback plays no part.
  if (text.starts_with("var(--")) {
    std::size_t end = 6;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' || text[end] == '-'))
      ++end;
    return themeColours.contains(text.substr(6, end - 6));
  }
  for (const char* prefix : {"color-mix(", "rgb(", "rgba(", "hsl(", "hsla("}) {
    if (text.starts_with(prefix)) return true;
  }
  return false;
}

// Exactly one token may differ, and it must be a colour in both texts: "1px solid #000" against
// "1px solid #fff" gives "1px solid {}".
std::optional<MovedStyle> colourTemplate(const std::string& base, const std::string& probed,
                                         const std::set<std::string>& themeColours) {
  auto a = topLevelTokens(base);
  auto b = topLevelTokens(probed);
  if (a.empty() || a.size() != b.size()) return std::nullopt;
  std::optional<std::size_t> differing;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (differing) return std::nullopt;
    differing = i;
  }
  if (!differing || !looksLikeColour(a[*differing], themeColours) ||
      !looksLikeColour(b[*differing], themeColours))
    return std::nullopt;
  a[*differing] = "{}";
  return MovedStyle{true, templateOrNone(joinTokens(a)), std::nullopt};
}

MovedStyle styleTemplate(const std::string& base, const std::string& probed,
                         const language::TovikValue& sample, const std::set<std::string>& themeColours) {
  // Colours have to come first: with a numeric sample, "#111" against "#222" would otherwise pass
  // as a changed number and give "#{}".
  if (auto colour = colourTemplate(base, probed, themeColours)) return *colour;
  if (!sample.isInt() && !sample.isReal()) return {};
  auto a = topLevelTokens(base);
  auto b = topLevelTokens(probed);
  if (a.empty() || a.size() != b.size()) return {};
  bool any = false;
  std::optional<std::string> unit;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    auto substituted = substituteNumber(a[i], b[i]);
    if (!substituted) return {};
    // The result holds a single unit, so every moved token must agree on it. The flag is needed
    // because having no unit is a valid answer too.
    if (any && substituted->second != unit) return {};
    if (!any) unit = substituted->second;
    any = true;
    a[i] = substituted->first;
  }
  if (!any) return {};
  return MovedStyle{false, templateOrNone(joinTokens(a)), unit};
}

MovedStyle templateFromProbe(const std::string& probed, const language::TovikValue& sample) {
  if (!sample.isInt() && !sample.isReal()) return {};
  std::string text = sample.isInt() ? std::to_string(sample.asInt()) : shortestNumberText(sample.asReal());
  std::optional<Match> found;
  for (const auto& match : numbersIn(probed)) {
    // Whole numbers are compared as text, so a sample of 97 does not match inside "97.5".
    if (match.text != text) continue;
    // A second occurrence leaves it unclear which one came from the sample.
    if (found) return {};
    found = match;
  }
  if (!found) return {};
  std::string unit = unitAfter(probed, found->position + found->length);
  if (!unit.empty() && !knownUnit(unit)) return {};
  std::string templateText =
      probed.substr(0, found->position) + "{}" + probed.substr(found->position + found->length + unit.size());
  return MovedStyle{false, templateOrNone(templateText),
                    unit.empty() ? std::nullopt : std::optional<std::string>(unit)};
}

// Returns the start and the exclusive end. For the template "calc({} + 4px)" and the value
// "calc(10px + 4px)" that is 5 and 9, the span of "10px".
std::optional<std::pair<std::size_t, std::size_t>> placeholderSpan(const std::string& value,
                                                                   const std::string& templateText) {
  std::size_t hole = templateText.find("{}");
  if (hole == std::string::npos || templateText.find("{}", hole + 2) != std::string::npos)
    return std::nullopt;
  std::string prefix = templateText.substr(0, hole);
  std::string suffix = templateText.substr(hole + 2);
  // The size test stops prefix and suffix from sharing characters: "a{}a" would otherwise match
  // the value "a" and put the end before the start.
  if (!value.starts_with(prefix) || !value.ends_with(suffix) || prefix.size() + suffix.size() > value.size())
    return std::nullopt;
  return std::make_pair(prefix.size(), value.size() - suffix.size());
}

// Each span must lie within the value. The replaced text stays as the fallback: naming 4 to 7 of
// "4px 8px" as "--v-gap" gives "4px var(--v-gap, 8px)".
std::string nameSpans(const std::string& value, std::vector<NamedSpan> spans) {
  // The order must be stable so that, of two spans with the same start, the one given first is
  // kept.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const NamedSpan& a, const NamedSpan& b) { return a.start < b.start; });
  std::string out;
  std::size_t position = 0;
  for (const auto& span : spans) {
    // A span that overlaps the one before it is dropped, since its text has already been written
    // out.
    if (span.start < position) continue;
    out += value.substr(position, span.start - position);
    out += "var(" + span.name + ", " + value.substr(span.start, span.end - span.start) + ")";
    position = span.end;
  }
  return out + value.substr(position);
}

}  // namespace tovik::web
