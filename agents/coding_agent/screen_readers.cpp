/*
 * Reads the agent's state off terminal rows by matching glyphs and phrases. isStatusRow,
 * isChromeRow and isToolProgressRow tell interface rows from answer text; extractAssistantText
 * depends on them to find where an answer starts and ends, and the menu readers use isChromeRow to
 * turn down titles. The input line, the permission mode and the answer are searched from the
 * bottom, so the lowest match wins, while extractStatus takes the first match from the top.
 * Nothing is remembered between calls except the compiled patterns.
 */
#include "agents/coding_agent/screen_readers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/regex/js_regex.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

using std::string_view;

bool has(string_view text, string_view part) { return text.find(part) != string_view::npos; }
std::string trimmed(string_view text) { return std::string(base::trim(text)); }

std::string lowerAscii(string_view text) { return lowerScreenText(text); }

// A bullet such as "* item" matches too, so callers also ask for an ellipsis or a seconds count.
const base::JsRegex& spinnerGlyph() {
  static const base::JsRegex pattern = base::JsRegex::compile("^[·✻✽✶✳✢●∗*⚹∴✧]\\s", "u");
  return pattern;
}
// The bracket is left open on purpose of matching "(12s · thinking)" as well as "(12s)".
const base::JsRegex& secondsPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile("\\(\\d+s", "u");
  return pattern;
}
const base::JsRegex& tokensPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile("\\d+\\s*tokens?\\b", "u");
  return pattern;
}
// The whole row must be one capitalised word and the single "…" character: "Thinking…" matches,
// "Thinking hard…" does not.
const base::JsRegex& oneWordEllipsis() {
  static const base::JsRegex pattern = base::JsRegex::compile("^\\p{Lu}\\p{L}*…$", "u");
  return pattern;
}
// The digits matter: "Running 3 commands" is progress, "Running tests" may be part of an answer.
const base::JsRegex& toolProgressVerb() {
  static const base::JsRegex pattern = base::JsRegex::compile(
      "^(Calling |Called |Running \\d|Searching for \\d|Searched for \\d|Fetching |Reading \\d+ file|Read \\d+ file|"
      "Booting |Waiting )",
      "u");
  return pattern;
}

bool isSpinnerTailFragment(string_view text) { return has(text, "· thinking)") || text.ends_with("thinking)"); }

bool isRetry(string_view text) { return has(text, "Retrying") || has(text, "error attempt"); }

// A marker counts anywhere in a row, not just at its start. The array size must equal the number
// of entries: a larger size would add empty markers, and an empty marker is found in every row.
constexpr std::array<string_view, 28> kChromeMarkers = {
    "❯", "╭", "╮", "╰", "╯", "│", "├", "┤", "─", "◆", "◇", "═", "║", "⏵", "✻", "✽", "✶", "✳", "✢",
    "? for", "Update available", "/effort", "Press Ctrl", "Tip:", "bypass permissions", "shift+tab", "for agents",
    "auto-accept"};

constexpr std::array<string_view, 4> kCutMarkers = {"? for shortcuts", "esc to interrupt", "? for ", "Jump to "};

// Each marker is looked for in what the previous cuts left, so the text ends before the earliest
// one: "Done. esc to interrupt" becomes "Done.".
std::string cutInlineChrome(std::string text) {
  for (string_view marker : kCutMarkers) {
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) text.resize(at);
  }
  return std::string(base::trimEnd(text));
}

}  // namespace

bool isStatusRow(const std::string& t) {
  if (has(t, "esc to interrupt")) return true;
  if ((has(t, "↓") || has(t, "↑")) && has(t, "token")) return true;
  if (isRetry(t)) return true;
  // This matches anywhere in the row, so prose such as "uses 500 tokens" counts as a status row
  // too.
  if (tokensPattern().test(t)) return true;
  if (isSpinnerTailFragment(t)) return true;
  if (oneWordEllipsis().test(t)) return true;
  return spinnerGlyph().test(t) && (has(t, "…") || has(t, "...") || secondsPattern().test(t));
}

bool isChromeRow(const std::string& t) {
  // Blank rows are not chrome, which lets an answer run on across its paragraph breaks.
  if (t.empty()) return false;
  for (string_view marker : kChromeMarkers) {
    if (has(t, marker)) return true;
  }
  return isStatusRow(t);
}

bool isToolProgressRow(const std::string& text) {
  std::string t = text;
  // The record mark is dropped first, so "⏺ Reading 2 files" and "Reading 2 files" are judged
  // alike.
  if (t.starts_with("⏺")) t = std::string(base::trimStart(string_view(t).substr(std::string_view("⏺").size())));
  if (t.starts_with("⎿") || t.starts_with("└") || t.starts_with("╰")) return true;
  return toolProgressVerb().test(t);
}

// Narrower than isStatusRow: a token count or a lone "Thinking…" does not make the agent busy
// here.
bool screenIsWorking(const ScreenLines& lines) {
  for (const std::string& row : lines) {
    if (has(row, "esc to interrupt")) return true;
    const std::string t = trimmed(row);
    if (isRetry(t) || isSpinnerTailFragment(t)) return true;
    if (spinnerGlyph().test(t) && (has(t, "…") || secondsPattern().test(t))) return true;
  }
  return false;
}

// A menu's selection mark is the same "❯", so a result alone does not prove the input box is
// there; inputBoxReady rules out menus and dialogs as well.
std::optional<std::string> extractInputLine(const ScreenLines& lines) {
  for (auto row = lines.rbegin(); row != lines.rend(); ++row) {
    const std::string t = trimmed(*row);
    if (!t.starts_with("❯")) continue;
    std::string content = trimmed(string_view(t).substr(std::string_view("❯").size()));
    std::string plain;
    for (std::size_t i = 0; i < content.size(); ++i) {
      // A no-break space takes two bytes in UTF-8; it becomes one plain space, and the extra
      // increment steps over its second byte.
      if (content.compare(i, 2, "\xC2\xA0") == 0) {
        plain += ' ';
        ++i;
      } else {
        plain += content[i];
      }
    }
    plain = trimmed(plain);
    // The hint shown in an unused box is not typed text. The result is an empty string, since
    // nullopt would mean that no box was found.
    if (plain.starts_with("Try \"")) return std::string();
    return plain;
  }
  return std::nullopt;
}

std::optional<std::string> extractStatus(const ScreenLines& lines) {
  static const base::JsRegex interrupt = base::JsRegex::compile("\\s*·?\\s*esc to interrupt", "gu");
  static const base::JsRegex leading = base::JsRegex::compile("^[·✻✽✶✳✢●∗*⚹∴✧\\s]+", "u");
  static const base::JsRegex blanks = base::JsRegex::compile("[ \\t]+", "gu");
  for (const std::string& row : lines) {
    const std::string t = trimmed(row);
    // Footer rows are passed over before the status test, because they may carry "esc to
    // interrupt" themselves.
    if (has(t, "bypass permissions") || has(t, "shift+tab") || has(t, "for agents")) continue;
    const bool status = has(t, "esc to interrupt") || isRetry(t) ||
                        (spinnerGlyph().test(t) && (has(t, "…") || secondsPattern().test(t)));
    if (!status) continue;
    // "✻ Working… (5s · esc to interrupt)" loses the hint, then the glyph, and comes out as
    // "Working… (5s)".
    std::string text = interrupt.replace(t, "");
    text = leading.replace(text, "");
    text = trimmed(blanks.replace(text, " "));
    // A row that held nothing but the glyph and the hint is empty by now, so the search moves on.
    if (!text.empty()) return text;
  }
  return std::nullopt;
}

std::optional<std::string> extractPermissionMode(const ScreenLines& lines) {
  static constexpr std::array<std::pair<string_view, string_view>, 5> kFooter = {{
      {"auto mode on", "auto"},
      {"manual mode on", "manual"},
      {"accept edits on", "acceptEdits"},
      {"plan mode on", "plan"},
      {"bypass permissions on", "bypassPermissions"},
  }};
  for (auto row = lines.rbegin(); row != lines.rend(); ++row) {
    const std::string t = trimmed(*row);
    // Requiring the footer's glyph keeps an answer that mentions "plan mode on" from being taken
    // for the mode.
    if (!t.starts_with("⏵") && !t.starts_with("⏸")) continue;
    const std::string lower = lowerAscii(t);
    for (const auto& [key, mode] : kFooter) {
      if (has(lower, key)) return std::string(mode);
    }
  }
  return std::nullopt;
}

bool isSubmitPrompt(const ScreenLines& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& row) { return has(lowerAscii(row), "ready to submit your answers"); });
}

// Joining the rows and dropping all white space finds the message even when it wraps over several
// rows.
bool modeUnavailableForModel(const ScreenLines& lines) {
  std::string joined;
  for (const std::string& row : lines) joined += lowerAscii(row) + " ";
  return has(squeezeWhitespace(joined), "modeunavailableforthismodel");
}

std::optional<std::string> extractAssistantText(const ScreenLines& lines) {
  constexpr string_view kRecord = "⏺";
  // The decrement sits in the condition so that the unsigned index reaches row 0 without wrapping
  // inside the body.
  for (std::size_t index = lines.size(); index-- > 0;) {
    const std::size_t mark = lines[index].find(kRecord);
    if (mark == std::string::npos) continue;
    std::string s = trimmed(string_view(lines[index]).substr(mark + kRecord.size()));
    // Records that report tools or status are skipped, so an older answer above them can still be
    // returned.
    if (isStatusRow(s) || has(s, "ctrl+o to expand") || isToolProgressRow(s)) continue;
    s = cutInlineChrome(s);
    if (s.empty()) continue;
    std::vector<std::string> block{s};
    for (std::size_t below = index + 1; below < lines.size(); ++below) {
      const std::string t = trimmed(lines[below]);
      // The first chrome row ends the answer; a tool progress row that is not chrome is merely
      // left out, and the rows below it still belong.
      if (isChromeRow(t)) break;
      const std::string cut = cutInlineChrome(t);
      if (!cut.empty() && !isToolProgressRow(cut)) block.push_back(cut);
    }
    std::string joined;
    for (const std::string& part : block) {
      if (!joined.empty()) joined += '\n';
      joined += part;
    }
    joined = trimmed(joined);
    if (!joined.empty()) return joined;
  }
  return std::nullopt;
}

}  // namespace tovik::agents
