/*
 * Turns parser callbacks into lists and position tables for one document. The first announced
 * source leaves recording on and later ones switch it off, so positions from then on are dropped,
 * while import and macro names are still collected once each.
 */
#include "analysis/parser/analyzing_observer.h"

#include <algorithm>

namespace tovik::analysis {

AnalyzingObserver::AnalyzingObserver() = default;

void AnalyzingObserver::setSourceMap(SourceMap map) {
  map_ = std::move(map);
  // Built from the stored map, as the parameter has been moved from by now.
  cursor_.emplace(map_->offsets());
}

std::int64_t AnalyzingObserver::units(std::int64_t codePointOffset) const {
  return cursor_ ? cursor_->utf16FromCodePoint(codePointOffset) : codePointOffset;
}

namespace {

void addOnce(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

}  // namespace

void AnalyzingObserver::onMissingImport(const std::string& path) { addOnce(missingImports, path); }

void AnalyzingObserver::onUnresolvedMacro(const std::string& name) { addOnce(unresolvedMacros, name); }

void AnalyzingObserver::onMacroTooDeep(const std::string& name) { addOnce(macrosTooDeep, name); }

void AnalyzingObserver::onMacroOverBudget(const std::string& name) { addOnce(macrosOverBudget, name); }

void AnalyzingObserver::onImportOverLimit(const std::string& path) { addOnce(importsOverLimit, path); }

void AnalyzingObserver::onElementParsed(language::TovikElement& element, std::int64_t start, std::int64_t end) {
  // Counted before the recording check, so a long parse can also be ended while positions are not
  // recorded. The first call comes at element 1024.
  if (goOn && ++sinceGoOn_ % kGoOnElements == 0) goOn();
  if (!recording) return;
  // The start is converted in its own statement so that the forward cursor meets it before the
  // end.
  const std::int64_t a = units(start);
  // The first report of an element gives its span; a repeated one marks a further parameter line,
  // of which only the start is kept.
  if (!elementSpans->addIfAbsent(element, a, units(end))) paramLineOwners->set(a, element);
}

void AnalyzingObserver::onOddIndent(std::int64_t offset, int spaces) {
  if (!recording) return;
  // A line whose indentation runs into a tab counts as a tab indentation only.
  const std::int64_t at = units(offset);
  if (lastTabOffset_ == at) return;
  oddIndents.emplace_back(at, spaces);
}

void AnalyzingObserver::onTabIndent(std::int64_t offset) {
  if (!recording) return;
  lastTabOffset_ = units(offset);
  tabIndents.push_back(*lastTabOffset_);
}

void AnalyzingObserver::onDetachedByIndent(std::int64_t offset, int spaces) {
  if (!recording) return;
  detachedRoots.emplace_back(units(offset), spaces);
}

void AnalyzingObserver::onSource(const std::string& path, std::string_view text) {
  (void)path;
  recording = !started;
  if (!started && !map_) setSourceMap(SourceMap::fromString(text));
  started = true;
}

}  // namespace tovik::analysis
