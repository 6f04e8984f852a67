// The user's model and permission-mode choices, carried to the running agent through its own
// command and keys.
#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/screen_text_forms.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/coding_agent/startup_dialogs.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"

namespace tovik::agents {

using namespace std::chrono_literals;

namespace {

// Whether the user's default model in the settings file is no longer the one read before the switch.
bool userModelChanged(const std::string& settingsPath, const std::optional<std::string>& before) {
  try {
    // With no file, the default has changed only if one was read before the switch.
    if (!base::isFile(settingsPath)) return before.has_value();
    return readUserModel(base::readFile(settingsPath)) != before;
  } catch (const std::exception&) {
    // A failed read, perhaps in the middle of a write, counts as unchanged, so the caller's wait
    // goes on until its own time limit.
    return false;
  }
}

}  // namespace

void ClaudeAgentPlugin::setSelectedModel(const std::string& model) {
  if (model == selectedModel_) return;
  selectedModel_ = model;
  writeLog_(AgentLogLevel::info, "config", "Model: " + model);
  applyModelChoice_();
}

void ClaudeAgentPlugin::applyModelChoice_() {
  switch (planModelSwitch(state_.ptySession != nullptr, state_.sessionModel, state_.turnInProgress,
                          selectedModel_)) {
    case ModelSwitchPlan::nothing:
    // Nothing is typed in these two cases; the choice stays in selectedModel_.
    case ModelSwitchPlan::atNextSpawn:
      return;
    case ModelSwitchPlan::whenIdle:
      writeLog_(AgentLogLevel::info, "config",
                "Модель " + selectedModel_ + ": идёт ход — переключу, когда агент остановится");
      return;
    // The switch is not awaited, so setSelectedModel returns without its outcome, which shows in
    // the log and in state_.sessionModel.
    case ModelSwitchPlan::applyNow:
      (void)switchLiveModel_(selectedModel_);
      return;
  }
}

base::Future<void> ClaudeAgentPlugin::switchLiveModel_(std::string model) {
  if (model == "default") {
    writeLog_(AgentLogLevel::info, "config",
              "Модель default вступит в силу со следующей сессии: живой сказать «решай сам» нечем");
    co_return;
  }
  if (modelSwitchInFlight_ || !state_.ptySession) co_return;
  // While set, this also keeps onDialog_ from turning the "Switch model?" question into a card,
  // since the code below answers it.
  modelSwitchInFlight_ = true;
  // The frame may end after the plug-in (freed with its loop): the flag is cleared only while it is.
  const base::LifetimeToken alive = alive_.token();
  // The destructor covers each co_return and a thrown exception alike. It refers to alive, which
  // must therefore be declared before it and so outlive it.
  struct Clear {
    bool& flag;
    const base::LifetimeToken& alive;
    ~Clear() {
      if (alive.alive()) flag = false;
    }
  } clear{modelSwitchInFlight_, alive};
  // Kept to recognise the session after a wait: if state_.ptySession no longer holds this pointer,
  // the keys would go to another session.
  ClaudePtySession* session = state_.ptySession.get();
  if (!state_.screen || !inputBoxReady(state_.screen->screenLines())) {
    writeLog_(AgentLogLevel::warning, "config",
              "Поле ввода не на экране — /model " + model + " не набираю, сессия осталась на " +
                  state_.sessionModel);
    co_return;
  }
  const std::string settingsPath = SessionRegistryStore::configDir() + "/settings.json";
  // Has to be read before /model is typed, because that command overwrites the default to be put
  // back later.
  std::optional<std::string> remembered;
  try {
    if (base::isFile(settingsPath)) remembered = readUserModel(base::readFile(settingsPath));
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "config", std::string("Настройки CLI не прочитались: ") + error.what());
  }
  session->writeText("/model " + model);
  // Parentheses matter: this is one byte of value 13, the Enter key, whereas braces would make two
  // bytes, 1 and 13.
  co_await session->sendKeys(KeyBytes(1, 13), 120ms);
  std::optional<std::string> menu;
  const auto deadline = base::EventLoop::current().now() + 6s;
  while (base::EventLoop::current().now() < deadline) {
    co_await loopDelay(150ms);
    // The plug-in's life is tested first because state_ belongs to it; reading state_ after its
    // end would touch freed memory.
    if (alive.ended() || state_.ptySession.get() != session) co_return;
    std::string text;
    for (const std::string& line : state_.screen->screenLines()) text += lowerScreenText(line) + "\n";
    // Without whitespace the match does not depend on how the screen spaces or wraps the words:
    // "Switch model?" becomes "switchmodel?". The question and its "No, go back" row must both be
    // there, so a half-drawn menu is polled again.
    const std::string squeezed = squeezeWhitespace(text);
    if (squeezed.find("switchmodel?") != std::string::npos &&
        squeezed.find("no,goback") != std::string::npos) {
      // The text with its line breaks is kept, not the squeezed form, and the confirming keys are
      // worked out from it.
      menu = text;
      break;
    }
  }
  if (!menu) {
    writeLog_(AgentLogLevel::warning, "config",
              "Вопроса «Switch model?» не дождались — сессия осталась на " + state_.sessionModel);
    co_return;
  }
  const KeyBytes keys = modelSwitchConfirmKeys(*menu);
  if (keys.empty()) {
    writeLog_(AgentLogLevel::warning, "config",
              "В вопросе о модели не видно пункта «Yes» — не нажимаю ничего");
    co_return;
  }
  co_await session->sendKeys(keys, 120ms);
  if (alive.ended()) co_return;
  // Recorded once the confirming keys are sent; applyModelChoice_ compares later choices with this
  // value.
  state_.sessionModel = model;
  writeLog_(AgentLogLevel::info, "config", "Сессия переведена на модель: " + model);
  // The program's /model also changes the user's default; a choice for one conversation must not.
  // It writes that default in its own time, so the restore waits to see it written (a busy machine
  // can take longer than any fixed pause).
  const auto writtenBy = base::EventLoop::current().now() + 3s;
  // The body runs first, so at least 100 ms pass before the file is examined. A replaced session
  // leaves by break rather than co_return, because the user's default still has to be restored.
  do {
    co_await loopDelay(100ms);
    if (alive.ended()) co_return;
    if (state_.ptySession.get() != session) break;
  } while (base::EventLoop::current().now() < writtenBy && !userModelChanged(settingsPath, remembered));
  try {
    if (base::isFile(settingsPath)) {
      // The file is read afresh, so other settings changed since the first read are kept. An unset
      // remembered model is passed on as such, and no result means nothing is written.
      if (const std::optional<std::string> restored =
              withUserModel(base::readFile(settingsPath), remembered)) {
        base::writeFileAtomically(settingsPath, *restored);
        writeLog_(AgentLogLevel::info, "config",
                  "Модель по умолчанию в настройках CLI возвращена: " + remembered.value_or("(ключ убран)"));
      }
    }
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "config",
              std::string("Модель по умолчанию в настройках CLI вернуть не вышло: ") + error.what());
  }
}

void ClaudeAgentPlugin::setPermissionMode(const std::string& mode) {
  // With no session there is nothing to press keys in, so the mode is just stored.
  if (!state_.ptySession) {
    permissionMode_ = mode;
    writeLog_(AgentLogLevel::info, "config", "Permission mode (стартовый): " + mode);
    return;
  }
  // No value means the key cycle cannot reach the mode; zero steps would make the loop below press
  // nothing.
  const std::optional<int> steps = shiftTabStepsTo(permissionMode_, mode);
  if (!steps) {
    writeLog_(AgentLogLevel::warning, "config",
              "Режим " + mode + " не достаётся нажатиями из " + permissionMode_ + " — оставляю как есть");
    return;
  }
  writeLog_(
      AgentLogLevel::info, "config",
      "Permission mode: " + permissionMode_ + " → " + mode + " (" + std::to_string(*steps) + " × shift+tab)");
  ClaudePtySession* session = state_.ptySession.get();
  const int count = *steps;
  // The lambda captures nothing on purpose: the closure is a temporary that is gone once this
  // statement ends, while the coroutine may still be suspended. Parameters are copied into its
  // frame and stay valid.
  base::detach([](ClaudeAgentPlugin* self, base::LifetimeToken alive, ClaudePtySession* target,
                  int presses) -> base::Future<void> {
    for (int press = 0; press < presses; ++press) {
      // Tested before every press, since the plug-in or the session can go away during the pause;
      // the remaining presses are then dropped.
      if (alive.ended() || self->state_.ptySession.get() != target) co_return;
      // A key meant for the input box never goes to a menu or dialog that came up instead.
      if (!self->state_.screen || !inputBoxReady(self->state_.screen->screenLines())) {
        self->writeLog_(AgentLogLevel::warning, "config", "Поле ввода не на экране — режим не переключаю");
        co_return;
      }
      // ESC [ Z is the terminal sequence for shift+tab. The pause after it gives the screen time
      // to redraw before the next input box check.
      target->writeBytes("\x1b[Z");
      co_await loopDelay(120ms);
    }
  }(this, alive_.token(), session, count));
}

}  // namespace tovik::agents
