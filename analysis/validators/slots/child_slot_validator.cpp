/*
 * Scans raw script text for lines that open with "#" and end in a separate word `child`, and puts
 * an error on that word. The comment and outer blanks are cut off before the test, so `#padding
 * child // note` is still caught. Lines are judged alone, and an open quote does not carry over to
 * the next.
 */
#include "analysis/validators/slots/child_slot_validator.h"

#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/slots/child_slot_messages.h"

namespace tovik::analysis {

namespace {

// The line cut before its first "//" outside quotes; quotes have no escapes here.
std::string_view withoutComment(std::string_view line) {
  char quote = 0;
  // Adding to i, rather than subtracting from size(), keeps line[i + 1] in range without underflow
  // on an empty line.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && line[i + 1] == '/') {
      return line.substr(0, i);
    }
  }
  return line;
}

// Keeps the leading blanks that trimScript removes. This relies on its result pointing into the
// same buffer: the pointer distance is the count of leading characters cut.
std::string_view trimEnd(std::string_view text) {
  const std::string_view trimmed = trimScript(text);
  return trimmed.empty()
             ? trimmed
             : text.substr(0, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

bool endsWithBareChild(std::string_view text) {
  const std::string_view end = trimEnd(text);
  // A blank must stand before the word, so "grandchild" and a lone "child" are both refused.
  if (!end.ends_with("child") || end.size() == 5) return false;
  const char before = end[end.size() - 6];
  return before == ' ' || before == '\t';
}

}  // namespace

void ChildSlotValidator::validate(std::string_view text, const SourceMap& map,
                                  std::vector<Diagnostic>& diagnostics) const {
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view code = withoutComment(lines.line(j));
    const std::string_view trimmed = trimScript(code);
    if (!trimmed.starts_with('#') || !endsWithBareChild(trimmed)) continue;
    // The length is taken from the line with its indent, so it counts from the line start.
    // Subtracting 5 after the UTF-16 conversion works because "child" is five ASCII letters, one
    // unit each.
    const std::int64_t end = offsets.utf16FromByte(lines.startOf(j) + trimEnd(code).size());
    diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::error, map.rangeForOffsets(end - 5, end),
                                                 "child_on_object", childOnObjectMessages()));
  }
}

}  // namespace tovik::analysis
