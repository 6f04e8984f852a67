#include <gtest/gtest.h>

#include "editor/core/agent_service/preview_tool_json.h"
#include "editor/tests/preview_panel_fixture.h"

namespace tovik::editor {
namespace agent_preview_control_test {

using preview_panel_fixture::PreviewPanelFixture;
using namespace std::chrono_literals;

class AgentPreviewControlTest : public PreviewPanelFixture {
 protected:
  void SetUp() override {
    PreviewPanelFixture::SetUp();
    for (const char* name : {"a", "b", "c"}) base::writeFileAtomically(project.file(std::string("tovik/") + name + ".tovik"), "Text \"x\"\n");
    openProject(R"({"configurations": [
        {"name": "a", "target": "android", "entry": "tovik/a.tovik"},
        {"name": "b", "target": "android", "entry": "tovik/b.tovik"},
        {"name": "c", "target": "android", "entry": "tovik/c.tovik"}]})");
    showReady();
  }
  // What a panel shown after this one reads from ".tovik/state.json".
  PreviewSettings reopened() {
    host->setRootView(nullptr);
    host->pump();
    loop.runUntilIdle();
    ProjectHistory otherHistory{home.file("other-projects.json")};
    EditorProjectState fresh{otherHistory, files, [](const std::string&) {}};
    auto opened = fresh.setProjectRoot(project.path());
    loop.runUntilIdle();
    opened.get();
    return PreviewSettings::fromProjectState(fresh);
  }
  base::Future<std::optional<base::Json>> raw(const std::string& op, const base::Json& args) {
    return mcp.liveStudio().previewControl(op, args);
  }
};

TEST_F(AgentPreviewControlTest, TheSnapshotKeysComeInTheirOrderAndOptionalOnesAreLeftOut) {
  control("set_device", {{"preset", "Custom"}, {"width", 400}, {"height", 300}, {"landscape", true}});
  guestEvent("error", {{"message", "boom"}});
  guestEvent("warning", {{"message", "careful"}});
  const base::Json snapshot = control("get");
  std::vector<std::string> keys;
  for (const auto& [key, value] : snapshot.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"source", "preset", "landscape", "width", "height", "errors", "warnings"}));
  EXPECT_EQ(snapshot["source"], "Active tab");
  EXPECT_EQ(snapshot["width"], 300.0);
  EXPECT_EQ(snapshot["height"], 400.0);

  const base::Json responsive = control("set_device", {{"preset", "Responsive"}, {"landscape", true}});
  EXPECT_EQ(responsive["landscape"], false);
  EXPECT_FALSE(responsive.contains("width"));
  EXPECT_FALSE(responsive.contains("height"));
}

TEST_F(AgentPreviewControlTest, SetDeviceMatchesNamesLooselyClampsCustomSizesAndPersistsThem) {
  EXPECT_EQ(control("set_device", {{"preset", "  iphone se "}})["preset"], "iPhone SE");
  control("set_device", {{"preset", "iPad"}, {"landscape", true}});
  EXPECT_EQ(control("set_device", {{"preset", "iPad"}})["landscape"], true) << "no flag keeps the orientation";
  const base::Json custom = control("set_device", {{"preset", "Custom"}, {"width", 50}, {"height", 9000}});
  EXPECT_EQ(custom["width"], 7680.0) << "landscape swaps the clamped size";
  EXPECT_EQ(custom["height"], 100.0);
  control("set_device", {{"preset", "custom"}, {"height", 500}, {"landscape", false}});
  const PreviewSettings saved = reopened();
  EXPECT_EQ(saved.preset.name, "Custom");
  EXPECT_EQ(saved.customWidth, 100) << "no width keeps the previous one";
  EXPECT_EQ(saved.customHeight, 500);
  EXPECT_FALSE(saved.landscape);
}

TEST_F(AgentPreviewControlTest, UnknownNamesAnswerWithTheValidChoicesAndChangeNothing) {
  control("set_source", {{"source", "b"}});
  struct Case {
    std::string op;
    base::Json args;
    std::string error;
    base::Json valid;
  };
  const std::vector<Case> cases = {
      {"set_source", base::Json::object(), "Unknown configuration \"\".", {"Active tab", "a", "b", "c"}},
      {"set_source", {{"source", "B"}}, "Unknown configuration \"B\".", {"Active tab", "a", "b", "c"}},
      {"set_device", {{"preset", ""}}, "Unknown device preset \"\".",
       {"Responsive", "iPhone SE", "iPhone 15 Pro", "iPhone 15 Pro Max", "Android Phone", "iPad", "Laptop", "Desktop",
        "Desktop HD", "TV Full HD", "TV 4K", "Custom"}},
  };
  for (const Case& c : cases) {
    const base::Json answer = control(c.op, c.args);
    EXPECT_EQ(answer["error"], c.error) << c.args.dump();
    EXPECT_EQ(answer["valid"], c.valid) << c.args.dump();
  }
  EXPECT_EQ(control("reload"), base::Json({{"error", "Unknown preview op \"reload\"."}}));
  EXPECT_EQ(control("web_url"), base::Json({{"url", nullptr}}));
  EXPECT_EQ(control("virtual_page", {{"name", "x"}}), base::Json({{"error", "the web preview is not running"}}));
  EXPECT_EQ(control("get")["source"], "b");
  EXPECT_EQ(control("get")["preset"], "Responsive");
}

TEST_F(AgentPreviewControlTest, ActiveTabInAnyCaseSelectsTheTabAndTheChoiceIsSaved) {
  EXPECT_EQ(control("set_source", {{"source", "c"}})["source"], "c");
  EXPECT_EQ(service.selectedConfigurationName.value(), "c");
  EXPECT_EQ(reopened().previewSource, "c");
  showReady();
  EXPECT_EQ(control("set_source", {{"source", "  ACTIVE TAB "}})["source"], "Active tab");
  EXPECT_EQ(reopened().previewSource, std::nullopt);
}

TEST_F(AgentPreviewControlTest, WithNothingOpenTheSnapshotCarriesTheHint) {
  filePath.reset();
  show();
  const base::Json snapshot = control("get");
  ASSERT_TRUE(snapshot.contains("nothingToRender"));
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
  auto first = raw("restart", base::Json::object());
  const base::Json busy = control("restart");
  EXPECT_EQ(busy, base::Json({{"ok", false}, {"busy", true}}));
  loop.runUntilIdle();
  guestEvent("ready", base::Json::object());
  ASSERT_TRUE(first.isReady());
  EXPECT_EQ(*first.get(), base::Json({{"ok", true}}));
}

TEST_F(AgentPreviewControlTest, AWrongTypedArgumentFailsTheCallAndChangesNothing) {
  control("set_device", {{"preset", "iPad"}});
  const std::vector<std::pair<std::string, base::Json>> cases = {
      {"set_source", {{"source", 3}}},
      {"set_device", {{"preset", true}}},
      {"set_device", {{"preset", "Custom"}, {"width", "wide"}}},
      {"set_device", {{"preset", "Custom"}, {"landscape", "yes"}}},
      {"virtual_page", {{"name", 1}}},
  };
  for (const auto& [op, args] : cases) {
    auto answer = raw(op, args);
    loop.runUntilIdle();
    ASSERT_TRUE(answer.isReady()) << args.dump();
    EXPECT_THROW(answer.get(), PreviewArgumentTypeError) << args.dump();
  }
  EXPECT_EQ(control("get")["preset"], "iPad") << "no half-applied change";
  EXPECT_EQ(reopened().preset.name, "iPad");
}

}  // namespace agent_preview_control_test
}  // namespace tovik::editor
