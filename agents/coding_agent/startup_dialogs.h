#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

enum class ClaudeStartupDialog { trust, mcpApproval, bypassPermissions };
enum class ModelSwitchPlan { nothing, atNextSpawn, applyNow, whenIdle };

using KeyBytes = std::vector<int>;

// All of these read the accumulated screen text in lower case.
bool matchesReadyMarker(std::string_view text);
std::optional<ClaudeStartupDialog> matchStartupDialog(std::string_view text);
std::optional<bool> cursorIsOnModelSwitchAccept(std::string_view text);
KeyBytes modelSwitchConfirmKeys(std::string_view text);

ModelSwitchPlan planModelSwitch(bool sessionRuns, const std::string& sessionModel, bool turnRunning,
                                const std::string& selectedModel);
// Shift+Tab presses from one permission mode to another; nullopt when either is outside the cycle.
std::optional<int> shiftTabStepsTo(std::string_view from, std::string_view to);

// The keys as text for a terminal write.
std::string keyText(const KeyBytes& keys);
// A key list split at its last Enter: what goes first, and the Enter with what follows (empty
// when the list has no Enter after its first key, so that the whole list goes at once).
std::pair<std::string, std::string> splitAtLastEnter(const KeyBytes& keys);

std::string startupDialogName(ClaudeStartupDialog dialog);

}  // namespace tovik::agents
