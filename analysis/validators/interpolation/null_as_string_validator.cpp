#include "analysis/validators/interpolation/null_as_string_validator.h"

#include "base/regex/js_regex.h"

namespace tovik::analysis {

void NullAsStringValidator::validate(std::string_view text, const SourceMap& map,
                                     std::vector<Diagnostic>& diagnostics) const {
  static const base::JsRegex kPattern =
      base::JsRegex::compile(R"re((?:[!=]=\s*(?:"null"|'null')|(?:"null"|'null')\s*[!=]=))re");
  if (text.find("null") == std::string_view::npos) return;
  const TextOffsets& offsets = map.offsets();
  for (const base::JsMatch& match : kPattern.matchAll(text)) {
    const std::size_t start = offsets.byteFromUtf16(static_cast<std::int64_t>(match.index()));
    const std::size_t lineFeed = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    const std::string_view before = text.substr(lineStart, start - lineStart);
    const std::size_t open = before.rfind('{');
    if (open == std::string_view::npos || before.find('}', open) != std::string_view::npos) continue;
    diagnostics.push_back(Diagnostic{
        DiagnosticSeverity::warning,
        map.rangeForOffsets(static_cast<std::int64_t>(match.index()), static_cast<std::int64_t>(match.end())),
        "Comparing with the text \"null\" — `null` is a literal here, so this is always false.",
        "null_as_string",
        "Сравнение с текстом «null» — в этом формате `null` литерал, поэтому условие всегда ложно и ветка не "
        "сработает ни разу."});
  }
}

}  // namespace tovik::analysis
