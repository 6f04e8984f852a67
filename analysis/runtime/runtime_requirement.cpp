/*
 * Works out which runtime version a set of documents needs by collecting causes, each a used
 * feature with the version that introduced it, and taking the highest. Trees are walked for
 * elements, parameters and unit lengths; raw text is scanned for function calls and multi-line
 * expressions. Both passes append to one list, which is sorted at the end. stampRuntimeRequirement
 * starts from texts alone, parses them, and returns a manifest carrying the result.
 */
#include "analysis/runtime/runtime_requirement.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "analysis/diagnostics/expression_call.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/source/script_text.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_expression_function.h"
#include "language/parser/tovik_element_parser.h"
#include "project/manifest/project_manifest.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

using language::TovikElement;
using language::TovikElementPtr;
using language::TovikValue;

namespace {

constexpr std::string_view kMultiLineExpression = "многострочное выражение";

// Parameters, by element name as written, where a unit length raises the requirement. A named
// constructor has its own row, so SizedBox.square does not inherit the parameters of SizedBox.
const std::unordered_map<std::string, std::unordered_set<std::string>>& unitLengthParams() {
  static const std::unordered_map<std::string, std::unordered_set<std::string>> table{
      {"SizedBox", {"width", "height"}},
      {"SizedBox.square", {"dimension"}},
      {"Container", {"width", "height"}},
      {"Positioned", {"top", "bottom", "left", "right", "width", "height"}},
      {"Flex", {"spacing"}},
      {"Row", {"spacing"}},
      {"Column", {"spacing"}},
      {"Wrap", {"spacing", "runSpacing"}},
  };
  return table;
}

// These count on an element of any name, unlike the table above, and their lengths are looked for
// inside the value's object.
bool isBoxParam(const std::string& key) {
  return key == "padding" || key == "margin" || key == "minimum" || key == "constraints";
}

// Namespace versions: only "file" came later than the first runtime.
std::optional<std::int64_t> namespaceSince(const std::string& name) {
  if (name == "file") return 8;
  if (name == "records" || name == "navigator" || name == "theme" || name == "strings" || name == "storage" ||
      name == "input") {
    return 1;
  }
  // Other receivers have no known version, and the caller adds no cause for them.
  return std::nullopt;
}

// Holds references only, so it must not outlive the versions, path and list it was given.
// requiredRuntimeFor makes one for each tree, and all of them append to the same list.
struct TreeWalk {
  const VocabularyVersions& versions;
  const std::string& path;
  std::vector<RuntimeCause>& causes;

  void add(std::string what, std::int64_t since, RuntimeCauseKind kind) {
    causes.push_back(RuntimeCause{std::move(what), since, path, kind});
  }

  void walk(const TovikElement& element) {
    // An element without a name adds nothing itself, but its children are still walked.
    if (element.name) visit(element, *element.name);
    for (const TovikElementPtr& child : element.childElements()) walk(*child);
  }

  // Adds a cause for each occurrence, without removing repeats: an element used three times
  // appears three times in the list.
  void visit(const TovikElement& element, const std::string& name) {
    if (const auto found = versions.elementSince.find(name); found != versions.elementSince.end()) {
      add(name, found->second, RuntimeCauseKind::element);
    }
    for (const auto& [key, value] : element.params) {
      // Parameters are looked up by dotted path. For element A with parameter b whose object has a
      // named parameter c, the keys are A.b and A.b.c; this lookup goes no deeper.
      const std::string paramKey = name + "." + key;
      if (const auto found = versions.parameterSince.find(paramKey); found != versions.parameterSince.end()) {
        add(paramKey, found->second, RuntimeCauseKind::parameter);
      }
      if (const auto object = value.objectAs<TovikElement>()) {
        for (const auto& nested : object->params) {
          const std::string nestedKey = paramKey + "." + nested.first;
          if (const auto found = versions.parameterSince.find(nestedKey); found != versions.parameterSince.end()) {
            add(nestedKey, found->second, RuntimeCauseKind::parameter);
          }
        }
      }
    }
    const auto& table = unitLengthParams();
    const auto unitParams = table.find(name);
    for (const auto& [key, value] : element.params) {
      // Only text values can be unit lengths: Container with width "50vw" adds Container.width,
      // while a numeric width of 50 adds nothing here.
      if (unitParams != table.end() && unitParams->second.contains(key) && isUnitLength(value)) {
        add(name + "." + key, kUnitLengthSince, RuntimeCauseKind::parameter);
      } else if (isBoxParam(key)) {
        const auto object = value.objectAs<TovikElement>();
        if (!object) continue;
        // Lengths may be given by name or by position. One match is enough, and the cause names
        // the outer parameter, so several lengths in one padding add a single cause.
        const bool anyNamed = std::any_of(object->params.begin(), object->params.end(),
                                          [](const auto& entry) { return isUnitLength(entry.second); });
        const bool anyPositional = std::any_of(object->positional.begin(), object->positional.end(),
                                               [](const TovikValue& v) { return isUnitLength(v); });
        if (anyNamed || anyPositional) add(name + "." + key, kUnitLengthSince, RuntimeCauseKind::parameter);
      }
    }
  }
};

void scanFunctionCalls(const std::string& path, const std::string& text, const VocabularyVersions& versions,
                       std::vector<RuntimeCause>& causes) {
  // Reports each distinct call once per document, however often it is written.
  std::set<std::string> seen;
  for (const ExpressionCall& call : expressionCallsIn(text)) {
    const std::string key = call.isMember ? call.receiver.value_or("") + "." + call.name : call.name;
    if (!seen.insert(key).second) continue;
    if (call.isMember) {
      // Only the receiver decides the version of a member call, so a call on file needs 8 whatever
      // the member is called. Namespaces from version 1 add no cause.
      const auto since = namespaceSince(call.receiver.value_or(""));
      if (since && *since >= 2) causes.push_back(RuntimeCause{key, *since, path, RuntimeCauseKind::function});
    } else if (const auto found = versions.functionSince.find(call.name); found != versions.functionSince.end()) {
      causes.push_back(RuntimeCause{key, found->second, path, RuntimeCauseKind::function});
    }
  }
}

// Opening minus closing braces on one line, ignoring those inside double quotes. A line with two
// opening braces and one closing gives 1. String state is not carried over to the next line.
int braceBalance(std::string_view line) {
  int balance = 0;
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{') {
      ++balance;
    } else if (c == '}') {
      --balance;
    }
  }
  return balance;
}

// Looks for a line that leaves a brace open, and stops at the first, since one cause per document
// is enough to set the version.
void scanMultiLineExpressions(const std::string& path, std::string_view text, std::vector<RuntimeCause>& causes) {
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further line feed, find() returns npos and the line runs to the end of the text.
    // For "ab" feed is 2, start becomes 3 and the loop ends.
    const std::size_t feed = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, feed - start);
    const std::string_view rest = line.substr(skipScriptWhitespace(line, 0));
    if (!rest.starts_with("//") && braceBalance(line) > 0) {
      causes.push_back(RuntimeCause{std::string(kMultiLineExpression), kMultiLineExpressionSince, path,
                                    RuntimeCauseKind::syntax});
      return;
    }
    start = feed + 1;
  }
}

}  // namespace

std::string_view runtimeCauseKindName(RuntimeCauseKind kind) {
  switch (kind) {
    case RuntimeCauseKind::element: return "element";
    case RuntimeCauseKind::parameter: return "parameter";
    case RuntimeCauseKind::function: return "function";
    case RuntimeCauseKind::syntax: return "syntax";
  }
  // Reached only by a value outside the enumerators above.
  return "element";
}

std::string RuntimeCause::toString() const {
  return what + " (" + std::string(runtimeCauseKindName(kind)) + ", since " + std::to_string(since) + ") in " + path;
}

std::vector<RuntimeCause> RuntimeRequirement::decisive() const {
  std::vector<RuntimeCause> result;
  for (const RuntimeCause& cause : causes) {
    // Keeps the causes that set the minimum: with versions 70, 40, 70 and a minimum of 70, both
    // 70s are returned. Without a minimum the result is empty.
    if (minRuntime && cause.since == *minRuntime) result.push_back(cause);
  }
  return result;
}

VocabularyVersions VocabularyVersions::fromRegistry(const BuilderRegistry& registry) {
  return VocabularyVersions{registry.elementSince(), registry.parameterSince(), functionSinceByName()};
}

// Accepts a number directly followed by a unit, with or without one pair of matching quotes.
// "-12.5vh" passes: the sign, 12 and .5 are read, and vh remains. "12 vh" fails because the
// remainder starts with a space, and ".5vh" fails because a digit must come before the point.
bool isUnitLengthText(std::string_view text) {
  text = trimScript(text);
  // Two characters are required, so that a lone quote is not taken as both ends and the length
  // below cannot wrap around.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    text = trimScript(text.substr(1, text.size() - 2));
  }
  // -?\d+(\.\d+)?(svh|lvh|dvh|vh|svw|lvw|dvw|vw|vmin|vmax|%)
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && base::isAsciiDigit(text[i])) ++i;
  if (i == digits) return false;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i;
    if (i == fraction) return false;
  }
  static const std::unordered_set<std::string_view> units{"svh", "lvh", "dvh", "vh",   "svw", "lvw",
                                                          "dvw", "vw",  "vmin", "vmax", "%"};
  // The whole remainder has to be a unit, so "5vhx" is refused.
  return units.contains(text.substr(i));
}

bool isUnitLength(const TovikValue& value) { return value.isText() && isUnitLengthText(value.asText()); }

// Versions are kept by implementing class, so a function registered under several names gets an
// entry for each. Functions whose class is not in the table are left out and add no cause.
std::map<std::string, std::int64_t> functionSinceByName() {
  static const std::unordered_map<std::string, std::int64_t> byImplementation{
      {"CharsFunction", 36}, {"WordsFunction", 36}, {"BoolFunction", 40},   {"DoubleFunction", 40},
      {"IntFunction", 40},   {"NumFunction", 40},   {"StringFunction", 40}, {"Atan2Function", 70},
      {"CosFunction", 70},   {"PowFunction", 70},   {"RandFunction", 70},   {"RangeFunction", 70},
      {"SinFunction", 70},   {"SqrtFunction", 70},  {"_SlugifyFunction", 82},
  };
  std::map<std::string, std::int64_t> result;
  for (const std::string& name : language::TovikExpressionContext::functionNames()) {
    const auto function = language::TovikExpressionContext::getFunction(name);
    if (!function) continue;
    const auto found = byImplementation.find(function->className());
    if (found != byImplementation.end()) result[name] = found->second;
  }
  return result;
}

RuntimeRequirement requiredRuntimeFor(const DocumentTrees& trees, const DocumentTexts& texts,
                                      const VocabularyVersions& versions) {
  std::vector<RuntimeCause> causes;
  std::unordered_set<std::string> parsed;
  for (const auto& [path, root] : trees) {
    // Recorded even when the root is null, so the text of such a document is still scanned.
    parsed.insert(path);
    if (root) TreeWalk{versions, path, causes}.walk(*root);
  }
  for (const auto& [path, text] : texts) {
    if (!parsed.contains(path)) continue;
    scanFunctionCalls(path, text, versions, causes);
    scanMultiLineExpressions(path, text, causes);
  }
  // Must come before front() below, which needs at least one cause.
  if (causes.empty()) return RuntimeRequirement{};
  // Puts the highest version first. Being stable, it keeps causes of equal version in the order
  // they were found, those from trees before those from text.
  std::stable_sort(causes.begin(), causes.end(),
                   [](const RuntimeCause& a, const RuntimeCause& b) { return a.since > b.since; });
  const std::int64_t highest = causes.front().since;
  return RuntimeRequirement{highest, std::move(causes)};
}

std::pair<project::ProjectManifest, RuntimeStamp> stampRuntimeRequirement(const project::ProjectManifest& manifest,
                                                                          const DocumentTexts& texts,
                                                                          const VocabularyVersions& versions) {
  DocumentTrees trees;
  for (const auto& [path, text] : texts) {
    try {
      trees.emplace_back(path, language::TovikElementParser::fromString(text));
    } catch (const std::exception&) {
      // A document that does not parse needs nothing: it is left out of the requirement.
    }
  }
  // All texts are passed on, but those that failed to parse have no tree under their path and are
  // skipped there.
  RuntimeRequirement requirement = requiredRuntimeFor(trees, texts, versions);
  // Reads the minimum before the requirement is moved into the stamp, which also keeps the
  // manifest's previous minimum beside it.
  project::ProjectManifest stamped = manifest.withMinRuntime(requirement.minRuntime);
  return {std::move(stamped), RuntimeStamp{manifest.minRuntime, std::move(requirement)}};
}

}  // namespace tovik::analysis
