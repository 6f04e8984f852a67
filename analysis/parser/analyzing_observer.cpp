#include "analysis/parser/analyzing_observer.h"

#include <algorithm>

namespace tovik::analysis {

AnalyzingObserver::AnalyzingObserver() = default;

void AnalyzingObserver::setSourceMap(SourceMap map) {
  map_ = std::move(map);
  cursor_.emplace(map_->offsets());
}

std::int64_t AnalyzingObserver::units(std::int64_t codePointOffset) const {
  return cursor_ ? cursor_->utf16FromCodePoint(codePointOffset) : codePointOffset;
}

void AnalyzingObserver::onMissingImport(const std::string& path) {
  if (std::find(missingImports.begin(), missingImports.end(), path) == missingImports.end()) {
    missingImports.push_back(path);
  }
}

void AnalyzingObserver::onUnresolvedMacro(const std::string& name) {
  if (std::find(unresolvedMacros.begin(), unresolvedMacros.end(), name) == unresolvedMacros.end()) {
    unresolvedMacros.push_back(name);
  }
}

void AnalyzingObserver::onMacroTooDeep(const std::string& name) {
  if (std::find(macrosTooDeep.begin(), macrosTooDeep.end(), name) == macrosTooDeep.end()) {
    macrosTooDeep.push_back(name);
  }
}

void AnalyzingObserver::onElementParsed(language::TovikElement& element, std::int64_t start, std::int64_t end) {
  if (goOn && ++sinceGoOn_ % kGoOnElements == 0) goOn();
  if (!recording) return;
  const std::int64_t a = units(start);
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
