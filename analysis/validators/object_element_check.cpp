/*
 * Checks one object element against the parameter its parent declares for it, and adds the
 * findings to the analysis result. The parent supplies the candidate parameters: through the
 * resolver if it is an object element itself, otherwise from the builder registry. The element's
 * name picks one candidate, the variant tag picks that candidate's field list, and the keys
 * written on the element are compared with that list. Where metadata is absent the check ends
 * without a finding. Nested object elements are not descended into, so each needs its own call.
 */
#include "analysis/validators/object_element_check.h"

#include <charconv>

#include "analysis/actions/closest_names.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/source/identifier_text.h"
#include "analysis/source/param_key_index.h"
#include "analysis/source/param_locator.h"
#include "analysis/validators/css_size_length.h"
#include "analysis/validators/object_element_messages.h"
#include "analysis/validators/object_param_resolver.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

// Empty notes and no name when nothing is close enough. The notes are spliced into the message,
// while the name fills the finding's suggestion field.
struct Suggestion {
  std::string english;
  std::string russian;
  std::optional<std::string> name;
};

Suggestion nestedSuggestion(const std::string& name, const std::vector<std::string>& candidates,
                            const std::string& prefix) {
  // Names are compared without the prefix, which is added to the match afterwards: "paddin" finds
  // "padding" and suggests "#padding".
  const std::vector<std::string> found = closestNames(name, candidates, {.limit = 1, .maxDistance = 2});
  if (found.empty()) return {};
  FindingMessages note = didYouMeanNoteMessages(prefix + found.front());
  return {std::move(note.english), std::move(note.russian), prefix + found.front()};
}

// Positional parameters are left out because they are addressed by index, not by name.
std::vector<std::string> namedCandidates(const std::vector<ParamDescriptor>& list) {
  std::vector<std::string> names;
  for (const ParamDescriptor& p : list) {
    if (!p.isPositional) names.push_back(p.name);
  }
  return names;
}

bool isScalarParam(const ParamDescriptor& descriptor) {
  // Any sign of structure rules a scalar out, whatever the type text says.
  if (descriptor.params || descriptor.variants || descriptor.isList || descriptor.resolver) return false;
  std::string type = descriptor.orvoType;
  // Nullability does not matter here: "double?" is compared as "double".
  if (type.ends_with('?')) type.pop_back();
  return type == "String" || type == "int" || type == "double" || type == "bool" || type == "num";
}

// Objects whose known fields must hold a length when they are written as text.
bool isLengthObject(const std::string& key) {
  return key == "padding" || key == "margin" || key == "minimum" || key == "constraints";
}

// Guesses which tag was left out; the first fitting variant in declaration order wins. With no
// named keys, a single positional value picks the first tagged variant that has a positional
// parameter. Otherwise all keys must belong to the variant: keys a and b skip a variant with just
// a, and match one with a, b and c.
std::optional<std::string> variantFor(const TovikElement& object, const std::vector<VariantDescriptor>& variants) {
  if (object.params.empty()) {
    if (object.positional.size() != 1) return std::nullopt;
    for (const VariantDescriptor& v : variants) {
      if (!v.tag) continue;
      for (const ParamDescriptor& p : v.params) {
        if (p.isPositional) return v.tag;
      }
    }
    return std::nullopt;
  }
  for (const VariantDescriptor& v : variants) {
    if (!v.tag) continue;
    const std::vector<std::string> names = namedCandidates(v.params);
    if (names.empty()) continue;
    bool all = true;
    for (const auto& [key, value] : object.params) {
      if (std::find(names.begin(), names.end(), key) == names.end()) all = false;
    }
    if (all) return v.tag;
  }
  return std::nullopt;
}

void validateNestedParams(const TovikElement& object, const std::vector<ParamDescriptor>& fields,
                          const SourceRange& range, AnalysisResult& result, std::string_view text) {
  // An empty list means there is nothing to compare with; going on would report each key as
  // unknown.
  if (fields.empty()) return;
  const std::string objectKey = object.name ? object.name->substr(1) : "";
  const std::vector<std::int64_t> lines = result.paramLineOffsetsOf(object);
  const ParamKeyIndex keys(result.sourceMap(), text, range, lines);
  for (const auto& [key, value] : object.params) {
    // Object values are skipped here, as are the two keys accepted on any object.
    if (value.objectPtr<language::TovikObjectElement>() != nullptr || key == "id" || key == "if") continue;
    const std::string& paramName = key;
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const ParamDescriptor& p) { return !p.isPositional && p.name == paramName; });
    if (field != fields.end()) {
      // Numbers pass because just text is examined, and text starting with '$' or '{' is left
      // alone since its value is not known here.
      if (isLengthObject(objectKey) && value.isText() && !value.asText().starts_with('$') &&
          !value.asText().starts_with('{') && !isCssSizeLength(value.asText())) {
        const auto span = keys.locate(key);
        result.diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning,
                                                            span ? span->valueRange : range, "type_mismatch",
                                                            lengthNotNumberMessages(key, value.asText())));
      }
      continue;
    }
    const auto span = keys.locate(key);
    const std::vector<std::string> found = closestNames(key, namedCandidates(fields), {.limit = 1, .maxDistance = 2});
    Diagnostic finding = diagnosticWithMessages(
        DiagnosticSeverity::hint, span ? span->keyRange : range, "unknown_nested_param",
        unknownNestedParamMessages(key,
                                   found.empty() ? std::nullopt : std::optional<std::string>(found.front())));
    if (!found.empty()) finding.suggestion = found.front();
    result.diagnostics.push_back(std::move(finding));
  }
}

// Settles which field list applies, then hands over to validateNestedParams. A descriptor without
// variants uses its own params; with variants, the tag written on the object decides.
void validateObjectParams(const TovikElement& object, const ParamDescriptor& descriptor, const SourceRange& range,
                          AnalysisResult& result, std::string_view text) {
  std::vector<ParamDescriptor> fields;
  const std::optional<std::string> tag = ObjectParamResolver::tagOf(object);
  if (!descriptor.variants) {
    if (!descriptor.params) return;
    fields = *descriptor.params;
  } else if (!tag) {
    const VariantDescriptor* untagged = nullptr;
    for (const VariantDescriptor& v : *descriptor.variants) {
      if (v.typeKind == "TovikParams") {
        untagged = &v;
        break;
      }
    }
    // Without a plain field list there is nothing to check keys against, so the best outcome is to
    // name the tag that fits the keys. The function returns whether or not one is found.
    if (untagged == nullptr || untagged->params.empty()) {
      if (const std::optional<std::string> s = variantFor(object, *descriptor.variants)) {
        const std::string& name = descriptor.name;
        result.diagnostics.push_back(diagnosticWithMessages(
            DiagnosticSeverity::warning, range, "missing_variant_tag", missingVariantTagMessages(name, *s)));
      }
      return;
    }
    fields = untagged->params;
  } else {
    std::vector<std::string> tags;
    const VariantDescriptor* chosen = nullptr;
    for (const VariantDescriptor& v : *descriptor.variants) {
      if (!v.tag) continue;
      // Collection continues after a match so that the list of allowed tags is complete; the first
      // variant with an equal tag is kept.
      tags.push_back(*v.tag);
      if (chosen == nullptr && *v.tag == *tag) chosen = &v;
    }
    // A tag that is not a plain identifier is not reported as unknown; with no variant chosen, it
    // leaves through the return below.
    if (isIdentifier(*tag) && !tags.empty() && chosen == nullptr) {
      std::string list;
      for (const std::string& t : tags) list += (list.empty() ? "" : ", ") + t;
      Diagnostic finding = diagnosticWithMessages(DiagnosticSeverity::warning, range, "unknown_variant_tag",
                                                  unknownVariantTagMessages(*tag, list));
      finding.allowedValues = tags;
      result.diagnostics.push_back(std::move(finding));
      return;
    }
    if (chosen == nullptr) return;
    fields = chosen->params;
  }
  validateNestedParams(object, fields, range, result, text);
}

}  // namespace

void validateObjectElement(const TovikElement& element, const SourceRange& range, AnalysisResult& result,
                           const BuilderRegistry& registry, std::string_view text) {
  if (!element.name || *element.name == "#web" || !ObjectParamResolver::isObjectElement(element)) return;
  const TovikElement* parent = element.parent;
  if (parent == nullptr || !parent->name) return;
  const std::string& parentName = *parent->name;
  // Parents with these prefixes are not looked up in the registry, so the objects under them go
  // unchecked.
  if (parentName.starts_with('@') || parentName.starts_with('$') || parentName.starts_with('*')) return;
  const ObjectParamResolver resolver(registry);
  std::vector<ParamDescriptor> candidates;
  bool underList = false;
  if (ObjectParamResolver::isObjectElement(*parent)) {
    const std::optional<ParamDescriptor> parentDescriptor = resolver.resolve(*parent);
    if (!parentDescriptor) return;
    std::optional<std::vector<ParamDescriptor>> children = resolver.childParams(*parentDescriptor, *parent);
    if (!children || children->empty()) return;
    candidates = std::move(*children);
    // Children of a list parameter are its items, which changes how a positional name is read
    // below.
    underList = parentDescriptor->isList;
  } else {
    const BuilderMetadata* metadata = registry.getBuilder(parentName);
    if (metadata == nullptr) return;
    candidates = metadata->params;
  }
  const std::string& name = *element.name;
  if (ObjectParamResolver::isPositionalObject(element)) {
    if (underList) {
      // A list item has no descriptor of its own, so one is made up with the candidates as its
      // fields; its number is not checked against any range.
      ParamDescriptor item;
      item.name = name;
      item.orvoType = "TovikParams?";
      item.params = candidates;
      validateObjectParams(element, item, range, result, text);
      return;
    }
    std::int64_t index = 0;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(name.data() + 1, last, index);
    // The whole rest of the name must be a number that fits: "#2" gives index 2, while "#", "#2x"
    // or an overflowing value ends the check silently.
    if (name.size() < 2 || error != std::errc() || end != last) return;
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const ParamDescriptor& p) { return p.isPositional && p.index == index; });
    if (found == candidates.end()) {
      result.diagnostics.push_back(
          diagnosticWithMessages(DiagnosticSeverity::warning, range, "unknown_object_param",
                                 unknownPositionalObjectParamMessages(index, parentName)));
      return;
    }
    validateObjectParams(element, *found, range, result, text);
    return;
  }
  const std::string key = name.substr(1);
  const auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const ParamDescriptor& p) { return !p.isPositional && p.name == key; });
  if (found == candidates.end()) {
    const Suggestion suggestion = nestedSuggestion(key, namedCandidates(candidates), "#");
    Diagnostic finding = diagnosticWithMessages(
        DiagnosticSeverity::warning, range, "unknown_object_param",
        unknownNamedObjectParamMessages(key, parentName, suggestion.english, suggestion.russian));
    // Carries the '#' prefix, or stays empty when no name is within distance 2.
    finding.suggestion = suggestion.name;
    result.diagnostics.push_back(std::move(finding));
    return;
  }
  // Has to come before the field check: a scalar has neither params nor variants, so
  // validateObjectParams would return without reporting it.
  if (isScalarParam(*found)) {
    result.diagnostics.push_back(
        diagnosticWithMessages(DiagnosticSeverity::warning, range, "scalar_as_object",
                               scalarAsObjectMessages(key, parentName, found->orvoType)));
    return;
  }
  validateObjectParams(element, *found, range, result, text);
}

}  // namespace tovik::analysis
