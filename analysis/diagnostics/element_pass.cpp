/*
 * Checks the elements of a parsed document against the builder registry and appends what it finds
 * to the result's diagnostics. validate walks the elements, skips or redirects special names, and
 * for a name with metadata runs the website, named-parameter and required-argument checks in that
 * order. A name that gets past these branches becomes an unknown_element finding. Unknown-name
 * texts come from a FixNarrative, so message and suggestion rest on the same nearest-name search,
 * and two mutable maps keep them for repeated cases. Those maps are filled by const methods
 * without a lock, so calls on one ElementPass must not overlap across threads.
 */
#include "analysis/diagnostics/element_pass.h"

#include <algorithm>

#include "analysis/actions/closest_names.h"
#include "analysis/actions/fix_narrative.h"
#include "analysis/diagnostics/element_pass_messages.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"
#include "analysis/metadata/builder_metadata.h"
#include "analysis/source/param_key_index.h"
#include "analysis/source/param_locator.h"
#include "analysis/validators/object_element_check.h"
#include "analysis/validators/output_binding_check.h"
#include "analysis/validators/param_value_check.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::analysis {

namespace {

// The second half of the sentence comes from the narrative, so the wording follows its suggestion
// and comment scope and is not chosen here.
std::string englishMessage(const FixNarrative& narrative) {
  return "Unknown element '" + narrative.name + "' — " + narrative.willDo();
}

std::string russianMessage(const FixNarrative& narrative) {
  return "Неизвестный элемент “" + narrative.name + "” — " + narrative.willDoRu();
}

// Both views point at string literals in the static table, so a row owns nothing and stays valid
// for the whole run.
struct WebNoOpElement {
  std::string_view name;
  std::string_view reason;
};

const std::vector<WebNoOpElement>& webNoOpElements() {
  // A reason is set into a sentence after a colon and followed by a full stop, so a row starts in
  // lower case and has no final stop: "`Tooltip` does nothing on a website: no tooltip appears."
  // The same English reason also goes into the Russian message.
  static const std::vector<WebNoOpElement> kTable = {
      {"GestureDetector",
       "its taps and drags never fire — use `InkWell`/`Button` for a click, `Hovered`/`PointerData` for the pointer"},
      {"Listener", "raw pointer events never fire — `PointerData` gives the pointer position"},
      {"AbsorbPointer", "pointer events still reach the subtree"},
      {"Tooltip", "no tooltip appears"},
      {"PopScope", "there is no back gesture to intercept"},
      {"RefreshIndicator", "pull-to-refresh does not exist on a page"},
      {"InteractiveViewer", "pinch and pan do nothing"},
      {"MediaQuery", "it does not branch — use `LayoutBuilder` (container) or `$theme.sizeClass` (viewport)"},
      {"OrientationBuilder",
       "`orientation:` never arrives, so a branch on it always takes the same side — use `LayoutBuilder` (the box) or "
       "`$theme.sizeClass` (the viewport)"},
      {"ViewportData",
       "none of its outputs arrive, so a branch on them always takes the same side — use `LayoutBuilder` (the box) or "
       "`$theme.sizeClass` (the viewport)"},
      {"DefaultTabController", "tabs do not switch"},
      {"PopupMenuButton", "the menu never opens"},
      {"FocusableActionDetector", "focus and shortcuts do not fire"},
      {"GeoData", "there is no location — `supported` is false"},
  };
  return kTable;
}

struct WebNoOpParam {
  std::string_view element;
  std::string_view param;
  std::string_view reason;
};

const std::vector<WebNoOpParam>& webNoOpParams() {
  static constexpr std::string_view kKeyboard =
      "the page has no on-screen keyboard to dismiss — the browser keeps its own";
  // Rows here condemn single parameters of elements that are absent from the element table. A
  // `MouseRegion` without these three handlers therefore gets no web_no_op finding.
  static const std::vector<WebNoOpParam> kTable = {
      {"SingleChildScrollView", "keyboardDismissBehavior", kKeyboard},
      {"ListView", "keyboardDismissBehavior", kKeyboard},
      {"MouseRegion", "onEnter", "never fires — `Hovered` publishes the hover state"},
      {"MouseRegion", "onExit", "never fires — `Hovered` publishes the hover state"},
      {"MouseRegion", "onHover", "never fires — `PointerData` gives the pointer position"},
  };
  return kTable;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Decides what the message promises for an unknown key. Positional parameters are left out of the
// candidates because they cannot be written by name. With a near name, at most 2 away, the
// narrative carries that name and the element. Without one it falls back to commenting out the
// line, or to a fix by hand when the key shares the element's line, since commenting that line out
// would take the element with it.
FixNarrative paramNarrative(const std::string& key, const std::string& element,
                            const BuilderMetadata& metadata, bool onElementLine) {
  std::vector<std::string> names;
  for (const ParamDescriptor& param : metadata.params) {
    if (!param.isPositional) names.push_back(param.name);
  }
  const std::vector<std::string> found = closestNames(key, names, {.limit = 3, .maxDistance = 2});
  if (found.empty()) {
    return FixNarrative{FixSubject::parameter, key, std::nullopt, std::nullopt,
                        onElementLine ? CommentScope::byHand : CommentScope::line};
  }
  return FixNarrative{FixSubject::parameter, key, found.front(), element, CommentScope::line};
}

// A reactive variable counts by its current value, a derived one by the value its path reaches.
language::TovikValue currentValueOf(const language::TovikValue& value) {
  // The pointer is null for a value that is not a subscribe variable, and such a value is returned
  // unchanged.
  if (auto* variable = value.objectPtr<language::TovikSubscribeVariable>()) return variable->value();
  return value;
}

}  // namespace

std::string ElementPass::unknownParamMessage(const std::string& key, const std::string& element,
                                             const BuilderMetadata& metadata, bool onElementLine) {
  // An element without a name is shown as "?", so the sentence never has an empty pair of quotes.
  const std::string shown = element.empty() ? "?" : element;
  return "Unknown parameter '" + key + "' on element '" + shown + "' — " +
         paramNarrative(key, shown, metadata, onElementLine).willDo();
}

std::string ElementPass::unknownParamMessageRu(const std::string& key, const std::string& element,
                                               const BuilderMetadata& metadata, bool onElementLine) {
  const std::string shown = element.empty() ? "?" : element;
  return "У элемента “" + shown + "” нет параметра “" + key + "” — " +
         paramNarrative(key, shown, metadata, onElementLine).willDoRu();
}

const ElementPass::CaseTexts& ElementPass::unknownParamTexts(const std::string& key,
                                                                   const std::string& element,
                                                                   const BuilderMetadata& metadata,
                                                                   bool onElementLine) const {
  // A name and a key hold no NUL, so the joined text names one case.
  std::string id = element + '\0' + key + '\0' + (onElementLine ? '1' : '0');
  // The suggestion depends on the parameters in the metadata, so two metadata objects under one
  // element name need separate entries. The address goes last because its raw bytes may contain
  // NUL. Its fixed size keeps the joined id unambiguous there. The metadata must stay at its
  // address while the cache is in use, or a reused address would return old texts.
  const BuilderMetadata* const address = &metadata;
  id.append(reinterpret_cast<const char*>(&address), sizeof address);
  // One lookup both finds and reserves the entry, and the texts are built only when it is new.
  // References to unordered_map values survive a rehash, so the returned reference stays valid as
  // more cases are added.
  auto [found, added] = unknownParamTexts_.try_emplace(std::move(id));
  if (added) {
    found->second = {unknownParamMessage(key, element, metadata, onElementLine),
                     unknownParamMessageRu(key, element, metadata, onElementLine),
                     paramNarrative(key, element.empty() ? "?" : element, metadata, onElementLine).suggestion};
  }
  return found->second;
}

void ElementPass::validateWebNoOps(const language::TovikElement& element, const SourceRange& range,
                                   AnalysisResult& result) const {
  // Outside a website target these tables do not apply. The name is dereferenced right after this,
  // so the caller must pass a named element, as validate does.
  if (web_ != WebTarget::website) return;
  const std::string& name = *element.name;
  for (const WebNoOpElement& row : webNoOpElements()) {
    if (row.name != name) continue;
    result.diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range, "web_no_op",
                                                        webNoOpElementMessages(name, row.reason)));
  }
  for (const WebNoOpParam& row : webNoOpParams()) {
    // The parameter counts as soon as it is written, whatever its value. One element can get
    // several findings: a `MouseRegion` with both `onEnter` and `onExit` yields two.
    if (row.element != name || element.params.find(std::string(row.param)) == nullptr) continue;
    const std::string subject = name + "." + std::string(row.param);
    result.diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, range, "web_no_op",
                                                        webNoOpParamMessages(subject, row.reason)));
  }
}

// Tells whether a key belongs to the parent's vocabulary instead of the element's own. A parent's
// metadata lists pairs of child id and parameter name, and both must match: for a pair ("a", "b"),
// a child with id "a" may carry `b`, while a child with another id may not. A missing parent,
// parent name, text id or parent metadata gives false, so the key is then checked normally.
bool ElementPass::readByParent(const language::TovikElement& element, const std::string& key) const {
  // The parse-time parent stands in when no regular parent is set.
  const language::TovikElement* parent = element.parent != nullptr ? element.parent : element.parseParent;
  if (parent == nullptr || !parent->name) return false;
  const language::TovikValue* id = element.params.find("id");
  if (id == nullptr || !id->isText()) return false;
  const BuilderMetadata* metadata = registry_.getBuilder(*parent->name);
  if (metadata == nullptr) return false;
  return std::any_of(metadata->childParams.begin(), metadata->childParams.end(), [&](const ChildParamDescriptor& c) {
    return c.id == id->asText() && c.name == key;
  });
}

void ElementPass::validateNamedParams(const language::TovikElement& element, const BuilderMetadata& metadata,
                                      const SourceRange& range, AnalysisResult& result, std::string_view text) const {
  // Metadata without parameters gives nothing to compare with, so no key is reported, not even an
  // unknown one.
  if (metadata.params.empty()) return;
  const std::string name = element.name.value_or("");
  const std::vector<std::string> reactive = element.reactiveVariableNames();
  // The element's line is read for keys once, not once per parameter.
  const std::vector<std::int64_t> noFurtherLines;
  const ParamKeyIndex keys(result.sourceMap(), text, range, noFurtherLines);
  for (const auto& [key, value] : element.params) {
    // Object elements given as values, and the keys `id` and `if`, are not looked up among the
    // builder's parameters.
    if (value.objectPtr<language::TovikObjectElement>() != nullptr || key == "id" || key == "if") continue;
    // A value written as "@name" binds a variable under that name on the element itself.
    if (element.reactiveNames().contains(key)) continue;
    const std::optional<ParamValueSpan> span = keys.locate(key);
    // This must come before the descriptor lookup, because a key meant for the parent is usually
    // absent from this element's own parameters and would be reported as unknown.
    if (readByParent(element, key)) continue;
    const std::string& paramName = key;
    // A positional parameter with the same name does not match, so writing it as a named key
    // counts as unknown.
    const auto descriptor = std::find_if(metadata.params.begin(), metadata.params.end(), [&](const ParamDescriptor& p) {
      return !p.isPositional && p.name == paramName;
    });
    if (descriptor == metadata.params.end()) {
      // A builder with dynamic parameters accepts names it does not list, so a missing descriptor
      // is no finding. Keys it does list still have their values checked below.
      if (metadata.dynamicParams) continue;
      // When the key cannot be located in the text, the finding falls back to the range of the
      // element.
      const SourceRange keyRange = span ? span->keyRange : range;
      if (contains(reactive, key)) {
        result.diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::hint, keyRange, "adhoc_state",
                                                            adhocStateMessages(key, name)));
      } else {
        // A key that was not located has the element's range here, so it counts as being on the
        // element's line and is never promised a commented-out line.
        const bool onElementLine = keyRange.start.line == range.start.line;
        const CaseTexts& texts = unknownParamTexts(key, name, metadata, onElementLine);
        Diagnostic finding{DiagnosticSeverity::hint, keyRange, texts.message, "unknown_param", texts.messageRu};
        finding.suggestion = texts.suggestion;
        result.diagnostics.push_back(std::move(finding));
      }
      continue;
    }
    // An output is read as bound, the variable itself and not its value.
    if (descriptor->isOutput) {
      validateOutputBinding(name, key, value, span ? span->valueRange : range, result);
      continue;
    }
    const language::TovikValue current = currentValueOf(value);
    // With no current value there is nothing to compare with the declared type.
    if (current.isNone()) continue;
    validateParamValue(*descriptor, key, current, span ? span->valueRange : range, result, name);
  }
}

// Reports positional arguments that are absent or none. Only parameters of the listed primitive
// types are considered.
void ElementPass::validateRequiredParams(const language::TovikElement& element, const BuilderMetadata& metadata,
                                         const SourceRange& range, AnalysisResult& result) {
  static const std::vector<std::string> kPrimitive = {"String", "int", "double", "bool", "num"};
  for (const ParamDescriptor& param : metadata.params) {
    // A nullable type (ending in '?'), a default value or a resolver means the argument may be
    // left out. A positional parameter without an index cannot be matched to a slot.
    if (!param.isPositional || !param.index || param.orvoType.ends_with('?') || param.defaultValue || param.resolver) {
      continue;
    }
    if (!contains(kPrimitive, param.orvoType)) continue;
    const auto index = static_cast<std::size_t>(*param.index);
    // The size test guards the access after it. For index 1 with one argument given, 1 > 1 is
    // false, so the slot is not read and the argument is reported as missing.
    if (element.positional.size() > index && !element.positional[index].isNone()) continue;
    result.diagnostics.push_back(Diagnostic{DiagnosticSeverity::warning, range,
                                            "Missing required argument '" + param.name + "' (position " +
                                                std::to_string(*param.index) + ") on element '" +
                                                element.name.value_or("?") + "'",
                                            "missing_required", std::nullopt});
  }
}

// Takes the nearest builder name within distance 1, stricter than the 2 allowed for parameters.
// With no such name the suggestion stays empty, and the narrative's scope is the whole subtree.
FixNarrative ElementPass::narrativeFor(const std::string& name, const std::vector<std::string>& names) const {
  // The same nearest-name settings as the fix, so the message promises what the fix does.
  const std::vector<std::string> found = closestNames(name, names, {.limit = 3, .maxDistance = 1});
  std::optional<std::string> suggestion;
  if (!found.empty()) suggestion = found.front();
  return FixNarrative{FixSubject::element, name, std::move(suggestion), std::nullopt, CommentScope::subtree};
}

const ElementPass::CaseTexts& ElementPass::unknownElementTexts(const std::string& name,
                                                                     const std::vector<std::string>& names) const {
  // The name alone is the key, so the vocabulary must not change during the life of this pass, or
  // a cached suggestion could be out of date.
  auto [found, added] = unknownElementTexts_.try_emplace(name);
  if (added) {
    FixNarrative narrative = narrativeFor(name, names);
    // Elements of a braced list are evaluated left to right, so both messages are built before the
    // suggestion is moved out of the narrative. Moving it earlier would spoil their text.
    found->second = {englishMessage(narrative), russianMessage(narrative), std::move(narrative.suggestion)};
  }
  return found->second;
}

// Searches the registry anew on each call and bypasses the cache that validate uses.
std::string ElementPass::unknownElementMessage(const std::string& name) const {
  return englishMessage(narrativeFor(name, registry_.builderNames()));
}

std::string ElementPass::unknownElementMessageRu(const std::string& name) const {
  return russianMessage(narrativeFor(name, registry_.builderNames()));
}

void ElementPass::validate(AnalysisResult& result, std::string_view text) const {
  // Fetched once for the whole walk, because it is needed again for each new unknown name.
  const std::vector<std::string> names = registry_.builderNames();
  for (const auto& [element, range] : result.elements()) {
    if (!element->name || *element->name == "root") continue;
    const std::string& name = *element->name;
    // Names starting with '#' have their own check and never reach the builder lookup.
    if (name.starts_with('#')) {
      validateObjectElement(*element, range, result, registry_, text);
      continue;
    }
    if (name.starts_with('@') || name.starts_with('$') || name == "import" || name == "Macros" || name == "Chain") {
      continue;
    }
    // The lookup comes before the '*' test, so a starred name that the registry knows is still
    // checked, and an unregistered one is skipped silently.
    if (const BuilderMetadata* metadata = registry_.getBuilder(name)) {
      validateWebNoOps(*element, range, result);
      validateNamedParams(*element, *metadata, range, result, text);
      validateRequiredParams(*element, *metadata, range, result);
      continue;
    }
    if (name.starts_with('*')) continue;
    // This test must precede the unknown-element report. Otherwise a real built-in name would be
    // called unknown and could be offered a wrong replacement.
    if (isNotBuiltElementName(name)) {
      result.diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::info, range,
          "Element '" + name + "' is a built-in element whose builder is not in the vocabulary yet — it is not checked.",
          std::string(kElementNotBuiltCode),
          "Элемент “" + name + "” встроенный, но его билдера пока нет в словаре — элемент не проверяется."});
      continue;
    }
    const CaseTexts& texts = unknownElementTexts(name, names);
    Diagnostic finding{DiagnosticSeverity::warning, range, texts.message, "unknown_element", texts.messageRu};
    finding.suggestion = texts.suggestion;
    result.diagnostics.push_back(std::move(finding));
  }
}

}  // namespace tovik::analysis
