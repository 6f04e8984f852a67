/*
 * Reads the agent's terminal text to tell which prompt it shows, and works out the keys or steps
 * that answer it. Screen text first goes through squeezeWhitespace, so the markers are spelled
 * without spaces and still match where the screen spaces or wraps the words differently. The model
 * switch builds on this: markBefore finds the selection mark, and modelSwitchConfirmKeys turns its
 * position into keys. No function keeps state between calls.
 */
#include "agents/coding_agent/startup_dialogs.h"

#include <array>

#include "agents/coding_agent/screen_text_forms.h"

namespace tovik::agents {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whether the selection mark stands right before the last `accept` of the squeezed text.
std::optional<bool> markBefore(std::string_view text, std::string_view accept) {
  const std::string squeezed = squeezeWhitespace(text);
  // The text accumulates, so older drawings of the prompt may still be in it; the last occurrence
  // is the current one.
  const std::size_t at = squeezed.rfind(accept);
  if (at == std::string::npos) return std::nullopt;
  std::string_view before = std::string_view(squeezed).substr(0, at);
  // One trailing option number ("2.") is not part of the mark.
  if (!before.empty() && before.back() == '.') {
    // With "❯2." before the label, the walk goes back from the dot over "2" and leaves "❯". A dot
    // without digits before it is not an option number and stays.
    std::size_t digits = before.size() - 1;
    while (digits > 0 && before[digits - 1] >= '0' && before[digits - 1] <= '9') --digits;
    if (digits < before.size() - 1) before = before.substr(0, digits);
  }
  constexpr std::string_view kMark = "❯";
  // The mark takes several bytes in UTF-8, so its whole length is compared, not one character.
  return before.size() >= kMark.size() && before.substr(before.size() - kMark.size()) == kMark;
}

const KeyBytes kEnter = {13};
// The bytes of the Up arrow, ESC [ A, followed by Enter.
const KeyBytes kUpEnter = {27, 91, 65, 13};

}  // namespace

bool matchesReadyMarker(std::string_view text) {
  const std::string squeezed = squeezeWhitespace(text);
  for (std::string_view marker :
       {"shift+tabtocycle", "forshortcuts", "accepteditson", "bypasspermissionson", "planmodeon"}) {
    if (contains(squeezed, marker)) return true;
  }
  return false;
}

std::optional<ClaudeStartupDialog> matchStartupDialog(std::string_view text) {
  const std::string squeezed = squeezeWhitespace(text);
  // The cancel hint has to be there as well, so that the phrases below do not count as a dialog
  // when they merely occur in other output.
  if (!contains(squeezed, "esctocancel")) return std::nullopt;
  // The order decides when accumulated text holds several phrases: bypass wins over MCP approval,
  // and that over trust.
  if (contains(squeezed, "bypasspermissionsmode")) return ClaudeStartupDialog::bypassPermissions;
  if (contains(squeezed, "mcpserver") &&
      (contains(squeezed, "usethisandallfuture") || contains(squeezed, "alltoolcallsrequireapproval"))) {
    return ClaudeStartupDialog::mcpApproval;
  }
  if (contains(squeezed, "trustthisfolder")) return ClaudeStartupDialog::trust;
  return std::nullopt;
}

std::optional<bool> cursorIsOnModelSwitchAccept(std::string_view text) { return markBefore(text, "yes,switchto"); }

KeyBytes modelSwitchConfirmKeys(std::string_view text) {
  const std::optional<bool> onAccept = cursorIsOnModelSwitchAccept(text);
  // Without the accept option in the text there is nothing to confirm, and the empty list sends no
  // key.
  if (!onAccept) return {};
  return *onAccept ? kEnter : kUpEnter;
}

ModelSwitchPlan planModelSwitch(bool sessionRuns, const std::string& sessionModel, bool turnRunning,
                                const std::string& selectedModel) {
  // The order matters: without a running session the model names are not compared, and an
  // unchanged model needs no action even during a turn.
  if (!sessionRuns) return ModelSwitchPlan::atNextSpawn;
  if (sessionModel == selectedModel) return ModelSwitchPlan::nothing;
  if (turnRunning) return ModelSwitchPlan::whenIdle;
  return ModelSwitchPlan::applyNow;
}

std::optional<int> shiftTabStepsTo(std::string_view from, std::string_view to) {
  constexpr std::array<std::string_view, 4> kCycle = {"auto", "manual", "acceptEdits", "plan"};
  int fromIndex = -1;
  int toIndex = -1;
  for (int i = 0; i < 4; ++i) {
    if (kCycle[static_cast<std::size_t>(i)] == from) fromIndex = i;
    if (kCycle[static_cast<std::size_t>(i)] == to) toIndex = i;
  }
  if (fromIndex < 0 || toIndex < 0) return std::nullopt;
  // The cycle runs forward only, and % can be negative in C++: from plan (3) to auto (0) gives -3,
  // then 1, so one press. Equal modes give 0.
  return ((toIndex - fromIndex) % 4 + 4) % 4;
}

std::string keyText(const KeyBytes& keys) {
  std::string text;
  for (int key : keys) text += static_cast<char>(key);
  return text;
}

std::pair<std::string, std::string> splitAtLastEnter(const KeyBytes& keys) {
  // Stops before index 0, so a lone Enter is not split off from nothing. {27, 91, 65, 13} splits
  // at index 3 into the arrow and the Enter; {13} goes whole into the first part.
  for (std::size_t i = keys.size(); i-- > 1;) {
    if (keys[i] == 13) {
      return {keyText(KeyBytes(keys.begin(), keys.begin() + static_cast<long>(i))),
              keyText(KeyBytes(keys.begin() + static_cast<long>(i), keys.end()))};
    }
  }
  return {keyText(keys), std::string()};
}

std::string startupDialogName(ClaudeStartupDialog dialog) {
  switch (dialog) {
    case ClaudeStartupDialog::trust:
      return "ClaudeStartupDialog.trust";
    case ClaudeStartupDialog::mcpApproval:
      return "ClaudeStartupDialog.mcpApproval";
    case ClaudeStartupDialog::bypassPermissions:
      return "ClaudeStartupDialog.bypassPermissions";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace tovik::agents
