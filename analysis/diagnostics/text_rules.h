#pragma once

// The eight rules that read a document's text alone, and a thread that reads them beside the
// rest of an analysis when the document is large enough to pay for one.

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

// Starts the text rules of `text` on a thread of its own when the text has at least
// kThreadBytes; the text must outlive the object.
class TextRulesBeside {
 public:
  // Below this a thread costs more than it saves.
  static constexpr std::size_t kThreadBytes = 16 * 1024;

  explicit TextRulesBeside(std::string_view text);
  ~TextRulesBeside();
  TextRulesBeside(const TextRulesBeside&) = delete;
  TextRulesBeside& operator=(const TextRulesBeside&) = delete;

  // Whether the rules run on the thread; when not, the caller runs them itself.
  [[nodiscard]] bool started() const { return thread_.joinable(); }
  // Waits for the thread and hands over its findings; a rule's failure is thrown here.
  std::vector<Diagnostic> take();

 private:
  std::thread thread_;
  std::vector<Diagnostic> found_;
  std::exception_ptr failure_;
};

}  // namespace tovik::analysis
