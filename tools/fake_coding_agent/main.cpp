// The fake coding agent: answers --version and --help, then draws the agent's terminal screens
// in its pseudo-terminal, takes pasted prompts and keys, calls tools of the project's MCP servers
// and writes the session's transcript.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fake_coding_agent/fake_mcp_client.h"
#include "tools/fake_coding_agent/fake_scenario.h"
#include "tools/fake_coding_agent/fake_screen.h"
#include "tools/fake_coding_agent/fake_transcript.h"

// Declared outside the namespace so that it names the C library's global variable.
extern char** environ;

namespace fake_agent {
namespace {

using nlohmann::json;

constexpr const char* kDefaultHelp =
    "Usage: claude [options] [command] [prompt]\n\n"
    "Options:\n"
    "  --add-dir <directories...>       Additional directories to allow tool access to\n"
    "  --allowedTools <tools...>        Tools to allow without asking\n"
    "  --disallowedTools <tools...>     Tools to deny\n"
    "  --model <model>                  Model for the current session\n"
    "  --permission-mode <mode>         Permission mode for the session\n"
    "  -r, --resume [sessionId]         Resume a conversation\n"
    "  --session-id <uuid>              Use a specific session ID\n"
    "  --setting-sources <sources>      Setting sources to load\n"
    "  --debug-file <path>              Write debug logs to a file\n";

// The state of one session, passed to every step, menu and prompt. They all take keys from the
// same `pending` buffer, so keys that arrive during a step wait for whichever reader comes next.
struct Agent {
  std::vector<std::string> args;
  std::string sessionId;
  bool resume = false;
  std::string model = "claude-sonnet-4-5";
  std::string mode = "auto";
  std::string input;
  std::vector<std::string> answers;
  json scenario;
  // Index of the next scenario turn. A /model command does not use one up.
  std::size_t turn = 0;
  // Prompts taken so far, the /model command's included.
  std::size_t prompts = 0;
  int toolCalls = 0;
  // The last bytes written, kept so that "redraw" and "storm" can send the same frame again.
  std::string lastWrite;
  std::string pending;  // bytes read but not yet handled

  std::string transcript() const { return transcriptPath(sessionId); }
  void redraw() { write(idleScreen(answers, input, mode)); }
  void write(const std::string& bytes, int pieces = 1) {
    // Repeats pass lastWrite itself; assigning a string to itself leaves it unchanged.
    lastWrite = bytes;
    writeOut(bytes, pieces);
  }
};

std::optional<std::string> argAfter(const std::vector<std::string>& args, const std::string& flag) {
  // Stops one short of the end, so a flag without a value behind it counts as absent.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == flag) return args[i + 1];
  }
  return std::nullopt;
}

json environmentJson() {
  json env = json::object();
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text(*entry);
    // Splits at the first "=", so a value may contain more of them: "A=b=c" gives "A" the value
    // "b=c".
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return env;
}

// Waits up to `millis` for input; appends what came to `pending`. False when the terminal closed.
bool readInput(Agent& agent, int millis) {
  pollfd descriptor{STDIN_FILENO, POLLIN, 0};
  const int ready = ::poll(&descriptor, 1, millis);
  // A timeout or an interrupted poll is not a closed terminal, so the caller may try again.
  if (ready <= 0) return true;
  char buffer[4096];
  const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (got <= 0) return false;
  agent.pending.append(buffer, static_cast<std::size_t>(got));
  return true;
}

// Keeps collecting input during a delay without handling it, and ends the program if the terminal
// closes. A delay of 50 is read as slices of 20, 20 and 10; input that cuts a slice short can
// shorten the delay.
void sleepReading(Agent& agent, int millis) {
  const int slice = 20;
  for (int waited = 0; waited < millis; waited += slice) {
    if (!readInput(agent, std::min(slice, millis - waited))) std::exit(0);
  }
}

enum class Key { none, enter, up, down, right, shiftTab, interrupt, escape, text, paste };

// `text` is filled for typed and pasted input; the other keys leave it empty.
struct KeyEvent {
  Key key = Key::none;
  std::string text;
};

// The next whole key in `pending`, none while one is still incomplete.
KeyEvent nextKey(std::string& pending) {
  if (pending.empty()) return {};
  // Bracketed paste: both markers are 6 bytes long and the text lies between them. For a pasted
  // "hi" the end marker is at 8, so 2 bytes are taken and 14 erased.
  if (pending.rfind("\x1b[200~", 0) == 0) {
    const std::size_t end = pending.find("\x1b[201~");
    if (end == std::string::npos) return {};
    KeyEvent event{Key::paste, pending.substr(6, end - 6)};
    pending.erase(0, end + 6);
    return event;
  }
  if (pending[0] == '\x1b') {
    // An ESC not followed by "[" is the Escape key itself; the byte behind it stays for the next
    // call.
    if (pending.size() >= 2 && pending[1] != '[') {
      pending.erase(0, 1);
      return {Key::escape, ""};
    }
    if (pending.size() < 3) return {};
    const std::string paste = "\x1b[200~";
    // Part of a paste marker must wait for the rest. Cutting 3 bytes from it now would leave "00~"
    // to be read as typed text.
    if (pending.size() < paste.size() && paste.compare(0, pending.size(), pending) == 0) return {};
    const std::string sequence = pending.substr(0, 3);
    pending.erase(0, 3);
    if (sequence == "\x1b[A") return {Key::up, ""};
    if (sequence == "\x1b[B") return {Key::down, ""};
    if (sequence == "\x1b[C") return {Key::right, ""};
    if (sequence == "\x1b[Z") return {Key::shiftTab, ""};
    // An unknown sequence is consumed but reported as none, so callers carry on as if no key had
    // come.
    return {Key::none, ""};
  }
  const char c = pending[0];
  pending.erase(0, 1);
  // Line breaks inside a paste never get here, so pasting several lines does not submit the
  // prompt.
  if (c == '\r' || c == '\n') return {Key::enter, ""};
  // Raw mode delivers Ctrl+C as byte 3 instead of raising a signal.
  if (c == 3) return {Key::interrupt, ""};
  // One byte per event, so a character of several bytes arrives as several text events that the
  // receiver joins.
  return {Key::text, std::string(1, c)};
}

// Takes buffered keys first and reads just when no whole key is there. It returns no Key::none, so
// menus need not handle it.
KeyEvent waitKey(Agent& agent) {
  while (true) {
    KeyEvent event = nextKey(agent.pending);
    if (event.key != Key::none) return event;
    if (!readInput(agent, 200)) std::exit(0);
  }
}

// Draws a check-box list and ticks the marked row on each Enter; Enter on "Submit", or Right and
// then Enter, hands the ticks in. The ticks, or -1 when cancelled.
int runCheckboxMenu(Agent& agent, const json& menu) {
  const std::string title = menu.value("title", "");
  const std::vector<std::string> options = menu.value("options", std::vector<std::string>{});
  // Runs parallel to `options`, one flag per row; the "Submit" row's flag is never set.
  std::vector<bool> ticked(options.size(), false);
  int cursor = menu.value("cursor", 0);
  // Set by Right and never reset: from then on no row is marked, and the next Enter submits
  // wherever the cursor was.
  bool onSubmitTab = false;
  const auto draw = [&] {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < options.size(); ++i)
      rows.push_back(options[i] == "Submit" ? options[i]
                                            : std::string(ticked[i] ? "[✔] " : "[ ] ") + options[i]);
    // This footer contains "Enter to select", so menuScreen draws the layout without a box.
    return menuScreen(title, {}, rows, onSubmitTab ? -1 : cursor,
                      "Enter to select · ↑/↓ to navigate · Esc to cancel");
  };
  agent.write(draw(), menu.value("pieces", 1));
  std::string keys;
  while (true) {
    const KeyEvent event = waitKey(agent);
    if (event.key == Key::up && cursor > 0) --cursor;
    if (event.key == Key::down && cursor + 1 < static_cast<int>(options.size())) ++cursor;
    if (event.key == Key::right) onSubmitTab = true;
    if (event.key == Key::text || event.key == Key::paste)
      dump({{"event", "typedIntoMenu"}, {"text", event.text}});
    if (event.key == Key::escape) {
      dump({{"event", "menu"}, {"title", title}, {"choice", -1}, {"keys", keys + "escape"}});
      return -1;
    }
    // Has to come before the toggle below, or Enter on "Submit" would tick that row.
    if (event.key == Key::enter && (onSubmitTab || options[static_cast<std::size_t>(cursor)] == "Submit")) {
      json checked = json::array();
      for (std::size_t i = 0; i < options.size(); ++i)
        if (ticked[i]) checked.push_back(options[i]);
      dump({{"event", "menu"}, {"title", title}, {"checked", checked}, {"keys", keys + "submit"}});
      // 0 says that the ticks were handed in; the ticked options themselves go to the dump line.
      return 0;
    }
    if (event.key == Key::enter) {
      ticked[static_cast<std::size_t>(cursor)] = !ticked[static_cast<std::size_t>(cursor)];
      keys += "toggle ";
    } else if (event.key == Key::up || event.key == Key::down || event.key == Key::right) {
      keys += event.key == Key::up ? "up " : event.key == Key::down ? "down " : "right ";
    }
    agent.write(draw());
  }
}

// Draws a menu and moves its mark until Enter; the chosen index.
int runMenu(Agent& agent, const json& menu) {
  // Check-box menus have a key loop of their own; the kinds below differ just in how they are
  // drawn.
  if (menu.value("kind", "") == "checkbox") return runCheckboxMenu(agent, menu);
  const std::string title = menu.value("title", "");
  const std::vector<std::string> lines = menu.value("lines", std::vector<std::string>{});
  const std::vector<std::string> options = menu.value("options", std::vector<std::string>{});
  const std::string footer = menu.value("footer", "Enter to confirm · Esc to cancel");
  int cursor = menu.value("cursor", 0);
  const int pieces = menu.value("pieces", 1);
  // Counts the Enter keys dropped so far, up to the menu's "ignoreEnters".
  int ignoredEnters = 0;
  const bool numbered = menu.value("kind", "") != "plain";
  const auto draw = [&] {
    return numbered ? menuScreen(title, lines, options, cursor, footer)
                    : plainMenuScreen(title, options, cursor, footer);
  };
  agent.write(draw(), pieces);
  // Sends the same frame again several times before any key is read, as a burst of redraws.
  for (int storm = 0; storm < menu.value("storm", 0); ++storm) agent.write(agent.lastWrite);
  std::string keys;
  while (true) {
    const KeyEvent event = waitKey(agent);
    // The mark stops at the first and last row and does not wrap, but the key is still recorded.
    if (event.key == Key::up && cursor > 0) --cursor;
    if (event.key == Key::down && cursor + 1 < static_cast<int>(options.size())) ++cursor;
    if (event.key == Key::up || event.key == Key::down) {
      keys += event.key == Key::up ? "up " : "down ";
      agent.write(draw());
    }
    if (event.key == Key::text || event.key == Key::paste) {
      // Typing while a menu is up is what the studio must never do.
      dump({{"event", "typedIntoMenu"}, {"text", event.text}});
    }
    if (event.key == Key::escape) {
      dump({{"event", "menu"}, {"title", title}, {"choice", -1}, {"keys", keys + "escape"}});
      return -1;
    }
    // Comes before both branches that accept Enter, so a dropped key cannot choose a row.
    if (event.key == Key::enter && ignoredEnters < menu.value("ignoreEnters", 0)) {
      // A busy agent may drop a key: the menu stays as it was.
      ++ignoredEnters;
      keys += "ignored ";
      agent.write(draw());
      continue;
    }
    if (event.key == Key::enter &&
        options[static_cast<std::size_t>(cursor)].rfind("Type something", 0) == 0) {
      // The free-text row opens a field in place of the menu.
      keys += "enter";
      agent.write("\x1b[2J\x1b[H" + title + "\r\n\r\n❯ ");
      std::string typed;
      // Collects text and pastes until Enter. Other keys, Escape included, do nothing in this
      // field.
      for (KeyEvent key = waitKey(agent); key.key != Key::enter; key = waitKey(agent)) {
        if (key.key == Key::text || key.key == Key::paste) typed += key.text;
      }
      dump({{"event", "menu"}, {"title", title}, {"choice", cursor}, {"keys", keys}, {"text", typed}});
      return cursor;
    }
    if (event.key == Key::enter) {
      keys += "enter";
      dump({{"event", "menu"}, {"title", title}, {"choice", cursor}, {"keys", keys}});
      // The index counts from 0 and -1 stands for cancelled; runStep uses it to look up what
      // follows.
      return cursor;
    }
  }
}

// The dialogs set no footer, so runMenu's default applies and they are drawn in a box. Any kind
// other than "trust" and "mcp" gets the bypass warning.
json dialogMenu(const std::string& kind) {
  if (kind == "trust") {
    return {{"title", "Do you trust the files in this folder?"},
            {"lines", {"Claude Code may read, write or execute files in this folder."}},
            {"options", {"Yes, I trust this folder", "No, exit"}}};
  }
  if (kind == "mcp") {
    return {{"title", "New MCP server found in .mcp.json: tovik-editor"},
            {"lines",
             {"MCP servers may execute code or access system resources. All tool calls require approval."}},
            {"options",
             {"Use this and all future MCP servers in this project", "Use this MCP server",
              "Continue without using this MCP server"}}};
  }
  return {
      {"title", "WARNING: Claude Code running in Bypass Permissions mode"},
      {"lines",
       {"In Bypass Permissions mode, Claude Code will not ask for your approval before running commands."}},
      {"options", {"No, exit", "Yes, I accept"}}};
}

// Declared ahead because runStep and runSteps call each other: a menu's choice can lead to more
// steps.
void runSteps(Agent& agent, const json& steps);

// Writes the transcript before the screen, so the record is there once the answer shows. Without
// `usage` the text is one record with no end-of-turn record, and `pieces` has no effect.
void answer(Agent& agent, const std::string& text, int pieces, bool usage) {
  if (usage) {
    appendAnswer(agent.transcript(), text, pieces, agent.model);
  } else {
    appendRecord(
        agent.transcript(),
        {{"type", "assistant"},
         {"message",
          {{"model", agent.model}, {"content", json::array({{{"type", "text"}, {"text", text}}})}}}});
  }
  agent.answers.push_back(text);
  agent.redraw();
}

// The text of a tool result's content, its text items joined by new lines.
std::string resultText(const json& result) {
  std::string text;
  for (const json& item : result.value("content", json::array())) {
    if (item.value("type", "") != "text") continue;
    if (!text.empty()) text += "\n";
    text += item.value("text", "");
  }
  return text;
}

// Calls a tool of a `.mcp.json` server the way the agent does, and records the call and its
// result in the transcript.
void callTool(Agent& agent, const json& call) {
  const std::string server = call.value("server", "tovik-editor");
  const std::string tool = call.value("tool", "");
  const json arguments = call.value("arguments", json::object());
  // The first call gets "toolu_fake_1". The same id goes into both records and links the result to
  // its call.
  const std::string useId = "toolu_fake_" + std::to_string(++agent.toolCalls);
  appendRecord(agent.transcript(), {{"type", "assistant"},
                                    {"message",
                                     {{"model", agent.model},
                                      {"content", json::array({{{"type", "tool_use"},
                                                                {"id", useId},
                                                                {"name", "mcp__" + server + "__" + tool},
                                                                {"input", arguments}}})}}}});
  std::vector<std::string> missing;
  std::string text;
  bool failed = false;
  // Any failure, from a missing server entry to a passed deadline, becomes a failed result text,
  // so the session goes on.
  try {
    const json result = callMcpTool(projectMcpServer(server, missing), tool, arguments);
    text = resultText(result);
    failed = result.value("isError", false);
  } catch (const std::exception& error) {
    text = std::string("MCP error: ") + error.what();
    failed = true;
  }
  // Variables that were not set are reported even when the call itself worked.
  dump({{"event", "toolCall"}, {"tool", tool}, {"failed", failed}, {"missing", missing}, {"text", text}});
  appendRecord(agent.transcript(), {{"type", "user"},
                                    {"message",
                                     {{"role", "user"},
                                      {"content", json::array({{{"type", "tool_result"},
                                                                {"tool_use_id", useId},
                                                                {"is_error", failed},
                                                                {"content", text}}})}}}});
}

// A step may hold several fields. They run in the order of these tests, not of the JSON:
// {"answer": "ok", "delay": 500} waits first and then answers.
void runStep(Agent& agent, const json& step) {
  if (step.contains("mcpCall")) callTool(agent, step["mcpCall"]);
  if (step.contains("write")) agent.write(step["write"].get<std::string>(), step.value("pieces", 1));
  if (step.contains("redraw")) {
    for (int i = 0; i < step["redraw"].get<int>(); ++i) agent.write(agent.lastWrite);
  }
  if (step.contains("spinner")) agent.write(spinnerRow(step["spinner"].get<int>()));
  if (step.contains("delay")) sleepReading(agent, step["delay"].get<int>());
  if (step.contains("record")) appendRecord(agent.transcript(), step["record"]);
  if (step.contains("subagent")) {
    const json& sub = step["subagent"];
    std::string side = agent.transcript();
    // Cuts the 6 characters of ".jsonl", so "x/abc.jsonl" leads to "x/abc/subagents".
    side = side.substr(0, side.size() - 6) + "/subagents";
    std::system(("mkdir -p '" + side + "'").c_str());
    const std::string id = sub.value("id", "a1");
    std::ofstream(side + "/agent-" + id + ".meta.json") << sub.value("meta", json::object()).dump();
    for (const json& record : sub.value("records", json::array())) {
      // Each record is appended as its own line, while the meta file above is written anew.
      std::ofstream(side + "/agent-" + id + ".jsonl", std::ios::app) << record.dump() << "\n";
    }
  }
  if (step.contains("answer")) {
    answer(agent, step["answer"].get<std::string>(), step.value("pieces", 1), step.value("usage", true));
  }
  if (step.contains("idle")) agent.redraw();
  if (step.contains("menu")) {
    const int choice = runMenu(agent, step["menu"]);
    const json& then = step.value("then", json::object());
    const std::string key = std::to_string(choice);
    // The choice is the key as text: the second option runs then["1"], and a cancelled menu can
    // have steps under "-1". A choice without an entry does nothing.
    if (then.contains(key)) runSteps(agent, then[key]);
  }
  if (step.contains("dialog")) {
    const std::string kind = step["dialog"].get<std::string>();
    json menu = dialogMenu(kind);
    // The step's other fields override the dialog's own, so a scenario can set a cursor, a storm
    // or another title.
    for (auto it = step.begin(); it != step.end(); ++it) {
      if (it.key() != "dialog") menu[it.key()] = it.value();
    }
    const int choice = runMenu(agent, menu);
    const bool exits = (kind == "trust" && choice == 1) || (kind == "bypass" && choice == 0);
    if (exits) std::exit(1);
  }
  // Tested last, so the step's other fields have taken effect before the program ends.
  if (step.contains("exit")) {
    dump({{"event", "exit"}, {"code", step["exit"]}});
    std::exit(step["exit"].get<int>());
  }
}

void runSteps(Agent& agent, const json& steps) {
  for (const json& step : steps) runStep(agent, step);
}

void setUserModel(const std::string& model) {
  const std::string path = configDir() + "/settings.json";
  json settings = json::object();
  std::ifstream in(path);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    // Text that is not a JSON object is replaced by a new one; otherwise the other settings are
    // kept.
    settings = json::parse(text.str(), nullptr, false);
    if (!settings.is_object()) settings = json::object();
  }
  settings["model"] = model;
  std::ofstream(path) << settings.dump(2) << "\n";
}

// `prompt` is a copy on purpose: the caller passes agent.input, which is cleared below, and a
// reference would turn empty with it.
void onPrompt(Agent& agent, const std::string prompt) {
  // Zeroed first, so rows and columns are dumped as 0 when the size cannot be read.
  winsize size{};
  ::ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
  dump({{"event", "prompt"}, {"text", prompt}, {"rows", size.ws_row}, {"columns", size.ws_col}});
  ++agent.prompts;
  agent.input.clear();
  if (prompt.rfind("/model ", 0) == 0) {
    // Skips the 7 characters of "/model ", so "/model opus" gives "opus".
    const std::string model = prompt.substr(7);
    json confirm = {{"title", "Switch model?"},
                    {"lines", {"Switching the model mid-conversation re-reads the whole context."}},
                    {"options", {"Yes, switch to " + model, "No, go back"}},
                    {"footer", "Enter to confirm · Esc to cancel"}};
    // Both "No, go back" (1) and Escape (-1) leave the model and the transcript as they were.
    if (runMenu(agent, confirm) != 0) {
      agent.redraw();
      return;
    }
    // Like the real program, the choice also becomes the user's default.
    setUserModel(model);
    // Later assistant records carry the new name.
    agent.model = model;
    appendUser(agent.transcript(),
               "<command-name>/model</command-name>\n<command-args>" + model + "</command-args>");
    appendUser(agent.transcript(), "<local-command-stdout>Set model to " + model + "</local-command-stdout>");
    agent.answers.push_back("Set model to " + model);
    agent.redraw();
    return;
  }
  appendUser(agent.transcript(), prompt);
  agent.write(spinnerRow(1));
  const json turns = agent.scenario.value("turns", json::array());
  if (agent.turn < turns.size()) {
    // The turn counts as used before its steps run. Nothing is redrawn afterwards, so the steps
    // must end the spinner themselves, with "answer" or "idle".
    const json steps = turns[agent.turn++].value("steps", json::array());
    runSteps(agent, steps);
    return;
  }
  // Once the scripted turns are used up, each prompt is echoed after a short pause.
  sleepReading(agent, 300);
  answer(agent, "Echo: " + prompt, 2, true);
}

// The scenario's "late" steps ({"afterPrompts": n, "after": ms, "steps": [...]}): shown while the
// agent is idle, `after` ms once it has taken n prompts (0: once it is up), as a dialog that
// comes after start-up does. Keys that arrive before they show are handled as usual.
struct LateSteps {
  json steps = json::array();
  std::size_t afterPrompts = 0;
  int afterMillis = 0;
  std::optional<std::chrono::steady_clock::time_point> at;
  // Starts as true, so a scenario without late steps, or with an empty list, never comes due.
  bool done = true;

  explicit LateSteps(const json& late) {
    if (!late.is_object()) return;
    steps = late.value("steps", json::array());
    afterPrompts = static_cast<std::size_t>(late.value("afterPrompts", 0));
    afterMillis = late.value("after", 0);
    done = steps.empty();
  }
  // Arms the steps once the agent has taken enough prompts; true when they are due now.
  bool due(const Agent& agent) {
    if (done) return false;
    const auto now = std::chrono::steady_clock::now();
    // The time is set once. With "afterPrompts" 1 and "after" 500, the clock starts at the first
    // check after the first prompt's turn has ended, as the main loop does not check during a
    // turn.
    if (!at && agent.prompts >= afterPrompts) at = now + std::chrono::milliseconds(afterMillis);
    return at && now >= *at;
  }
};

void interactive(Agent& agent) {
  termios raw{};
  // Fails when standard input is no terminal; the agent then runs without raw mode.
  if (::tcgetattr(STDIN_FILENO, &raw) == 0) {
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  // Turns on bracketed paste, so that pastes come wrapped in the markers nextKey looks for, and
  // sets the window title.
  agent.write("\x1b[?2004h\x1b]0;claude\x07");
  runSteps(agent, agent.scenario.value("startup", json::array()));
  agent.redraw();
  LateSteps late(agent.scenario.value("late", json::object()));
  while (true) {
    if (late.due(agent)) {
      // Marked done before the steps run, so they are shown once.
      late.done = true;
      runSteps(agent, late.steps);
      agent.redraw();
      continue;
    }
    const KeyEvent event = nextKey(agent.pending);
    if (event.key == Key::none) {
      // Waits briefly, so that late steps are checked again even when no key comes.
      if (!readInput(agent, 50)) std::exit(0);
      continue;
    }
    switch (event.key) {
      case Key::paste:
      case Key::text:
        agent.input += event.text;
        agent.redraw();
        break;
      case Key::enter:
        if (!agent.input.empty()) onPrompt(agent, agent.input);
        break;
      case Key::shiftTab: {
        static const std::vector<std::string> cycle = {"auto", "manual", "acceptEdits", "plan"};
        std::size_t index = 0;
        while (index < cycle.size() && cycle[index] != agent.mode) ++index;
        // An unlisted mode leaves `index` at 4, and (4 + 1) % 4 = 1 moves it to "manual". From
        // "plan" the cycle returns to "auto".
        agent.mode = cycle[(index + 1) % cycle.size()];
        dump({{"event", "mode"}, {"mode", agent.mode}});
        agent.redraw();
        break;
      }
      case Key::interrupt:
        dump({{"event", "interrupt"}});
        agent.input.clear();
        agent.redraw();
        break;
      // Arrows and Escape have no effect outside a menu.
      default:
        break;
    }
  }
}

}  // namespace
}  // namespace fake_agent

int main(int argc, char** argv) {
  using namespace fake_agent;
  Agent agent;
  agent.args.assign(argv + 1, argv + argc);
  char cwd[4096];
  // Dumped before the arguments are examined, so --version and --help runs are logged too.
  dump({{"event", "start"},
        {"args", agent.args},
        {"env", environmentJson()},
        {"cwd", ::getcwd(cwd, sizeof cwd) ? cwd : ""}});
  for (const std::string& arg : agent.args) {
    if (arg == "--version") {
      std::cout << "2.1.7 (Claude Code)\n";
      return 0;
    }
    if (arg == "--help") {
      const char* help = std::getenv("FAKE_CLAUDE_HELP");
      // A set variable replaces the help even when it is empty.
      std::cout << (help ? help : kDefaultHelp);
      return 0;
    }
  }
  // Loaded after --version and --help, which therefore work even when the scenario cannot be
  // parsed.
  agent.scenario = loadScenario();
  if (const auto id = argAfter(agent.args, "--session-id")) agent.sessionId = *id;
  // A resumed id replaces the one from --session-id, and "-r" wins over "--resume" when both are
  // given. Without an id behind it, the flag is ignored.
  for (const char* flag : {"--resume", "-r"}) {
    if (const auto id = argAfter(agent.args, flag)) {
      agent.sessionId = *id;
      agent.resume = true;
    }
  }
  if (const auto model = argAfter(agent.args, "--model")) agent.model = *model;
  if (const auto mode = argAfter(agent.args, "--permission-mode")) agent.mode = *mode;
  if (agent.sessionId.empty()) agent.sessionId = "00000000-0000-4000-8000-000000000000";
  // Asking for the path creates the folder but not the file, so a session that was never written
  // is still noticed.
  if (agent.resume && ::access(agent.transcript().c_str(), F_OK) != 0) {
    std::cout << "No conversation found with session ID: " << agent.sessionId << "\r\n" << std::flush;
    return 1;
  }
  interactive(agent);
  return 0;
}
