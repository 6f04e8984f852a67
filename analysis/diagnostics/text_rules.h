#pragma once

// The eight rules that read a document's text alone, and a thread that shares them out with
// the caller while the caller does the rest of an analysis, when the document is large enough
// to pay for one.

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <string_view>
#include <thread>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"

namespace tovik::analysis {

class SourceMap;

// The text rules in their fixed order, appending to `list`.
void runTextRules(std::string_view text, const SourceMap& map, std::vector<Diagnostic>& list);

// The text rules of `text`: on a thread of its own, started here, when the text has at least
// kThreadBytes; whatever rule the thread has not taken by then the caller runs in finish. The
// text must outlive the object.
class TextRulesBeside {
 public:
  // Below this a thread costs more than it saves.
  static constexpr std::size_t kThreadBytes = 16 * 1024;
  static constexpr std::size_t kRules = 8;

  explicit TextRulesBeside(std::string_view text);
  ~TextRulesBeside();
  TextRulesBeside(const TextRulesBeside&) = delete;
  TextRulesBeside& operator=(const TextRulesBeside&) = delete;

  // Runs the rules not yet taken with `map` (the text's), waits for the thread, and hands over
  // every finding in the rules' order; the first failing rule's failure is thrown here.
  std::vector<Diagnostic> finish(const SourceMap& map);

 private:
  void runUntaken(const SourceMap& map);

  std::string_view text_;
  std::atomic<std::size_t> next_{0};
  std::array<std::vector<Diagnostic>, kRules> found_;
  std::array<std::exception_ptr, kRules> failures_;
  std::thread thread_;
};

}  // namespace tovik::analysis
