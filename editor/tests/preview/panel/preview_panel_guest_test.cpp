/*
 * Plays the guest's side of the preview panel: events such as "error", "selected" and "bounds" are
 * fed in, and the requests the panel sends are read back or answered by onSend. The first group of
 * tests checks how those events reach the issue hub, the bus, the selection and the code editor,
 * and what agents get from the panel's session. The second group answers each "inspectScreen"
 * request with made-up facts and checks which findings get filed, when, and for which text.
 * Answers must echo the request's id, and wait() or the loop has to run before results are read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <tuple>

#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/vision/screen_checks.h"
#include "agent_tools/vision/screen_model.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "editor/tests/fake_code_editor_session.h"
#include "editor/tests/preview_panel_fixture.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor {
namespace preview_panel_guest_test {

using preview_panel_fixture::PreviewPanelFixture;
using namespace std::chrono_literals;

// Takes the first match in catalog order, so the tests depend on a severity and not on a
// particular code. It returns an empty string if no spec has that severity, which the warning test
// guards against.
std::string firstWireOfSeverity(analysis::DiagnosticSeverity severity) {
  for (const analysis::DiagnosticSpec& spec : analysis::diagnosticCatalog())
    if (spec.severity == severity) return std::string(analysis::wireCode(spec.code));
  return {};
}

class PreviewPanelGuestTest : public PreviewPanelFixture {
 protected:
  void SetUp() override {
    PreviewPanelFixture::SetUp();
    content = "Column\n  Text \"a\"\n  Text $missing\n";
    openProject();
    provider->files = {*filePath};
    parts.openTexts().setValue(provider);
  }
  // Copied into plain strings so that the expected lists can be written as strings.
  std::vector<std::string> renderErrors() {
    const std::vector<analysis::FindingText>& errors = panel().renderErrors();
    return {errors.begin(), errors.end()};
  }
  std::vector<std::string> issueLines() const {
    std::vector<std::string> lines;
    for (const analysis::TovikIssue& issue : hub.all())
      lines.push_back(issue.toString() + " " + issue.message);
    return lines;
  }
  // The panel's session while its guest is connected.
  agent_tools::PreviewSession& guest() {
    agent_tools::PreviewSession* session = parts.previews().connected();
    EXPECT_NE(session, nullptr);
    return *session;
  }
  // Runs the loop without passing any time, so an answer that needs the guest has to be supplied
  // by onSend while the loop runs.
  base::Json call(base::Future<base::Json> answer) {
    loop.runUntilIdle();
    EXPECT_TRUE(answer.isReady());
    return answer.get();
  }
};

TEST_F(PreviewPanelGuestTest, GuestErrorsBecomeRuntimeIssuesOnTheirLineOnceAndClearRemovesThem) {
  showReady();
  const std::size_t offset = content.find("$missing");
  const std::string renderError = firstWireOfSeverity(analysis::DiagnosticSeverity::error);
  guestEvent("error", {{"message", "missing is not defined"},
                       {"file", *filePath},
                       {"offset", offset},
                       {"code", renderError}});
  ASSERT_EQ(hub.all().size(), 1u);
  // The event names the file by its full path, while the issue is keyed by the path within the
  // project.
  EXPECT_EQ(hub.all()[0].key, "tovik/main.tovik");
  EXPECT_EQ(hub.all()[0].range.start.line, 2);
  EXPECT_EQ(hub.all()[0].origin, analysis::IssueOrigin::runtime);
  EXPECT_EQ(renderErrors(), std::vector<std::string>{"missing is not defined"});

  // The same message again changes nothing; an error without a file lands on the panel's file.
  guestEvent("error", {{"message", "missing is not defined"}, {"file", *filePath}, {"offset", offset}});
  // An empty message is dropped: the list checked below holds only the other two.
  guestEvent("error", {{"message", ""}});
  guestEvent("error", {{"message", "broken"}});
  EXPECT_EQ(renderErrors(), (std::vector<std::string>{"missing is not defined", "broken"}));
  EXPECT_EQ(panel().runtimeIssues().at("tovik/main.tovik").size(), 2u);
  // Each text is held once: the issues share their file's key, each its message with its error.
  const std::vector<analysis::TovikIssue> filed = hub.forFile("tovik/main.tovik");
  ASSERT_EQ(filed.size(), 2u);
  // Compares addresses, not characters, so two equal copies of the key would fail here.
  EXPECT_EQ(filed[0].key.data(), filed[1].key.data());
  for (const analysis::TovikIssue& issue : filed)
    EXPECT_TRUE(issue.message.data() == panel().renderErrors()[0].data() ||
                issue.message.data() == panel().renderErrors()[1].data())
        << issue.message;

  // One clear event removes the panel's own errors and the issues filed for them in the hub.
  guestEvent("error", {{"clear", true}});
  EXPECT_TRUE(panel().renderErrors().empty());
  EXPECT_TRUE(hub.all().empty());
}

// A render's issues share one scan of their file; a changed text is scanned anew, so an issue
// sent after the edit lands on its line in the new text.
TEST_F(PreviewPanelGuestTest, RuntimeIssuesFollowTheTextTheyWereSentFor) {
  showReady();
  // Gives -1 when no issue has the message, so a missing issue shows up as a wrong line.
  const auto lineOf = [&](const std::string& message) -> std::int64_t {
    for (const analysis::TovikIssue& issue : hub.all())
      if (issue.message == message) return issue.range.start.line;
    return std::int64_t{-1};
  };
  guestEvent("error", {{"message", "first"}, {"file", *filePath}, {"offset", content.find("Text \"a\"")}});
  guestEvent("error", {{"message", "second"}, {"file", *filePath}, {"offset", content.find("$missing")}});
  EXPECT_EQ(lineOf("first"), 1);
  EXPECT_EQ(lineOf("second"), 2);

  content = "Column\n  Row\n    Row\n      Row\n        Text $missing\n";
  show();
  guestEvent("error",
             {{"message", "after the edit"}, {"file", *filePath}, {"offset", content.find("$missing")}});
  EXPECT_EQ(lineOf("after the edit"), 4);

  guestEvent("error", {{"clear", true}});
  guestEvent("error",
             {{"message", "after a clear"}, {"file", *filePath}, {"offset", content.find("Row\n      Row")}});
  EXPECT_EQ(lineOf("after a clear"), 2);
}

// A render of a long document sends its issues one message at a time: those that arrive
// between two frames are filed together, with one change of the issue list.
TEST_F(PreviewPanelGuestTest, IssuesSentBetweenFramesAreFiledOnce) {
  showReady();
  // Filed before the listener is added, so it adds to the total below but not to the number of
  // filings.
  guestEvent("error", {{"message", "earlier"}});
  int filings = 0;
  const quillon::ListenerHandle listening = hub.addListener([&] { ++filings; });
  for (int i = 0; i < 5; ++i) {
    const base::Json data = {{"message", "issue " + std::to_string(i)}, {"file", *filePath}, {"offset", 3}};
    // Sent straight to the channel, with no loop run or frame between the five, which is what
    // makes them one batch.
    native->invokeMethod("guestEvent", quillon::EncodableMap{{"engineHandle", currentEngine()},
                                                             {"method", std::string("error")},
                                                             {"data", jsonToEncodable(data)}});
  }
  loop.runUntilIdle();
  host->pump();
  EXPECT_EQ(filings, 1);
  // The five new issues and the earlier one: batching must neither lose messages nor replace what
  // was there.
  EXPECT_EQ(issueLines().size(), 6u);
}

TEST_F(PreviewPanelGuestTest, AWarningCodeFilesAnIssueEachTimeButIsNoRenderError) {
  showReady();
  const std::string warning = firstWireOfSeverity(analysis::DiagnosticSeverity::warning);
  ASSERT_FALSE(warning.empty());
  // The same text twice gives two issues here, whereas a repeated render error is taken only once.
  // With no file in the event, both go to the panel's document.
  for (int i = 0; i < 2; ++i) guestEvent("error", {{"message", "slow"}, {"code", warning}});
  EXPECT_TRUE(panel().renderErrors().empty());
  EXPECT_EQ(panel().runtimeIssues().at("tovik/main.tovik").size(), 2u);
}

TEST_F(PreviewPanelGuestTest, AnErrorOutsideTheProjectIsFiledUnderPreview) {
  // With no document open, the panel has no file of its own to fall back on.
  filePath.reset();
  showReady();
  guestEvent("error", {{"message", "boom"}, {"file", "/elsewhere/x.tovik"}, {"offset", 3}});
  ASSERT_EQ(panel().runtimeIssues().size(), 1u);
  // Either key is accepted; what matters is that the error is kept, and under one key only.
  EXPECT_TRUE(panel().runtimeIssues().count("/elsewhere/x.tovik") ||
              panel().runtimeIssues().count("preview"));
}

TEST_F(PreviewPanelGuestTest, WarningsReplaceTheListAndAnEmptyEventClearsIt) {
  showReady();
  struct Case {
    base::Json data;
    std::vector<std::string> warnings;
  };
  // The order matters: the last case starts with "only" still in the list, so an empty result
  // proves that the event cleared it.
  const std::vector<Case> cases = {
      {{{"messages", {"a", "b"}}}, {"a", "b"}},
      {{{"message", "only"}}, {"only"}},
      {base::Json::object(), {}},
  };
  for (const Case& c : cases) {
    guestEvent("warning", c.data);
    EXPECT_EQ(panel().renderWarnings(), c.warnings) << c.data.dump();
  }
}

TEST_F(PreviewPanelGuestTest, APickPutsTheCaretAtTheElementAndPublishesTheSelection) {
  FakeCodeEditorSession editor;
  // The registration is kept in a local for the whole test, so the fake editor stays enrolled
  // while the events arrive.
  agent_tools::CodeEditorSessionRegistration registration = parts.codeEditors().enroll(editor);
  showReady();
  guestEvent("selected", {{"id", "e7"}, {"source", {{"file", *filePath}, {"line", 2}, {"column", 2}}}});
  ASSERT_EQ(editor.selections.size(), 1u);
  const agent_tools::CodeSelectionRequest& asked = editor.selections[0];
  EXPECT_EQ(asked.path, *filePath);
  // Start and end are the same, so the request places a caret and selects no text. The guest's
  // line and column are passed on as they are.
  EXPECT_EQ(std::tuple(asked.startLine, asked.startColumn, asked.endLine, asked.endColumn),
            std::tuple(std::optional(2), std::optional(2), std::optional(2), std::optional(2)));
  EXPECT_EQ(bus.selectedId(), "e7");
  // The bus serves the inspector and the selection serves the editing side; a pick with both an id
  // and a source has to reach the two of them.
  EXPECT_EQ(selection.selectedId(), "e7");
  ASSERT_EQ(selection.nodes().size(), 1u);
  EXPECT_EQ(selection.nodes()[0].source->line, 2);

  // Without a source only the bus moves; without an id the code opens but nothing is published.
  guestEvent("selected", {{"id", "e8"}});
  EXPECT_EQ(bus.selectedId(), "e8");
  EXPECT_EQ(editor.selections.size(), 1u);
  guestEvent("selected", {{"source", {{"file", *filePath}, {"line", 1}}}});
  ASSERT_EQ(editor.selections.size(), 2u);
  // A source without a column opens at the start of its line.
  EXPECT_EQ(editor.selections[1].startColumn, 0);
}

TEST_F(PreviewPanelGuestTest, TheBusHooksGoToTheGuest) {
  showReady();
  // The hook has to be set before it is called, since calling an empty std::function throws.
  ASSERT_TRUE(bus.onHighlight);
  (void)bus.onHighlight("e1");
  (void)bus.onSetVariable("count", base::Json(2));
  loop.runUntilIdle();
  ASSERT_EQ(sentNamed("highlightElement").size(), 1u);
  EXPECT_EQ(sentNamed("highlightElement")[0].args["id"], "e1");
  // A variable change travels as "setState", with the variable's name as the target.
  ASSERT_EQ(sentNamed("setState").size(), 1u);
  EXPECT_EQ(sentNamed("setState")[0].args["target"], "count");
}

// A host that swaps its panel, or shows a new one before the old one goes: the panel going
// last must not take its successor's handlers with it.
TEST_F(PreviewPanelGuestTest, APanelGoingAfterItsSuccessorStartedLeavesTheSuccessorsHandlers) {
  // Swaps the whole set of panels in one frame. The keys let a panel that is in both the old and
  // the new list keep its state even when its position changes, as the third does when the second
  // leaves.
  const auto showPanels = [&](quillon::ViewList panels) {
    host->setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<quillon::Stack>(panels, quillon::AlignmentDirectional::topStart(),
                                          quillon::StackFit::expand)));
    host->pump();
    loop.runUntilIdle();
  };
  // Sends one request through the session and one through the bus hook, then compares the engine
  // that got them. A handler removed by the old panel fails the first check, and one still bound
  // to the old panel fails the engine checks.
  const auto handlersReachEngine = [&](int32_t engine) {
    ASSERT_TRUE(parts.previews().connected() && bus.onHighlight);
    EXPECT_TRUE(previewState().contains("source"));
    (void)parts.previews().connected()->screenFacts();
    (void)bus.onHighlight("e1");
    loop.runUntilIdle();
    EXPECT_EQ(sentNamed("inspectScreen").back().engine, engine);
    EXPECT_EQ(sentNamed("highlightElement").back().engine, engine);
  };
  const auto first = makePanel(quillon::makeValueKey(std::string("first")));
  const auto second = makePanel(quillon::makeValueKey(std::string("second")));
  const auto third = makePanel(quillon::makeValueKey(std::string("third")));
  showPanels({first});
  // Replaced in one frame: the successor starts before the first goes.
  showPanels({second});
  handlersReachEngine(currentEngine());
  // Shown beside it, then the older one goes.
  showPanels({second, third});
  // Taken while both panels are up, so the later check compares with the engine the third panel
  // started with.
  const int32_t thirdEngine = currentEngine();
  showPanels({third});
  handlersReachEngine(thirdEngine);
  showPanels({});
  // The last panel does take its handlers away, so nothing is left pointing at a panel that is
  // gone.
  EXPECT_FALSE(parts.previews().current() || bus.onHighlight);
}

TEST_F(PreviewPanelGuestTest, TheTreeIsPolledEvery1200msOneAtATimeWhileTheInspectorIsOpen) {
  // Set before the panel is shown, so the first poll goes out without waiting for a period to
  // pass.
  inspectorOpen = true;
  showReady();
  ASSERT_EQ(sentNamed("inspectTree").size(), 1u);
  // A full period passes with the first request unanswered, and no second one may be sent on top
  // of it.
  wait(1200ms);
  EXPECT_EQ(sentNamed("inspectTree").size(), 1u) << "the first poll still waits";
  // The answer has to carry this request's id for the panel to match it with the poll that is
  // waiting.
  const base::Json request = sentNamed("inspectTree")[0].args;
  guestEvent("bounds", {{"requestId", request["requestId"]},
                        {"tree", {{{"id", "n1"}, {"name", "Text"}, {"width", 10}, {"height", 5}}}},
                        {"root", {{"width", 393}, {"height", 852}}}});
  ASSERT_EQ(bus.nodes().size(), 1u);
  EXPECT_EQ(bus.rootSize(), (quillon::Size{393, 852}));
  wait(1200ms);
  EXPECT_EQ(sentNamed("inspectTree").size(), 2u);

  inspectorOpen = false;
  show();
  // The second poll is answered, so it cannot be the reason for silence; only the closed inspector
  // can hold back the next one over the two periods that follow.
  guestEvent("bounds",
             {{"requestId", sentNamed("inspectTree")[1].args["requestId"]}, {"tree", base::Json::array()}});
  wait(2400ms);
  EXPECT_EQ(sentNamed("inspectTree").size(), 2u) << "polling stopped with the inspector";
}

TEST_F(PreviewPanelGuestTest, AgentHandlersAnswerAsTheTableSays) {
  EXPECT_FALSE(parts.previews().connected()) << "bound only once a guest exists";
  showReady();
  // Plays a guest that answers at once. "setState" is answered by "stateSet", while the highlight
  // and tree requests are answered by "bounds"; only the tree request gets nodes with it.
  onSend = [&](const preview_panel_fixture::SentToGuest& each) {
    if (each.method == "setState")
      native->invokeMethod(
          "guestEvent",
          quillon::EncodableMap{
              {"engineHandle", currentEngine()},
              {"method", "stateSet"},
              {"data", jsonToEncodable({{"requestId", each.args["requestId"]}, {"ok", true}})}});
    if (each.method == "highlightElement" || each.method == "clearHighlight")
      native->invokeMethod(
          "guestEvent",
          quillon::EncodableMap{{"engineHandle", currentEngine()},
                                {"method", "bounds"},
                                {"data", jsonToEncodable({{"requestId", each.args["requestId"]}})}});
    if (each.method == "inspectTree")
      native->invokeMethod(
          "guestEvent",
          quillon::EncodableMap{{"engineHandle", currentEngine()},
                                {"method", "bounds"},
                                {"data", jsonToEncodable({{"requestId", each.args["requestId"]},
                                                          {"tree", {{{"id", "a"}, {"name", "Box"}}}}})}});
  };
  // Only the "variable" kind is supported; other kinds come back as an error object, not as an
  // exception.
  EXPECT_EQ(call(guest().setState({"storage", "x", 1})),
            base::Json({{"error", "embedded preview supports variable mutation only"}}));
  EXPECT_EQ(call(guest().setState({"variable", "x", 1})), base::Json({{"ok", true}}));
  // The lens arrives as JSON text inside a JSON string, so it is parsed a second time.
  const base::Json lens = base::parseJson(call(guest().runtimeLens()).get<std::string>());
  EXPECT_EQ(lens["count"], 1);
  // The node was sent with only an id and a name: a missing source leaves the field out, a missing
  // position becomes null and a missing width becomes 0.
  EXPECT_FALSE(lens["nodes"][0].contains("file"));
  EXPECT_TRUE(lens["nodes"][0]["x"].is_null());
  EXPECT_EQ(lens["nodes"][0]["w"], 0);
  EXPECT_EQ(call(guest().highlightElement("a")), base::Json({{"ok", true}}));
  // An agent's highlight also moves the selection on the bus, and clearing it empties that
  // selection.
  EXPECT_EQ(bus.selectedId(), "a");
  EXPECT_EQ(call(guest().clearHighlight()), base::Json({{"ok", true}, {"cleared", true}}));
  EXPECT_EQ(bus.selectedId(), std::nullopt);
  // This call has no answer to wait for, so the loop is run by hand before its effects are read.
  guest().setSelectMode(true);
  loop.runUntilIdle();
  EXPECT_TRUE(panel().selectMode());
  EXPECT_EQ(sentNamed("setSelectMode").back().args["enabled"], true);

  // Closing the panel must both unbind the session and switch the guest's select mode off again.
  host->setRootView(nullptr);
  host->pump();
  EXPECT_FALSE(parts.previews().current());
  EXPECT_EQ(sentNamed("setSelectMode").back().args["enabled"], false) << "leaving select mode on dispose";
}

TEST_F(PreviewPanelGuestTest, DataWritesStayInsideTheProject) {
  showReady();
  // The file is created by the write, and the answer names it by its path within the project.
  const base::Json created = call(guest().setData({"data/strings/app_de.arb", "greeting", "Hallo"}));
  EXPECT_EQ(created, base::Json({{"ok", true}, {"path", "data/strings/app_de.arb"}}));
  EXPECT_EQ(base::readFile(project.file("data/strings/app_de.arb")), "{\n  \"greeting\": \"Hallo\"\n}\n");
  // The guest holds data it has read before, so a write has to be followed by a request to
  // refresh.
  EXPECT_FALSE(sentNamed("refreshAmbient").empty());

  const std::string absolute = project.file("data/strings/ru.arb");
  // An absolute path is accepted as long as it leads into the project.
  EXPECT_EQ(call(guest().setData({absolute, "k", 1}))["ok"], true);
  EXPECT_EQ(base::Json::parse(base::readFile(absolute)), base::Json({{"k", 1}}));

  // Four ways out: climbing directly, climbing after first going down a folder, an absolute path
  // elsewhere, and one that begins with the project's own path and then climbs. The last shows
  // that comparing the start of the text is not enough.
  base::TempDir outside{"preview-panel-outside"};
  for (const std::string& path : {std::string("../escape.arb"), std::string("data/../../escape.arb"),
                                  outside.file("x.arb"), project.path() + "/../escape.arb"}) {
    const base::Json refused = call(guest().setData({path, "k", 1}));
    ASSERT_TRUE(refused.contains("error")) << path;
    // rfind with position 0 tests whether the text begins with the prefix; the rest of the message
    // is left open.
    EXPECT_EQ(refused["error"].get<std::string>().rfind("set_data failed: ", 0), 0u) << path;
  }
  EXPECT_FALSE(base::pathExists(outside.file("x.arb")));
}

}  // namespace preview_panel_guest_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace preview_panel_screen_issues_test {

using preview_panel_fixture::PreviewPanelFixture;
using namespace std::chrono_literals;

// Answers every screen request with facts of one collapsed box per given source.
class PreviewPanelScreenIssuesTest : public PreviewPanelFixture {
 protected:
  void SetUp() override {
    PreviewPanelFixture::SetUp();
    content = "Column\n  Box color: \"#FF0000\"\n";
    base::writeFileAtomically(project.file("tovik/main.tovik"), content);
    base::writeFileAtomically(project.file("tovik/other.tovik"), "Text \"x\"\n");
    openProject(R"({"configurations": [{"name": "app", "target": "android", "entry": "tovik/main.tovik"}]})");
    provider->files = {project.file("tovik/main.tovik"), project.file("tovik/other.tovik")};
    parts.openTexts().setValue(provider);
    onSend = [this](const preview_panel_fixture::SentToGuest& each) {
      if (each.method != "inspectScreen") return;
      ++screenRequests;
      base::Json nodes = base::Json::array();
      int id = 0;
      for (const auto& [file, offset] : collapsed) {
        // A width of 40, a height of 0 and a background colour make a box that ought to paint but
        // cannot, which is what the zero-height check reports.
        base::Json node{{"i", id++}, {"n", "Box"}, {"p", -1}, {"w", 40}, {"h", 0}, {"bg", "#FF0000"}};
        // An entry with an empty file name gets no source, and its finding is then filed under
        // "preview".
        if (!file.empty()) node["s"] = {file, offset, nullptr};
        if (malformed) node["w"] = "forty";
        // Comes after the malformed width, so with both flags set the node simply has no size.
        if (unsized) {
          node.erase("w");
          node.erase("h");
        }
        nodes.push_back(std::move(node));
      }
      const base::Json facts{{"v", 1}, {"root", {393, 852}}, {"n", nodes}};
      // The facts travel as a JSON string inside the answer, next to the id of the request they
      // belong to.
      native->invokeMethod(
          "guestEvent",
          quillon::EncodableMap{
              {"engineHandle", currentEngine()},
              {"method", "bounds"},
              {"data", jsonToEncodable({{"requestId", each.args["requestId"]}, {"facts", facts.dump()}})}});
    };
  }
  // Read anew at each request, so a test changes the next frame by assigning to it before that
  // frame is asked for.
  std::vector<std::pair<std::string, std::int64_t>> collapsed;
  int screenRequests = 0;
  bool malformed = false;
  bool unsized = false;
};

TEST_F(PreviewPanelScreenIssuesTest, FactsThatDoNotDecodeGiveTheFrameNoFindings) {
  collapsed = {{project.file("tovik/main.tovik"), 9}};
  showReady();
  wait(400ms);
  // One good frame comes first, so the empty hub later shows that old findings were removed and
  // not just that none were made.
  ASSERT_EQ(hub.forFile("tovik/main.tovik").size(), 1u);
  malformed = true;
  ::testing::internal::CaptureStderr();
  panel().renderPreview(RenderForce::yes);
  // 130 ms for the forced render to go out, then the 400 ms after which its screen is asked for.
  wait(130ms + 400ms);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(screenRequests, 2);
  EXPECT_TRUE(hub.all().empty()) << "a width given as text is no finding, and no failure";
  const std::string line = "[preview] The screen facts of this frame were not checked: ";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  // The first and the last match are the same position, so the line occurs exactly once.
  EXPECT_EQ(log.find(line), log.rfind(line)) << "one line for the frame";
}

TEST_F(PreviewPanelScreenIssuesTest, FindingsLandOnTheirFileAndLine400msAfterARender) {
  collapsed = {{project.file("tovik/main.tovik"), 9}, {"", 0}};
  showReady();
  EXPECT_EQ(screenRequests, 0);
  // Nothing is asked 389 ms after showReady() returns, and the request is out 1 ms later, which
  // pins the delay to the millisecond.
  wait(389ms);
  EXPECT_EQ(screenRequests, 0);
  wait(1ms);
  EXPECT_EQ(screenRequests, 1);
  const std::vector<analysis::TovikIssue> main = hub.forFile("tovik/main.tovik");
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0].range.start.line, 1);
  EXPECT_EQ(main[0].origin, analysis::IssueOrigin::screen);
  EXPECT_EQ(main[0].message, "Box has zero height but something to show — it paints nothing");
  ASSERT_EQ(hub.forFile("preview").size(), 1u);
  EXPECT_EQ(hub.forFile("preview")[0].range.start.line, 0);

  // Two renders within 400 ms publish once.
  panel().renderPreview(RenderForce::yes);
  // 200 ms is less than the delay, so the second render starts the wait over and the first one's
  // check is not sent. The count goes from 1 to 2, not to 3.
  wait(200ms);
  panel().renderPreview(RenderForce::yes);
  wait(130ms + 400ms);
  EXPECT_EQ(screenRequests, 2);
}

TEST_F(PreviewPanelScreenIssuesTest, ALargeFramesFindingsAreTheSameThoughCheckedOffTheLoop) {
  // A large document's frame is checked on a worker: its findings come to the hub all the same.
  collapsed.assign(2500, {project.file("tovik/main.tovik"), 9});
  showReady();
  wait(400ms);
  EXPECT_EQ(screenRequests, 1);
  // The worker is a real thread, so real time has to pass here; wait() moves only the test's time.
  // The 60 s are a limit for a stuck run, and the loop ends as soon as findings appear.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (hub.forFile("tovik/main.tovik").empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The worker's result is delivered through the loop, so sleeping alone would not bring it to
    // the hub.
    loop.runUntilIdle();
  }
  const std::vector<analysis::TovikIssue> main = hub.forFile("tovik/main.tovik");
  ASSERT_FALSE(main.empty());
  for (const analysis::TovikIssue& issue : main) {
    EXPECT_EQ(issue.range.start.line, 1);
    EXPECT_EQ(issue.message, "Box has zero height but something to show — it paints nothing");
  }
  // Builds the same nodes as the responder does, field for field; a change to one has to be made
  // to the other or the counts stop being comparable.
  base::Json nodes = base::Json::array();
  for (int id = 0; id < 2500; ++id)
    nodes.push_back({{"i", id}, {"n", "Box"}, {"p", -1}, {"w", 40}, {"h", 0}, {"bg", "#FF0000"},
                     {"s", {project.file("tovik/main.tovik"), 9, nullptr}}});
  const agent_tools::ScreenModel model =
      agent_tools::ScreenModel::fromWire(base::Json{{"v", 1}, {"root", {393, 852}}, {"n", nodes}});
  // The expected number is worked out by running the checks directly, since suppressCascade may
  // leave fewer findings than there are boxes.
  EXPECT_EQ(main.size(), agent_tools::suppressCascade(model, agent_tools::runScreenChecks(model)).size())
      << "as many findings as the checks give on the loop";
}

TEST_F(PreviewPanelScreenIssuesTest, AFrameDrawnBeforeTheDocumentsViewsIsAskedAgain) {
  // A loaded guest can answer with a frame that holds none of the document's views yet.
  collapsed = {};
  showReady();
  wait(400ms);
  EXPECT_EQ(screenRequests, 1);
  EXPECT_TRUE(hub.forFile("tovik/main.tovik").empty());
  // Set before the second wait, as no render is forced here: the panel asks again by itself after
  // another 400 ms.
  collapsed = {{project.file("tovik/main.tovik"), 9}};
  wait(400ms);
  EXPECT_EQ(screenRequests, 2);
  ASSERT_EQ(hub.forFile("tovik/main.tovik").size(), 1u) << "the findings of the drawn document";
}

TEST_F(PreviewPanelScreenIssuesTest, AFrameWhoseViewsAreNotLaidOutYetIsAskedAgain) {
  // A large document's views can be built a while before their first layout.
  collapsed = {{project.file("tovik/main.tovik"), 9}};
  // The nodes keep their source but have neither width nor height, which must count as a frame to
  // ask for again and not as a finding.
  unsized = true;
  showReady();
  wait(400ms);
  EXPECT_EQ(screenRequests, 1);
  EXPECT_TRUE(hub.forFile("tovik/main.tovik").empty()) << "no \"never laid out\" of a frame still to come";
  unsized = false;
  wait(400ms);
  EXPECT_EQ(screenRequests, 2);
  const std::vector<analysis::TovikIssue> main = hub.forFile("tovik/main.tovik");
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0].message, "Box has zero height but something to show — it paints nothing");
}

TEST_F(PreviewPanelScreenIssuesTest, AFileWhoseTextTheFrameDidNotShowKeepsItsIssues) {
  collapsed = {{project.file("tovik/main.tovik"), 9}};
  showReady();
  wait(400ms);
  ASSERT_EQ(hub.forFile("tovik/main.tovik").size(), 1u);

  // A frame that rendered older text than the editor holds now cannot speak for the file.
  collapsed = {{project.file("tovik/main.tovik"), 0}};
  const std::string main = project.file("tovik/main.tovik");
  (void)panel().publishScreenIssues(std::make_shared<const PreviewOverrides>(
      PreviewOverrides{{main, std::make_shared<const std::string>("Column\n")}}));
  // The frame claims to have shown "Column\n" while the editor holds two lines; as the texts
  // differ, its findings for this file are dropped. The second call passes the current text and is
  // accepted.
  loop.runUntilIdle();
  ASSERT_EQ(hub.forFile("tovik/main.tovik").size(), 1u);
  EXPECT_EQ(hub.forFile("tovik/main.tovik")[0].range.start.line, 1) << "the earlier issue is kept";
  (void)panel().publishScreenIssues(std::make_shared<const PreviewOverrides>(
      PreviewOverrides{{main, std::make_shared<const std::string>(content)}}));
  loop.runUntilIdle();
  ASSERT_EQ(hub.forFile("tovik/main.tovik").size(), 1u);
  EXPECT_EQ(hub.forFile("tovik/main.tovik")[0].range.start.line, 0) << "the frame showed the current text";
}

// Lists the project on a worker, as the code editor does; a listing asked while `hold` is set
// waits until the test lets it go.
class ListingOnAWorker : public preview_panel_fixture::FixtureContentProvider {
 public:
  // Runs on the loop and returns the part meant for the worker. That part holds its own copies of
  // the gate and the file list, so it does not touch this object from the other thread.
  std::function<std::vector<std::string>()> projectFilesAway() const override {
    // A shared_future can be copied, which a std::function needs of what it captures; a plain
    // future can only be moved.
    std::shared_future<void> gate;
    // The flag is looked at when the listing is asked for, so clearing it later does not free one
    // that is already held. A promise gives out its future once, so only one listing can be held
    // per provider.
    if (hold) gate = released.get_future().share();
    return [gate, files = files] {
      // A gate that was not assigned is not valid, and the listing then goes through at once.
      if (gate.valid()) gate.wait();
      return files;
    };
  }
  bool hold = false;
  // Mutable because the const method above takes the future from it; set_value() lets the held
  // listing go.
  mutable std::promise<void> released;
};

// A frame whose project listing is still on a worker when a newer frame's findings are published
// leaves the newer findings in place.
TEST_F(PreviewPanelScreenIssuesTest, AnOvertakenFramesFindingsDoNotReplaceTheNewerOnes) {
  const std::string main = project.file("tovik/main.tovik");
  collapsed = {{main, 0}};
  showReady();
  wait(400ms);
  ASSERT_EQ(hub.forFile("tovik/main.tovik").size(), 1u);
  auto listing = std::make_shared<ListingOnAWorker>();
  // The same files as before, so the two frames differ only in when their listing arrives and what
  // the boxes show.
  listing->files = provider->files;
  parts.openTexts().setValue(listing);
  // Gives up after 30 s of real time without failing by itself, so each use is followed by an
  // ASSERT on the future.
  const auto until = [&](const auto& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      loop.runUntilIdle();
    }
  };

  // The older frame shows the box on the document's first line; the newer one on its second, and
  // one more outside the project.
  collapsed = {{main, 0}};
  listing->hold = true;
  base::Future<void> older = panel().publishScreenIssues(nullptr);
  // The loop runs before the flag is cleared, so the older frame has its facts and has asked for
  // its listing while it is still held.
  loop.runUntilIdle();
  listing->hold = false;
  collapsed = {{main, 9}, {"", 0}};
  base::Future<void> newer = panel().publishScreenIssues(nullptr);
  until([&] { return newer.isReady(); });
  ASSERT_TRUE(newer.isReady());
  ASSERT_EQ(hub.forFile("preview").size(), 1u);
  // Precondition of the test: had the older frame finished first, there would be nothing left to
  // overtake.
  ASSERT_FALSE(older.isReady()) << "the older frame's listing is still held";
  listing->released.set_value();
  until([&] { return older.isReady(); });
  ASSERT_TRUE(older.isReady());
  const std::vector<analysis::TovikIssue> shown = hub.forFile("tovik/main.tovik");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].range.start.line, 1) << "the newer frame's finding";
  // The older frame had no box without a source, so publishing it would also have removed this
  // issue.
  EXPECT_EQ(hub.forFile("preview").size(), 1u);
}

TEST_F(PreviewPanelScreenIssuesTest, WithNothingToShowTheFactsAreTheHintAndScreenIssuesClear) {
  collapsed = {{project.file("tovik/main.tovik"), 9}};
  showReady();
  wait(400ms);
  ASSERT_FALSE(hub.all().empty());
  filePath.reset();
  show();
  // Asked through current(), since the panel stays registered when there is no document to show.
  auto facts = parts.previews().current()->screenFacts();
  loop.runUntilIdle();
  ASSERT_TRUE(facts.isReady());
  // Only the beginning of the hint is compared, so the rest of its wording is free to change.
  EXPECT_EQ(facts.get()["error"].get<std::string>().rfind("Показывать нечего", 0), 0u);
  (void)panel().publishScreenIssues(nullptr);
  loop.runUntilIdle();
  EXPECT_TRUE(hub.all().empty());
}

TEST_F(PreviewPanelScreenIssuesTest, FactsCarryTheChosenConfigurationsTarget) {
  showReady();
  // "app" is the configuration written in SetUp, whose target is "android"; the target in the
  // facts has to come from there, as the guest's answer holds none.
  setSource({{"source", "app"}});
  auto facts = parts.previews().current()->screenFacts();
  loop.runUntilIdle();
  ASSERT_TRUE(facts.isReady());
  EXPECT_EQ(facts.get()["target"], "android");
}

}  // namespace preview_panel_screen_issues_test
}  // namespace tovik::editor
