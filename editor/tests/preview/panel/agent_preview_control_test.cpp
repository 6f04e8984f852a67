/*
 * Runs the agent's preview tools against a panel shown by the fixture, and checks both the JSON
 * they answer and the settings they leave behind. A call goes through the session to the panel,
 * and the snapshot reads the result back. What was saved is checked by opening the same project
 * through a second, independent project state. That check takes the panel down first, so a test
 * that goes on to use the panel has to show it again.
 */
#include <gtest/gtest.h>

#include "agent_tools/tools/preview_session_json.h"
#include "editor/tests/preview_panel_fixture.h"

namespace tovik::editor {
namespace agent_preview_control_test {

using preview_panel_fixture::PreviewPanelFixture;
using namespace std::chrono_literals;

class AgentPreviewControlTest : public PreviewPanelFixture {
 protected:
  void SetUp() override {
    PreviewPanelFixture::SetUp();
    // The entry files are written before the project opens, so each of the three configurations
    // names a file that exists.
    for (const char* name : {"a", "b", "c"}) base::writeFileAtomically(project.file(std::string("tovik/") + name + ".tovik"), "Text \"x\"\n");
    openProject(R"({"configurations": [
        {"name": "a", "target": "android", "entry": "tovik/a.tovik"},
        {"name": "b", "target": "android", "entry": "tovik/b.tovik"},
        {"name": "c", "target": "android", "entry": "tovik/c.tovik"}]})");
    showReady();
  }
  // What a panel shown after this one reads from ".tovik/state.json".
  PreviewSettings reopened() {
    // The panel is removed and the loop run until idle before anything is read, so work still
    // queued by the last tool call gets its turn first.
    host->setRootView(nullptr);
    host->pump();
    loop.runUntilIdle();
    // The second project state gets a history file of its own, so it shares no history with the
    // one under test.
    ProjectHistory otherHistory{home.file("other-projects.json")};
    EditorProjectState fresh{otherHistory, files, [](const std::string&) {}};
    // Opening is asynchronous: the loop has to run before the future is asked for its result, and
    // get() passes on a failure to open.
    auto opened = fresh.setProjectRoot(project.path());
    loop.runUntilIdle();
    opened.get();
    return PreviewSettings::fromProjectState(fresh);
  }
};

TEST_F(AgentPreviewControlTest, TheSnapshotKeysComeInTheirOrderAndOptionalOnesAreLeftOut) {
  // Landscape swaps the custom size, so 400 by 300 is reported as width 300 and height 400.
  setDevice({{"preset", "Custom"}, {"width", 400}, {"height", 300}, {"landscape", true}});
  guestEvent("error", {{"message", "boom"}});
  guestEvent("warning", {{"message", "careful"}});
  const base::Json snapshot = previewState();
  std::vector<std::string> keys;
  // The keys are collected as the snapshot lists them, so the comparison below checks their order
  // as well as their presence.
  for (const auto& [key, value] : snapshot.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"source", "preset", "landscape", "width", "height", "errors", "warnings"}));
  EXPECT_EQ(snapshot["source"], "Active tab");
  EXPECT_EQ(snapshot["width"], 300.0);
  EXPECT_EQ(snapshot["height"], 400.0);

  // Responsive has no size to turn, so the landscape flag is answered as false even when the call
  // asks for true, and the size keys are left out.
  const base::Json responsive = setDevice({{"preset", "Responsive"}, {"landscape", true}});
  EXPECT_EQ(responsive["landscape"], false);
  EXPECT_FALSE(responsive.contains("width"));
  EXPECT_FALSE(responsive.contains("height"));
}

TEST_F(AgentPreviewControlTest, SetDeviceMatchesNamesLooselyClampsCustomSizesAndPersistsThem) {
  EXPECT_EQ(setDevice({{"preset", "  iphone se "}})["preset"], "iPhone SE");
  setDevice({{"preset", "iPad"}, {"landscape", true}});
  EXPECT_EQ(setDevice({{"preset", "iPad"}})["landscape"], true) << "no flag keeps the orientation";
  // Landscape is still on from the iPad call. The width 50 is raised to 100 and the height 9000
  // lowered to 7680, and only then are they swapped, which gives 7680 by 100.
  const base::Json custom = setDevice({{"preset", "Custom"}, {"width", 50}, {"height", 9000}});
  EXPECT_EQ(custom["width"], 7680.0) << "landscape swaps the clamped size";
  EXPECT_EQ(custom["height"], 100.0);
  // Only the height is given, so the width stays at the clamped 100. The saved pair is the
  // unturned one: it holds 100 as the width, not the 7680 that the snapshot showed in landscape.
  setDevice({{"preset", "custom"}, {"height", 500}, {"landscape", false}});
  const PreviewSettings saved = reopened();
  EXPECT_EQ(saved.preset.name, "Custom");
  EXPECT_EQ(saved.customWidth, 100) << "no width keeps the previous one";
  EXPECT_EQ(saved.customHeight, 500);
  EXPECT_FALSE(saved.landscape);
}

TEST_F(AgentPreviewControlTest, UnknownNamesAnswerWithTheValidChoicesAndChangeNothing) {
  // A choice other than the default is made first; otherwise a call that wrongly fell back to
  // "Active tab" would look like one that changed nothing.
  setSource({{"source", "b"}});
  const auto setSourceCall = [this](const base::Json& args) { return setSource(args); };
  const auto setDeviceCall = [this](const base::Json& args) { return setDevice(args); };
  struct Case {
    std::function<base::Json(const base::Json&)> call;
    base::Json args;
    std::string error;
    base::Json valid;
  };
  // Configuration names must match in case, so "B" is refused although "b" exists, whereas preset
  // names are matched loosely. A missing source is answered like an empty one.
  const std::vector<Case> cases = {
      {setSourceCall, base::Json::object(), "Unknown configuration \"\".", {"Active tab", "a", "b", "c"}},
      {setSourceCall, {{"source", "B"}}, "Unknown configuration \"B\".", {"Active tab", "a", "b", "c"}},
      {setDeviceCall, {{"preset", ""}}, "Unknown device preset \"\".",
       {"Responsive", "iPhone SE", "iPhone 15 Pro", "iPhone 15 Pro Max", "Android Phone", "iPad", "Laptop", "Desktop",
        "Desktop HD", "TV Full HD", "TV 4K", "Custom"}},
  };
  for (const Case& c : cases) {
    const base::Json answer = c.call(c.args);
    EXPECT_EQ(answer["error"], c.error) << c.args.dump();
    EXPECT_EQ(answer["valid"], c.valid) << c.args.dump();
  }
  EXPECT_EQ(session().siteUrl(), std::nullopt);
  // A page call without a running web preview answers with an error object and doesn't throw, as
  // the unknown names above do.
  EXPECT_EQ(agent_tools::setVirtualPageFromTool(session(), {{"name", "x"}}),
            base::Json({{"error", "the web preview is not running"}}));
  EXPECT_EQ(previewState()["source"], "b");
  EXPECT_EQ(previewState()["preset"], "Responsive");
}

TEST_F(AgentPreviewControlTest, ActiveTabInAnyCaseSelectsTheTabAndTheChoiceIsSaved) {
  EXPECT_EQ(setSource({{"source", "c"}})["source"], "c");
  EXPECT_EQ(service.selectedConfigurationName.value(), "c");
  EXPECT_EQ(reopened().previewSource, "c");
  // Reading the saved state took the panel down, so it is shown again before the next call.
  showReady();
  EXPECT_EQ(setSource({{"source", "  ACTIVE TAB "}})["source"], "Active tab");
  // The active tab is saved as no source at all, not under its label.
  EXPECT_EQ(reopened().previewSource, std::nullopt);
}

TEST_F(AgentPreviewControlTest, WithNothingOpenTheSnapshotCarriesTheHint) {
  // The open file is taken away before the panel is shown, so the panel has no tab to render from
  // the start.
  filePath.reset();
  show();
  const base::Json snapshot = previewState();
  ASSERT_TRUE(snapshot.contains("nothingToRender"));
  // The first configuration goes into the ready-made call and the others follow in brackets, so
  // "a" is suggested and b and c are listed. With one configuration the brackets are gone, and
  // with none only opening a file is suggested.
  EXPECT_EQ(snapshot["nothingToRender"],
            "Показывать нечего: источник превью — «Active tab», а открытых вкладок нет. Наведите превью на точку входа "
            "— `tovik_set_preview_source {source:\"a\"}` (ещё: b, c) — либо откройте файл — "
            "`tovik_open_tab {path:\"tovik/<screen>.tovik\"}`.");
  EXPECT_EQ(previewNothingToShowHint({"only"}),
            "Показывать нечего: источник превью — «Active tab», а открытых вкладок нет. Наведите превью на точку входа "
            "— `tovik_set_preview_source {source:\"only\"}` — либо откройте файл — "
            "`tovik_open_tab {path:\"tovik/<screen>.tovik\"}`.");
  EXPECT_EQ(previewNothingToShowHint({}),
            "Показывать нечего: источник превью — «Active tab», а открытых вкладок нет. Конфигураций в project.json "
            "тоже нет, поэтому откройте файл — `tovik_open_tab {path:\"tovik/<screen>.tovik\"}`.");
}

TEST_F(AgentPreviewControlTest, RestartAnswersBusyWhileOneRuns) {
  auto first = agent_tools::restartPreviewFromTool(session());
  // The second call is not queued behind the first: it completes at once with busy, while the
  // first stays open until the guest reports ready.
  auto second = agent_tools::restartPreviewFromTool(session());
  loop.runUntilIdle();
  ASSERT_TRUE(second.isReady());
  const base::Json busy = second.get();
  EXPECT_EQ(busy, base::Json({{"ok", false}, {"busy", true}}));
  loop.runUntilIdle();
  guestEvent("ready", base::Json::object());
  ASSERT_TRUE(first.isReady());
  EXPECT_EQ(first.get(), base::Json({{"ok", true}}));
}

TEST_F(AgentPreviewControlTest, AWrongTypedArgumentFailsTheCallAndChangesNothing) {
  setDevice({{"preset", "iPad"}});
  using Call = base::Json (*)(agent_tools::PreviewSession&, const base::Json&);
  // Two cases pair a valid preset with a bad width or flag. They pass only if the arguments are
  // checked before the first one is applied; otherwise the preset would already be Custom when the
  // call throws.
  const std::vector<std::pair<Call, base::Json>> cases = {
      {agent_tools::setPreviewSourceFromTool, {{"source", 3}}},
      {agent_tools::setPreviewDeviceFromTool, {{"preset", true}}},
      {agent_tools::setPreviewDeviceFromTool, {{"preset", "Custom"}, {"width", "wide"}}},
      {agent_tools::setPreviewDeviceFromTool, {{"preset", "Custom"}, {"landscape", "yes"}}},
      {agent_tools::setVirtualPageFromTool, {{"name", 1}}},
  };
  for (const auto& [call, args] : cases)
    EXPECT_THROW(call(session(), args), agent_tools::PreviewArgumentTypeError) << args.dump();
  EXPECT_EQ(previewState()["preset"], "iPad") << "no half-applied change";
  EXPECT_EQ(reopened().preset.name, "iPad");
}

}  // namespace agent_preview_control_test
}  // namespace tovik::editor
