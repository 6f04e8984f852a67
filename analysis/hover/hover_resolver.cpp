/*
 * Works out what to show for a cursor position. Catalog references such as $theme.x are tried
 * first, straight from the text; if there is none, the element at the offset is looked up and the
 * first character of its name picks the branch. Macro and variable uses are resolved through the
 * analysed elements and the ancestors, nested objects through the parameter resolver, and plain
 * names through the builder registry. Offsets arrive in UTF-16 units and are converted to bytes
 * before the text is indexed.
 */
#include "analysis/hover/hover_resolver.h"

#include "analysis/metadata/builder_registry.h"
#include "analysis/source/identifier_text.h"
#include "analysis/source/letter_case.h"
#include "analysis/source/text_offsets.h"
#include "analysis/validators/object_param_resolver.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

bool isMacrosElement(const TovikElement& element) {
  return dynamic_cast<const language::TovikMacrosElement*>(&element) != nullptr;
}

std::string parameterKeys(const TovikElement& element) {
  std::string keys;
  for (const auto& [key, value] : element.params) keys += (keys.empty() ? "" : ", ") + key;
  return keys;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// `fullName` must begin with its sign, which is cut off before the lookup. A capital first letter
// means a macro, anything else a variable. Either way the result has a text, even when no
// definition is found.
HoverInfo macroUsageOrVariable(const TovikElement& element, const std::string& fullName, const SourceRange& range,
                               const AnalysisResult& result) {
  const std::string name = fullName.substr(1);
  HoverInfo info{fullName, {}, {}, range, std::nullopt, std::nullopt, std::nullopt};
  if (startsWithCapitalLetter(name)) {
    for (const auto& [candidate, candidateRange] : result.elements()) {
      // $Card looks for a macros element named @Card; the first one in the result's order wins. An
      // unnamed candidate compares unequal and is skipped.
      if (!isMacrosElement(*candidate) || candidate->name != "@" + name) continue;
      // Stored lines count from zero, so one is added for display.
      std::string text = "Macro usage: $" + name + " → defined at line " + std::to_string(candidateRange.start.line + 1);
      if (!candidate->params.empty()) text += "\nParameters: " + parameterKeys(*candidate);
      info.macroInfo = std::move(text);
      return info;
    }
    info.macroInfo = "Macro usage: $" + name + " (definition not found)";
    return info;
  }
  // The search starts at the parent, so the element's own parameters are not considered. The
  // nearest ancestor with the key wins and hides outer ones.
  for (const TovikElement* ancestor = element.parent; ancestor != nullptr; ancestor = ancestor->parent) {
    const language::TovikValue* value = ancestor->params.find(name);
    if (value == nullptr) continue;
    // A subscribed variable is shown by the value it holds, not as the wrapper object.
    if (auto* variable = value->objectPtr<language::TovikSubscribeVariable>()) {
      info.variableInfo = "Reactive variable: " + name + " = " + language::tovikTextForm(variable->value());
    } else {
      info.variableInfo = "Variable: " + name + " = " + language::tovikTextForm(*value);
    }
    return info;
  }
  info.variableInfo = "Variable: " + name + " (not found in scope)";
  return info;
}

}  // namespace

// Finds the key whose text or colon touches the cursor on its line, then matches it against the
// builder's named parameters. Columns are bytes from the line start. In "Row\nBox w:1" a cursor at
// byte 8 gives line start 4 and column 4, which hits the key w.
std::optional<ParamDescriptor> HoverResolver::findParamAtOffset(const BuilderMetadata& builder, std::string_view text,
                                                                std::int64_t offset) {
  if (offset <= 0) return std::nullopt;
  const TextOffsets offsets(text);
  const std::size_t cursor = offsets.byteFromUtf16(std::min(offset, offsets.utf16Length()));
  // Searching from the byte before the cursor keeps a cursor that sits on a line feed on the line
  // it ends. The zero test prevents cursor - 1 from wrapping round.
  const std::size_t lineBreak = cursor == 0 ? std::string_view::npos : text.rfind('\n', cursor - 1);
  const std::size_t lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
  const std::size_t lineEnd = std::min(text.find('\n', cursor), text.size());
  const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
  const std::size_t column = cursor - lineStart;
  for (auto match = nextKey(line, 0); match; match = nextKey(line, match->start + match->name.size() + 1)) {
    const std::size_t start = match->start;
    // The end lies just past the colon and is inclusive: for width: at column 0, columns 0 to 6
    // all match.
    const std::size_t end = start + match->name.size() + 1;
    if (start > column) break;
    if (end < column) continue;
    const std::string_view key = match->name;
    for (const ParamDescriptor& param : builder.params) {
      if (!param.isPositional && param.name == key) return param;
    }
    // The cursor is on a key this builder does not name, so later keys on the line are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

// Returns nothing when there is no catalog or no dotted reference under the cursor, which lets
// resolve go on to the element lookup. An unknown path under strings or theme still gives a result
// that says so.
std::optional<HoverInfo> HoverResolver::hoverThemeToken(std::string_view text, std::int64_t offset) const {
  // Holding the shared pointer keeps the catalog, and the token pointer taken from it below, alive
  // until the text is built.
  const std::shared_ptr<const TovikThemeCatalog> catalog = themeCatalog_ ? themeCatalog_() : nullptr;
  if (catalog == nullptr || catalog->isEmpty()) return std::nullopt;
  const TextOffsets offsets(text);
  if (offset < 0 || offset > offsets.utf16Length()) return std::nullopt;
  const std::size_t cursor = offsets.byteFromUtf16(offset);
  const auto isPathChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  };
  // Grows the word both ways from the cursor. Path characters are all ASCII, so a multi-byte
  // character ends the word and is not cut in two.
  std::size_t start = cursor;
  while (start > 0 && isPathChar(text[start - 1])) --start;
  std::size_t end = cursor;
  while (end < text.size() && isPathChar(text[end])) ++end;
  // The $ is not a path character, so it must stand right before the word; a cursor in front of
  // the $ finds nothing.
  if (start == 0 || text[start - 1] != '$') return std::nullopt;
  const std::string_view word = text.substr(start, end - start);
  // Only the first dot splits: theme.color.primary gives the root theme and the path
  // color.primary. A word with no dot or with a leading one is not a catalog reference.
  const std::size_t dot = word.find('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view root = word.substr(0, dot);
  const std::string path(word.substr(dot + 1));
  if (root == "strings") {
    return HoverInfo{"$strings." + path, {}, {}, std::nullopt, std::nullopt,
                     catalog->hasString(path) ? "string key" : "not in the strings catalog", std::nullopt};
  }
  if (root != "theme") return std::nullopt;
  std::string info;
  if (const ThemeToken* token = catalog->token(path)) {
    // An exact token is tried before a group, so a path that is both shows its value.
    info = token->value + "  ·  source: " + token->origin +
           "\nOverride in data/theme/<mode>.json (wins), or change the Brand Kit.";
  } else if (catalog->hasGroup(path)) {
    info = "(section)";
  } else {
    info = "not in the theme catalog";
  }
  return HoverInfo{"$theme." + path, {}, {}, std::nullopt, std::nullopt, std::move(info), std::nullopt};
}

// The order of the tests matters: names with a sign are handled before the registry lookup, which
// is meant for plain builder names. An @ name on an element that is not a macros element goes on
// to that lookup.
std::optional<HoverInfo> HoverResolver::resolve(const AnalysisResult& result, std::string_view text,
                                                std::int64_t offset) const {
  if (std::optional<HoverInfo> theme = hoverThemeToken(text, offset)) return theme;
  TovikElement* element = result.elementAtOffset(offset);
  if (element == nullptr || !element->name) return std::nullopt;
  const std::string& name = *element->name;
  const std::optional<SourceRange> range = result.rangeOfElement(*element);
  // The macro and variable helper takes a plain range, so an element without one is shown with a
  // default range there; the other branches pass the optional on.
  const SourceRange shown = range.value_or(SourceRange{});
  if (name.starts_with('@') && isMacrosElement(*element)) {
    std::string info = "Macro definition: @" + name.substr(1);
    if (!element->params.empty()) info += "\nParameters: " + parameterKeys(*element);
    return HoverInfo{name, {}, {}, range, std::nullopt, std::nullopt, std::move(info)};
  }
  if (name.starts_with('$')) return macroUsageOrVariable(*element, name, shown, result);
  if (name.starts_with('#')) {
    if (ObjectParamResolver::isObjectElement(*element)) {
      if (std::optional<ParamDescriptor> descriptor = ObjectParamResolver(*registry_).resolve(*element)) {
        std::string doc = "Nested parameter: " + descriptor->name + " (" + descriptor->orvoType + ")";
        std::vector<std::string> tags;
        if (descriptor->variants) {
          // Variants without a tag are skipped. Tags a and b give the line "Variants: a, b", and
          // with no tags the line is left out.
          for (const VariantDescriptor& v : *descriptor->variants) {
            if (v.tag) tags.push_back(*v.tag);
          }
        }
        if (!tags.empty()) doc += "\nVariants: " + joined(tags);
        std::vector<std::string> fields;
        if (descriptor->params) {
          for (const ParamDescriptor& p : *descriptor->params) {
            if (!p.isPositional) fields.push_back(p.name);
          }
        }
        if (!fields.empty()) doc += "\nFields: " + joined(fields);
        // The text is complete before this point because the descriptor is moved into the result
        // here and must not be read afterwards.
        return HoverInfo{name, {DocBlock{doc}}, {}, range, std::move(descriptor), std::nullopt, std::nullopt};
      }
    }
    // A # element that is not an object, or that the resolver cannot describe, still shows its
    // name and range.
    return HoverInfo{name, {}, {}, range, std::nullopt, std::nullopt, std::nullopt};
  }
  if (name == "import" || name == "Macros" || name == "Chain") return std::nullopt;
  const BuilderMetadata* builder = registry_->getBuilder(name);
  // A name unknown to the registry shows just itself, while the reserved names above give no hover
  // at all.
  if (builder == nullptr) return HoverInfo{name, {}, {}, range, std::nullopt, std::nullopt, std::nullopt};
  return HoverInfo{builder->name,  builder->content, builder->params, range, findParamAtOffset(*builder, text, offset),
                   std::nullopt, std::nullopt};
}

}  // namespace tovik::analysis
