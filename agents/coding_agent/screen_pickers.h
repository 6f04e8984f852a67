#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/coding_agent/startup_dialogs.h"

namespace tovik::agents {

// A question the agent shows as a menu on its screen. `options` are the rows as shown, the
// meta rows ("Type something.", "Chat about this", "Submit") included.
struct ScreenPicker {
  std::string question;
  std::vector<std::string> options;
  int cursor = 0;
  // The options carry check boxes; `checked` holds one tick per option.
  bool multiSelect = false;
  std::vector<bool> checked;

  bool operator==(const ScreenPicker&) const = default;
  // What tells one menu from the next one.
  std::string key() const;
  std::vector<std::string> realOptions() const;
  bool hasOption(const std::string& label) const;
};

bool isPickerMetaRow(const std::string& label);

// The numbered picker above its "Enter to select" footer, else the unnumbered menu above its
// "Enter to confirm" footer, else the numbered menu under the plan's "Would you like to
// proceed?"; nullopt when none is on screen.
std::optional<ScreenPicker> extractPickerQuestion(const std::vector<std::string>& lines);
// Up or Down to the option with this label, then Enter; nullopt for a label that is not offered.
std::optional<KeyBytes> planMenuKeystrokes(const ScreenPicker& picker, const std::string& label);

}  // namespace tovik::agents
