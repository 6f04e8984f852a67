// Our screen model against tmux over the same bytes: what tmux shows in a pane is what
// TerminalScreen.lines must give, rows with wide characters aside (the model counts code units).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <wchar.h>

#include <chrono>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "agents/coding_agent/terminal_screen.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace claude_screen_tmux_test {

constexpr int kRows = 30;
constexpr int kColumns = 100;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string runText(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

// Whether every character of the row takes one cell in tmux.
bool narrowRow(const std::string& row) {
  for (char32_t codePoint : base::toCodePoints(row)) {
    if (::wcwidth(static_cast<wchar_t>(codePoint)) != 1) return false;
  }
  return true;
}

class TmuxScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (::system("command -v tmux > /dev/null 2>&1") != 0) GTEST_FAIL() << "tmux is not installed";
    socket = "tovik-screen-" + std::to_string(::getpid());
  }
  void TearDown() override { (void)::system(("tmux -L " + socket + " kill-server 2>/dev/null").c_str()); }

  std::string tmux(const std::string& arguments) { return runText("tmux -L " + socket + " " + arguments); }

  // Runs `command` in a pane, keeps what the pane receives, and waits until `marker` shows.
  void runInPane(const std::string& command, const std::string& marker) {
    const std::string received = folder.path() + "/received.bin";
    const std::string go = folder.path() + "/go";
    // The command starts only once the pane's output is piped, so no byte is missed.
    // A tmux server that fails to come up under load ("server exited unexpectedly") is started again.
    for (int attempt = 0; attempt < 5; ++attempt) {
      tmux("-f /dev/null new-session -d -x " + std::to_string(kColumns) + " -y " + std::to_string(kRows) +
           " " + quoted("while [ ! -e " + quoted(go) + " ]; do sleep 0.05; done; " + command + "; sleep 60"));
      if (::system(("tmux -L " + socket + " has-session 2>/dev/null").c_str()) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    tmux("set-option -g status off");
    tmux("pipe-pane -o " + quoted("cat >> " + received));
    base::writeFileAtomically(go, "");
    // Both sides have the marker: tmux on screen, and the pipe in the bytes it passed on.
    for (int i = 0; i < 400; ++i) {
      bytes = base::isFile(received) ? base::readFile(received) : "";
      if (tmux("capture-pane -p").find(marker) != std::string::npos &&
          bytes.find(marker) != std::string::npos) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Rows (of single-cell characters) where the two screens differ.
  std::vector<int> differences(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    std::vector<int> rows;
    for (int row = 0; row < kRows; ++row) {
      const std::string& mine = ours[static_cast<std::size_t>(row)];
      const std::string& shown = theirs[static_cast<std::size_t>(row)];
      if (narrowRow(mine) && narrowRow(shown) && mine != shown) rows.push_back(row);
    }
    return rows;
  }

  std::vector<std::string> ourLines() {
    TerminalScreen screen(kRows, kColumns);
    screen.write(bytes);
    return screen.lines();
  }

  std::vector<std::string> tmuxLines() {
    std::vector<std::string> theirs;
    const std::string captured = tmux("capture-pane -p");
    std::size_t start = 0;
    while (start < captured.size()) {
      const std::size_t end = captured.find('\n', start);
      std::string row = captured.substr(start, end - start);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      theirs.push_back(row);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    theirs.resize(kRows);
    return theirs;
  }

  void expectSameScreen() {
    // The last bytes may still be on their way through the pipe: look again a few times.
    for (int attempt = 0; attempt < 40 && !differences(ourLines(), tmuxLines()).empty(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      bytes = base::readFile(folder.path() + "/received.bin");
    }
    const std::vector<std::string> ours = ourLines();
    const std::vector<std::string> theirs = tmuxLines();
    int compared = 0;
    for (int row = 0; row < kRows; ++row) {
      const std::string& mine = ours[static_cast<std::size_t>(row)];
      const std::string& shown = theirs[static_cast<std::size_t>(row)];
      if (!narrowRow(mine) || !narrowRow(shown)) continue;
      ++compared;
      EXPECT_EQ(mine, shown) << "row " << row;
    }
    EXPECT_GT(compared, kRows / 2);
  }

  base::TempDir folder{"tovik-tmux"};
  std::string socket;
  std::string bytes;
};

TEST_F(TmuxScreenTest, DrawingWithMovesErasesWrapsAndScrollsAgrees) {
  std::string drawing = "\x1b[2J\x1b[Hfirst\r\nsecond\tcol\r\n\x1b[5;10Hplaced\x1b[3Dxx\x1b[Kend";
  drawing += "\x1b[8;1H" + std::string(130, 'w') + "\r\n\x1b[?25lhidden cursor\x1b]0;title\x07 after";
  drawing += "\x1b[12;5Hline to cut\x1b[12;9H\x1b[1K\x1b[13;1Hrow\x1b[2K\x1b[14;3Hkept";
  for (int i = 0; i < 40; ++i) drawing += "\r\nscroll " + std::to_string(i);
  // A command left open ends at the next escape, which draws on.
  drawing += "\x1b]2;left open\x1b[2;30Hafter it";
  drawing += "\x1b[3;1H\x1b[Jtail";
  base::writeFileAtomically(folder.path() + "/drawing.bin", drawing);
  runInPane("cat " + quoted(folder.path() + "/drawing.bin"), "tail");
  expectSameScreen();
}

TEST_F(TmuxScreenTest, EveryScreenOfTheFakeAgentAgrees) {
  struct Case {
    const char* name;
    const char* scenario;
    const char* marker;
  };
  const Case cases[] = {
      {"mcp dialog, split and redrawn", R"({"startup": [{"dialog": "mcp", "pieces": 7, "storm": 3}]})",
       "Esc to cancel"},
      {"trust dialog", R"({"startup": [{"dialog": "trust"}]})", "Esc to cancel"},
      {"bypass dialog", R"({"startup": [{"dialog": "bypass", "pieces": 5}]})", "Esc to cancel"},
      {"numbered menu",
       R"({"startup": [{"menu": {"title": "Which colour?", "options": ["Red", "Blue", "Type something."],
        "cursor": 1, "pieces": 9, "footer": "Enter to select · ↑/↓ to navigate · Esc to cancel"}}]})",
       "Enter to select"},
      {"check-box list", R"({"startup": [{"menu": {"kind": "checkbox", "title": "Which platforms?",
        "options": ["Web", "Android", "Submit"], "pieces": 4}}]})",
       "Enter to select"},
      {"plain menu", R"({"startup": [{"menu": {"kind": "plain", "title": "Apply the change?",
        "options": ["Yes", "No, keep it"]}}]})",
       "Enter to confirm"},
      {"spinner", R"({"startup": [{"spinner": 3}, {"delay": 8000}]})", "esc to interrupt"},
      {"idle with an answer", R"({"startup": [{"spinner": 3}, {"answer": "ready", "usage": false}]})",
       "shift+tab"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    base::writeFileAtomically(folder.path() + "/scenario.json", test.scenario);
    runInPane("cd " + quoted(folder.path()) + " && CLAUDE_CONFIG_DIR=" + quoted(folder.path() + "/config") +
                  " FAKE_CLAUDE_SCENARIO=" + quoted(folder.path() + "/scenario.json") + " " +
                  FAKE_CODING_AGENT + " --session-id 44444444-4444-4444-8444-444444444444",
              test.marker);
    ASSERT_FALSE(bytes.empty());
    expectSameScreen();
    TearDown();
    base::removePath(folder.path() + "/received.bin");
    base::removePath(folder.path() + "/go");
  }
}

}  // namespace claude_screen_tmux_test
}  // namespace tovik::agents
