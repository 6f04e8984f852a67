#pragma once

// Optional receiver of notices about a parsed text. Offsets are code-point indexes into the
// text as given. Every operation does nothing unless overridden.

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik::language {

class TovikElement;

class TovikParseObserver {
 public:
  virtual ~TovikParseObserver() = default;
  // A registered import whose loader gave no text.
  virtual void onMissingImport(const std::string& path) { (void)path; }
  // A macro usage found no definition in a pass of expansion (empty when it has no name).
  virtual void onUnresolvedMacro(const std::string& name) { (void)name; }
  // A usage left unexpanded: its copy would nest deeper than the document may.
  virtual void onMacroTooDeep(const std::string& name) { (void)name; }
  // A usage left unexpanded: its copy would pass the elements a document may expand into.
  virtual void onMacroOverBudget(const std::string& name) { (void)name; }
  // A registered import not loaded: the document already loads as many as it may.
  virtual void onImportOverLimit(const std::string& path) { (void)path; }
  // After each line, with the element the line produced or extended.
  virtual void onElementParsed(TovikElement& element, std::int64_t start, std::int64_t end) {
    (void)element, (void)start, (void)end;
  }
  virtual void onOddIndent(std::int64_t offset, int spaces) { (void)offset, (void)spaces; }
  virtual void onTabIndent(std::int64_t offset) { (void)offset; }
  // A line with leading spaces whose parent turned out to be the root.
  virtual void onDetachedByIndent(std::int64_t offset, int spaces) { (void)offset, (void)spaces; }
  // The text of every document parsed asynchronously, before it is parsed.
  virtual void onSource(const std::string& path, std::string_view text) { (void)path, (void)text; }
};

}  // namespace tovik::language
