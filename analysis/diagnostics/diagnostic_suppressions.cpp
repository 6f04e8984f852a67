#include "analysis/diagnostics/diagnostic_suppressions.h"

#include <algorithm>
#include <vector>

#include "analysis/source/script_text.h"
#include "base/text/utf8.h"

namespace tovik::analysis {
namespace {

constexpr std::string_view kLineWord = "tovik:ignore";
constexpr std::string_view kFileWord = "tovik:ignore-file";

struct DirectiveMatch {
  std::string_view indentation;
  std::string_view codes;
  std::string_view rest;
};

// Matches "^(\s*)//\s*<word>\s+([\w,]+)\s*(.*)$" against one line, with the scripting rules'
// classes: `.` stops at a line terminator, so a carriage return left at the end of a line with a
// reason defeats the match.
std::optional<DirectiveMatch> matchDirective(std::string_view line, std::string_view word) {
  std::size_t at = skipScriptWhitespace(line, 0);
  const std::string_view indentation = line.substr(0, at);
  if (line.substr(at, 2) != "//") return std::nullopt;
  at = skipScriptWhitespace(line, at + 2);
  if (line.substr(at, word.size()) != word) return std::nullopt;
  at += word.size();
  const std::size_t afterWord = skipScriptWhitespace(line, at);
  if (afterWord == at) return std::nullopt;
  at = afterWord;
  const std::size_t codesStart = at;
  while (at < line.size() && (isScriptWordChar(static_cast<unsigned char>(line[at])) || line[at] == ',')) ++at;
  if (at == codesStart) return std::nullopt;
  const std::string_view codes = line.substr(codesStart, at - codesStart);
  at = skipScriptWhitespace(line, at);
  const std::string_view rest = line.substr(at);
  for (std::size_t offset = 0; offset < rest.size();) {
    if (isScriptLineTerminator(base::decodeCodePoint(rest, offset))) return std::nullopt;
  }
  return DirectiveMatch{indentation, codes, rest};
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
}

std::vector<std::string> splitCodes(std::string_view codes) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start <= codes.size()) {
    const std::size_t comma = std::min(codes.find(',', start), codes.size());
    const std::string_view code = trimScript(codes.substr(start, comma - start));
    if (!code.empty()) result.emplace_back(code);
    start = comma + 1;
  }
  return result;
}

bool isCommentOrBlank(std::string_view line) {
  const std::string_view trimmed = trimScript(line);
  return trimmed.empty() || trimmed.starts_with("//");
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.push_back('\n');
    text += lines[i];
  }
  return text;
}

// A directive is one line: a reason must not be able to end it and write lines of its own.
std::string oneLineReason(std::string_view reason) {
  std::string out;
  std::size_t offset = 0;
  while (offset < reason.size()) {
    const std::size_t start = offset;
    const char32_t c = base::decodeCodePoint(reason, offset);
    const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
    if (control) {
      out.push_back(' ');
    } else {
      out.append(reason.substr(start, offset - start));
    }
  }
  return out;
}

}  // namespace

DiagnosticSuppressions DiagnosticSuppressions::parse(std::string_view text) {
  DiagnosticSuppressions result;
  const std::vector<std::string_view> lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto file = matchDirective(lines[i], kFileWord)) {
      const std::string reason(trimScript(file->rest));
      for (const std::string& code : splitCodes(file->codes)) result.fileWide[code] = reason;
      continue;
    }
    const auto directive = matchDirective(lines[i], kLineWord);
    if (!directive) continue;
    std::size_t target = i + 1;
    while (target < lines.size() && isCommentOrBlank(lines[target])) ++target;
    if (target == lines.size()) continue;
    const std::string reason(trimScript(directive->rest));
    auto& codes = result.byLine[static_cast<std::int64_t>(target)];
    for (const std::string& code : splitCodes(directive->codes)) codes[code] = reason;
  }
  return result;
}

bool DiagnosticSuppressions::suppresses(std::string_view code, std::int64_t line) const {
  const std::string key(code);
  if (fileWide.contains(key)) return true;
  const auto found = byLine.find(line);
  return found != byLine.end() && found->second.contains(key);
}

std::string insertIgnoreDirective(std::string_view text, std::string_view code, std::optional<std::int64_t> line,
                                  std::string_view reason) {
  const std::string safeReason = oneLineReason(reason);
  const std::string_view trimmedReason = trimScript(safeReason);
  std::string suffix = trimmedReason.empty() ? std::string() : " — " + std::string(trimmedReason);
  const std::vector<std::string_view> views = splitLines(text);
  std::vector<std::string> lines(views.begin(), views.end());
  const std::string_view word = line ? kLineWord : kFileWord;

  std::optional<std::size_t> existing;
  if (!line) {
    for (std::size_t i = 0; i < lines.size() && !existing; ++i) {
      if (matchDirective(lines[i], word)) existing = i;
    }
  } else {
    for (auto i = std::min<std::int64_t>(*line, static_cast<std::int64_t>(lines.size())) - 1; i >= 0; --i) {
      const auto index = static_cast<std::size_t>(i);
      if (matchDirective(lines[index], word)) {
        existing = index;
        break;
      }
      if (!isCommentOrBlank(lines[index])) break;
    }
  }

  if (existing) {
    const auto match = matchDirective(lines[*existing], word);
    std::vector<std::string> codes = splitCodes(match->codes);
    for (const std::string& present : codes) {
      if (present == code) return std::string(text);
    }
    const std::string_view trailing = trimScript(match->rest);
    if (!trailing.empty()) suffix = " " + std::string(trailing);
    codes.emplace_back(code);
    std::string joined;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (i > 0) joined.push_back(',');
      joined += codes[i];
    }
    lines[*existing] = std::string(match->indentation) + "// " + std::string(word) + " " + joined + suffix;
    return joinLines(lines);
  }

  if (!line) return "// " + std::string(word) + " " + std::string(code) + suffix + "\n" + std::string(text);
  // The directive takes the indentation of the line it targets, so it reads as part of it.
  const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(*line, 0, static_cast<std::int64_t>(lines.size())));
  const std::string indentation =
      at < lines.size() ? lines[at].substr(0, skipScriptWhitespace(lines[at], 0)) : std::string();
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
               indentation + "// " + std::string(word) + " " + std::string(code) + suffix);
  return joinLines(lines);
}

}  // namespace tovik::analysis
