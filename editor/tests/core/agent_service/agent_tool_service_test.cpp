// The agent tool service's life: which handlers outlive a restart, the port it takes, and the
// per-user registry of running studios that several processes share.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/scripted_git_control.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/agent_service/editor_screenshot_capture.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/agent_service/mcp_instance_registry.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/tests/fake_preview_session.h"

namespace tovik::editor {
namespace agent_tool_service_test {

// Reads the file again on each call, so a test sees what the latest registration or stop left on
// disk.
base::Json registryEntries(const std::string& file) { return base::parseJson(base::readTextFile(file)); }

// A loopback port held the way another program would hold it.
struct HeldPort {
  // The member hides the library function of the same name, which is why the call needs the
  // leading colons.
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  HeldPort() {
    // Zeroing the address leaves its port at 0, which asks the system to choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket, 1);
    // The size goes in as the room available and comes back as the length written. The call
    // replaces the zero port with the one the system chose, in network byte order.
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  // The port stays taken until this runs, so the object has to outlive every start that is meant
  // to find it busy.
  ~HeldPort() { ::close(socket); }
};

class AgentToolServiceTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a port set by one test would otherwise carry
  // over into the next.
  void TearDown() override { ::unsetenv("TOVIK_MCP_PORT"); }

  base::EventLoop loop;
  // Outlives the services, which the tests create as locals, so whatever is enrolled or offered
  // here can be found again after a service stops and restarts.
  StudioParts parts;
  base::TempDir home;
  // Built from the path of home, so it must stay declared after it.
  std::string registry = home.path() + "/.tovik_mcp/instances.json";
};

TEST_F(AgentToolServiceTest, KeptHandlersAndTheRegisteredPreviewReachEveryRegistry) {
  EmbeddedMcpService service{parts};
  testing::FakePreviewSession preview;
  int previewCalls = 0;
  preview.onState = [&previewCalls] {
    ++previewCalls;
    return agent_tools::PreviewStateReport{};
  };
  // The preview stays enrolled for as long as this registration is held; resetting it further down
  // withdraws the preview.
  agent_tools::PreviewSessionRegistration registration = parts.previews().enroll(preview);
  int gitCalls = 0;
  // Set once, before the first start. The count after the second start shows that the service kept
  // it and handed it on again.
  service.setGitControl(std::make_shared<agent_tools::testing::ScriptedGitControl>(
      [&gitCalls](const std::string& op) -> std::optional<base::Json> {
        ++gitCalls;
        return base::Json{{"op", op}};
      }));
  ::setenv("TOVIK_MCP_PORT", "0", 1);
  base::waitFor(service.start(7335, home.path(), ""));
  (void)base::waitFor(service.callTool("tovik_git_status", base::Json::object()));
  EXPECT_EQ(gitCalls, 1);
  (void)base::waitFor(service.callTool("tovik_get_preview_state", base::Json::object()));
  EXPECT_EQ(previewCalls, 1);

  base::waitFor(service.stop());
  // A stopped service answers a call with no value at all, unlike a running one whose tool fails,
  // which answers with an error text.
  EXPECT_EQ(base::waitFor(service.callTool("tovik_git_status", base::Json::object())), std::nullopt);
  EXPECT_TRUE(service.toolDefinitions().empty());

  base::waitFor(service.start(7335, home.path(), ""));
  (void)base::waitFor(service.callTool("tovik_git_status", base::Json::object()));
  EXPECT_EQ(gitCalls, 2);
  (void)base::waitFor(service.callTool("tovik_get_preview_state", base::Json::object()));
  EXPECT_EQ(previewCalls, 2);
  // Withdrawing the preview while the service runs takes effect at the next call: the tool still
  // answers, but the session is not asked, so its count stays at 2.
  registration.reset();
  const std::optional<base::Json> gone =
      base::waitFor(service.callTool("tovik_get_preview_state", base::Json::object()));
  EXPECT_EQ((*gone)["content"][0]["text"], "**Error:** Preview not available.");
  EXPECT_EQ(previewCalls, 2);
  base::waitFor(service.stop());
}

TEST_F(AgentToolServiceTest, EachEditorChangeCountsAndTellsItsListenersAcrossARestartOfTheService) {
  EmbeddedMcpService service{parts};
  std::vector<int> heard;
  // The listener reads the counter while it is being told, so the list shows that the new value is
  // already in place by then.
  quillon::ListenerHandle listening =
      parts.editorChangeCount().addListener([&] { heard.push_back(parts.editorChangeCount().value()); });
  EXPECT_EQ(parts.editorChangeCount().value(), 0);
  parts.notifyEditorChanged();
  ::setenv("TOVIK_MCP_PORT", "0", 1);
  base::waitFor(service.start(7335, home.path(), ""));
  parts.notifyEditorChanged();
  base::waitFor(service.stop());
  // The three changes fall before the start, while running and after the stop. Hearing 1, 2, 3
  // means that neither step reset the counter or lost the listener.
  parts.notifyEditorChanged();
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

// The code editor's unsaved text of one file.
class UnsavedText final : public EditorContentProvider {
 public:
  UnsavedText(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}
  std::vector<std::string> openFiles() const override { return {path_}; }
  // Paths are compared as exact strings, so the text is found only under the full path given to
  // the constructor, although the tool is called with a path relative to the project.
  std::optional<std::string> getFileContent(const std::string& path) const override {
    return path == path_ ? std::optional<std::string>(text_) : std::nullopt;
  }
  std::vector<std::string> projectFiles() const override { return {path_}; }

 private:
  std::string path_;
  std::string text_;
};

TEST_F(AgentToolServiceTest, TheCodeEditorsTextsReachTheToolsWhenOfferedAfterAStartAndAcrossARestart) {
  const std::string file = home.path() + "/tovik/main.tovik";
  std::filesystem::create_directories(home.path() + "/tovik");
  base::writeFileAtomically(file, "Text \"saved\"\n");
  EmbeddedMcpService service{parts};
  ::setenv("TOVIK_MCP_PORT", "0", 1);
  // A missing answer becomes an empty string, in which no word is found, so the checks below fail
  // instead of reading an empty optional.
  const auto read = [&] {
    const std::optional<base::Json> answer =
        base::waitFor(service.callTool("tovik_read_file", base::Json{{"path", "tovik/main.tovik"}}));
    return answer ? base::writeCompactJson(*answer) : std::string();
  };
  base::waitFor(service.start(7335, home.path(), ""));
  EXPECT_NE(read().find("saved"), std::string::npos);
  // The service is already running here, so it cannot rely on a provider picked up once at its
  // start.
  parts.openTexts().setValue(std::make_shared<UnsavedText>(file, "Text \"typed\"\n"));
  EXPECT_NE(read().find("typed"), std::string::npos) << "the editor's text, offered after the start";
  base::waitFor(service.stop());
  base::waitFor(service.start(7335, home.path(), ""));
  EXPECT_NE(read().find("typed"), std::string::npos) << "kept across a restart";
  parts.openTexts().setValue(nullptr);
  EXPECT_NE(read().find("saved"), std::string::npos) << "the disk once the editor is gone";
  base::waitFor(service.stop());
}

TEST_F(AgentToolServiceTest, TheEnvironmentPortWinsOnlyWhenItIsANumberAndABusyPortMovesOn) {
  const HeldPort busy;
  // Text that is not a number, the empty string included, leaves the port passed to start in
  // force. "0" is a number, so it wins and the system chooses the port.
  const struct {
    const char* value;
    bool preferred;
  } cases[] = {{"abc", true}, {"", true}, {"0", false}};
  for (const auto& example : cases) {
    ::setenv("TOVIK_MCP_PORT", example.value, 1);
    EmbeddedMcpService service{parts};
    base::waitFor(service.start(busy.port, home.path(), registry));
    const int bound = *service.port();
    if (example.preferred) {
      // The preferred port is held, so the service must move upwards, by 15 at most: with 50000
      // busy it has to land between 50001 and 50015.
      EXPECT_GT(bound, busy.port) << example.value;
      EXPECT_LE(bound, busy.port + 15) << example.value;
    } else {
      EXPECT_NE(bound, busy.port);
    }
    // The registry holds the port actually bound.
    EXPECT_EQ(registryEntries(registry)[0]["mcpPort"], bound) << example.value;
    // Stopping takes the service's own entry out but leaves a readable, empty list behind, so the
    // next case finds its entry at index 0 again.
    base::waitFor(service.stop());
    EXPECT_TRUE(registryEntries(registry).empty());
  }
}

TEST_F(AgentToolServiceTest, StudiosRegisteringAtOnceAllStayAndOneKilledIsDroppedAtTheNextRegistration) {
  constexpr int kStudios = 6;
  // Serves as a barrier: each child writes one byte when its registrations are done, and the
  // parent waits for as many bytes as there are children.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::set<long long> children;
  for (int i = 0; i < kStudios; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each child is a studio of its own that registers and then stays alive.
      for (int round = 0; round < 20; ++round) registerMcpInstance(registry, {"/p", 7400, "t"});
      (void)!::write(ready[1], "x", 1);
      ::pause();
      ::_exit(0);
    }
    // Only the parent gets this far, because a child pauses and then leaves through _exit without
    // returning to the test runner.
    children.insert(child);
  }
  char byte;
  // Blocks until all six children have finished their twenty rounds. They are still alive when the
  // file is read, so none of them may be missing from it.
  for (int i = 0; i < kStudios; ++i) ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // A set ignores repeats, so this comparison shows that each process is listed, not that it is
  // listed once.
  std::set<long long> listed;
  for (const base::Json& entry : registryEntries(registry)) listed.insert(entry["pid"].get<long long>());
  EXPECT_EQ(listed, children) << "a registration was lost to another studio's rewrite";

  // Waiting after the kill matters: until it is reaped, a dead child remains as a zombie and its
  // process id still exists.
  for (long long child : children) {
    ::kill(static_cast<pid_t>(child), SIGKILL);
    ::waitpid(static_cast<pid_t>(child), nullptr, 0);
  }
  // Registering this process must also clear out the six dead ones, which leaves one entry with
  // its own id.
  registerMcpInstance(registry, {"/q", 7401, "t"});
  const base::Json left = registryEntries(registry);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["pid"], static_cast<long long>(::getpid()));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(AgentToolServiceTest, TheEditorShotReleasesThePreviewEvenWhenTheCaptureFails) {
  // Both callbacks append here, so the string shows their order as well as their number; a second
  // release would make it longer.
  std::string steps;
  testing::FakePreviewSession preview;
  preview.onFreeze = [&steps] { steps += "freeze "; };
  preview.onUnfreeze = [&steps] { steps += "release"; };
  agent_tools::PreviewSessionRegistration registration = parts.previews().enroll(preview);
  double ratio = 0;
  // Reads the ratio without checking for one, since the capture is expected to be given a value
  // even when the caller passes none; that default is 2.0.
  const PngCapture shot = [&](std::optional<double> given) {
    ratio = *given;
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1}));
  };
  EXPECT_EQ(base::waitFor(captureEditorScreenshot(parts.previews(), shot, std::nullopt))->size(), 1u);
  EXPECT_EQ(ratio, 2.0);
  EXPECT_EQ(steps, "freeze release");

  steps.clear();
  // Throws from the call itself, before there is a future to carry the error. The return type is
  // spelled out because a body with no return statement would be deduced as void.
  const PngCapture failing =
      [](std::optional<double>) -> base::Future<std::optional<std::vector<std::uint8_t>>> {
    throw std::runtime_error("no boundary");
  };
  EXPECT_THROW((void)base::waitFor(captureEditorScreenshot(parts.previews(), failing, 1.0)), std::runtime_error);
  // The release has to happen on the way out of the exception too, or the preview would stay
  // frozen after a failed shot.
  EXPECT_EQ(steps, "freeze release");
}

}  // namespace agent_tool_service_test
}  // namespace tovik::editor
