/*
 * Turns the analyzer's findings about one document into a new text, a list of applied fixes and a
 * list of problems left to the user. Each call builds one AutofixRun, whose handlers are chosen by
 * diagnostic code and merely queue edits, lines to comment out and records. An optional sweep then
 * looks for macros used without an import. Only at the end does apply() resolve conflicts and
 * build the text, so every queued position refers to the original text. Findings count in UTF-16
 * units and edits in bytes, so offsets pass through the source map first.
 */
#include "analysis/actions/autofix_engine.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/actions/autofix_line_table.h"
#include "analysis/actions/closest_names.h"
#include "analysis/actions/code_action_provider.h"
#include "analysis/actions/fix_narrative.h"
#include "analysis/actions/import_paths.h"
#include "analysis/actions/macro_index.h"
#include "analysis/diagnostics/diagnostic.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/source/letter_case.h"
#include "analysis/validators/slots/scaffold_slots_validator.h"
#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::analysis {

namespace {

// What has to surround a name found by searching its line. A word stands between whitespace or
// line ends, a key is followed directly by a colon, and a value may also have a colon directly
// before it.
enum class AutofixBoundary { word, key, value };

// A half-open range of bytes in the original text; equal ends mark a place to insert.
struct AutofixSpan {
  std::size_t start = 0;
  std::size_t end = 0;
};

// A replacement of the bytes from start up to end. The zero-based line is kept because an edit is
// given up when its line gets commented out.
struct AutofixEdit {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string text;
  std::size_t line = 0;
  std::vector<std::size_t> fixIndices;  // the records that stand or fall with this edit
};

bool isAutofixSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::optional<std::string> autofixLastQuoted(std::string_view message) {
  std::optional<std::string> last;
  for (const std::string& item : quotedItems(message)) {
    if (!item.empty()) last = item;
  }
  return last;
}

// The allowed values that name something: an empty one is no candidate for a rename.
std::vector<std::string> autofixAllowedValues(const std::vector<std::string>& allowed) {
  std::vector<std::string> values;
  for (const std::string& value : allowed)
    if (!value.empty()) values.push_back(value);
  return values;
}

// The first candidate is the one that gets applied and the rest become alternatives: Row, Box,
// Stack gives Row with Box and Stack. A single candidate leaves nothing to choose, so there is no
// ambiguity to report.
std::optional<AmbiguityInfo> autofixAmbiguity(const std::vector<std::string>& candidates) {
  if (candidates.size() < 2) return std::nullopt;
  return AmbiguityInfo{candidates.front(), {candidates.begin() + 1, candidates.end()}};
}

// Letters are ASCII here; the bytes of a multi-byte UTF-8 character do not count as part of a
// word.
bool isAutofixWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Works through one document once: apply() moves the records out, so a second run would start from
// emptied lists. It keeps a view of the text and references to the index, the registry, the
// analysis and the renderer check, all of which must outlive it.
class AutofixRun {
 public:
  AutofixRun(std::string_view text, const std::string& path, const MacroIndex& macros,
             const BuilderRegistry& registry, const AnalysisResult& result,
             const AutofixEngine::RenderedName& renders)
      : text_(text),
        lines_(text),
        dir_(importFolderOf(path)),
        macros_(macros),
        registry_(registry),
        result_(result),
        renders_(renders) {
    // Import specs are resolved against the document's folder so that they can be compared with
    // the paths the macro index returns.
    for (const std::string& spec : currentImports(text)) imported_.insert(resolveImport(spec, dir_));
    // Zero-based lines on which an element starts. unknownParam refuses to comment these out.
    for (const auto& [element, range] : result.elements()) headerLines_.insert(range.start.line);
  }

  // The findings go before the sweep because importNotFound adds the file of a repaired import to
  // imported_. In the other order the sweep could import that same file a second time.
  AutofixResult run(MacroSweep sweep) {
    for (const Diagnostic& finding : result_.diagnostics) handle(finding);
    if (sweep == MacroSweep::wholeFile) sweepMacroUsages();
    return apply();
  }

 private:
  // ----- Records -----

  std::size_t recordFix(const Diagnostic& finding, FixRecord record) {
    // Ranges count lines from zero and records from one. Handlers pass 0 and an empty code as the
    // first two fields, and both are filled in here.
    record.line = finding.range.start.line + 1;
    record.code = finding.code;
    fixes_.push_back(std::move(record));
    // Kept at the same index as the fix, since apply() needs the original message if the fix is
    // dropped. Whoever appends to fixes_ must append here too, as the macro sweep does.
    fixMessages_.push_back(finding.message);
    return fixes_.size() - 1;
  }

  void recordUnresolved(const Diagnostic& finding, std::string reason) {
    unresolved_.push_back({finding.range.start.line + 1, finding.code, finding.message, std::move(reason)});
  }

  void commentLine(std::size_t line) {
    // The set lets each line in once, so two findings on a line do not put two comment marks in
    // front of it; the vector keeps the order of requests.
    if (commented_.insert(line).second) commentOrder_.push_back(line);
  }

  void commentSubtree(std::size_t line) {
    // The children go with their element. Left in place, they would end up under another parent.
    for (const std::size_t each : lines_.subtreeLineIndices(line)) commentLine(each);
  }

  void replace(AutofixSpan span, std::string text, std::size_t line, std::size_t fix) {
    edits_.push_back({span.start, span.end, std::move(text), line, {fix}});
  }

  // ----- Locating names -----

  [[nodiscard]] std::size_t lineOf(const Diagnostic& finding) const {
    // A finding without a valid position counts as the first line.
    return static_cast<std::size_t>(std::max<std::int64_t>(finding.range.start.line, 0));
  }

  // Returns the byte range of the line that holds the start of the finding, without its newline.
  [[nodiscard]] std::pair<std::size_t, std::size_t> lineAround(const Diagnostic& finding) const {
    const TextOffsets& offsets = result_.sourceMap().offsets();
    const std::size_t start = offsets.byteFromUtf16(std::max<std::int64_t>(finding.range.start.offset, 0));
    // The search for the previous newline starts one byte earlier, so that an offset standing on a
    // newline belongs to the line it ends. In "ab\ncd" offset 2 gives the range 0 to 2 and offset
    // 3 gives 3 to 5.
    const std::size_t back = start > 0 ? start - 1 : 0;
    std::size_t lineStart = 0;
    if (!text_.empty()) {
      const std::size_t feed = text_.rfind('\n', back);
      lineStart = feed == std::string_view::npos ? 0 : feed + 1;
    }
    std::size_t lineEnd = text_.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text_.size();
    return {lineStart, std::max(lineStart, lineEnd)};
  }

  // Finds the bytes to replace for a name. The finding's own range is used if it holds exactly
  // that name; otherwise the first occurrence on the line with the right surroundings is taken. No
  // result means the place is unknown, and the callers then make no replacement.
  [[nodiscard]] std::optional<AutofixSpan> resolveToken(const Diagnostic& finding, const std::string& name,
                                                        AutofixBoundary boundary) const {
    const TextOffsets& offsets = result_.sourceMap().offsets();
    const std::int64_t startUnit = finding.range.start.offset;
    const std::int64_t endUnit = finding.range.end.offset;
    // The limits are checked in UTF-16 units before the conversion, so an invalid range falls
    // through to the search.
    if (startUnit >= 0 && endUnit <= offsets.utf16Length() && startUnit < endUnit) {
      const std::size_t start = offsets.byteFromUtf16(startUnit);
      const std::size_t end = offsets.byteFromUtf16(endUnit);
      if (text_.substr(start, end - start) == name) return AutofixSpan{start, end};
    }
    // An empty name would match at every position of the line.
    if (name.empty()) return std::nullopt;
    const auto [lineStart, lineEnd] = lineAround(finding);
    const std::string_view line = text_.substr(lineStart, lineEnd - lineStart);
    // Looking for the key pad in "padding:4 pad:2", the hit at 0 fails because a d follows it; the
    // hit at 10 has a space before and a colon after, which gives 10 to 13. The search moves on by
    // one byte so that overlapping occurrences are tried too.
    for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
      const bool prefixOk = at == 0 || isAutofixSpace(line[at - 1]) ||
                            (boundary == AutofixBoundary::value && line[at - 1] == ':');
      const std::size_t after = at + name.size();
      const bool suffixOk = boundary == AutofixBoundary::key ? after < line.size() && line[after] == ':'
                                                              : after == line.size() || isAutofixSpace(line[after]);
      if (prefixOk && suffixOk) return AutofixSpan{lineStart + at, lineStart + after};
    }
    return std::nullopt;
  }

  [[nodiscard]] std::string_view textOfLine(const Diagnostic& finding) const { return lines_.textOf(lineOf(finding)); }

  // ----- Findings -----

  void handle(const Diagnostic& finding) {
    // The names come from the quoted parts of the message and the handlers pick them by position.
    // Changing the order of quotes in an analyzer message therefore changes what gets edited here.
    const std::vector<std::string> items = quotedItems(finding.message);
    const std::string& code = finding.code;
    if (code == "unknown_element") return unknownElement(finding, items);
    if (code == "unknown_param") return unknownParam(finding, items);
    if (code == "unknown_function") return unknownFunction(finding, items);
    if (code == "macro_unknown_arg") return macroUnknownArg(finding, items);
    if (code == "missing_variant_tag") return missingVariantTag(finding);
    if (code == "redundant_braces") return redundantBraces(finding);
    if (code == "dollar_subscript") return dollarSubscript(finding);
    if (code == "invalid_param_value" || code == "invalid_variant_value") return invalidValue(finding, items);
    if (code == "type_mismatch") return typeMismatch(finding, items);
    if (code == "unresolved_macro") return;  // the macro sweep handles usages
    if (code == "import_not_found") return importNotFound(finding, items);
    if (code == "scaffold_slot_untagged") return scaffoldSlotUntagged(finding, items);
    if (code == "missing_required") {
      return recordUnresolved(finding, "Add the required argument — the engine cannot infer its value.");
    }
    if (code == "unknown_object_param" || code == "unknown_nested_param") return unknownNested(finding, items);
    // Errors and warnings with no handler above are still reported; milder findings without one
    // leave no record.
    if (finding.severity == DiagnosticSeverity::error || finding.severity == DiagnosticSeverity::warning) {
      recordUnresolved(finding, "Not auto-fixed — resolve manually.");
    }
  }

  void unknownElement(const Diagnostic& finding, const std::vector<std::string>& items) {
    if (items.empty()) return;
    const std::string& name = items[0];
    if (renders_(name)) {
      // The finding comes from a vocabulary that lacks a name the renderer builds: renaming or
      // commenting it out would remove what the document shows.
      recordUnresolved(finding,
                       "'" + name +
                           "' is an element the renderer builds, so it is neither renamed nor commented "
                           "out — the analyzer's vocabulary lacks it.");
      return;
    }
    const auto matches = closestNames(name, registry_.builderNames(), {3, 1});
    const auto span = resolveToken(finding, name, AutofixBoundary::word);
    if (matches.empty() || !span) {
      // Without a replacement or a known place the element cannot stay as it is, so it is
      // commented out together with everything nested under it.
      commentSubtree(lineOf(finding));
      recordUnresolved(finding, !matches.empty()
                                    ? "Could not locate '" + name + "' in source — commented out."
                                    : FixNarrative{FixSubject::element, name, std::nullopt, std::nullopt,
                                                   CommentScope::subtree}
                                          .didDo());
      return;
    }
    const std::string description = FixNarrative{FixSubject::element, name, matches[0], std::nullopt}.didDo();
    const std::size_t fix = recordFix(finding, {0, "", description, name, matches[0], autofixAmbiguity(matches)});
    replace(*span, matches[0], lineOf(finding), fix);
  }

  void unknownParam(const Diagnostic& finding, const std::vector<std::string>& items) {
    // The message has to quote the parameter first and its element second.
    if (items.size() < 2) return;
    const std::string& name = items[0];
    const std::string& owner = items[1];
    std::vector<std::string> candidates;
    if (const BuilderMetadata* builder = registry_.getBuilder(owner)) {
      for (const ParamDescriptor& param : builder->params) {
        // Positional parameters are written without a key, so they are no target for renaming one.
        // For an owner the registry does not know, the list stays empty and no name matches.
        if (!param.isPositional) candidates.push_back(param.name);
      }
    }
    const auto matches = closestNames(name, candidates, {3, 2});
    const auto span = resolveToken(finding, name, AutofixBoundary::key);
    if (matches.empty() || !span) {
      if (headerLines_.count(finding.range.start.line)) {
        // Commenting out an element's own line would hand its children to another parent.
        recordUnresolved(finding, "'" + name + "' is written on the line of its element '" + owner +
                                      "' — remove or rename it by hand; commenting the line out would move "
                                      "the element's children.");
        return;
      }
      // The parameter has a line to itself here, so commenting out that single line is enough and
      // the element above keeps its other parameters.
      commentLine(lineOf(finding));
      recordUnresolved(finding, matches.empty()
                                    ? FixNarrative{FixSubject::parameter, name, std::nullopt, std::nullopt,
                                                   CommentScope::line}
                                          .didDo()
                                    : "Could not locate '" + name + "' in source — line commented out.");
      return;
    }
    const std::string description = FixNarrative{FixSubject::parameter, name, matches[0], owner}.didDo();
    const std::size_t fix = recordFix(finding, {0, "", description, name, matches[0], autofixAmbiguity(matches)});
    replace(*span, matches[0], lineOf(finding), fix);
  }

  void unknownFunction(const Diagnostic& finding, const std::vector<std::string>& items) {
    if (items.empty()) return;
    const std::string& name = items[0];
    const auto matches = closestNames(name, language::TovikExpressionContext::functionNames(), {3, 2});
    const auto span = resolveToken(finding, name, AutofixBoundary::word);
    if (matches.empty() || !span) {
      // Unlike an unknown element, an unknown function leaves the line as it is and is only
      // reported.
      recordUnresolved(finding, !matches.empty() ? "Could not locate '" + name + "' in source."
                                                 : "No function named '" + name +
                                                       "' and no close match — check tovik_schema for the correct "
                                                       "name.");
      return;
    }
    const std::string description = FixNarrative{FixSubject::function, name, matches[0], std::nullopt}.didDo();
    const std::size_t fix = recordFix(finding, {0, "", description, name, matches[0], autofixAmbiguity(matches)});
    replace(*span, matches[0], lineOf(finding), fix);
  }

  void macroUnknownArg(const Diagnostic& finding, const std::vector<std::string>& items) {
    // The new name is the finding's own suggestion, so nothing is compared here and no
    // alternatives are listed. A finding without a suggestion passes without a record.
    const std::optional<std::string>& replacement = finding.suggestion;
    if (items.empty() || !replacement) return;
    const std::string& name = items[0];
    const auto span = resolveToken(finding, name, AutofixBoundary::word);
    if (!span) {
      recordUnresolved(finding,
                       "Could not locate '" + name + "' in source — rename it to '" + *replacement + "' manually.");
      return;
    }
    const std::string description = FixNarrative{FixSubject::macroArgument, name, *replacement, std::nullopt}.didDo();
    const std::size_t fix = recordFix(finding, {0, "", description, name, *replacement, std::nullopt});
    replace(*span, *replacement, lineOf(finding), fix);
  }

  // Inserts the variant behind the first object name on the line. With the variant solid, "#Fill
  // width" becomes "#Fill solid width", and the rest of the line moves along unchanged.
  void missingVariantTag(const Diagnostic& finding) {
    const auto variant = autofixLastQuoted(finding.message);
    const std::string_view line = textOfLine(finding);
    std::optional<std::size_t> hash;
    std::size_t nameEnd = 0;
    for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1)) {
      // A hash counts only when a letter or an underscore follows, so something like #12 is passed
      // over and the search goes on.
      if (at + 1 < line.size() && (std::isalpha(static_cast<unsigned char>(line[at + 1])) || line[at + 1] == '_')) {
        hash = at;
        // The first character of the name has just been checked, so the scan starts at the second.
        nameEnd = at + 2;
        while (nameEnd < line.size() && isAutofixWordChar(line[nameEnd])) ++nameEnd;
        break;
      }
    }
    if (!variant || !hash) return;
    const std::string object(line.substr(*hash + 1, nameEnd - *hash - 1));
    // The offset within the line is added to the start of the line, because edits are positions in
    // the whole text.
    const std::size_t at = lines_.startOf(lineOf(finding)) + nameEnd;
    const std::size_t fix = recordFix(finding, {0, "",
                                                "Added the missing '" + *variant + "' variant to `#" + object + "`.",
                                                "#" + object, "#" + object + " " + *variant, std::nullopt});
    replace({at, at}, " " + *variant, lineOf(finding), fix);
  }

  // Converts the finding's range without comparing its text to a name. A result is non-empty and
  // lies within the text, which is why the callers may read its first byte unchecked.
  [[nodiscard]] std::optional<AutofixSpan> rangeBytes(const Diagnostic& finding) const {
    const TextOffsets& offsets = result_.sourceMap().offsets();
    if (finding.range.start.offset < 0 || finding.range.start.offset >= finding.range.end.offset ||
        finding.range.end.offset > offsets.utf16Length()) {
      return std::nullopt;
    }
    return AutofixSpan{offsets.byteFromUtf16(finding.range.start.offset), offsets.byteFromUtf16(finding.range.end.offset)};
  }

  void redundantBraces(const Diagnostic& finding) {
    const auto span = rangeBytes(finding);
    // The range has to run from the opening brace through the closing one, since its first and
    // last bytes are cut off: "{name}" spans 0 to 6, the inner part is the four bytes from 1, and
    // the result is "$name".
    if (!span || text_[span->start] != '{' || span->end - span->start < 2) return;
    const std::string inner(text_.substr(span->start + 1, span->end - span->start - 2));
    const std::size_t fix = recordFix(
        finding, {0, "", "Simplified '{" + inner + "}' to '$" + inner + "' — a bare variable needs no expression.",
                  "{" + inner + "}", "$" + inner, std::nullopt});
    replace(*span, "$" + inner, lineOf(finding), fix);
  }

  void dollarSubscript(const Diagnostic& finding) {
    const auto span = rangeBytes(finding);
    // Here only the first byte is cut off, so "$items[0]" becomes "{items[0]}".
    if (!span || text_[span->start] != '$') return;
    const std::string inner(text_.substr(span->start + 1, span->end - span->start - 1));
    const std::size_t fix =
        recordFix(finding, {0, "", "Rewrote the `$` read as an expression so the subscript is evaluated.",
                            "$" + inner, "{" + inner + "}", std::nullopt});
    replace(*span, "{" + inner + "}", lineOf(finding), fix);
  }

  void invalidValue(const Diagnostic& finding, const std::vector<std::string>& items) {
    const std::vector<std::string> allowed = autofixAllowedValues(finding.allowedValues);
    // With no non-empty allowed value there is nothing to suggest, and the finding is passed over
    // without a record.
    if (items.empty() || allowed.empty()) return;
    const std::string& value = items[0];
    const auto matches = closestNames(value, allowed);
    const auto span = resolveToken(finding, value, AutofixBoundary::value);
    if (matches.empty() || !span) {
      recordUnresolved(finding, "No close match for '" + value + "' among allowed values — set it manually.");
      return;
    }
    const std::size_t fix = recordFix(finding, {0, "", "Replaced invalid value '" + value + "' with '" + matches[0] + "'.",
                                                value, matches[0], autofixAmbiguity(matches)});
    replace(*span, matches[0], lineOf(finding), fix);
  }

  void typeMismatch(const Diagnostic& finding, const std::vector<std::string>& items) {
    std::optional<std::string> value;
    // The offending value is expected as the last quoted part of the message, after the types or
    // values the message names.
    if (!items.empty()) value = items.back();
    std::optional<std::string> coerced;
    // Only booleans are repaired, and only when the letter case is wrong: True becomes true, while
    // yes is reported for the user to set.
    if (value && finding.message.find("'true' or 'false'") != std::string::npos) {
      std::string lower = *value;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (lower == "true" || lower == "false") coerced = lower;
    }
    std::optional<AutofixSpan> span;
    if (value) span = resolveToken(finding, *value, AutofixBoundary::value);
    if (!coerced || !span) {
      recordUnresolved(finding, "Cannot infer the correct value — set it manually.");
      return;
    }
    const std::size_t fix =
        recordFix(finding, {0, "", "Coerced '" + *value + "' to '" + *coerced + "'.", *value, *coerced, std::nullopt});
    replace(*span, *coerced, lineOf(finding), fix);
  }

  void importNotFound(const Diagnostic& finding, const std::vector<std::string>& items) {
    if (items.empty()) return;
    const std::string& spec = items[0];
    const std::size_t slash = spec.rfind('/');
    const std::string base = slash == std::string::npos ? spec : spec.substr(slash + 1);
    // Just the file name is looked up, so the import shared/card.tovik can be mended by any
    // card.tovik the index knows, whatever its folder. The first path is used and the others are
    // offered as alternatives.
    const std::vector<std::string> candidates = macros_.allPathsWithBasename(base);
    const auto span = resolveToken(finding, spec, AutofixBoundary::value);
    if (candidates.empty() || !span) {
      commentLine(lineOf(finding));
      recordUnresolved(finding, "No file matches '" + spec + "' — import commented out.");
      return;
    }
    const std::string newSpec = relativeImport(candidates[0], dir_);
    // Recorded for the macro sweep, which then treats the macros of this file as imported.
    imported_.insert(candidates[0]);
    std::optional<AmbiguityInfo> ambiguity;
    if (candidates.size() > 1) {
      ambiguity = AmbiguityInfo{newSpec, {}};
      for (std::size_t i = 1; i < candidates.size(); ++i) ambiguity->alternatives.push_back(relativeImport(candidates[i], dir_));
    }
    const std::size_t fix = recordFix(
        finding, {0, "", "Fixed import path '" + spec + "' → '" + newSpec + "'.", spec, newSpec, std::move(ambiguity)});
    replace(*span, newSpec, lineOf(finding), fix);
  }

  void scaffoldSlotUntagged(const Diagnostic& finding, const std::vector<std::string>& items) {
    std::optional<std::string> name;
    if (!items.empty()) name = items[0];
    std::optional<std::string_view> slot;
    // The slot follows from the name of the child. A name that has no slot ends in the report
    // below, like one that is not found on the line.
    if (name) slot = scaffoldSlotFor(*name);
    std::optional<std::size_t> end;
    if (name && slot) {
      const std::string_view line = textOfLine(finding);
      for (std::size_t at = line.find(*name); at != std::string_view::npos; at = line.find(*name, at + 1)) {
        const std::size_t after = at + name->size();
        // An edge is refused only when word characters stand on both sides of it. AppBar is
        // therefore not found inside MyAppBar or AppBars, while a name that starts with a sign
        // needs no gap before it.
        const bool startsWord = at == 0 || !isAutofixWordChar(line[at - 1]) || !isAutofixWordChar((*name)[0]);
        const bool endsWord = after == line.size() || !isAutofixWordChar(line[after]) || !isAutofixWordChar(name->back());
        if (startsWord && endsWord) {
          // The tag goes directly behind the name, in front of whatever else the line holds.
          end = lines_.startOf(lineOf(finding)) + after;
          break;
        }
      }
    }
    if (!name || !slot || !end) {
      recordUnresolved(finding, "Could not locate '" + name.value_or("?") + "' on its line — add the `id:` manually.");
      return;
    }
    const std::string id(*slot);
    const std::size_t fix = recordFix(
        finding, {0, "", "Tagged '" + *name + "' as the Scaffold's `" + id + "` — untagged, it became the body.", *name,
                  *name + " id:" + id, std::nullopt});
    replace({*end, *end}, " id:" + id, lineOf(finding), fix);
  }

  void unknownNested(const Diagnostic& finding, const std::vector<std::string>& items) {
    const std::optional<std::string>& replacement = finding.suggestion;
    std::optional<std::string> name;
    if (!items.empty()) name = items[0];
    std::optional<AutofixSpan> span;
    if (name && replacement) {
      // A nested parameter is written as a key with its colon, whereas an object parameter is
      // searched as a word of its own.
      span = resolveToken(finding, *name,
                          finding.code == "unknown_nested_param" ? AutofixBoundary::key : AutofixBoundary::word);
    }
    if (!name || !replacement || !span) {
      recordUnresolved(finding, !replacement ? "No close match — check tovik_schema for this element's nested params."
                                             : "Could not locate '" + name.value_or("") + "' in source.");
      return;
    }
    const std::string description =
        FixNarrative{FixSubject::nestedParameter, *name, *replacement, std::nullopt}.didDo();
    const std::size_t fix = recordFix(finding, {0, "", description, *name, *replacement, std::nullopt});
    replace(*span, *replacement, lineOf(finding), fix);
  }

  // ----- Macro usages -----

  void sweepMacroUsages() {
    // The first pass over the elements collects definitions and usages before anything is decided,
    // so a macro may be used above the place where it is defined.
    std::unordered_set<std::string> defined;
    std::vector<std::string> usedOrder;
    std::unordered_map<std::string, std::vector<std::int64_t>> usageLines;
    for (const auto& [element, range] : result_.elements()) {
      // Skips elements without a name and a lone sign with no name behind it; the size check also
      // keeps substr(1) from being empty.
      if (!element || !element->name || element->name->size() < 2) continue;
      const std::string& name = *element->name;
      // Only names with a capital letter after the sign count as macros: "@Card" defines Card,
      // "$Card" uses it, and "$card" is left alone.
      if (!startsWithCapitalLetter(std::string_view(name).substr(1))) continue;
      if (name[0] == '@') {
        defined.insert(name.substr(1));
      } else if (name[0] == '$') {
        auto [it, added] = usageLines.try_emplace(name.substr(1));
        // The map has no fixed order, so the names are also listed by first use, which keeps the
        // imports and the records in a stable order.
        if (added) usedOrder.push_back(name.substr(1));
        it->second.push_back(range.start.line);
      }
    }
    for (const std::string& name : usedOrder) {
      if (defined.count(name)) continue;
      const std::vector<std::string> paths = macros_.pathsFor(name);
      // A macro may be defined in several files, and one of them being imported is enough.
      if (std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return imported_.count(p) > 0; })) {
        continue;
      }
      std::vector<std::int64_t> lines = usageLines[name];
      std::sort(lines.begin(), lines.end());
      // All usages of a macro share one record, placed on the earliest line and counted from one.
      const std::int64_t recordLine = lines.front() + 1;
      if (!paths.empty()) {
        const std::string newImport = relativeImport(paths[0], dir_);
        importsToAdd_.push_back(newImport);
        // Marks the file at once, so that a second macro defined in it does not add the same
        // import again.
        imported_.insert(paths[0]);
        std::optional<AmbiguityInfo> ambiguity;
        if (paths.size() > 1) {
          ambiguity = AmbiguityInfo{newImport, {}};
          for (std::size_t i = 1; i < paths.size(); ++i) ambiguity->alternatives.push_back(relativeImport(paths[i], dir_));
        }
        fixes_.push_back({recordLine, "unresolved_macro", "Added 'import " + newImport + "' for macro '$" + name + "'.",
                          std::nullopt, "import " + newImport, std::move(ambiguity)});
        fixMessages_.push_back("Macro '$" + name + "' is used without an import.");
        // All added imports go into one edit, which has to carry every one of these records.
        importFixes_.push_back(fixes_.size() - 1);
      } else {
        // No file defines the macro, so every usage is commented out with its children, under a
        // single record.
        for (const std::int64_t line : lines) commentSubtree(static_cast<std::size_t>(line));
        unresolved_.push_back({recordLine, "unresolved_macro", "Macro '$" + name + "' is not defined.",
                               "Macro '" + name + "' is defined nowhere in the project — usage commented out."});
      }
    }
  }

  // ----- Applying -----

  void dropFix(std::size_t index, const std::string& reason) {
    // The list gets its size at the first drop. That happens inside apply(), when no more fixes
    // are added, so the indices match. The first reason given for a fix is kept.
    if (dropped_.size() < fixes_.size()) dropped_.resize(fixes_.size());
    if (!dropped_[index]) dropped_[index] = reason;
  }

  // Gathers the edits in three steps, comment marks, replacements and imports, then settles
  // overlaps and writes the new text. Each fix ends up in exactly one list: among the fixes if it
  // was not dropped, otherwise among the unresolved.
  AutofixResult apply() {
    std::vector<AutofixEdit> edits;
    for (const std::size_t line : commentOrder_) {
      // A subtree can contain blank lines, which need no comment mark.
      if (line >= lines_.lineCount() || lines_.isBlank(line)) continue;
      edits.push_back({lines_.startOf(line), lines_.startOf(line), "// ", line, {}});
    }
    for (AutofixEdit& edit : edits_) {
      // A replacement inside a commented line would have no effect on the document, so the edit is
      // left out and its fixes are reported as not applied.
      if (commented_.count(edit.line)) {
        for (const std::size_t fix : edit.fixIndices) {
          dropFix(fix, "Its line was commented out by another fix, so this change was not applied.");
        }
        continue;
      }
      edits.push_back(std::move(edit));
    }
    if (!importsToAdd_.empty()) {
      std::string joined;
      for (const std::string& spec : importsToAdd_) joined += (joined.empty() ? "" : " ") + spec;
      std::optional<std::size_t> importLine;
      for (std::size_t line = 0; line < lines_.lineCount() && !importLine; ++line) {
        std::string_view content = lines_.textOf(line);
        while (!content.empty() && isAutofixSpace(content.front())) content.remove_prefix(1);
        // New specs join the first line that begins with an import, indented or not: "import
        // a.tovik" becomes "import a.tovik b.tovik". If no such line exists, one is put at the
        // very top.
        if (content.substr(0, 7) == "import ") importLine = line;
      }
      if (importLine) {
        const std::size_t end = lines_.endOf(*importLine);
        edits.push_back({end, end, " " + joined, *importLine, importFixes_});
      } else {
        edits.push_back({0, 0, "import " + joined + "\n", 0, importFixes_});
      }
    }

    AutofixResult result;
    if (edits.empty()) {
      // Without edits the text is returned as it came, and the unresolved findings are still
      // passed on below.
      result.text = std::string(text_);
    } else {
      std::stable_sort(edits.begin(), edits.end(), [](const AutofixEdit& a, const AutofixEdit& b) {
        if (a.start != b.start) return a.start > b.start;
        return a.end - a.start < b.end - b.start;
      });
      // Edits are visited from the end of the text to its start, and each must end no later than
      // the last accepted one begins. After 20 to 25 is accepted the limit is 20, so 18 to 22 is
      // refused and 15 to 20 still fits. A refused edit leaves the limit where it was.
      std::size_t limit = text_.size() + 1;
      // These point into edits, which must not grow or be reordered from here on.
      std::vector<const AutofixEdit*> applied;
      for (const AutofixEdit& edit : edits) {
        if (edit.end <= limit) {
          applied.push_back(&edit);
          limit = edit.start;
        } else {
          for (const std::size_t fix : edit.fixIndices) {
            dropFix(fix, "It overlaps another fix at the same place, which was applied first — run the fixes again.");
          }
        }
      }
      std::string out;
      out.reserve(text_.size() + 64);
      std::size_t cursor = 0;
      // Walking the accepted edits backwards puts them in text order. Each step copies the
      // untouched bytes since the last edit and then the new text. Because no two overlap, start
      // is not below cursor, so the subtraction cannot wrap around.
      for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
        out.append(text_.substr(cursor, (*it)->start - cursor));
        out += (*it)->text;
        cursor = (*it)->end;
      }
      out.append(text_.substr(cursor));
      result.text = std::move(out);
    }

    result.unresolved = std::move(unresolved_);
    for (std::size_t i = 0; i < fixes_.size(); ++i) {
      // The list is empty when nothing was dropped, hence the size check before the index. Dropped
      // fixes follow the findings that the handlers left unresolved, with the analyzer's message
      // and the reason for the drop.
      if (i < dropped_.size() && dropped_[i]) {
        result.unresolved.push_back({fixes_[i].line, fixes_[i].code, fixMessages_[i], *dropped_[i]});
      } else {
        result.fixes.push_back(std::move(fixes_[i]));
      }
    }
    return result;
  }

  std::string_view text_;
  AutofixLineTable lines_;
  std::string dir_;
  const MacroIndex& macros_;
  const BuilderRegistry& registry_;
  const AnalysisResult& result_;
  std::unordered_set<std::string> imported_;
  std::unordered_set<std::int64_t> headerLines_;
  std::unordered_set<std::size_t> commented_;
  std::vector<std::size_t> commentOrder_;
  std::vector<AutofixEdit> edits_;
  std::vector<std::string> importsToAdd_;
  std::vector<std::size_t> importFixes_;
  std::vector<FixRecord> fixes_;
  std::vector<std::string> fixMessages_;
  std::vector<std::optional<std::string>> dropped_;
  std::vector<UnresolvedRecord> unresolved_;
  const AutofixEngine::RenderedName& renders_;
};

}  // namespace

// An empty function is replaced by the check for built-in element names, so unknownElement can
// call it without testing it.
AutofixEngine::AutofixEngine(RenderedName renders)
    : renders_(renders ? std::move(renders)
                       : RenderedName([](std::string_view name) { return isBuiltinElementName(name); })) {}

// Each call gets a run of its own, so no records carry over between documents. The analysis must
// have been made from this same text, because the positions are taken from it.
AutofixResult AutofixEngine::fixFile(std::string_view text, const std::string& path, const MacroIndex& macros,
                                     const BuilderRegistry& registry, const AnalysisResult& result,
                                     MacroSweep sweep) const {
  return AutofixRun(text, path, macros, registry, result, renders_).run(sweep);
}

// Reuses the analysis with its findings narrowed to one. The sweep stays off, since it would also
// add imports or comment out macros that have nothing to do with the chosen finding.
AutofixResult AutofixEngine::fixOne(std::string_view text, const Diagnostic& diagnostic, const std::string& path,
                                    const MacroIndex& macros, const BuilderRegistry& registry,
                                    const AnalysisResult& result) const {
  const AnalysisResult single = result.withDiagnostics({diagnostic});
  return fixFile(text, path, macros, registry, single, MacroSweep::off);
}

}  // namespace tovik::analysis
