/*
 * Carries a brand kit between its stored form and the editor's draft, where most numbers are held
 * as text. On the way in, brandKitDraftViewOf flattens the stored kit into a view and seedFrom
 * pours that view into a draft. On the way out, toSave trims and parses the draft into a request
 * and leaves out rows that cannot be stored. seedFrom also runs toSave before and after it writes,
 * to tell a real change of content from a reload of the same kit. contextSnapshot is a separate
 * read of the draft that keeps some rows toSave would drop.
 */
#include "product_ui/brandkit/brand_kit_draft_io.h"

#include <algorithm>
#include <cmath>

#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_typography.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// Turns blank input into "no value", so the callers can use one test both to drop a row and to
// leave an optional field unset.
std::optional<std::string> nonEmpty(const std::string& text) {
  std::string trimmed = trimDraftText(text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// An absent number becomes an empty field, which keeps it apart from a real zero.
std::string optionalNumberText(const std::optional<double>& number) {
  return number ? draftNumberText(*number) : "";
}

// Cuts at commas, trims each piece and skips blank ones: "calm, ,bold," gives "calm" and "bold".
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // The bound includes text.size() so that the piece after a final comma gets its turn; substr
  // accepts that position and returns an empty string. The last pass sets start to size + 1, which
  // ends the loop.
  while (start <= text.size()) {
    std::string::size_type at = text.find(',', start);
    if (at == std::string::npos) at = text.size();
    if (std::optional<std::string> part = nonEmpty(text.substr(start, at - start))) parts.push_back(*part);
    start = at + 1;
  }
  return parts;
}

// Used for the good and bad voice examples, which are kept as whole lines. They don't go through
// splitList because a sentence may contain commas.
std::vector<std::string> trimmedEntries(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (std::optional<std::string> entry = nonEmpty(line)) kept.push_back(*entry);
  return kept;
}

// Writes the form that splitList reads back: "calm" and "bold" become "calm, bold".
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// A later row of the same name replaces the value but keeps the first one's place.
template <class Value>
void putKeyed(std::vector<std::pair<std::string, Value>>& entries, const std::string& key, Value value) {
  // A linear search over a vector keeps the entries in row order, which a sorted map would lose.
  // Rows md=8, lg=16, md=12 end as md=12, lg=16.
  for (auto& [each, held] : entries)
    if (each == key) {
      held = std::move(value);
      return;
    }
  entries.emplace_back(key, std::move(value));
}

// The variant decides the kind of row: a single number gives a row without perClass, a list gives
// one with perClass set and an empty value. tokenMap relies on that same distinction on the way
// back.
std::vector<DraftToken> tokensOf(const BrandKitTokenMap& map) {
  std::vector<DraftToken> tokens;
  for (const auto& [name, value] : map) {
    if (const double* number = std::get_if<double>(&value)) {
      tokens.push_back(DraftToken{std::nullopt, name, draftNumberText(*number)});
      continue;
    }
    std::map<std::string, std::string> perClass;
    // Each size class gets an entry, blank at first, so a token stored for one class still shows a
    // field for the others. Names that are not size classes are dropped by the check below.
    for (const char* each : kSizeClasses) perClass[each] = "";
    for (const auto& [sizeClass, number] : std::get<1>(value))
      if (isSizeClass(sizeClass)) perClass[sizeClass] = draftNumberText(number);
    tokens.push_back(DraftToken{std::move(perClass), name, ""});
  }
  return tokens;
}

// Reads token rows back into values. Rows with a blank name or without any usable number are
// skipped before putKeyed, so they never replace an earlier row of the same name: md=8 followed by
// an md row with an unparsable value keeps 8.
BrandKitTokenMap tokenMap(const std::vector<DraftToken>& tokens) {
  BrandKitTokenMap map;
  for (const DraftToken& token : tokens) {
    const std::string name = trimDraftText(token.name);
    if (name.empty()) continue;
    if (!token.perClass) {
      if (std::optional<double> number = parseDraftNumber(token.value))
        putKeyed(map, name, BrandKitTokenValue(*number));
      continue;
    }
    std::vector<std::pair<std::string, double>> classes;
    // Walks kSizeClasses rather than the row's map so that the classes come out in one fixed
    // order. The request compares these vectors element by element, and another order would count
    // as a change.
    for (const char* each : kSizeClasses) {
      auto found = token.perClass->find(each);
      if (found == token.perClass->end()) continue;
      if (std::optional<double> number = parseDraftNumber(found->second)) classes.emplace_back(each, *number);
    }
    // A per-class token may be stored with some classes missing, but not with all of them missing.
    if (!classes.empty()) putKeyed(map, name, BrandKitTokenValue(std::move(classes)));
  }
  return map;
}

// All three classes when any differs from its default; nothing otherwise.
std::vector<std::pair<std::string, double>> classMap(const std::map<std::string, double>& values,
                                                     const std::map<std::string, double>& defaults) {
  // The comparison with the defaults is exact. If one class was changed, the other two are written
  // out with their current values too; if none was, the result is empty and seedClasses fills in
  // the defaults when the kit is next opened.
  bool differs = false;
  std::vector<std::pair<std::string, double>> map;
  for (const char* each : kSizeClasses) {
    auto found = values.find(each);
    // A class missing from the values counts as its default. The defaults themselves must hold
    // each size class, since at() throws for a missing key.
    const double value = found == values.end() ? defaults.at(each) : found->second;
    differs = differs || value != defaults.at(each);
    map.emplace_back(each, value);
  }
  if (!differs) map.clear();
  return map;
}

// Reads a font weight. A bad weight yields none, and toSave then keeps the style without a weight
// rather than dropping it.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  const std::string trimmed = trimDraftText(text);
  // Lets through only digits and signs, so "400" goes on to the parser while "400.0", "4e2" and
  // "bold" are refused here, whatever the number parser itself would accept.
  if (trimmed.empty() || trimmed.find_first_not_of("+-0123456789") != std::string::npos) return std::nullopt;
  std::optional<double> number = parseDraftNumber(trimmed);
  if (!number || *number != std::trunc(*number)) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

// Cuts only the end of a component's source, because leading blanks may be indentation of its
// first line: "  a \n" becomes "  a". Text made up of blanks alone becomes empty.
std::string withoutTrailingBlanks(const std::string& text) {
  const std::string::size_type last = text.find_last_not_of(" \t\r\n\f\v");
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

// Converts stored size tokens to plain doubles and keeps their order. Class names are passed on
// unfiltered; tokensOf does the filtering later.
BrandKitTokenMap viewTokens(const project::BrandSizeTokenMap& map) {
  BrandKitTokenMap tokens;
  for (const auto& [name, token] : map) {
    if (const project::BrandNumber* number = std::get_if<project::BrandNumber>(&token.value)) {
      tokens.emplace_back(name, number->toDouble());
      continue;
    }
    // Reached only when the token does not hold a single number, so std::get expects the per-class
    // map and would throw for another alternative.
    std::vector<std::pair<std::string, double>> classes;
    for (const auto& [sizeClass, number] : std::get<project::BrandNumberMap>(token.value))
      classes.emplace_back(sizeClass, number.toDouble());
    tokens.emplace_back(name, std::move(classes));
  }
  return tokens;
}

std::vector<std::pair<std::string, double>> viewNumbers(const project::BrandNumberMap& map) {
  std::vector<std::pair<std::string, double>> numbers;
  for (const auto& [name, number] : map) numbers.emplace_back(name, number.toDouble());
  return numbers;
}

// Rebuilds the style rows as text. The values are positional and must follow the field order of
// DraftStyle, where colour comes before font family. A missing colour becomes an empty field,
// while the family stays optional, so a style without a family of its own remains recognisable.
void seedTypography(BrandKitDraft& draft, const BrandKitDraftView& view) {
  draft.styles.clear();
  for (const BrandKitTextStyleSpec& style : view.textStyles)
    draft.styles.push_back(
        DraftStyle{style.name, draftNumberText(style.size), style.weight ? std::to_string(*style.weight) : "",
                   optionalNumberText(style.lineHeight), optionalNumberText(style.tracking),
                   style.color.value_or(""), style.fontFamily});
}

// Sets each class to its default first and then lets a stored value override it, so a kit that
// stores nothing shows the defaults. When a name occurs twice the later value wins, and names
// outside kSizeClasses are ignored.
void seedClasses(std::map<std::string, double>& target,
                 const std::vector<std::pair<std::string, double>>& given,
                 const std::map<std::string, double>& defaults) {
  for (const char* each : kSizeClasses) {
    target[each] = defaults.at(each);
    for (const auto& [name, value] : given)
      if (name == each) target[each] = value;
  }
}

// Builds one map value for the snapshot. The values are copied because the elements of an
// initializer_list are const and cannot be moved out.
TovikValue snapshotRow(std::initializer_list<std::pair<const char*, TovikValue>> entries) {
  auto row = std::make_shared<language::TovikMap>();
  for (const auto& [key, value] : entries) row->set(key, value);
  return TovikValue(row);
}

}  // namespace

BrandKitDraftView brandKitDraftViewOf(const project::BrandKit& kit, const std::string& uid) {
  BrandKitDraftView view;
  // A kit without a name shows its uid. seedFrom copies this into the draft's name field, so a
  // save writes the uid as the name unless the field is edited.
  view.name = kit.name.empty() ? uid : kit.name;
  for (const project::BrandColor& color : kit.colors)
    view.colors.push_back(BrandKitColorToken{color.token, color.light, color.dark, color.role});
  if (kit.typography) {
    view.fontFamily = kit.typography->fontFamily;
    view.fontFamilyMono = kit.typography->fontFamilyMono;
    view.fontAssets.assign(kit.typography->fontAssets.begin(), kit.typography->fontAssets.end());
    for (const auto& [name, style] : kit.typography->styles) {
      // Line height and tracking start out unset and are filled in below only when the style has
      // them, since the conversion needs a number to work on.
      BrandKitTextStyleSpec spec{name,         style.fontSize.toDouble(), style.fontWeight, std::nullopt,
                                 std::nullopt, style.fontFamily,          style.color};
      if (style.lineHeight) spec.lineHeight = style.lineHeight->toDouble();
      if (style.letterSpacing) spec.tracking = style.letterSpacing->toDouble();
      view.textStyles.push_back(std::move(spec));
      // Each text style also yields a generated component entry with an empty source. This loop
      // runs before the stored components are appended, which is what puts the generated ones
      // first.
      view.components.push_back(BrandKitComponentSpec{"Text." + name, "", true});
    }
  }
  view.spacing = viewTokens(kit.spacing);
  view.radii = viewTokens(kit.radii);
  for (const auto& [name, shadow] : kit.shadows)
    view.shadows.emplace_back(
        name, BrandKitShadowValue{shadow.x.toDouble(), shadow.y.toDouble(), shadow.blur.toDouble(),
                                  shadow.spread.toDouble(), shadow.color});
  view.breakpoints = viewNumbers(kit.breakpoints);
  view.responsive = viewNumbers(kit.responsive);
  for (const project::BrandComponent& component : kit.components)
    view.components.push_back(BrandKitComponentSpec{component.name, component.source, false});
  for (const project::BrandLogo& logo : kit.logos)
    view.logos.push_back(BrandKitLogoValue{logo.name, logo.path, logo.tint});
  if (kit.voice)
    view.voice = BrandKitVoiceValue{kit.voice->tone, kit.voice->forbidden, kit.voice->keywords,
                                    kit.voice->good, kit.voice->bad};
  for (const project::BrandIconFont& icons : kit.icons)
    view.iconSets.push_back(DraftIconSet{icons.family, icons.path, icons.slug, icons.styled});
  return view;
}

void seedFrom(BrandKitDraft& draft, const BrandKitDraftView& view, const std::string& uid) {
  // Has to be taken before the first field is overwritten. A draft that was never loaded has
  // nothing to compare, so its first seeding always counts as new content.
  const std::optional<BrandKitSaveRequest> before =
      draft.loaded ? std::optional<BrandKitSaveRequest>(toSave(draft)) : std::nullopt;
  draft.uid = uid;
  draft.canDelete = true;
  draft.name = view.name;
  draft.fontFamily = view.fontFamily.value_or("");
  draft.fontFamilyMono = view.fontFamilyMono.value_or("");
  draft.colors.clear();
  for (const BrandKitColorToken& color : view.colors)
    draft.colors.push_back(
        DraftColor{color.token, color.light.value_or(""), color.dark.value_or(""), color.role});
  seedTypography(draft, view);
  // Generated macros follow from the text styles and carry no source, so they get no editable row.
  draft.components.clear();
  for (const BrandKitComponentSpec& component : view.components)
    if (!component.generated) draft.components.push_back(DraftComponent{component.source});
  draft.spacing = tokensOf(view.spacing);
  draft.radii = tokensOf(view.radii);
  draft.shadows.clear();
  for (const auto& [name, shadow] : view.shadows)
    draft.shadows.push_back(DraftShadow{name, shadow.x, shadow.y, shadow.blur, shadow.spread, shadow.color});
  draft.logos.clear();
  for (const BrandKitLogoValue& logo : view.logos)
    draft.logos.push_back(DraftLogo{logo.name, logo.path, logo.tint.value_or("")});
  // Takes over the font files of all families, used or not. The narrowing to used families happens
  // in toSave, so the draft still knows the file of a family that is dropped and then picked
  // again.
  draft.fontAssets = view.fontAssets;
  draft.iconSets = view.iconSets;
  seedClasses(draft.breakpoints, view.breakpoints, BrandKitDraft::defaultBreakpoints());
  seedClasses(draft.responsive, view.responsive, BrandKitDraft::defaultResponsive());
  draft.voiceTone = view.voice.tone;
  draft.voiceForbidden = joined(view.voice.forbidden);
  draft.voiceKeywords = joined(view.voice.keywords);
  draft.voiceGood = view.voice.good;
  draft.voiceBad = view.voice.bad;
  draft.loaded = true;
  draft.dirty = false;
  // Compares what would be saved, not the raw fields, so differences that toSave evens out, such
  // as extra blanks, don't raise the counter. Seeding again with equal content leaves seeds as it
  // was.
  if (!before || *before != toSave(draft)) ++draft.seeds;
  // Comes last so that listeners see the complete new content with loaded, dirty and seeds already
  // settled.
  draft.notifyListeners();
}

// Reads the draft without changing it. Rows that lack a required part are left out silently, so a
// half-filled row stays in the editor but not in the request. The result must depend only on the
// draft, because seedFrom compares two of them.
BrandKitSaveRequest toSave(const BrandKitDraft& draft) {
  BrandKitSaveRequest request;
  request.uid = draft.uid;
  request.name = trimDraftText(draft.name);
  // Colours need only a token name; light and dark may both be absent. Repeated names are kept as
  // separate entries here, unlike tokens and shadows.
  for (const DraftColor& color : draft.colors)
    if (std::optional<std::string> token = nonEmpty(color.token))
      request.colors.push_back(
          BrandKitColorToken{*token, nonEmpty(color.light), nonEmpty(color.dark), color.role});
  request.fontFamily = nonEmpty(draft.fontFamily);
  request.fontFamilyMono = nonEmpty(draft.fontFamilyMono);
  // Only files of families the draft still refers to are saved, so removing the last use of a font
  // also removes its file entry from the request.
  const std::vector<std::string> used = draft.referencedFamilies();
  for (const auto& asset : draft.fontAssets)
    if (std::find(used.begin(), used.end(), asset.first) != used.end()) request.fontAssets.push_back(asset);
  for (const DraftStyle& style : draft.styles) {
    std::optional<std::string> name = nonEmpty(style.name);
    std::optional<double> size = parseDraftNumber(style.size);
    // Name and size are required. Styles that share a name all go into the request and are merged
    // by savedTypography.
    if (!name || !size) continue;
    request.textStyles.push_back(BrandKitTextStyleSpec{
        *name, *size, wholeNumber(style.weight), parseDraftNumber(style.lineHeight),
        parseDraftNumber(style.tracking), style.fontFamily ? nonEmpty(*style.fontFamily) : std::nullopt,
        nonEmpty(style.color)});
  }
  for (const DraftComponent& component : draft.components) {
    // The component's name is not a field of its own but is taken from the draft component through
    // macroName(), so a row that yields no name cannot be stored.
    const std::string macro = component.macroName();
    if (macro.empty() || trimDraftText(component.source).empty()) continue;
    request.components.push_back(
        BrandKitComponentSpec{macro, withoutTrailingBlanks(component.source), false});
  }
  request.spacing = tokenMap(draft.spacing);
  request.radii = tokenMap(draft.radii);
  for (const DraftShadow& shadow : draft.shadows) {
    // A shadow needs both a name and a colour. Its offsets, blur and spread are already numbers in
    // the draft and need no parsing.
    std::optional<std::string> name = nonEmpty(shadow.name), color = nonEmpty(shadow.color);
    if (name && color)
      putKeyed(request.shadows, *name,
               BrandKitShadowValue{shadow.x, shadow.y, shadow.blur, shadow.spread, *color});
  }
  request.breakpoints = classMap(draft.breakpoints, BrandKitDraft::defaultBreakpoints());
  request.responsive = classMap(draft.responsive, BrandKitDraft::defaultResponsive());
  for (const DraftLogo& logo : draft.logos) {
    std::optional<std::string> name = nonEmpty(logo.name), path = nonEmpty(logo.path);
    if (name && path) request.logos.push_back(BrandKitLogoValue{*name, *path, nonEmpty(logo.tint)});
  }
  request.voice = BrandKitVoiceValue{trimDraftText(draft.voiceTone), splitList(draft.voiceForbidden),
                                     splitList(draft.voiceKeywords), trimmedEntries(draft.voiceGood),
                                     trimmedEntries(draft.voiceBad)};
  request.icons = draft.iconSets;
  return request;
}

// Reports fields as typed instead of parsed: a named style whose size is "1x" still appears here,
// although toSave requires a size that parses. Missing values are given as empty strings, so each
// row has the same keys.
TovikValue contextSnapshot(const BrandKitDraft& draft) {
  auto colors = std::make_shared<language::TovikList>();
  for (const DraftColor& color : draft.colors)
    if (std::optional<std::string> token = nonEmpty(color.token))
      colors->items.push_back(snapshotRow(
          {{"token", *token}, {"light", trimDraftText(color.light)}, {"dark", trimDraftText(color.dark)}}));
  auto styles = std::make_shared<language::TovikList>();
  for (const DraftStyle& style : draft.styles)
    if (std::optional<std::string> name = nonEmpty(style.name))
      styles->items.push_back(snapshotRow({{"name", *name},
                                           {"fontFamily", style.fontFamily.value_or("")},
                                           {"size", trimDraftText(style.size)},
                                           {"weight", trimDraftText(style.weight)}}));
  return snapshotRow({{"uid", draft.uid},
                      {"name", trimDraftText(draft.name)},
                      {"colors", TovikValue(colors)},
                      {"fontFamily", trimDraftText(draft.fontFamily)},
                      {"textStyles", TovikValue(styles)}});
}

}  // namespace tovik::product_ui
