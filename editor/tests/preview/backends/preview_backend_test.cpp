/*
 * Covers how preview back ends turn operations into server messages and how replies become trees,
 * source positions and screen facts. The web tests put a recording server under a WebBackend,
 * compare its calls in exact order and feed it prepared answers. The guest tests hand encoded maps
 * straight to the decoding functions, malformed ones included, to pin down what is skipped, what
 * gets a default and what throws. The last test creates back ends by name through the shared
 * registry.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/preview/backend_build_context.h"
#include "editor/core/preview/backend_registry.h"
#include "editor/core/preview/preview_tree.h"
#include "editor/preview/backends/built_in_preview_backends.h"
#include "editor/preview/backends/data_tovik_src.h"
#include "editor/preview/backends/quillon_embedded_backend.h"
#include "editor/preview/backends/screen_facts_reply.h"
#include "editor/preview/backends/web_backend.h"
#include "editor/preview/backends/web_contrast.h"
#include "editor/preview/web/web_preview_server_base.h"

namespace tovik::editor {
namespace preview_backend_test {

using quillon::EncodableMap;

// Every call the back end makes, as one line each.
class RecordingWebPreviewServer : public WebPreviewServerBase {
 public:
  // One log for all methods, so a test checks the order between different kinds of call as well as
  // their content.
  std::vector<std::string> calls;
  // Both answers are read at the moment of the request and returned in a finished future, so a
  // test must set them before it calls the back end.
  WebInspectResult inspectAnswer;
  std::optional<base::Json> factsAnswer;

  void setOverrides(std::map<std::string, std::string> overrides) override {
    std::string line = "overrides";
    // The map is walked in key order, so the line does not depend on the order in which paths were
    // added. An empty map gives the bare word "overrides".
    for (const auto& [path, text] : overrides) line += " " + path + "=" + text;
    calls.push_back(line);
  }
  void notifyReload() override { calls.push_back("reload-pages"); }
  base::Future<void> reload() override {
    calls.push_back("reload-site");
    return base::makeReadyFuture();
  }
  void setVariable(const std::string& name, const base::Json& value) override {
    // The value is logged as JSON text: the number 3 appears as 3, while a string would appear in
    // quotes.
    calls.push_back("setVar " + name + "=" + value.dump());
  }
  void setBrightness(const std::string& brightness) override { calls.push_back("appearance " + brightness); }
  void setLocale(const std::string& code) override { calls.push_back("locale " + code); }
  void highlightElement(const std::string& id) override { calls.push_back("highlight " + id); }
  void clearHighlight() override { calls.push_back("clearHighlight"); }
  void setSelectMode(bool enabled) override { calls.push_back(std::string("selectMode ") + (enabled ? "on" : "off")); }
  void navigateTo(const std::string& path) override { calls.push_back("navigate " + path); }
  base::Future<WebInspectResult> requestInspect() override {
    calls.push_back("inspect");
    return base::makeReadyFuture(inspectAnswer);
  }
  base::Future<std::optional<base::Json>> requestScreenFacts() override {
    calls.push_back("facts");
    return base::makeReadyFuture(factsAnswer);
  }
  void setVirtualPage(const std::string& name, const std::optional<std::string>& source) override {
    calls.push_back("virtual " + name + "=" + source.value_or("<none>"));
  }
  std::optional<std::string> pageUrl(const std::string& path) const override { return "http://127.0.0.1:1/" + path; }
};

// The members are built in the order declared, and the back end comes last because it takes the
// server and the reader.
class PreviewBackendTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::shared_ptr<RecordingWebPreviewServer> server = std::make_shared<RecordingWebPreviewServer>();
  std::map<std::string, std::string> sources{{"main.tovik", "Column\n  Text \"a\"\n"}};
  // Looks the file up on each call, so changes a test makes to the map are seen. An unknown file
  // gives an empty optional, not empty text.
  WebSourceReader reader = [this](const std::string& file) -> std::optional<std::string> {
    const auto found = sources.find(file);
    if (found == sources.end()) return std::nullopt;
    return found->second;
  };
  WebBackend backend{server, reader};
};

TEST_F(PreviewBackendTest, WebBackendTurnsEachOperationIntoServerMessages) {
  // The file name passed here leaves no trace in the log; only the overrides are sent, followed by
  // a reload of the pages.
  base::waitFor(backend.render("ignored.tovik", {{"a.tovik", std::make_shared<const std::string>("x")}}));
  // The site is reloaded first and the pages after it, so the pages load what the site has just
  // rebuilt.
  base::waitFor(backend.reload());
  base::waitFor(backend.setVariable("count", base::Json(3)));
  // Sends nothing to the server, as the expected list shows; the same holds for commitSelection
  // below.
  base::waitFor(backend.setEnvironment(320));
  base::waitFor(backend.setAppearance("light", std::string("ru")));
  // An empty locale is treated like a missing one: the brightness is sent, but no locale line
  // follows.
  base::waitFor(backend.setAppearance("dark", std::string("")));
  base::waitFor(backend.setAppearance("dark", std::nullopt));
  base::waitFor(backend.highlightElement("e1"));
  base::waitFor(backend.clearHighlight());
  base::waitFor(backend.setSelectMode(true));
  base::waitFor(backend.commitSelection({10, 20}));
  base::waitFor(backend.navigate("/about"));
  EXPECT_EQ(server->calls,
            (std::vector<std::string>{"overrides a.tovik=x", "reload-pages", "reload-site", "reload-pages",
                                      "setVar count=3", "appearance light", "locale ru", "appearance dark",
                                      "appearance dark", "highlight e1", "clearHighlight", "selectMode on",
                                      "navigate /about"}));
  EXPECT_EQ(backend.capabilities(), BackendCapabilities::all());
}

TEST_F(PreviewBackendTest, WebTreeReadsSourcesAndVariables) {
  server->inspectAnswer.nodes = {{"n1", "Text", "main.tovik:9:12", 1, 2, 30, 40}, {"n2", "Box", std::nullopt, 0, 0, 5, 5}};
  server->inspectAnswer.variables = {{"count", 3}};
  const PreviewTree tree = base::waitFor(backend.inspectTree());
  ASSERT_EQ(tree.nodes.size(), 2u);
  // The web answer is a flat list with no depth, so the node is given 0.
  EXPECT_EQ(tree.nodes[0].depth, 0);
  EXPECT_EQ(tree.nodes[0].left, 1);
  ASSERT_TRUE(tree.nodes[0].source);
  EXPECT_EQ(tree.nodes[0].source->line, 2);
  EXPECT_EQ(tree.nodes[0].source->column, 2);
  EXPECT_EQ(tree.nodes[0].source->endColumn, 5);
  EXPECT_FALSE(tree.nodes[1].source);
  ASSERT_EQ(tree.variables.size(), 1u);
  // The web answer knows a variable by its name only, so the name serves as the id too.
  EXPECT_EQ(tree.variables[0].id, "count");
  EXPECT_EQ(tree.variables[0].name, "count");
  EXPECT_EQ(tree.variables[0].value, 3);
  EXPECT_FALSE(tree.rootSize);
}

TEST_F(PreviewBackendTest, WebScreenFactsGetContrastUnlessTheyAreAnError) {
  server->factsAnswer = base::Json::parse(R"({"n": [{"ts": ["#777777"], "bg": "#ffffff"}]})");
  const std::optional<base::Json> facts = base::waitFor(backend.inspectScreen());
  ASSERT_TRUE(facts);
  // The ratio of #777777 on white is about 4.48, which is below 4.5 and so marked, and the stored
  // value is rounded to one decimal.
  EXPECT_EQ((*facts)["n"][0]["cr"], 4.5);
  server->factsAnswer = base::Json::parse(R"({"error": "boom", "n": [{"ts": ["#777777"], "bg": "#ffffff"}]})");
  // Facts that carry an error come back without contrast, even though the node list beside it is
  // the same as before.
  EXPECT_FALSE((*base::waitFor(backend.inspectScreen()))["n"][0].contains("cr"));
}

TEST(PreviewBackendSourceTest, DataTovikSrcIsReadFromTheRight) {
  const std::string text = "line one\nline two\n";
  const WebSourceReader reader = [&](const std::string& file) -> std::optional<std::string> {
    if (file == "missing.tovik") return std::nullopt;
    return text;
  };
  const std::optional<InspectorNodeSource> windows = sourceFromDataTovikSrc("C:\\p\\tovik\\main.tovik:10:25", reader);
  ASSERT_TRUE(windows);
  EXPECT_EQ(windows->file, "C:\\p\\tovik\\main.tovik");
  EXPECT_EQ(windows->line, 2);
  EXPECT_EQ(windows->column, 1);
  EXPECT_EQ(windows->endLine, 3);
  EXPECT_EQ(windows->endColumn, 0);

  // In turn: one offset missing, no file name, a start that is not a number, a file the reader
  // cannot give, and an empty string.
  for (const char* bad : {"main.tovik:10", ":10:25", "main.tovik:x:25", "missing.tovik:1:2", ""})
    EXPECT_FALSE(sourceFromDataTovikSrc(std::string(bad), reader)) << bad;
  EXPECT_FALSE(sourceFromDataTovikSrc(std::nullopt, reader));

  // An end that is not a number costs only the end; the start is still resolved. A bad start, as
  // above, rejects the whole value.
  const std::optional<InspectorNodeSource> openEnded = sourceFromDataTovikSrc("main.tovik:10:x", reader);
  ASSERT_TRUE(openEnded);
  EXPECT_FALSE(openEnded->endLine);
  EXPECT_FALSE(openEnded->endColumn);

  // An offset past the end addresses the end of the file.
  const std::optional<InspectorNodeSource> beyond = sourceFromDataTovikSrc("main.tovik:500:900", reader);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->line, 3);
  EXPECT_EQ(beyond->column, 0);
}

TEST(PreviewBackendContrastTest, OnlyTextBelowTheLevelIsMarked) {
  // The first two colours sit on either side of the limit: #777777 on white is about 4.48 and is
  // marked, #767676 is about 4.54 and is not. As 4.48 is stored as 4.5, the comparison has to use
  // the ratio before rounding.
  base::Json facts = base::Json::parse(R"({"n": [
      {"ts": ["#777777"], "bg": "#ffffff"},
      {"ts": ["#767676"], "bg": "#ffffff"},
      {"ts": ["#fff"], "bg": "#000000"},
      {"ts": [], "bg": "#000000"},
      {"ts": ["#000000"]},
      "not a node",
      {"ts": ["#ffffff"], "bg": "#eeeeee"}]})");
  // Changes the document in place, which is why the checks below read the same variable.
  withContrast(facts);
  EXPECT_EQ(facts["n"][0]["cr"], 4.5);
  EXPECT_FALSE(facts["n"][1].contains("cr"));
  EXPECT_FALSE(facts["n"][2].contains("cr"));
  // A node with no text colours has nothing to compare, and neither has the next one, which lacks
  // a background. Both are passed over, as is the plain string in the list.
  EXPECT_FALSE(facts["n"][3].contains("cr"));
  EXPECT_FALSE(facts["n"][4].contains("cr"));
  // White on #eeeeee is about 1.16, stored as 1.2.
  EXPECT_EQ(facts["n"][6]["cr"], 1.2);

  // A wrong type for the node list leaves the document as it was, but a wrong type for a
  // background inside a node throws.
  base::Json noList = base::Json::parse(R"({"n": 3})");
  EXPECT_EQ(withContrast(noList), base::Json::parse(R"({"n": 3})"));
  base::Json badBackground = base::Json::parse(R"({"n": [{"ts": ["#000000"], "bg": 12}]})");
  EXPECT_THROW(withContrast(badBackground), base::Json::type_error);
}

TEST(PreviewBackendGuestTest, ALargeFactsReplyDecodesOffTheLoopAsOnIt) {
  base::EventLoop loop;
  base::Json nodes = base::Json::array();
  // Each entry takes up to 29 bytes with its comma, about 2.3 million in all, which clears the
  // 2,097,152 asserted below. A lower count or shorter entries could miss that size.
  for (int id = 0; id < 80000; ++id) nodes.push_back({{"i", id}, {"n", "Box"}, {"w", 40}});
  const std::string text = base::Json{{"v", 1}, {"n", nodes}}.dump();
  ASSERT_GT(text.size(), 2u << 20) << "facts the size of a large document's";
  // Three texts: a valid object, the same without its closing brace, and the object wrapped in a
  // list. The last two must fail in the same way on both paths.
  for (const std::string& facts : {text, text.substr(0, text.size() - 1), std::string("[") + text + "]"}) {
    const EncodableMap reply{{"facts", facts}};
    EXPECT_EQ(base::waitFor(decodeScreenFactsReplyOffLoop(reply)), decodeScreenFactsReply(reply));
  }
  EXPECT_EQ(base::waitFor(decodeScreenFactsReplyOffLoop(EncodableMap{{"facts", R"({"v": 1})"}})),
            base::Json({{"v", 1}}));
  EXPECT_FALSE(base::waitFor(decodeScreenFactsReplyOffLoop(std::nullopt)));
}

TEST(PreviewBackendGuestTest, ScreenFactsReplyDecodesAnObjectOnly) {
  EXPECT_FALSE(decodeScreenFactsReply(std::nullopt));
  // An error reply becomes an object with the error under the same key, so a caller can tell a
  // reported failure from no answer at all.
  EXPECT_EQ(*decodeScreenFactsReply(EncodableMap{{"error", "no screen"}}), base::Json({{"error", "no screen"}}));
  EXPECT_EQ(*decodeScreenFactsReply(EncodableMap{{"facts", R"({"v": 1})"}}), base::Json({{"v", 1}}));
  // Valid JSON that is not an object, broken JSON, and facts that are not a string all give an
  // empty result; none of them throws.
  EXPECT_FALSE(decodeScreenFactsReply(EncodableMap{{"facts", "[1, 2]"}}));
  EXPECT_FALSE(decodeScreenFactsReply(EncodableMap{{"facts", "{broken"}}));
  EXPECT_FALSE(decodeScreenFactsReply(EncodableMap{{"facts", int64_t(3)}}));
}

TEST(PreviewBackendGuestTest, GuestTreeSkipsNonMapsAndNeedsBothRootDimensions) {
  // The string in the list is skipped, but the empty map counts as a node, so two nodes come out
  // of three entries.
  const EncodableMap reply{
      {"tree", quillon::EncodableList{EncodableMap{{"id", "a"}, {"depth", int64_t(2)}, {"width", 10.0}, {"left", 3.0}},
                                      "stray", EncodableMap{}}},
      {"variables", quillon::EncodableList{EncodableMap{{"id", "v"}, {"runtimeType", "int"}, {"value", int64_t(4)}}}},
      {"root", EncodableMap{{"width", 100.0}}}};
  const PreviewTree tree = previewTreeFromGuestReply(reply);
  ASSERT_EQ(tree.nodes.size(), 2u);
  EXPECT_EQ(tree.nodes[0].id, "a");
  // A missing name becomes "?" and a missing id an empty string, while missing measurements stay
  // unset and are not turned into zero.
  EXPECT_EQ(tree.nodes[0].name, "?");
  EXPECT_EQ(tree.nodes[0].depth, 2);
  EXPECT_EQ(tree.nodes[0].left, 3);
  EXPECT_FALSE(tree.nodes[0].top);
  EXPECT_EQ(tree.nodes[1].id, "");
  ASSERT_EQ(tree.variables.size(), 1u);
  EXPECT_EQ(tree.variables[0].type, "int");
  EXPECT_EQ(tree.variables[0].value, 4);
  // The root gives a width but no height, and half a size is dropped whole.
  EXPECT_FALSE(tree.rootSize);

  EXPECT_EQ(previewTreeFromGuestReply(EncodableMap{{"root", EncodableMap{{"width", 1.0}, {"height", 2.0}}}}).rootSize,
            (PreviewSize{1, 2}));
  // No reply at all reads as an empty tree, not as an error.
  EXPECT_EQ(previewTreeFromGuestReply(std::nullopt), PreviewTree{});
  // A field that is missing gets a default, but one of the wrong type throws: here a string for
  // the list, then a number for an id.
  EXPECT_THROW(previewTreeFromGuestReply(EncodableMap{{"tree", "nope"}}), base::Json::type_error);
  EXPECT_THROW(previewTreeFromGuestReply(EncodableMap{{"tree", quillon::EncodableList{EncodableMap{{"id", int64_t(1)}}}}}),
               base::Json::type_error);
  // As a JSON reading: a truth value is no number, a key given twice counts with its last value,
  // and a list of plain numbers holds no rows.
  EXPECT_THROW(previewTreeFromGuestReply(EncodableMap{{"tree", quillon::EncodableList{EncodableMap{{"width", true}}}}}),
               base::Json::type_error);
  // The truth value given as column makes the whole source disappear, file and line included, but
  // does not throw as the one given as width does.
  const PreviewTree twice = previewTreeFromGuestReply(EncodableMap{
      {"tree", quillon::EncodableList{EncodableMap{{"id", "first"}, {"id", "last"}, {"source", EncodableMap{{"file", "a"}, {"line", 2.7}, {"column", true}}}}}}});
  ASSERT_EQ(twice.nodes.size(), 1u);
  EXPECT_EQ(twice.nodes[0].id, "last");
  EXPECT_FALSE(twice.nodes[0].source) << "a truth value is no column";
  EXPECT_TRUE(previewTreeFromGuestReply(EncodableMap{{"tree", std::vector<int32_t>{1, 2}}}).nodes.empty());
}

TEST(PreviewBackendRegistryTest, TheWebsiteBackendIsRegisteredOnce) {
  base::EventLoop loop;
  // The registry is shared by the whole process, so registering must be repeatable; the second
  // call below must neither fail nor disturb the first.
  registerBuiltInPreviewBackends();
  ASSERT_TRUE(BackendRegistry::instance().isRegistered("website"));
  registerBuiltInPreviewBackends();
  auto server = std::make_shared<RecordingWebPreviewServer>();
  WebBackendBuildContext context;
  context.server = server;
  std::unique_ptr<LivePreviewBackend> made = BackendRegistry::instance().create("website", context);
  // Checked before the cast on the next line, which would be undefined for any other type. That
  // line then compares addresses to show that the back end uses the very server it was given.
  ASSERT_TRUE(dynamic_cast<WebBackend*>(made.get()));
  EXPECT_EQ(&static_cast<WebBackend&>(*made).server(), server.get());
  // A name that yields no back end gives null, not an exception, so callers have to check the
  // result.
  EXPECT_FALSE(BackendRegistry::instance().create("mobile", context));
  // The picture of the panel's page comes through the capture the panel gives.
  double askedRatio = 0;
  // Set after the first back end was made, so a second one is created below with the capture in
  // its context.
  context.capture = [&askedRatio](double ratio) {
    askedRatio = ratio;
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0x89, 'P'}));
  };
  std::unique_ptr<LivePreviewBackend> capturing = BackendRegistry::instance().create("website", context);
  base::Future<std::optional<std::vector<std::uint8_t>>> shot = capturing->screenshot(2.0);
  // One pass of the loop lets any step of the screenshot that was queued on it finish before the
  // result is read.
  loop.runUntilIdle();
  ASSERT_TRUE(shot.isReady());
  EXPECT_EQ(shot.get(), (std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0x89, 'P'})));
  // The ratio reaches the capture unchanged, and the bytes it returned came back as they were.
  EXPECT_EQ(askedRatio, 2.0);
}

}  // namespace preview_backend_test
}  // namespace tovik::editor
