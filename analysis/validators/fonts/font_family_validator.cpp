#include "analysis/validators/fonts/font_family_validator.h"

#include <algorithm>
#include <array>

#include "analysis/catalog/font_coverage.h"
#include "analysis/source/text_lines.h"
#include "base/regex/js_regex.h"

namespace tovik::analysis {

namespace {

const base::JsRegex& referencePattern() {
  static const base::JsRegex pattern =
      base::JsRegex::compile(R"re(\bfontFamily:\s*(?:"([^"]+)"|'([^']+)'|([A-Za-z][\w-]*)))re");
  return pattern;
}

const base::JsRegex& fallbackLinePattern() {
  static const base::JsRegex pattern = base::JsRegex::compile(R"re(^\s*#fontFamilyFallback\b(.*)$)re");
  return pattern;
}

const base::JsRegex& fallbackNamePattern() {
  static const base::JsRegex pattern = base::JsRegex::compile(R"re("([^"]+)"|(\S+))re");
  return pattern;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : std::string(separator)) + item;
  return out;
}

bool contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

Diagnostic unknownFamily(const std::string& family, SourceRange range) {
  return Diagnostic{
      DiagnosticSeverity::warning, range,
      "Font '" + family +
          "' is not shipped with the project — add it to data/fonts/fonts.json (or via a brand kit); "
          "until then both the app and the site fall back to a system font.",
      "unknown_font_family",
      "Шрифт «" + family +
          "» не привезён в проект — добавьте его в data/fonts/fonts.json (или через брендкит); пока "
          "что и приложение, и сайт подставят системный шрифт."};
}

Diagnostic missingScript(const std::string& family, const std::vector<std::string>& missing,
                         const std::vector<std::string>& fallbacks, SourceRange range) {
  const std::string scripts = joined(missing, ", ");
  std::vector<std::string> russian;
  for (const std::string& script : missing) russian.push_back(FontCoverage::russianNameOf(script));
  const std::string note = fallbacks.empty() ? "" : " (nor its fallbacks " + joined(fallbacks, ", ") + ")";
  const std::string noteRu = fallbacks.empty() ? "" : " (и у запасных " + joined(fallbacks, ", ") + " тоже)";
  return Diagnostic{
      DiagnosticSeverity::warning, range,
      "Font '" + family + "'" + note + " has no " + scripts +
          " glyphs, and the project writes in it — that text falls back to a system font, silently, "
          "on both the app and the site. Ship a file of the family that carries the " +
          scripts + " subset, or name one that does in #fontFamilyFallback.",
      "font_missing_script",
      "В файле шрифта «" + family + "» нет " + joined(russian, ", ") + noteRu +
          ", а проект пишет на этом письме — такой текст молча уходит в системный шрифт и в "
          "приложении, и на сайте. Положите файл семейства с подмножеством " +
          scripts + " или назовите такое семейство в #fontFamilyFallback."};
}

}  // namespace

bool FontFamilyValidator::isSystemFamily(std::string_view family) {
  static constexpr std::array<std::string_view, 7> kSystem{
      "sans-serif", "serif", "monospace", "system-ui", "Roboto", ".SF Pro Text", ".SF Pro Display"};
  return std::find(kSystem.begin(), kSystem.end(), family) != kSystem.end();
}

std::vector<std::string> FontFamilyValidator::fallbacksOf(const TextLines& lines, std::size_t lineIndex) {
  const std::size_t indent = scriptIndentOf(lines.line(lineIndex));
  std::vector<std::string> names;
  for (std::size_t j = lineIndex + 1; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    if (isBlankScriptLine(line)) continue;
    if (scriptIndentOf(line) <= indent) break;
    const std::optional<base::JsMatch> fallback = fallbackLinePattern().exec(line);
    if (!fallback) continue;
    const std::string rest = fallback->group(1).value_or("");
    for (const base::JsMatch& name : fallbackNamePattern().matchAll(rest)) {
      names.push_back(name.group(1) ? *name.group(1) : name.group(2).value_or(""));
    }
  }
  return names;
}

std::vector<std::string> FontFamilyValidator::missingScripts(
    const std::string& family, const std::vector<std::string>& fallbacks) const {
  const auto covered = catalog_.coverage.find(family);
  if (covered == catalog_.coverage.end()) return {};
  std::vector<std::string> missing;
  for (const std::string& script : catalog_.writingScripts) {
    if (!contains(covered->second, script)) missing.push_back(script);
  }
  for (const std::string& fallback : fallbacks) {
    if (missing.empty()) break;
    const auto fallbackCoverage = catalog_.coverage.find(fallback);
    if (!catalog_.families.contains(fallback) || isSystemFamily(fallback) ||
        fallbackCoverage == catalog_.coverage.end()) {
      missing.clear();
      break;
    }
    std::erase_if(missing,
                  [&](const std::string& script) { return contains(fallbackCoverage->second, script); });
  }
  return missing;
}

void FontFamilyValidator::validate(std::string_view text, const SourceMap& map,
                                   std::vector<Diagnostic>& diagnostics) const {
  if (catalog_.isEmpty()) return;
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  for (const base::JsMatch& match : referencePattern().matchAll(text)) {
    const std::size_t startByte = offsets.byteFromUtf16(static_cast<std::int64_t>(match.index()));
    const std::size_t lineIndex = lines.lineAt(startByte);
    const std::string_view before =
        text.substr(lines.startOf(lineIndex), startByte - lines.startOf(lineIndex));
    if (before.find("//") != std::string_view::npos) continue;
    const std::string family = match.group(1)   ? *match.group(1)
                               : match.group(2) ? *match.group(2)
                                                : *match.group(3);
    if (family.starts_with('$') || family.starts_with('{') || isSystemFamily(family)) continue;
    const SourceRange range = map.rangeForOffsets(static_cast<std::int64_t>(match.index()) + 11,
                                                  static_cast<std::int64_t>(match.end()));
    if (!catalog_.families.contains(family)) {
      diagnostics.push_back(unknownFamily(family, range));
      continue;
    }
    const std::vector<std::string> fallbacks = fallbacksOf(lines, lineIndex);
    const std::vector<std::string> missing = missingScripts(family, fallbacks);
    if (!missing.empty()) diagnostics.push_back(missingScript(family, missing, fallbacks, range));
  }
}

}  // namespace tovik::analysis
