/*
 * Edits a brand kit held as rows of typed text, addressed by dotted paths such as "colors.2.light"
 * or by section and index. Setters split the path, find the row, write the field and end in touch,
 * which marks the draft dirty and notifies. Typed text is stored untrimmed; trimming and parsing
 * happen where a value is used, as in generateNeutrals and resolvedFamily. Saving state and usage
 * notify without marking the draft dirty, since they are not edits of the kit.
 */
#include "product_ui/brandkit/brand_kit_draft.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "product_ui/brandkit/brand_kit_summary.h"
#include "product_ui/brandkit/neutral_palette.h"

namespace tovik::product_ui {
namespace {

// Empty parts are kept, so "a..b" gives three parts and an empty text gives one. After the last
// separator `at` is npos, and substr cuts the oversized length down to the rest of the text.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The result tells the caller whether a row went, so that a bad index causes no touch.
template <class Row>
bool eraseAt(std::vector<Row>& rows, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return false;
  rows.erase(rows.begin() + index);
  return true;
}

// The pointer goes into the vector, so it must not be used after rows are added or removed.
template <class Row>
Row* rowAt(std::vector<Row>& rows, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(index)];
}

void writeColor(DraftColor& row, const std::string& field, const std::string& text) {
  if (field == "token") row.token = text;
  if (field == "light") row.light = text;
  if (field == "dark") row.dark = text;
}

// The two arrays are matched by position: a new field needs an entry at the same place in both,
// and a higher loop bound.
void writeStyle(DraftStyle& row, const std::string& field, const std::string& text) {
  std::string* fields[] = {&row.name, &row.size, &row.weight, &row.lineHeight, &row.tracking, &row.color};
  const char* names[] = {"name", "size", "weight", "lineHeight", "tracking", "color"};
  for (std::size_t i = 0; i < 6; ++i)
    if (field == names[i]) *fields[i] = text;
}

void writeToken(DraftToken& row, const std::string& field, const std::string& text) {
  if (field == "name") row.name = text;
  if (field == "value") row.value = text;
  // A size class is written only while the token has per-class values; otherwise the text is
  // dropped, and togglePerClass is the way to create them.
  if (isSizeClass(field) && row.perClass) (*row.perClass)[field] = text;
}

// The offsets, blur and spread are numbers, not text, and are written by setNumber.
void writeShadow(DraftShadow& row, const std::string& field, const std::string& text) {
  if (field == "name") row.name = text;
  if (field == "color") row.color = text;
}

void writeLogo(DraftLogo& row, const std::string& field, const std::string& text) {
  if (field == "name") row.name = text;
  if (field == "path") row.path = text;
  if (field == "tint") row.tint = text;
}

std::optional<std::uint32_t> draftHex(const std::string& text) {
  return parseBrandHexColour(trimDraftText(text));
}

// With duplicate tokens the first row wins. Tokens are compared trimmed, as they may have been
// typed with blanks around them.
const DraftColor* firstWithToken(const std::vector<DraftColor>& colors, const std::string& token) {
  for (const DraftColor& row : colors)
    if (trimDraftText(row.token) == token) return &row;
  return nullptr;
}

}  // namespace

bool isSizeClass(const std::string& name) {
  for (const char* each : kSizeClasses)
    if (name == each) return true;
  return false;
}

std::string trimDraftText(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const std::string::size_type first = text.find_first_not_of(blanks);
  // Text of blanks alone must leave here, because substr throws when its start is npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<double> parseDraftNumber(const std::string& text) {
  std::string trimmed = trimDraftText(text);
  // A sign in front is accepted as typed; from_chars takes only "-".
  if (trimmed.size() > 1 && trimmed[0] == '+' && trimmed[1] != '-' && trimmed[1] != '+') trimmed.erase(0, 1);
  if (trimmed.empty()) return std::nullopt;
  std::int64_t whole = 0;
  const char* end = trimmed.data() + trimmed.size();
  // Both parses must use up the whole text. "12" ends here; "1e3" stops at the "e" and is read
  // below as 1000, and an integer too large for 64 bits also goes on to the decimal parse.
  auto [at, error] = std::from_chars(trimmed.data(), end, whole);
  if (error == std::errc() && at == end) return static_cast<double>(whole);
  double real = 0;
  auto [realAt, realError] = std::from_chars(trimmed.data(), end, real);
  if (realError == std::errc() && realAt == end) return real;
  return std::nullopt;
}

std::optional<std::size_t> draftIndex(const std::string& text, std::size_t size) {
  long index = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, index);
  // Only plain digits pass: "+1", " 1" and "1x" are refused, and so is every index of an empty
  // list.
  if (text.empty() || error != std::errc() || at != end || index < 0 ||
      static_cast<std::size_t>(index) >= size)
    return std::nullopt;
  return static_cast<std::size_t>(index);
}

std::string draftNumberText(double number) {
  // Below 9.0e15 a double holds each whole number exactly and the cast fits in 64 bits, so 600.0
  // gives "600". Larger whole numbers and fractions such as 0.95 take the shortest form below.
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
    return std::to_string(static_cast<std::int64_t>(number));
  if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

// A missing or unknown role counts as neutral, so no colour falls outside the three groups. The
// roles that addColor gives lead back to the group it was asked for.
std::string colorGroupOf(const std::optional<std::string>& role) {
  if (!role) return "neutrals";
  for (const char* each : {"primary", "accent", "secondary", "brand"})
    if (*role == each) return "brand";
  for (const char* each : {"success", "warning", "error", "danger", "info"})
    if (*role == each) return "semantic";
  return "neutrals";
}

// Switching on copies the single value to each class; switching off keeps the widest one. A value
// of "8" becomes 8 for all three, and if "expanded" is then edited to "12", switching back leaves
// "12".
void DraftToken::togglePerClass() {
  if (!perClass) {
    const std::string start = trimDraftText(value);
    perClass = std::map<std::string, std::string>{};
    for (const char* each : kSizeClasses) (*perClass)[each] = start;
    return;
  }
  // Copied before the reset, which destroys the map.
  const std::string widest = trimDraftText((*perClass)["expanded"]);
  perClass.reset();
  // With an empty "expanded" value the token goes back to the single value it had before.
  if (!widest.empty()) value = widest;
}

// Takes the word right after the first usable "@" at the start of a line, so "@MyComponent child"
// gives "MyComponent". A lone "@", or one followed by a blank, is passed over and the search goes
// on.
std::string DraftComponent::macroName() const {
  for (const std::string& line : splitAt(source, '\n')) {
    const std::string trimmed = trimDraftText(line);
    if (trimmed.empty() || trimmed.front() != '@') continue;
    const std::string rest = trimmed.substr(1);
    const std::string::size_type blank = rest.find_first_of(" \t\r\n\f\v");
    const std::string first = trimDraftText(rest.substr(0, blank));
    if (!first.empty()) return first;
  }
  return "";
}

// The keys must be the names in kSizeClasses, since setNumber accepts no others.
std::map<std::string, double> BrandKitDraft::defaultBreakpoints() {
  return {{"compact", 0}, {"medium", 600}, {"expanded", 1240}};
}

std::map<std::string, double> BrandKitDraft::defaultResponsive() {
  return {{"compact", 0.9}, {"medium", 0.95}, {"expanded", 1.0}};
}

void BrandKitDraft::touch() {
  // Set before notifying, so that a listener reading `dirty` already sees the edit.
  dirty = true;
  notifyListeners();
}

// The number of parts picks the kind of field: "name" is a plain one, "voice.tone" a voice text,
// and "voice.good.0" or "styles.1.size" an entry of a list. Unknown names of one or two parts, and
// paths of any other length, return without notifying.
void BrandKitDraft::setField(const std::string& path, const std::string& text) {
  const std::vector<std::string> parts = splitAt(path, '.');
  if (parts.size() == 1) {
    std::string* field = parts[0] == "name"             ? &name
                         : parts[0] == "fontFamily"     ? &fontFamily
                         : parts[0] == "fontFamilyMono" ? &fontFamilyMono
                                                        : nullptr;
    if (!field) return;
    *field = text;
    return touch();
  }
  if (parts.size() == 2) {
    if (parts[0] != "voice") return;
    std::string* field = parts[1] == "tone"        ? &voiceTone
                         : parts[1] == "forbidden" ? &voiceForbidden
                         : parts[1] == "keywords"  ? &voiceKeywords
                                                   : nullptr;
    if (!field) return;
    *field = text;
    return touch();
  }
  if (parts.size() != 3) return;
  if (parts[0] == "voice" && (parts[1] == "good" || parts[1] == "bad")) {
    std::vector<std::string>& lines = parts[1] == "good" ? voiceGood : voiceBad;
    if (std::optional<std::size_t> index = draftIndex(parts[2], lines.size())) {
      lines[*index] = text;
      return touch();
    }
  }
  setRowField(parts[0], parts[1], parts[2], text);
  touch();
}

void BrandKitDraft::setRowField(const std::string& section, const std::string& index,
                                const std::string& field, const std::string& text) {
  // The return type is taken from the list passed in, so one lambda serves each row type. decltype
  // does not evaluate `rows[0]`, so an empty list is fine.
  auto at = [&index](auto& rows) -> decltype(&rows[0]) {
    std::optional<std::size_t> found = draftIndex(index, rows.size());
    return found ? &rows[*found] : nullptr;
  };
  if (section == "colors") {
    if (auto* row = at(colors)) writeColor(*row, field, text);
  } else if (section == "styles") {
    if (auto* row = at(styles)) writeStyle(*row, field, text);
  } else if (section == "spacing" || section == "radii") {
    if (auto* row = at(section == "spacing" ? spacing : radii)) writeToken(*row, field, text);
  } else if (section == "shadows") {
    if (auto* row = at(shadows)) writeShadow(*row, field, text);
  } else if (section == "logos") {
    if (auto* row = at(logos)) writeLogo(*row, field, text);
  } else if (section == "components") {
    // Here the row test sits in the condition, next to the only field a component has.
    if (auto* row = at(components); row && field == "source") row->source = text;
  }
}

// "breakpoints.medium.width" goes to the breakpoints map and "breakpoints.medium.factor" to the
// responsive one. Shadow measures are stored as numbers too.
void BrandKitDraft::setNumber(const std::string& path, double number) {
  const std::vector<std::string> parts = splitAt(path, '.');
  if (parts.size() == 3 && parts[0] == "breakpoints" && isSizeClass(parts[1]) &&
      (parts[2] == "width" || parts[2] == "factor")) {
    (parts[2] == "width" ? breakpoints : responsive)[parts[1]] = number;
    return touch();
  }
  if (parts.size() == 3 && parts[0] == "shadows") {
    if (std::optional<std::size_t> index = draftIndex(parts[1], shadows.size())) {
      DraftShadow& shadow = shadows[*index];
      double* field = parts[2] == "x"        ? &shadow.x
                      : parts[2] == "y"      ? &shadow.y
                      : parts[2] == "blur"   ? &shadow.blur
                      : parts[2] == "spread" ? &shadow.spread
                                             : nullptr;
      if (field) *field = number;
      return touch();
    }
  }
  // The other fields hold text, so 12.0 for "spacing.0.value" is stored as "12", just as if it had
  // been typed.
  setField(path, draftNumberText(number));
}

void BrandKitDraft::addColor(const std::string& group) {
  // Any group other than "brand" and "semantic" gets a neutral role.
  const char* role = group == "brand" ? "primary" : group == "semantic" ? "success" : "neutral";
  colors.push_back(DraftColor{"", "", "", role});
  touch();
}

void BrandKitDraft::addStyle() {
  styles.push_back(DraftStyle{"body", "16", "400", "", "", "", std::nullopt});
  touch();
}

void BrandKitDraft::addComponent() {
  // The starter text declares a macro, so macroName gives "MyComponent" from the start.
  components.push_back(DraftComponent{"@MyComponent child\n  Container\n    $child"});
  touch();
}

void BrandKitDraft::addLogo(const std::string& path) {
  // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is the
  // name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  // Only the last extension goes: "mark.dark.svg" becomes "mark.dark". A dot in first place is
  // kept, so ".svg" does not end up with an empty name.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  logos.push_back(DraftLogo{name, path, ""});
  touch();
}

// The rows are filled in the order their fields are declared, which for a DraftToken starts with
// perClass, here none. An unknown section adds nothing and does not notify.
void BrandKitDraft::addToken(const std::string& section) {
  if (section == "spacing")
    spacing.push_back(DraftToken{std::nullopt, "sp-1", "4"});
  else if (section == "radii")
    radii.push_back(DraftToken{std::nullopt, "md", "8"});
  else if (section == "shadows")
    shadows.push_back(DraftShadow{"sm", 0, 1, 2, 0, "#1F000000"});
  else
    return;
  touch();
}

void BrandKitDraft::removeColor(long index) {
  if (eraseAt(colors, index)) touch();
}
void BrandKitDraft::removeStyle(long index) {
  if (eraseAt(styles, index)) touch();
}
void BrandKitDraft::removeComponent(long index) {
  if (eraseAt(components, index)) touch();
}
void BrandKitDraft::removeIconSet(long index) {
  if (eraseAt(iconSets, index)) touch();
}

// The section names are those used in setField paths. An unknown one, or an index out of range,
// leaves `removed` false and the draft untouched.
void BrandKitDraft::removeToken(const std::string& section, long index) {
  bool removed = false;
  if (section == "colors") removed = eraseAt(colors, index);
  if (section == "styles") removed = eraseAt(styles, index);
  if (section == "spacing") removed = eraseAt(spacing, index);
  if (section == "radii") removed = eraseAt(radii, index);
  if (section == "shadows") removed = eraseAt(shadows, index);
  if (section == "logos") removed = eraseAt(logos, index);
  if (section == "components") removed = eraseAt(components, index);
  if (removed) touch();
}

void BrandKitDraft::toggleTokenPerClass(const std::string& section, long index) {
  if (section != "spacing" && section != "radii") return;
  DraftToken* token = rowAt(section == "spacing" ? spacing : radii, index);
  if (!token) return;
  token->togglePerClass();
  touch();
}

// Keeps one path per family: a known family gets the new path in its old place. It does not
// notify; the callers call touch once after all their changes.
void BrandKitDraft::recordFontAsset(const std::string& family, const std::string& relativePath) {
  for (auto& [each, path] : fontAssets)
    if (each == family) {
      path = relativePath;
      return;
    }
  fontAssets.emplace_back(family, relativePath);
}

void BrandKitDraft::applyStyleFont(long index, const std::string& family, const std::string& relativePath) {
  DraftStyle* style = rowAt(styles, index);
  // Returning here also keeps the font out of fontAssets when there is no such style.
  if (!style) return;
  style->fontFamily = family;
  recordFontAsset(family, relativePath);
  touch();
}

void BrandKitDraft::applyDefaultFont(const std::string& family, const std::string& relativePath) {
  fontFamily = family;
  recordFontAsset(family, relativePath);
  touch();
}

// Only the style's own choice is dropped, so resolvedFamily falls back to the default family. The
// entry in fontAssets stays.
void BrandKitDraft::clearStyleFont(long index) {
  DraftStyle* style = rowAt(styles, index);
  if (!style) return;
  style->fontFamily.reset();
  touch();
}

void BrandKitDraft::applyIconSet(const std::string& family, const std::string& path,
                                 const std::string& slug) {
  // The slug identifies a set: applying it again replaces the old entry and moves it to the end,
  // with `styled` off.
  std::erase_if(iconSets, [&slug](const DraftIconSet& each) { return each.slug == slug; });
  iconSets.push_back(DraftIconSet{family, path, slug, false});
  touch();
}

// The default family comes first, then those of the styles in order, each once and without empty
// names. The search through the list is what keeps that order.
std::vector<std::string> BrandKitDraft::referencedFamilies() const {
  std::vector<std::string> families;
  auto add = [&families](const std::string& family) {
    if (!family.empty() && std::find(families.begin(), families.end(), family) == families.end())
      families.push_back(family);
  };
  add(trimDraftText(fontFamily));
  for (const DraftStyle& style : styles)
    if (style.fontFamily) add(trimDraftText(*style.fontFamily));
  return families;
}

std::string BrandKitDraft::resolvedFamily(long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= styles.size()) return "";
  const DraftStyle& style = styles[static_cast<std::size_t>(index)];
  // A style family of blanks alone counts as not set and gives way to the default.
  const std::string own = style.fontFamily ? trimDraftText(*style.fontFamily) : "";
  return own.empty() ? trimDraftText(fontFamily) : own;
}

bool BrandKitDraft::generateNeutrals() {
  const DraftColor* primary = firstWithToken(colors, "primary");
  if (!primary) return false;
  const std::optional<std::uint32_t> light = draftHex(primary->light), dark = draftHex(primary->dark);
  if (!light && !dark) return false;
  // One readable colour is enough: with only the light one set, the dark neutrals are made from it
  // too, and the other way round.
  const std::uint32_t lightBase = light ? *light : *dark, darkBase = dark ? *dark : *light;
  std::uint32_t lightAccent = lightBase, darkAccent = darkBase;
  if (const DraftColor* accent = firstWithToken(colors, "accent")) {
    // An accent that cannot be read falls back to the primary colour of the same brightness, as
    // does a missing accent row.
    lightAccent = draftHex(accent->light).value_or(lightBase);
    darkAccent = draftHex(accent->dark).value_or(darkBase);
  }
  const auto lightAnswer = generateNeutralsFromPrimary(lightBase, quillon::Brightness::light, lightAccent);
  const auto darkAnswer = generateNeutralsFromPrimary(darkBase, quillon::Brightness::dark, darkAccent);
  // The two answers are paired by position and the token name is taken from the light one, so both
  // must list their tokens in the same order.
  for (std::size_t i = 0; i < lightAnswer.size() && i < darkAnswer.size(); ++i) {
    const std::string& token = lightAnswer[i].first;
    DraftColor* row = nullptr;
    for (DraftColor& each : colors)
      if (trimDraftText(each.token) == token) {
        row = &each;
        break;
      }
    // A row already in the draft keeps its role and place and only gets new colours; a new row
    // gets its role from its token. Adding rows may move the list in memory, so `row` is looked up
    // afresh for each token, and `primary` is not used from here on.
    if (row) {
      row->light = lightAnswer[i].second;
      row->dark = darkAnswer[i].second;
    } else {
      colors.push_back(
          DraftColor{token, lightAnswer[i].second, darkAnswer[i].second, brandNeutralRole(token)});
    }
  }
  // Called once after the loop, so listeners never see half of the neutrals replaced.
  touch();
  return true;
}

void BrandKitDraft::setSaving(bool flag) {
  saving = flag;
  notifyListeners();
}

void BrandKitDraft::markSaved() {
  dirty = false;
  notifyListeners();
}

// After this call `usage` holds a value even when the list is empty, which keeps "used by no
// project" apart from "not set".
void BrandKitDraft::setUsage(std::vector<std::string> projects) {
  usage = std::move(projects);
  notifyListeners();
}

}  // namespace tovik::product_ui
