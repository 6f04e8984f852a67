/*
 * Finds menus in terminal screen rows and works out the keys that choose an option in them.
 * extractPickerQuestion searches for the lowest "enter to select" footer and gathers numbered rows
 * upward from it; without such a footer it tries confirmMenu, then anchoredMenu. Numbered rows
 * pass through readOption and then fromOptions, which checks their numbering and reads the check
 * boxes. The results depend on nothing but the rows passed in. planMenuKeystrokes counts its arrow
 * presses from the picker's cursor, so the picker has to match what the screen shows when the keys
 * are sent.
 */
#include "agents/coding_agent/screen_pickers.h"

#include <algorithm>

#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "base/regex/js_regex.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// One menu row as read. The number 0 stands for "no usable number": confirmMenu stores it for its
// unnumbered rows.
struct PickerOption {
  bool marked = false;
  int number = 0;
  std::string label;
};

// "  ❯ 2. Yes " yields the mark, "2" and "Yes". The label needs a visible character, so a bare "2.
// " is no option.
const base::JsRegex& pickerOptionPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile("^\\s*(❯)?\\s*(\\d+)\\.\\s+(.*\\S)\\s*$", "u");
  return pattern;
}

// Runs on a label whose number is already gone: "[x] Tests" yields "x" and "Tests".
const base::JsRegex& checkboxPattern() {
  static const base::JsRegex pattern = base::JsRegex::compile("^\\[(.)\\]\\s+(.*\\S)\\s*$", "u");
  return pattern;
}

std::optional<PickerOption> readOption(const std::string& row) {
  const std::optional<base::JsMatch> match = pickerOptionPattern().exec(row);
  if (!match) return std::nullopt;
  PickerOption option;
  option.marked = match->group(1).has_value();
  try {
    option.number = std::stoi(*match->group(2));
  } catch (...) {
    // Digits too large for an int end up here; 0 matches no position, so fromOptions rejects the
    // whole menu.
    option.number = 0;
  }
  option.label = std::string(base::trim(*match->group(3)));
  return option;
}

std::string trimmedRow(const std::string& row) { return std::string(base::trim(row)); }

// Walks up past blank rows, rules and option rows. The first other row decides: if it is chrome
// the title is empty, and the search does not go on above it.
std::string titleAbove(const std::vector<std::string>& lines, int row) {
  for (int above = row - 1; above >= 0; --above) {
    const std::string t = trimmedRow(lines[static_cast<std::size_t>(above)]);
    if (t.empty() || t.rfind("─", 0) == 0 || readOption(lines[static_cast<std::size_t>(above)])) continue;
    return isChromeRow(t) ? std::string() : t;
  }
  return {};
}

// True for an empty list as well; both callers have made sure of at least two options before
// asking.
bool onlyMetaRows(const std::vector<std::string>& labels) {
  return std::all_of(labels.begin(), labels.end(), [](const std::string& label) { return isPickerMetaRow(label); });
}

// Numbered options from the top: 1, 2, 3 … with check boxes read off their labels.
std::optional<ScreenPicker> fromOptions(std::string question, const std::vector<PickerOption>& options) {
  if (options.size() < 2) return std::nullopt;
  ScreenPicker picker;
  picker.question = std::move(question);
  for (std::size_t i = 0; i < options.size(); ++i) {
    // The numbers must run without a gap, so rows 2, 3 (the first one scrolled away) or 1, 2, 2
    // give no picker. This keeps an option's index equal to its number minus one.
    if (options[i].number != static_cast<int>(i) + 1) return std::nullopt;
    if (const std::optional<base::JsMatch> box = checkboxPattern().exec(options[i].label)) {
      picker.options.push_back(std::string(base::trim(*box->group(2))));
      // Whatever character stands in the box counts as a tick, except a space.
      picker.checked.push_back(*box->group(1) != " ");
      // One row with a box makes the whole menu multi-select; rows without a box still get a
      // false, so `checked` stays as long as `options`.
      picker.multiSelect = true;
    } else {
      picker.options.push_back(options[i].label);
      picker.checked.push_back(false);
    }
    // With no marked row the cursor keeps its default of 0.
    if (options[i].marked) picker.cursor = static_cast<int>(i);
  }
  if (onlyMetaRows(picker.options)) return std::nullopt;
  return picker;
}

bool isConfirmFooter(const std::string& row) {
  const std::string lower = lowerScreenText(row);
  return lower.find("enter to confirm") != std::string::npos && lower.find("esc to cancel") != std::string::npos;
}

// A menu without numbers: rows under a title, one of them marked, above "Enter to confirm".
std::optional<ScreenPicker> confirmMenu(const std::vector<std::string>& lines) {
  // Searching from the bottom takes the newest footer and leaves an older menu further up alone.
  int footer = static_cast<int>(lines.size()) - 1;
  while (footer >= 0 && !isConfirmFooter(lines[static_cast<std::size_t>(footer)])) --footer;
  if (footer < 0) return std::nullopt;
  std::vector<PickerOption> collected;
  std::string title;
  for (int row = footer - 1; row >= 0; --row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    const std::string t = trimmedRow(line);
    if (t.empty()) {
      // Blank rows between the footer and the menu are skipped; the first blank row above
      // collected options ends the menu.
      if (!collected.empty()) {
        title = titleAbove(lines, row);
        break;
      }
      continue;
    }
    const bool marked = t.rfind("❯", 0) == 0;
    // Menu rows start with a space or the mark, so a row flush with the left edge is the title.
    if (!marked && line.rfind(" ", 0) != 0) {
      title = isChromeRow(t) ? std::string() : t;
      break;
    }
    const std::string label = marked ? trimmedRow(t.substr(std::string("❯").size())) : t;
    if (!label.empty()) collected.push_back({marked, 0, label});
  }
  std::reverse(collected.begin(), collected.end());
  if (collected.size() < 2) return std::nullopt;
  // Exactly one mark is required, which keeps indented prose above a similar footer from being
  // read as a menu.
  if (std::count_if(collected.begin(), collected.end(), [](const PickerOption& o) { return o.marked; }) != 1)
    return std::nullopt;
  ScreenPicker picker;
  picker.question = title;
  for (std::size_t i = 0; i < collected.size(); ++i) {
    picker.options.push_back(collected[i].label);
    picker.checked.push_back(false);
    if (collected[i].marked) picker.cursor = static_cast<int>(i);
  }
  if (onlyMetaRows(picker.options)) return std::nullopt;
  return picker;
}

// The lowest row with one of the plan's phrases settles the result: if no proper menu follows it,
// earlier rows with the phrase are not tried. Options are read downward, past leading blank rows,
// until the first row that is not an option.
std::optional<ScreenPicker> anchoredMenu(const std::vector<std::string>& lines) {
  for (int row = static_cast<int>(lines.size()) - 1; row >= 0; --row) {
    const std::string lower = lowerScreenText(lines[static_cast<std::size_t>(row)]);
    if (lower.find("would you like to proceed?") == std::string::npos && lower.find("ready to code?") == std::string::npos) {
      continue;
    }
    std::vector<PickerOption> options;
    for (std::size_t below = static_cast<std::size_t>(row) + 1; below < lines.size(); ++below) {
      if (std::optional<PickerOption> option = readOption(lines[below])) {
        options.push_back(*option);
      } else if (trimmedRow(lines[below]).empty() && options.empty()) {
        continue;
      } else {
        break;
      }
    }
    if (std::count_if(options.begin(), options.end(), [](const PickerOption& o) { return o.marked; }) != 1) {
      return std::nullopt;
    }
    std::optional<ScreenPicker> picker = fromOptions(trimmedRow(lines[static_cast<std::size_t>(row)]), options);
    // The plan's menu has no check boxes.
    if (picker && picker->multiSelect) return std::nullopt;
    return picker;
  }
  return std::nullopt;
}

}  // namespace

// The cursor and the ticks are left out, so moving the mark or ticking a box does not make it look
// like a new menu.
std::string ScreenPicker::key() const {
  std::string key = question;
  for (const std::string& option : options) key += "\x1f" + option;
  return key;
}

std::vector<std::string> ScreenPicker::realOptions() const {
  std::vector<std::string> real;
  for (const std::string& option : options)
    if (!isPickerMetaRow(option)) real.push_back(option);
  return real;
}

bool ScreenPicker::hasOption(const std::string& label) const {
  return std::find(options.begin(), options.end(), label) != options.end();
}

// The comparison is exact, case included; a longer label that merely contains "Submit" is a real
// option.
bool isPickerMetaRow(const std::string& label) {
  return label == "Type something." || label == "Type something" || label == "Chat about this" || label == "Submit";
}

std::optional<ScreenPicker> extractPickerQuestion(const std::vector<std::string>& lines) {
  int footer = -1;
  for (int row = static_cast<int>(lines.size()) - 1; row >= 0; --row) {
    const std::string lower = lowerScreenText(lines[static_cast<std::size_t>(row)]);
    if (lower.find("enter to select") != std::string::npos &&
        (lower.find("esc to cancel") != std::string::npos || lower.find("keys to navigate") != std::string::npos)) {
      footer = row;
      break;
    }
  }
  if (footer < 0) {
    if (std::optional<ScreenPicker> menu = confirmMenu(lines)) return menu;
    return anchoredMenu(lines);
  }
  std::vector<PickerOption> collected;
  std::string question;
  for (int row = footer - 1; row >= 0; --row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    if (std::optional<PickerOption> option = readOption(line)) {
      collected.push_back(*option);
      // Option 1 is the top of the menu; stopping here keeps numbered text higher on the screen
      // out of it.
      if (option->number == 1) {
        question = titleAbove(lines, row);
        break;
      }
      continue;
    }
    const std::string t = trimmedRow(line);
    if (t.empty()) {
      if (!collected.empty()) {
        question = titleAbove(lines, row);
        break;
      }
      continue;
    }
    // Rules and rows indented by two or more spaces, such as a description under an option, do not
    // end the menu. Other text does, and becomes the question.
    if (t.rfind("─", 0) == 0 || line.rfind("  ", 0) == 0) continue;
    question = isChromeRow(t) ? std::string() : t;
    break;
  }
  // The rows were gathered bottom up (3, 2, 1), while fromOptions expects them from 1.
  std::reverse(collected.begin(), collected.end());
  return fromOptions(question, collected);
}

// With the cursor at 0 and the label at index 2, the distance is 2: two Down sequences, then
// Enter. A distance of 0 gives Enter alone. When two options share a label, the first one is
// chosen.
std::optional<KeyBytes> planMenuKeystrokes(const ScreenPicker& picker, const std::string& label) {
  const auto found = std::find(picker.options.begin(), picker.options.end(), label);
  if (found == picker.options.end()) return std::nullopt;
  const int distance = static_cast<int>(found - picker.options.begin()) - picker.cursor;
  KeyBytes keys;
  for (int step = 0; step < std::abs(distance); ++step) keys.insert(keys.end(), {27, 91, distance < 0 ? 65 : 66});
  keys.push_back(13);
  return keys;
}

}  // namespace tovik::agents
