#include "agents/coding_agent/screen_dialogs.h"

#include <algorithm>
#include <cstdlib>

#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "base/regex/js_regex.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

constexpr std::string_view kSide = "│";

// The text of a row inside the box, without its side edges.
std::string insideText(std::string_view row) {
  std::string_view text = base::trim(row);
  text = base::trim(text.substr(kSide.size()));
  if (text.ends_with(kSide)) text = base::trim(text.substr(0, text.size() - kSide.size()));
  return std::string(text);
}

const base::JsRegex& dialogOptionPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile("^(❯)?\\s*(\\d+)\\.\\s+(.*\\S)\\s*$", "u");
  return pattern;
}

bool isRule(std::string_view text) {
  return text.starts_with("─") || text.starts_with("═") || text.starts_with("╌");
}

// Whether a row below the box holds the input box's mark (or a menu's): the box is then text
// above it, a reply quoting a file say, and not the agent asking.
bool markBelow(const std::vector<std::string>& lines, int bottom) {
  for (std::size_t row = static_cast<std::size_t>(bottom) + 1; row < lines.size(); ++row)
    if (base::trim(lines[row]).starts_with("❯")) return true;
  return false;
}

// The rows inside the lowest box, top to bottom; nullopt when the screen shows no box, or shows
// one with the input box still below it.
std::optional<std::vector<std::string>> lowestBox(const std::vector<std::string>& lines) {
  int bottom = static_cast<int>(lines.size()) - 1;
  while (bottom >= 0 && !base::trim(lines[static_cast<std::size_t>(bottom)]).starts_with("╰")) --bottom;
  if (bottom < 0 || markBelow(lines, bottom)) return std::nullopt;
  int top = bottom - 1;
  while (top >= 0 && !base::trim(lines[static_cast<std::size_t>(top)]).starts_with("╭")) --top;
  if (top < 0) return std::nullopt;
  std::vector<std::string> rows;
  for (int row = top + 1; row < bottom; ++row) {
    const std::string_view text = base::trim(lines[static_cast<std::size_t>(row)]);
    if (text.starts_with(kSide)) rows.push_back(insideText(text));
  }
  return rows;
}

}  // namespace

std::string BoxedDialog::key() const {
  std::string key = title;
  for (const std::string& option : options) key += "\n" + option;
  return key;
}

std::optional<ClaudeStartupDialog> BoxedDialog::kind() const {
  std::string text = title;
  for (const std::string& detail : details) text += " " + detail;
  for (const std::string& option : options) text += " " + option;
  const std::string squeezed = squeezeWhitespace(lowerScreenText(text));
  if (squeezed.find("bypasspermissions") != std::string::npos) return ClaudeStartupDialog::bypassPermissions;
  if (squeezed.find("mcpserver") != std::string::npos) return ClaudeStartupDialog::mcpApproval;
  if (squeezed.find("trust") != std::string::npos && squeezed.find("folder") != std::string::npos)
    return ClaudeStartupDialog::trust;
  return std::nullopt;
}

std::string BoxedDialog::mcpServerName() const {
  if (kind() != ClaudeStartupDialog::mcpApproval) return {};
  std::vector<std::string> rows{title};
  rows.insert(rows.end(), details.begin(), details.end());
  // The name follows the last colon of the row that speaks of the server, or of the row below.
  const auto afterColon = [](const std::string& row) {
    const std::size_t colon = row.rfind(':');
    return std::string(base::trim(colon == std::string::npos ? std::string_view(row)
                                                             : std::string_view(row).substr(colon + 1)));
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (lowerScreenText(rows[i]).find("mcp server") == std::string::npos) continue;
    if (rows[i].find(':') == std::string::npos) continue;
    if (std::string name = afterColon(rows[i]); !name.empty()) return name;
    if (i + 1 < rows.size()) return afterColon(rows[i + 1]);
  }
  return {};
}

std::string BoxedDialog::cardQuestion() const {
  std::string question = title;
  for (const std::string& detail : details) question += "\n" + detail;
  const std::string server = mcpServerName();
  if (!server.empty() && question.find(server) == std::string::npos) question += "\nMCP server: " + server;
  return question;
}

std::optional<BoxedDialog> extractBoxedDialog(const std::vector<std::string>& lines) {
  const std::optional<std::vector<std::string>> rows = lowestBox(lines);
  if (!rows) return std::nullopt;
  BoxedDialog dialog;
  bool optionsEnded = false;
  for (const std::string& row : *rows) {
    if (const std::optional<base::JsMatch> option = dialogOptionPattern().exec(row);
        option && !optionsEnded) {
      if (std::atoi(option->group(2)->c_str()) != static_cast<int>(dialog.options.size()) + 1)
        return std::nullopt;
      if (option->group(1)) dialog.cursor = static_cast<int>(dialog.options.size());
      dialog.options.push_back(std::string(base::trim(*option->group(3))));
      continue;
    }
    // Text after the options (a hint, a blank row) is not the question.
    if (!dialog.options.empty()) {
      optionsEnded = true;
      continue;
    }
    if (row.empty() || isRule(row)) continue;
    if (dialog.title.empty()) {
      dialog.title = row;
    } else {
      dialog.details.push_back(row);
    }
  }
  if (dialog.options.size() < 2) return std::nullopt;
  return dialog;
}

bool dialogOnScreen(const std::vector<std::string>& lines) {
  // Words alone ("trust this folder … esc to cancel" in a reply) are no dialog.
  return extractBoxedDialog(lines).has_value();
}

bool inputBoxReady(const std::vector<std::string>& lines) {
  return extractInputLine(lines) && !extractPickerQuestion(lines) && !dialogOnScreen(lines);
}

std::optional<KeyBytes> dialogKeysFor(const BoxedDialog& dialog, const std::string& label) {
  const auto found = std::find(dialog.options.begin(), dialog.options.end(), label);
  if (found == dialog.options.end() || dialog.cursor < 0) return std::nullopt;
  const int target = static_cast<int>(found - dialog.options.begin());
  KeyBytes keys;
  for (int step = 0; step < std::abs(target - dialog.cursor); ++step)
    keys.insert(keys.end(), {27, 91, target > dialog.cursor ? 66 : 65});
  keys.push_back(13);
  return keys;
}

}  // namespace tovik::agents
