#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "agents/tests/scripted_backend.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/future.h"
#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/process/run_process.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/host/editor_host_slots.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/project_service.h"
#include "editor/core/project/unsaved_work_savers.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/shell/ai_studio/studio_shell_services.h"
#include "editor/shell/editor_shell/editor_element_builders.h"
#include "git/ignore/gitignore_entries.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::editor {
namespace plugin_lifecycle_test {

using namespace std::chrono_literals;

// A back end whose readying of a project folder the test finishes by hand, recording each folder.
class HeldWorkspaceAgent : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  base::Future<void> prepareWorkspace(const std::string& directory) override {
    folders.push_back(directory);
    return held.emplace_back().future();
  }
  void finishAll() {
    for (base::Promise<void>& each : held) each.setValue();
  }
  std::vector<std::string> folders;
  std::vector<base::Promise<void>> held;
};

// The plug-in is one per process and this test counts everything it did, up to the SIGINT that
// ends it: it runs in a process of its own, also when the whole binary runs.
void followEachProjectAndCleanUpOnSigint();

TEST(TovikEditorPluginLifecycle, FollowsEachProjectWithOneSubscriptionAndCleansUpOnSigint) {
  if (std::getenv("TOVIK_PLUGIN_LIFECYCLE_CHILD") != nullptr) {
    followEachProjectAndCleanUpOnSigint();
    return;
  }
  base::EventLoop loop;
  base::ProcessOptions options;
  options.program = "/proc/self/exe";
  options.arguments = {"--gtest_filter=TovikEditorPluginLifecycle.*"};
  options.environment = {{"TOVIK_PLUGIN_LIFECYCLE_CHILD", "1"}};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(240)));
  EXPECT_EQ(result.exitCode, 0) << result.standardOutput << result.standardError;
}

void followEachProjectAndCleanUpOnSigint() {
  base::EventLoop loop;
  base::TempDir home{"editor-plugin-home"};
  base::TempDir first{"editor-plugin-first"};
  base::TempDir second{"editor-plugin-second"};
  const char* savedHome = std::getenv("HOME");
  const std::string previousHome = savedHome ? savedHome : "";
  ::setenv("HOME", home.path().c_str(), 1);
  TovikEditorPlugin& plugin = TovikEditorPlugin::instance();
  // The renderer's file reads follow whichever project is open, none before one is.
  const std::shared_ptr<render::TovikDataLoaderInterface> loader =
      render::tovikRenderHost().services.defaultDataLoader;
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(base::waitFor(loader->loadString("data/images/logo.png")), std::nullopt);
  std::vector<int> exits;
  plugin.setProcessExit([&](int code) { exits.push_back(code); });
  ::setenv("TOVIK_DEBUG_CONTROL", "1", 1);
  std::vector<std::string> journal;
  const auto agent = std::make_shared<HeldWorkspaceAgent>("scripted", journal);
  app::PluginManager::instance().registerPlugin(agent);

  base::Future<void> started = plugin.initialize();
  loop.runUntilIdle();
  ::unsetenv("TOVIK_DEBUG_CONTROL");
  ASSERT_TRUE(started.isReady());
  started.get();

  // The debug hooks answer in text, also for requests they cannot serve.
  ASSERT_NE(plugin.debugServer(), nullptr);
  const auto hook = [&](const std::string& name, DebugControlServer::Parameters parameters) {
    return base::waitFor(plugin.debugServer()->invokeHook(name, parameters)).value_or("<none>");
  };
  EXPECT_EQ(hook("editor.link", {{"url", "tovik://open?path=relative"}}),
            "not an open-project link: tovik://open?path=relative");
  EXPECT_EQ(hook("editor.link", {}), "not an open-project link: ");
  EXPECT_NE(hook("editor.open", {}).find("path"), std::string::npos);
  // Without a router in the test the open operation answers its error, which the hook passes on.
  EXPECT_EQ(hook("editor.open", {{"path", first.path()}}).rfind("the window did not come up in time", 0), 0u);
  // The one back end is the test's, no file, picture dialog or kit is open: the state says so,
  // and names the project the open operation set before its window failed.
  // A long reply is reported by its size and tail unless its text is asked for whole.
  // The tail's 256 bytes would start inside "ж".
  const std::string reply = std::string(300000, 'r') + "ж" + std::string(255, 'e');
  agent->conversation.push_back(std::make_shared<const agents::AgentChatMessage>("u1", agents::AgentMessageRole::user, "Hi"));
  agent->conversation.push_back(std::make_shared<const agents::AgentChatMessage>("a1", agents::AgentMessageRole::agent, reply));
  agent->publish();
  base::Json state = base::parseJson(hook("studio.state", {}));
  const base::Json& backend = state["agent"]["backends"][0];
  EXPECT_FALSE(backend.contains("texts"));
  EXPECT_EQ(backend["sizes"], base::Json::array({2, reply.size()}));
  EXPECT_EQ(backend["lastTail"], std::string(255, 'e')) << "the tail starts at a character";
  EXPECT_EQ(base::parseJson(hook("studio.state", {{"texts", "full"}}))["agent"]["backends"][0]["texts"],
            base::Json::array({"Hi", reply}));
  agent->conversation.clear();
  agent->publish();
  state = base::parseJson(hook("studio.state", {}));
  EXPECT_EQ(state["agent"]["backendIds"], base::Json::array({"scripted"}));
  EXPECT_EQ(state["agent"]["active"], "scripted");
  state.erase("agent");
  EXPECT_EQ(
      base::writeCompactJson(state),
      R"({"saveState":"idle","imageGeneration":{"open":false},"workspaceContext":null,"projectDataRevision":0,"projectPath":")" +
          first.path() + R"("})");
  base::makeDirectories(first.file("data/images"));
  base::writeFileAtomically(first.file("data/images/logo.png"), "png");
  DiagnosticsHub& hub = plugin.diagnostics().hub();
  for (const std::string& path : {first.path(), second.path(), first.path()}) {
    analysis::TovikIssue stale;
    stale.key = "main.tovik";
    stale.message = "found in the project before";
    hub.publish(analysis::IssueOrigin::analyzer, stale.key, {stale});
    const bool switching = plugin.projectState().projectPath.value() != path;
    base::Future<void> opened = plugin.projectState().setProjectRoot(path);
    loop.runUntilIdle();
    opened.get();
    // A fix or an ignore on the old project's finding would write into the new project.
    EXPECT_EQ(hub.all().empty(), switching) << path;
    const std::optional<std::string> logo = base::waitFor(loader->loadString("data/images/logo.png"));
    EXPECT_EQ(logo, path == first.path() ? std::optional<std::string>("png") : std::nullopt) << path;
  }
  EXPECT_EQ(plugin.projectPathChanges(), 3);
  // The back end readies every project it is switched to, and the ignore entries wait for it.
  EXPECT_EQ(agent->folders, (std::vector<std::string>{first.path(), second.path(), first.path()}));
  for (const base::TempDir* opened : {&first, &second})
    EXPECT_FALSE(base::isFile(opened->file(".gitignore"))) << opened->path();
  agent->finishAll();
  loop.runUntilIdle();
  // Each switch refreshes the sources, and with them the catalogues of the project now open,
  // read on a worker.
  const auto cataloguesBy = std::chrono::steady_clock::now() + 30s;
  while (!plugin.themeSources().assetCatalogSnapshot()->has("data/images/logo.png") &&
         std::chrono::steady_clock::now() < cataloguesBy) {
    std::this_thread::yield();
    loop.runUntilIdle();
  }
  EXPECT_TRUE(plugin.themeSources().assetCatalogSnapshot()->has("data/images/logo.png"));
  // Each opened project gets the built-in skills' record (no skills in the test's assets).
  for (const base::TempDir* opened : {&first, &second})
    EXPECT_NE(base::readFile(opened->file(".tovik/skills.json")).find("\"skills\": []"), std::string::npos);
  // Each keeps the studio's and the agents' files out of its history.
  for (const base::TempDir* opened : {&first, &second}) {
    const std::string ignored = base::readFile(opened->file(".gitignore"));
    for (const char* entry : git::kRequiredGitignoreEntries)
      EXPECT_NE(ignored.find(entry), std::string::npos) << opened->path() << ": " << entry;
  }
  EXPECT_TRUE(plugin.hasProjectDataSubscription());
  EXPECT_TRUE(plugin.hasProjectFilesSubscription());

  // One ambient change after three switches counts once.
  plugin.projectService().routeChange(
      {first.file("project.json"), base::DirectoryChangeKind::modified, false, {}});
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (plugin.projectDataRevision() == 0 && std::chrono::steady_clock::now() < deadline) {
    loop.startTimer(20ms, [&loop] { loop.stop(); });
    loop.run();
  }
  EXPECT_EQ(plugin.projectDataRevision(), 1);

  plugin.projectState().editorMode = "dev";
  plugin.projectState().scheduleSave();
  // An open editor's buffer is written before the process ends, and before the project state,
  // which the saver's scroll position goes into.
  std::vector<std::string> order;
  UnsavedWorkSavers::Registration editorSaver = UnsavedWorkSavers::shared().add([&] {
    order.push_back("saver");
    plugin.projectState().scrollTopLines.set(first.file("main.tovik"), 12);
    plugin.projectState().scheduleSave();
    return base::makeReadyFuture();
  });
  base::Promise<void> closingEditor;
  UnsavedWorkSavers::shared().track(closingEditor.future());
  const std::shared_ptr<const StudioShellServices> shellServices = plugin.studioShellServices();
  ASSERT_EQ(std::raise(SIGINT), 0);
  for (int turn = 0; turn < 10; ++turn) {
    loop.startTimer(10ms, [&loop] { loop.stop(); });
    loop.run();
  }
  // A closing editor's writes still running hold the exit back.
  EXPECT_TRUE(exits.empty());
  closingEditor.setValue();
  for (int turn = 0; turn < 100 && exits.empty(); ++turn) {
    loop.startTimer(10ms, [&loop] { loop.stop(); });
    loop.run();
  }
  EXPECT_EQ(exits, std::vector<int>{0});
  // A change the code editor reports once the sweeping stopped (a write of its own landing, say)
  // starts no sweep in the ended studio.
  ASSERT_FALSE(plugin.diagnostics().isSweeping());
  shellServices->code.scheduleSweep();
  EXPECT_FALSE(plugin.diagnostics().isSweeping());
  // The pending save was written before the exit.
  EXPECT_NE(base::readFile(first.file(".tovik/state.json")).find("\"editorMode\": \"dev\""),
            std::string::npos);
  EXPECT_EQ(order, std::vector<std::string>{"saver"});
  EXPECT_NE(base::readFile(first.file(".tovik/state.json")).find("\"main.tovik\": 12"), std::string::npos);
  EXPECT_FALSE(plugin.hasProjectDataSubscription());
  EXPECT_EQ(plugin.debugServer(), nullptr);

  base::Future<void> again = plugin.cleanup();
  loop.runUntilIdle();
  EXPECT_TRUE(again.isReady());
  if (savedHome) ::setenv("HOME", previousHome.c_str(), 1);
}

// The plug-in is one per process and is made here with slots: the test runs in a process of its own.
void handTheProgramsSlotsAndTheShellsLinkToTheDebugHooks();

TEST(TovikEditorPluginSlots, TheProgramsSlotsAndTheShellsLinkReachTheDebugHooks) {
  if (std::getenv("TOVIK_PLUGIN_SLOTS_CHILD") != nullptr) {
    handTheProgramsSlotsAndTheShellsLinkToTheDebugHooks();
    return;
  }
  base::EventLoop loop;
  base::ProcessOptions options;
  options.program = "/proc/self/exe";
  options.arguments = {"--gtest_filter=TovikEditorPluginSlots.*"};
  options.environment = {{"TOVIK_PLUGIN_SLOTS_CHILD", "1"}};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(240)));
  EXPECT_EQ(result.exitCode, 0) << result.standardOutput << result.standardError;
}

void handTheProgramsSlotsAndTheShellsLinkToTheDebugHooks() {
  base::EventLoop loop;
  base::TempDir home{"editor-plugin-slots-home"};
  ::setenv("HOME", home.path().c_str(), 1);
  int slotMakings = 0;
  TovikEditorPlugin& plugin = TovikEditorPlugin::install({}, [&slotMakings](TovikEditorPlugin&) {
    ++slotMakings;
    EditorHostSlots slots;
    slots.registerProductDebugHooks = [](DebugControlServer& server) {
      server.registerHook("product.ping", [](const DebugControlServer::Parameters&) {
        return base::makeReadyFuture(std::optional<std::string>("pong"));
      });
    };
    return slots;
  });
  // The plug-in made first is the one every later reader gets.
  EXPECT_EQ(&TovikEditorPlugin::install({}, {}), &plugin);
  EXPECT_EQ(&TovikEditorPlugin::instance(), &plugin);
  EXPECT_EQ(slotMakings, 1);
  ::setenv("TOVIK_DEBUG_CONTROL", "1", 1);
  base::Future<void> started = plugin.initialize();
  loop.runUntilIdle();
  ::unsetenv("TOVIK_DEBUG_CONTROL");
  ASSERT_TRUE(started.isReady());
  started.get();
  ASSERT_NE(plugin.debugServer(), nullptr);
  const auto hook = [&](const std::string& name) {
    return base::waitFor(plugin.debugServer()->invokeHook(name, {})).value_or("<none>");
  };
  EXPECT_EQ(hook("product.ping"), "pong");

  // Two shells in turn: the first one's going drops the report but keeps the second's bus.
  GuestInspectorBus first;
  GuestInspectorBus second;
  // The problems are written into the report's text as it is sent.
  // The shell is asked for its chat's texts whole only when the caller asks so.
  std::vector<ChatStateTexts> asked;
  plugin.attachStudioShell({[&asked](ChatStateTexts texts) {
                              asked.push_back(texts);
                              return base::Json{{"mode", "design"}};
                            },
                            [](std::string& out) { out += R"([{"file":"a.tovik"}])"; }, &first});
  (void)base::waitFor(plugin.debugServer()->invokeHook("studio.state", {{"texts", "full"}}));
  const base::Json shown = base::parseJson(hook("studio.state"));
  EXPECT_EQ(asked, (std::vector<ChatStateTexts>{ChatStateTexts::whole, ChatStateTexts::sizes}));
  EXPECT_EQ(shown["mode"], "design");
  EXPECT_EQ(shown["problems"], base::parseJson(R"([{"file":"a.tovik"}])"));
  EXPECT_TRUE(shown.contains("agent"));
  plugin.attachStudioShell({[](ChatStateTexts) { return base::Json{{"mode", "dev"}}; }, nullptr, &second});
  plugin.detachStudioShell(&first);
  EXPECT_EQ(plugin.studioInspectorBus(), &second);
  const base::Json gone = base::parseJson(hook("studio.state"));
  EXPECT_FALSE(gone.contains("mode"));
  EXPECT_FALSE(gone.contains("problems"));
  plugin.detachStudioShell(&second);
  EXPECT_EQ(plugin.studioInspectorBus(), nullptr);

  plugin.setProcessExit([](int) {});
  base::Future<void> cleaned = plugin.cleanup();
  loop.runUntilIdle();
  EXPECT_TRUE(cleaned.isReady());
}

// A back end that records where it is asked to resume, and fails a resume when told to.
class ResumingAgent : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  base::Future<void> resumeHomeSession(std::string directory) override {
    resumedIn.push_back(directory);
    if (failResume)
      return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("no transcript to resume")));
    return base::makeReadyFuture();
  }
  std::vector<std::string> resumedIn;
  bool failResume = false;
};

// The plug-in is one per process: the test runs in a process of its own, and reads the failed
// resume's line from its output.
void resumeHomeSessions();

TEST(TovikEditorPluginHomeSessions, AResumeTellsTheAgentWhereAndAnswersTheTitleElseThePrompt) {
  if (std::getenv("TOVIK_PLUGIN_RESUME_CHILD") != nullptr) {
    resumeHomeSessions();
    return;
  }
  base::EventLoop loop;
  base::ProcessOptions options;
  options.program = "/proc/self/exe";
  options.arguments = {"--gtest_filter=TovikEditorPluginHomeSessions.*"};
  options.environment = {{"TOVIK_PLUGIN_RESUME_CHILD", "1"}};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(240)));
  EXPECT_EQ(result.exitCode, 0) << result.standardOutput << result.standardError;
  EXPECT_NE(result.standardError.find("[generation] resume of "), std::string::npos) << result.standardError;
  EXPECT_NE(result.standardError.find(" failed: no transcript to resume"), std::string::npos)
      << result.standardError;
}

void resumeHomeSessions() {
  base::EventLoop loop;
  base::TempDir home{"editor-plugin-resume-home"};
  base::TempDir project{"editor-plugin-resume-project"};
  ::setenv("HOME", home.path().c_str(), 1);
  TovikEditorPlugin& plugin = TovikEditorPlugin::instance();
  std::vector<std::string> journal;
  const auto agent = std::make_shared<ResumingAgent>("scripted", journal);
  app::PluginManager::instance().registerPlugin(agent);
  base::Future<void> started = plugin.initialize();
  loop.runUntilIdle();
  ASSERT_TRUE(started.isReady());
  started.get();

  HomeSessionStore& sessions = plugin.homeSessions();
  std::vector<std::string> opened;
  const auto open = [&opened](const std::string& path) { opened.push_back(path); };
  EXPECT_EQ(plugin.resumeHomeSession("h_unknown", open), std::nullopt);

  // Without a title the prompt shows; the agent resumes, on the next turn, in the session's own folder.
  const std::string plain = sessions.create("scripted", "A shop for plants");
  EXPECT_EQ(plugin.resumeHomeSession(plain, open), std::optional<std::string>("A shop for plants"));
  EXPECT_TRUE(agent->resumedIn.empty()) << "asked on the next turn, not at once";
  loop.runUntilIdle();
  EXPECT_EQ(agent->resumedIn, std::vector<std::string>{sessions.workingDirOf(plain)});

  // A session with a project opens it and shows nothing; the agent works in the project.
  const std::string attached = sessions.create("scripted", "A blog");
  sessions.attachProject(attached, project.path());
  EXPECT_EQ(plugin.resumeHomeSession(attached, open), std::nullopt);
  loop.runUntilIdle();
  EXPECT_EQ(opened, std::vector<std::string>{project.path()});
  EXPECT_EQ(agent->resumedIn.back(), project.path());

  // A failed resume is only logged: the answer is the same.
  agent->failResume = true;
  EXPECT_EQ(plugin.resumeHomeSession(plain, open), std::optional<std::string>("A shop for plants"));
  loop.runUntilIdle();
  EXPECT_EQ(agent->resumedIn.size(), 3u);

  // A titled session shows its title.
  base::writeFileAtomically(sessions.registryFile(),
                            R"({"sessions":[{"id":"h_titled","prompt":"A recipe app","title":"Recipes",)"
                            R"("createdAt":1,"state":"waiting"}]})");
  sessions.load();
  EXPECT_EQ(plugin.resumeHomeSession("h_titled", open), std::optional<std::string>("Recipes"));

  plugin.setProcessExit([](int) {});
  base::Future<void> cleaned = plugin.cleanup();
  loop.runUntilIdle();
}

TEST(TovikEditorPluginElements, TheTwentyThreeNamesAreRegisteredInOrderAndWaitVisiblyForTheirBuilders) {
  const std::vector<std::string> expected{
      "EditorState",        "CodeEditor",      "GitData",          "GitLanes",           "FileTree",
      "PreviewPanel",       "SearchResults",   "FileOutline",      "EditorBuild",        "EditorUpdates",
      "ChatComposerData",   "SearchPanelData", "LayersData",       "InspectorData",      "DesignSystemData",
      "SavedData",          "ChatStatusData",  "EditorHeaderData", "PreviewToolbarData", "ProjectBuildsData",
      "VersionHistoryData", "StatusBar",       "AiStudio"};
  std::vector<std::string> names;
  for (const auto& entry : editorElementNames()) names.emplace_back(entry.name);
  EXPECT_EQ(names, expected);

  std::unique_ptr<render::TovikRegister> reg = render::TovikRegister::registerDefault();
  const std::size_t before = reg->size();
  reg->addAllBuilders(TovikEditorPlugin::instance().elementBuilders());
  EXPECT_EQ(reg->size(), before + expected.size());
  const std::vector<std::string> all = reg->names();
  EXPECT_EQ(std::vector<std::string>(all.end() - 23, all.end()), expected);
  for (const auto& name : expected) EXPECT_NE(reg->builderFor(name), nullptr) << name;
  EXPECT_FALSE(render::isTovikPlaceholderBuilder(reg->builderFor("EditorBuild").get()));
  EXPECT_FALSE(render::isTovikPlaceholderBuilder(reg->builderFor("GitData").get()));
  EXPECT_FALSE(render::isTovikPlaceholderBuilder(reg->builderFor("GitLanes").get()));
  EXPECT_FALSE(render::isTovikPlaceholderBuilder(reg->builderFor("FileTree").get()));
  EXPECT_FALSE(render::isTovikPlaceholderBuilder(reg->builderFor("SearchResults").get()));
  EXPECT_FALSE(render::isTovikPlaceholderBuilder(reg->builderFor("AiStudio").get()));
}

}  // namespace plugin_lifecycle_test
}  // namespace tovik::editor
