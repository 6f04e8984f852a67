/*
 * Checks agent tools against a fake studio, pinning the text, JSON, picture content or exceptions
 * that reach the agent. A tool is built from the studio's link, and a test then swaps handlers,
 * sessions or scripted replies on the fake to move the same tool from "nothing connected" through
 * empty answers and refusals to success. Recording fakes keep what the tools passed on, so
 * trimming, rounding and defaults are checked on the studio's side as well as in the answer. The
 * plain tests need no studio and call the rendering and composing functions directly. Many tests
 * depend on statement order, because later expectations read the last recorded request or reuse
 * the handler set just before.
 */
#include <gtest/gtest.h>

#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/fake_studio_sessions.h"
#include "agent_tools/tests/tool_test_support.h"
#include "agent_tools/tools/capture_tools.h"
#include "agent_tools/tools/editor_nav_tools.h"
#include "agent_tools/tools/generate_image_tool.h"
#include "agent_tools/tools/highlight_tools.h"
#include "agent_tools/tools/preview_component_tool.h"
#include "agent_tools/tools/preview_control_tools.h"
#include "agent_tools/tools/runtime_state_tools.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace live_view_tools_test {

using testing::answer;
using testing::callText;
using testing::callTool;
using testing::firstText;
using testing::isError;

// GoogleTest builds a new fixture for each test, so handlers and recorded arguments don't carry
// over from one test to the next. The loop is declared first, which means it is constructed before
// the studio and destroyed after it.
struct LiveViewFixture : ::testing::Test {
  base::EventLoop loop;
  std::shared_ptr<testing::FakeLiveStudio> studio = std::make_shared<testing::FakeLiveStudio>();
  // Arguments as they reached a handler made by replying(), oldest first; tests read back()
  // straight after the call they care about.
  std::vector<base::Json> sent;

  // Makes a handler that records its arguments and gives the same reply on each call. A JSON null
  // stands for no answer at all and becomes an empty optional, so a test can't use it to send a
  // literal null reply. The handler holds the fixture's address and must not be called after the
  // test ends.
  testing::ArgumentsFunction replying(base::Json reply) {
    return [this, reply](const base::Json& args) {
      sent.push_back(args);
      return base::makeReadyFuture(reply.is_null() ? std::optional<base::Json>() : answer(reply));
    };
  }
};

// Four bytes are enough because the tool passes the picture on without decoding it. They also
// leave a remainder in base64's groups of three, so the expected "iVBORw==" covers the padding.
const std::vector<std::uint8_t> kPng{0x89, 'P', 'N', 'G'};

// Answers each capture with the reply a test sets and keeps what it was asked.
struct ScriptedPageCaptures final : WebPageCaptures {
  // Three outcomes fit here: an empty optional means nobody answered, a StudioError carries a
  // refusal with its reason, and a FullPageCapture is the picture. It starts out empty.
  std::optional<StudioReply<FullPageCapture>> page;
  std::optional<StudioReply<std::vector<std::uint8_t>>> component;
  // An empty entry records that a capture was asked for without a width, which differs from no
  // entry, meaning no capture was asked for.
  std::vector<std::optional<long long>> widths;
  std::vector<ComponentCaptureRequest> requests;
  StudioAnswer<StudioReply<FullPageCapture>> captureFullPage(std::optional<long long> width) override {
    widths.push_back(width);
    // The future takes a copy of the current reply, so changing the field affects later captures
    // only.
    return base::makeReadyFuture(page);
  }
  StudioAnswer<StudioReply<std::vector<std::uint8_t>>> captureComponent(
      ComponentCaptureRequest request) override {
    requests.push_back(std::move(request));
    return base::makeReadyFuture(component);
  }
};

TEST_F(LiveViewFixture, CapturesAnswerPicturesOrCompactJsonErrors) {
  ScreenshotPreviewTool preview(studio->link);
  // No handler is set yet, so this refusal is about the missing backend; the one after the handler
  // is installed is about a missing picture.
  base::Json refused = callTool(preview);
  EXPECT_TRUE(isError(refused));
  EXPECT_EQ(firstText(refused), "{\"error\":\"Preview capture backend not available.\"}");
  std::vector<std::optional<double>> ratios;
  std::optional<std::vector<std::uint8_t>> picture;
  // Both locals are captured by reference, so assigning the picture later changes the answer
  // without installing a new handler.
  studio->screenshotPreviewHandler = [&](std::optional<double> ratio) {
    ratios.push_back(ratio);
    return base::makeReadyFuture(picture);
  };
  EXPECT_EQ(callText(preview),
            "{\"error\":\"No live preview to capture (preview not running or not yet rendered).\"}");
  picture = kPng;
  // A false fullPage takes the ordinary route through the screenshot handler, and the ratio of 100
  // arrives there as 4.
  const base::Json shot = callTool(preview, {{"pixelRatio", 100}, {"fullPage", false}});
  EXPECT_FALSE(isError(shot));
  EXPECT_EQ(shot["content"][0],
            (base::Json{{"type", "image"}, {"data", "iVBORw=="}, {"mimeType", "image/png"}}));
  callTool(preview, {{"pixelRatio", 0}});
  callTool(preview, {{"pixelRatio", 0.1}});
  callTool(preview);
  // One entry per call that reached the handler: no ratio, 100 held to 4, 0 replaced by 2, 0.1
  // raised to 0.25, and no ratio again. An absent ratio is passed on as absent and isn't turned
  // into the 2 that an unusable number gets.
  EXPECT_EQ(ratios, (std::vector<std::optional<double>>{std::nullopt, 4.0, 2.0, 0.25, std::nullopt}));
  // Numeric text isn't converted here: an argument of the wrong type throws instead of producing
  // an error answer.
  EXPECT_THROW(callTool(preview, {{"pixelRatio", "2"}}), std::invalid_argument);
}

TEST(CaptureTools, PixelRatiosAreHeldToAQuarterToFour) {
  // Two rules meet in this table. Positive finite ratios are clamped, so 0.01 becomes 0.25 and 100
  // becomes 4, while zero, negatives, infinity and NaN carry no usable scale and become 2.
  // Infinity is therefore not treated as a very large ratio, which would give 4.
  const struct {
    double given, used;
  } cases[] = {{1, 1},           {0.25, 0.25}, {4, 4},  {100, 4},
               {0.01, 0.25},     {0, 2},       {-3, 2}, {std::numeric_limits<double>::infinity(), 2},
               {std::nan(""), 2}};
  for (const auto& c : cases) EXPECT_EQ(boundedPixelRatio(c.given), c.used) << c.given;
}

TEST_F(LiveViewFixture, AWholePageIgnoresTheRatioAndNamesItsWidth) {
  ScreenshotPreviewTool preview(studio->link);
  EXPECT_EQ(callText(preview, {{"fullPage", true}}),
            "{\"error\":\"Whole-page capture needs the website preview (a `kind:website` configuration).\"}");
  ScriptedPageCaptures captures;
  // The studio keeps a plain pointer to this local, so the captures object has to stay alive for
  // every call that follows.
  studio->pageCapturesPart = &captures;
  captures.page = FullPageCapture{{137, 80}, 1280};
  // The whole-page request has no place for a ratio, so the 3 is dropped. With no width given, the
  // 1280 in the caption can only come from the reply.
  const base::Json page = callTool(preview, {{"fullPage", true}, {"pixelRatio", 3}});
  EXPECT_EQ(captures.widths.back(), std::nullopt);
  EXPECT_EQ(page["content"][0]["type"], "image");
  EXPECT_EQ(page["content"][1]["text"], "The whole page at 1280 px wide, as a fresh visitor sees it.");
  captures.page = FullPageCapture{{137, 80}, 390};
  // The fractional width is rounded before it is sent: 389.6 is recorded as 390.
  EXPECT_EQ(callTool(preview, {{"fullPage", true}, {"width", 389.6}})["content"][1]["text"],
            "The whole page at 390 px wide, as a fresh visitor sees it.");
  EXPECT_EQ(captures.widths.back(), 390);
  // A refusal's reason reaches the agent word for word, whereas an empty reply below gets the
  // tool's own sentence about no website being served.
  captures.page = StudioError{"the browser did not open"};
  EXPECT_EQ(callText(preview, {{"fullPage", true}}), "{\"error\":\"the browser did not open\"}");
  captures.page = std::nullopt;
  EXPECT_EQ(callText(preview, {{"fullPage", true}}),
            "{\"error\":\"No website is being served by the preview.\"}");
}

TEST_F(LiveViewFixture, EditorCaptureLensAndTheRenderRefusal) {
  ScreenshotEditorTool editor(studio->link);
  EXPECT_EQ(callText(editor), "{\"error\":\"Editor capture not available in this context.\"}");
  // The handler exists but yields no picture, which must read differently from having no handler
  // at all.
  studio->screenshotEditorHandler = [](std::optional<double>) {
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  };
  EXPECT_EQ(callText(editor), "{\"error\":\"Could not capture the editor (no app surface mounted).\"}");
  RuntimeLensTool lens(studio->link);
  EXPECT_EQ(callText(lens), "**Error:** Live preview not available.");
  studio->runtimeLensHandler = [] {
    // The structured lens is written compactly with its keys in the order they were inserted; "id"
    // ahead of "depth" shows they aren't sorted.
    return base::makeReadyFuture(answer(base::Json{{"count", 1}, {"nodes", {{{"id", "e1"}, {"depth", 0}}}}}));
  };
  EXPECT_EQ(callText(lens), "{\"count\":1,\"nodes\":[{\"id\":\"e1\",\"depth\":0}]}");
  // A lens already written as text goes out as it came, its spacing and key order included.
  studio->runtimeLensHandler = [] {
    return base::makeReadyFuture(answer(base::Json("{\"nodes\":[], \"count\":0}")));
  };
  EXPECT_EQ(callText(lens), "{\"nodes\":[], \"count\":0}");
  EXPECT_FALSE(isError(callTool(lens)));
  RenderTool render(studio->link);
  const base::Json refused = callTool(render, {{"content", "Text \"a\""}, {"width", 10}});
  EXPECT_EQ(firstText(refused), "{\"error\":\"Render backend not available.\"}");
  EXPECT_TRUE(isError(refused));
  // There is still no render backend at this point, so the throw shows that the argument's type is
  // checked before the backend is looked for.
  EXPECT_THROW(callTool(render, {{"content", 1}}), std::invalid_argument);
}

TEST_F(LiveViewFixture, HighlightDetailsAndTheSelectionTools) {
  HighlightElementTool highlight(studio->link);
  // The missing id is reported first even though no preview is connected either; the next call
  // supplies the id and gets the connection error.
  EXPECT_EQ(callText(highlight), "**Error:** id is required");
  EXPECT_EQ(callText(highlight, {{"id", "e5"}}), "**Error:** Live preview not available.");
  // The reply decides how much detail is shown. Without a name the requested id stands in for it,
  // without left and top the position is left out, and a width of 100 with no height prints as
  // 100×0. An "error" key turns the reply into a failure.
  const struct {
    base::Json reply;
    std::string text;
  } cases[] = {
      {{{"ok", true}}, "✓ Highlighted `e5`"},
      {{{"name", "Text"}, {"id", "e5"}, {"left", 10}, {"top", 20}, {"width", 100}, {"height", 30}},
       "✓ Highlighted `Text` (id `e5`, 10,20 100×30)"},
      {{{"width", 100}}, "✓ Highlighted `e5` (100×0)"},
      {{{"error", "highlight unsupported on this backend"}},
       "**Error:** highlight unsupported on this backend"},
  };
  for (const auto& c : cases) {
    studio->highlightElementHandler = replying(c.reply);
    EXPECT_EQ(callText(highlight, {{"id", "e5"}}), c.text);
  }
  // An empty id counts as given: it passes the required check and is forwarded unchanged, unlike
  // an absent one.
  callText(highlight, {{"id", ""}});
  EXPECT_EQ(sent.back(), (base::Json{{"id", ""}}));
  ClearHighlightTool clear(studio->link);
  // The handler answers with an empty optional, which this tool reports as having no preview.
  studio->clearHighlightHandler = [] { return base::makeReadyFuture(std::optional<base::Json>()); };
  EXPECT_EQ(callText(clear), "**Error:** No live preview.");
  EnterSelectModeTool select(studio->link);
  std::vector<bool> modes;
  studio->enterSelectModeHandler = [&](bool on) { modes.push_back(on); };
  // Leaving out "enabled" means on, so the first recorded mode is true.
  EXPECT_EQ(callText(select), "✓ Select mode on — ask the user to click the element in the preview.");
  EXPECT_EQ(callText(select, {{"enabled", false}}), "✓ Select mode off");
  EXPECT_EQ(modes, (std::vector<bool>{true, false}));
  SelectElementTool byLine(studio->link);
  EXPECT_EQ(callText(byLine), "**Error:** line is required");
  // Zero is accepted as a supplied line, so the call gets past the required check and fails only
  // on the missing backend.
  EXPECT_EQ(callText(byLine, {{"line", 0}}), "**Error:** Inspector backend not available.");
}

TEST_F(LiveViewFixture, StateIsRenderedAndTheSetToolsCarryTheirUsage) {
  // Variables and selection are printed even when empty, while absent storage and document leave
  // out their sections entirely.
  EXPECT_EQ(inspectStateMd({{"variables", base::Json::array()}, {"selection", nullptr}}),
            "## Variables (0)\n_None._\n\n**Selection:** none");
  // Only the bounds that are present are listed, so left and width appear without top and height.
  // The source range joins start and end as 2:4…3:0, and a zero end column still counts as a
  // value.
  EXPECT_EQ(
      inspectStateMd(
          {{"variables", {{{"id", "v1"}, {"name", "count"}, {"value", 3}}}},
           {"storage", {{{"key", "k"}, {"value", "v"}}}},
           {"document", "/p/home.tovik"},
           {"selection",
            {{"name", "Text"},
             {"id", "e5"},
             {"ancestry", {"Column", "Text"}},
             {"left", 1},
             {"width", 9},
             {"source",
              {{"file", "home.tovik"}, {"line", 2}, {"column", 4}, {"endLine", 3}, {"endColumn", 0}}}}}}),
      "## Variables (1)\n- `count` (id `v1`) = `3`\n\n## Storage (1)\n- `k` = `v`\n\n**Document:** "
      "`/p/home.tovik`\n\n**Selection:** Text (id e5) — source home.tovik:2:4…3:0 — left 1, width "
      "9\nAncestry: "
      "Column › Text");
  SetStateTool setState(studio->link);
  const std::string missing = callText(setState, {{"kind", "variable"}});
  // Only the opening is compared, since help for the given kind follows the error; the full text
  // is streamed out if the match fails.
  EXPECT_TRUE(missing.starts_with("**Error:** kind and target are required\n\nFor `kind:\"variable\"`"))
      << missing;
  studio->setStateHandler = replying({{"error", "embedded preview supports variable mutation only"}});
  const base::Json refused = callTool(setState, {{"kind", "storage"}, {"target", "k"}, {"value", 1}});
  EXPECT_TRUE(isError(refused));
  EXPECT_TRUE(firstText(refused).starts_with(
      "**Error:** embedded preview supports variable mutation only\n\nFor `kind"));
  EXPECT_NE(firstText(refused).find("**Usage:** `tovik_set_state`"), std::string::npos);
  studio->setStateHandler = replying({{"ok", true}});
  // Neither the arguments nor the reply holds a value, so the state is shown as null.
  EXPECT_EQ(callText(setState, {{"kind", "variable"}, {"target", "v1"}}), "✓ State `v1` = `null`");
  studio->setStateHandler = replying({{"value", true}});
  EXPECT_EQ(callText(setState, {{"kind", "variable"}, {"target", "v1"}, {"value", "true"}}),
            "✓ State `v1` = `true`");
  // With no guest at all.
  studio->setStateHandler = nullptr;
  SetDataTool setData(studio->link);
  // The absent value is reported although no editor is connected, so the arguments are checked
  // before the connection. An explicit null is a real value: the call that passes one below gets
  // as far as the connection error.
  EXPECT_TRUE(callText(setData, {{"path", "data/strings/en.arb"}, {"key", "hi"}})
                  .starts_with("**Error:** value is required"));
  EXPECT_TRUE(callText(setData, {{"path", " "}, {"key", "hi"}, {"value", 1}})
                  .starts_with("**Error:** path and key are required"));
  EXPECT_EQ(callText(setData, {{"path", "a.arb"}, {"key", "hi"}, {"value", nullptr}}),
            "**Error:** No editor connected — data editing is unavailable.");
  studio->setDataHandler = replying({{"ok", true}});
  // The path is trimmed once for both uses, the message and the arguments sent on, and the null
  // must survive as a key with a null value instead of being dropped.
  EXPECT_EQ(callText(setData, {{"path", " a.arb "}, {"key", "hi"}, {"value", nullptr}}),
            "✓ Set `hi` in `a.arb`");
  EXPECT_EQ(sent.back(), (base::Json{{"path", "a.arb"}, {"key", "hi"}, {"value", nullptr}}));
}

TEST_F(LiveViewFixture, RecordsActionsAndTheirReports) {
  RecordsTool records(studio->link);
  EXPECT_EQ(callText(records), "**Error:** Record store not available (no editor preview connected).");
  // An empty object is a valid answer with nothing in it, so the cases below exercise the empty
  // wordings and not the missing-store error.
  studio->recordsHandler = replying(base::Json::object());
  // The collection name is trimmed but the action isn't: " orders " is read as "orders", while "
  // read " matches no known action and gets the plain listing. A fill with an empty array is
  // refused just as one without records would have nothing to write.
  const struct {
    base::Json args;
    std::string text;
  } cases[] = {
      {base::Json::object(),
       "## Record store (0 collections)\n\n_Nothing stored yet._ Either the app has not written anything, or "
       "it is "
       "using `Storage` rather than `Records`."},
      {{{"action", "read"}}, "**Error:** `read` needs a `collection`."},
      {{{"action", "fill"}, {"collection", "orders"}, {"records", base::Json::array()}},
       "**Error:** `fill` needs a non-empty `records` array."},
      {{{"action", "read"}, {"collection", " orders "}},
       "## `orders` — 0 records\n\n_Empty._ If a screen was supposed to have written here, the save did NOT "
       "happen."},
      {{{"action", "clear"}, {"collection", "orders"}},
       "## Cleared `orders`\n\nThe collection is now empty."},
      {{{"action", " read "}, {"collection", "orders"}},
       "## Record store (0 collections)\n\n_Nothing stored yet._ Either "
       "the app has not written anything, or it is using `Storage` rather than `Records`."},
  };
  for (const auto& c : cases) EXPECT_EQ(callText(records, c.args), c.text) << c.args.dump();
  // The last case's action is forwarded with its spaces intact, so the handler sees exactly what
  // the caller wrote. This relies on that case staying last in the table.
  EXPECT_EQ(sent.back()["action"], " read ");
  studio->recordsHandler = replying({{"written", 3}});
  EXPECT_EQ(
      callText(
          records,
          {{"action", "fill"}, {"collection", "orders"}, {"records", {{{"a", 1}}, {{"a", 2}}, {{"a", 3}}}}}),
      "## Filled `orders`\n\nWrote 3 record(s). Take a screenshot to confirm the screen reflects them.");
  // One reply carries both collections and records; the requested action picks which of them is
  // rendered, so the same handler serves both calls below.
  studio->recordsHandler =
      replying({{"collections", {{{"name", "orders"}, {"count", 3}}}}, {"records", {"{\"a\":1}"}}});
  EXPECT_EQ(callText(records), "## Record store (1)\n\n- `orders` — 3 record(s)");
  EXPECT_EQ(callText(records, {{"action", "read"}, {"collection", "orders"}}),
            "## `orders` — 1 record(s)\n\n```tovik\n{\"a\":1}\n```");
  EXPECT_THROW(callText(records, {{"records", "x"}}), std::invalid_argument);
}

TEST(PreviewComponentTool, ComposesAPageAroundTheMacroCall) {
  // The import drops the leading "tovik/" and the ".tovik" ending, and a macro that already has
  // its "$" doesn't get a second one. The closing 0 is the padding, which at zero adds no Padding
  // wrapper.
  ComponentPageRequest plain{
      "tovik/components/kit.tovik", "$Band", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0};
  EXPECT_EQ(composeComponentPage(plain),
            "import components/kit\n\nColumn crossAxisAlignment:stretch\n  $Band\n");
  // Each wrapper that is present pushes the rest two spaces deeper: Theme at 0, Container at 2,
  // Column at 4, Padding at 6 and the macro call at 8. The child text starts at 10 and keeps its
  // own relative indent, so the second line lands at 12. Its blank middle line stays without
  // spaces, and the trailing blank line is dropped.
  ComponentPageRequest dressed{" components/kit ", "Band", " bg:1 ", "Text \"a\"\n\n  Text \"b\"\n  ", "dark",
                               "0xFF0E0826",       12.5};
  EXPECT_EQ(composeComponentPage(dressed),
            "import components/kit\n\nTheme mode:\"dark\"\n  Container color:0xFF0E0826\n    Column "
            "crossAxisAlignment:stretch\n      Padding\n        #padding all 12.5\n        $Band bg:1\n      "
            "    Text "
            "\"a\"\n\n            Text \"b\"\n");
  // With a theme but no background the Container level disappears and everything below moves up
  // one step. A whole padding prints as 24, without a decimal part.
  ComponentPageRequest themed{"kit", "Band", std::nullopt, std::nullopt, "dark", std::nullopt, 24};
  EXPECT_EQ(composeComponentPage(themed),
            "import kit\n\nTheme mode:\"dark\"\n  Column crossAxisAlignment:stretch\n    Padding\n      "
            "#padding all 24\n      "
            "$Band\n");
}

TEST_F(LiveViewFixture, ComponentPreviewsAskTheHandlerWithThePage) {
  PreviewComponentTool tool(studio->link);
  EXPECT_EQ(callText(tool, {{"file", "kit"}, {"macro", "Band"}}),
            "**Error:** Component preview not available in this editor.");
  ScriptedPageCaptures captures;
  studio->pageCapturesPart = &captures;
  captures.component = std::vector<std::uint8_t>{1, 2};
  // A file without a macro isn't enough to compose a page, and no source was given to use in its
  // place.
  EXPECT_TRUE(callText(tool, {{"file", "kit"}}).starts_with("**Error:** Say what to render:"));
  // When both forms are given, the source wins and the file and macro are ignored.
  const base::Json both =
      callTool(tool, {{"source", "Text \"a\""}, {"file", "kit"}, {"macro", "Band"}, {"width", 390}});
  EXPECT_EQ(both["content"][1]["text"], "Rendered the given page at 390 px wide, whole height.");
  // This must be fatal, because the lines below index the first request. A count of one also shows
  // that the refused call above never reached the capture part.
  ASSERT_EQ(captures.requests.size(), 1u);
  EXPECT_EQ(captures.requests[0].name, "_component_preview");
  EXPECT_EQ(captures.requests[0].source, "Text \"a\"");
  EXPECT_EQ(captures.requests[0].width, 390);
  EXPECT_EQ(captures.requests[0].height, 900);
  // A blank source counts as absent, so the page is composed from the file and macro instead.
  const base::Json composed = callTool(
      tool,
      {{"source", " "}, {"file", " tovik/kit "}, {"macro", "$Band"}, {"width", 20000}, {"height", "tall"}});
  // The caption repeats the width as the caller gave it; the bounded value is in the recorded
  // request.
  EXPECT_EQ(composed["content"][1]["text"],
            "Rendered `$Band` from `tovik/kit` at 20000 px wide, whole height.");
  EXPECT_EQ(captures.requests.back().source, "import kit\n\nColumn crossAxisAlignment:stretch\n  $Band\n");
  // The page's sides are the browser's: bounded, and a side that is not a number is its default.
  EXPECT_EQ(captures.requests.back().width, 7680);
  EXPECT_EQ(captures.requests.back().height, 900);
  captures.component =
      StudioError{"No site is being served: open a `kind:website` configuration in the web preview first."};
  EXPECT_EQ(
      callText(tool, {{"source", "Text \"a\""}}),
      "**Error:** No site is being served: open a `kind:website` configuration in the web preview first.");
  // An empty reply means that no preview answered, so the tool supplies its own sentence where the
  // StudioError above supplied one.
  captures.component = std::nullopt;
  EXPECT_EQ(callText(tool, {{"source", "Text \"a\""}}),
            "**Error:** No web preview is running — open a `kind:website` configuration first.");
}

TEST_F(LiveViewFixture, PictureRequestsCheckWholePixelsAndBothSides) {
  GenerateImageTool tool(studio->link);
  EXPECT_EQ(callText(tool, {{"prompt", "x"}}),
            "**Error:** Image generation is not available in this editor session.");
  std::vector<ImageRequest> asked;
  // Starts as an opened window and is captured by reference, so the later assignments switch the
  // same handler to no project and then to a refusal.
  std::optional<StudioReply<ImageWindowOpened>> reply = ImageWindowOpened{};
  studio->generateImageHandler = [&](ImageRequest request) {
    asked.push_back(std::move(request));
    return base::makeReadyFuture(reply);
  };
  // Sizes are judged after rounding, but the message quotes the original: 0.4 is reported as given
  // and refused as 0 pixels. Each expectation covers only the opening of the answer. A single side
  // is refused because width and height must come together, while leaving out both is allowed, as
  // a later call shows.
  const struct {
    base::Json args;
    std::string start;
  } refusals[] = {
      {{{"prompt", " "}}, "**Error:** A prompt is required."},
      {{{"prompt", "p"}, {"width", 0.4}, {"height", 10}},
       "**Error:** width must be a whole number of pixels — got 0.4, and a picture cannot be 0 pixels "
       "across."},
      {{{"prompt", "p"}, {"width", "wide"}, {"height", 10}},
       "**Error:** width must be a whole number of pixels — got \"wide\", and it is not a number."},
      {{{"prompt", "p"}, {"width", 10}, {"height", 9000}},
       "**Error:** height must be a whole number of pixels — got 9000, and the largest picture any model "
       "makes is "
       "8192 pixels on a side."},
      // Beyond a whole number's range the reason still fits the number.
      {{{"prompt", "p"}, {"width", 1e300}, {"height", 10}},
       "**Error:** width must be a whole number of pixels — got 1e+300, and the largest picture any model "
       "makes is "
       "8192 pixels on a side."},
      {{{"prompt", "p"}, {"width", -1e300}, {"height", 10}},
       "**Error:** width must be a whole number of pixels — got -1e+300, and a picture cannot be -1e+300 "
       "pixels "
       "across."},
      {{{"prompt", "p"}, {"width", 1200}}, "**Error:** width and height go together — height is missing."},
      {{{"prompt", "p"}, {"height", 1200}}, "**Error:** width and height go together — width is missing."},
      {{{"prompt", "p"}, {"kind", "illustration"}},
       "**Error:** kind \"illustration\" is not one this tool knows."},
  };
  for (const auto& r : refusals) {
    const base::Json result = callTool(tool, r.args);
    EXPECT_TRUE(isError(result)) << r.args.dump();
    EXPECT_TRUE(firstText(result).starts_with(r.start)) << firstText(result);
  }
  // None of the refused requests may reach the handler, otherwise a generation window would open
  // for arguments that were turned down.
  EXPECT_TRUE(asked.empty());
  // Text holding a number is accepted as a size here, and 8192 itself is still within the limit.
  EXPECT_TRUE(callText(tool, {{"prompt", "p"}, {"width", "1200"}, {"height", 8192}})
                  .starts_with("On screen: the generation window"));
  EXPECT_EQ(asked.back().width, 1200);
  EXPECT_EQ(asked.back().height, 8192);
  // Prompt and purpose are trimmed, and 1200.5 rounds up to 1201. Of the four references, the
  // blank one and the number are skipped without failing the request, and the other two keep their
  // order.
  callText(tool, {{"prompt", "  a cat  "},
                  {"purpose", " hero "},
                  {"kind", "photo"},
                  {"width", 1200.5},
                  {"height", 675},
                  {"references", {"   ", "refs/a.png", 7, "/abs/b.png"}}});
  EXPECT_EQ(asked.back().width, 1201);
  EXPECT_EQ(asked.back().prompt, "a cat");
  EXPECT_EQ(asked.back().purpose, "hero");
  EXPECT_TRUE(asked.back().photo);
  EXPECT_EQ(asked.back().references, (std::vector<std::string>{"refs/a.png", "/abs/b.png"}));
  callText(tool, {{"prompt", "p"}, {"kind", "graphic"}});
  EXPECT_FALSE(asked.back().photo);
  // Without sizes the request leaves the width unset instead of filling in a default.
  EXPECT_EQ(asked.back().width, std::nullopt);
  reply = std::nullopt;
  EXPECT_EQ(callText(tool, {{"prompt", "p"}}),
            "**Error:** No project is open, so there is nowhere to put a picture.");
  reply = StudioError{"A generation window is already open — finish with it first."};
  const base::Json busy = callTool(tool, {{"prompt", "p"}});
  EXPECT_TRUE(isError(busy));
  EXPECT_EQ(firstText(busy), "**Error:** A generation window is already open — finish with it first.");
}

TEST(GenerateImageTool, JournalsTellWhatWasKept) {
  EXPECT_EQ(GenerateImageTool::renderJournal({{"cancelled", true}}),
            "The person cancelled the generation. Nothing was generated and nothing was spent.");
  // With attempts but no accepted picture, each attempt is marked rejected. The model appears only
  // for the attempt that names one.
  EXPECT_EQ(GenerateImageTool::renderJournal(
                {{"attempts", {{{"prompt", "a"}}, {{"prompt", "b"}, {"model", "m"}}}}}),
            "## Image generation — 2 attempts, no choice made\n\n1. «a» · rejected\n\n2. «b» · m · "
            "rejected\n\n\nNothing was "
            "kept.");
  // The accepted prompt "hero" differs from the original "a hero", and that difference is what the
  // rewrite line reports. The lone attempt also exercises the singular "1 attempt" wording.
  const std::string kept = GenerateImageTool::renderJournal(
      {{"attempts", {{{"prompt", "hero"}, {"size", "1024×576"}, {"accepted", true}}}},
       {"accepted",
        {{"path", "data/images/hero.png"},
         {"prompt", "hero"},
         {"width", 1024},
         {"height", 576},
         {"weight", "80 KB"}}},
       {"purpose", "landing hero"},
       {"originalPrompt", "a hero"},
       {"creditsSpent", 4}});
  EXPECT_TRUE(
      kept.starts_with("The picture you asked for («landing hero») is ready at `data/images/hero.png`."))
      << kept;
  EXPECT_NE(kept.find("## Image generation — 1 attempt, the last one kept"), std::string::npos);
  EXPECT_NE(kept.find("\nThe person rewrote the prompt: «a hero» → «hero»"), std::string::npos);
  EXPECT_NE(kept.find("Spent: 4 credits."), std::string::npos);
  EXPECT_NE(kept.find("\nKept as `data/images/hero.png` — 1024×576, 80 KB.\n\n```tovik\nImage "
                      "src:\"data/images/hero.png\" "
                      "width:1024 height:576\n```"),
            std::string::npos)
      << kept;
}

TEST_F(LiveViewFixture, EditorSteeringSendsTheArgumentsAndSaysWhatWasAsked) {
  OpenTabTool open(studio->link);
  EXPECT_EQ(callText(open, {{"path", "tovik/home.tovik"}}), "**Error:** Editor not available.");
  testing::RecordingCodeEditor editor;
  // The tool was built before the session was attached, so it has to look the session up when it
  // is called, not when it is constructed.
  studio->codeEditorSession = &editor;
  EXPECT_EQ(callText(open, {{"path", "tovik/home.tovik"}}), "✓ Opened `tovik/home.tovik`");
  EXPECT_EQ(callText(open, {{"path", "tovik/home.tovik"}, {"line", 12}}),
            "✓ Opened `tovik/home.tovik` at line 12");
  EXPECT_EQ(editor.asked.back(), "open tovik/home.tovik at 12");
  EXPECT_EQ(callText(open, {{"path", ""}}), "**Error:** path is required");
  FocusTabTool focus(studio->link);
  // Clearing the log lets the emptiness check below prove that neither refused call reached the
  // editor.
  editor.asked.clear();
  // An index of 1.5 names no tab and a blank path counts as missing, so both calls end up with
  // neither of the two arguments.
  for (const base::Json& args : {base::Json{{"index", 1.5}}, base::Json{{"path", "   "}}})
    EXPECT_TRUE(callText(focus, args)
                    .starts_with("**Error:** tovik_focus_tab needs `path` OR `index` (one of them)."));
  EXPECT_TRUE(editor.asked.empty());
  // Zero is a real index, the first tab, and must not be mistaken for a missing argument.
  EXPECT_EQ(callText(focus, {{"index", 0}}), "✓ Focused tab");
  EXPECT_EQ(editor.asked.back(), "focus #0");
  EXPECT_THROW(callText(focus, {{"path", 3}}), std::invalid_argument);
  GotoLineTool gotoLine(studio->link);
  EXPECT_EQ(callText(gotoLine, {{"line", 7}}), "✓ Cursor → line 7");
  EXPECT_EQ(editor.asked.back(), "line 7");
  EXPECT_EQ(callText(gotoLine, base::Json::object()), "**Error:** line is required");
  // The fake still records a request it refuses, so the test can check both the reported reason
  // and that closing without a path targets the active tab.
  editor.refusal = "no active tab";
  CloseTabTool close(studio->link);
  EXPECT_EQ(callText(close), "**Error:** no active tab");
  EXPECT_EQ(editor.asked.back(), "close (active)");
  GetPanelsTool panels(studio->link);
  // An attached code editor session isn't enough for the panel tools, so they still answer as
  // unavailable. The unexpected argument does no harm.
  EXPECT_EQ(callText(panels, {{"any", 1}}), "**Error:** Editor not available.");
  SetPanelTool panel(studio->link);
  // The incomplete arguments are reported ahead of the missing panels; only the complete call
  // below gets the availability error.
  EXPECT_EQ(callText(panel, {{"id", "chat"}}), "**Error:** id and action are required");
  EXPECT_EQ(callText(panel, {{"id", "chat"}, {"action", "show"}}), "**Error:** Editor not available.");
}

TEST(EditorNavTools, TheActiveEditorIsRenderedSectionBySection) {
  EXPECT_EQ(activeEditorMd({{"activeFile", nullptr}, {"openFiles", base::Json::array()}}),
            "**Active file:** none\n\n**Open files:** none");
  EXPECT_EQ(
      activeEditorMd(
          {{"activeFile",
            {{"path", "/p/a.tovik"},
             {"cursor", {{"line", 3}, {"column", 2}}},
             {"selection",
              {{"startLine", 3}, {"startColumn", 0}, {"endLine", 3}, {"endColumn", 4}, {"text", "Text"}}},
             {"content", "Text"}}},
           {"openFiles", {"/p/a.tovik"}}}),
      "## Active file\n`/p/a.tovik` — cursor 3:2\n\n### Selection\n3:0…3:4\n```tovik\nText\n```\n\n### "
      "Content\n```tovik\nText\n```\n\n## Open files (1)\n- `/p/a.tovik`");
  // A cursor with a line but no column is left out instead of being printed half filled, and a
  // missing list of open files reads the same as an empty one.
  EXPECT_EQ(activeEditorMd({{"activeFile", {{"path", "/p/a.tovik"}, {"cursor", {{"line", 3}}}}}}),
            "## Active file\n`/p/a.tovik`\n\n**Open files:** none");
}

TEST_F(LiveViewFixture, PreviewControlListsValidValuesAndTheBusyRestart) {
  SetPreviewDeviceTool device(studio->link);
  EXPECT_EQ(callText(device, {{"preset", "x"}}), "**Error:** Preview not available.");
  testing::ScriptedPreview preview;
  studio->previewSession = &preview;
  // A refusal is a choice with no result, a reason and the values that would have been accepted;
  // the tool lists those values and then adds its usage.
  preview.refusal =
      agent_tools::PreviewChoice{std::nullopt, "Unknown device preset", {"Responsive", "iPhone SE"}};
  const base::Json refused = callTool(device, {{"preset", "x"}});
  EXPECT_TRUE(isError(refused));
  EXPECT_EQ(firstText(refused),
            "**Error:** Unknown device preset\n\nValid values: `Responsive`, `iPhone SE`\n\n**Usage:** "
            "`tovik_set_preview_device` — `{preset:\"Responsive\"}` | `{preset:\"iPhone 15 Pro\", "
            "landscape:true}` | "
            "`{preset:\"Custom\", width:390, height:844}`");
  EXPECT_EQ(preview.asked.back(), "device x");
  // With no accepted values to offer, the "Valid values" line has to vanish instead of standing
  // empty.
  preview.refusal = agent_tools::PreviewChoice{std::nullopt, "nope", {}};
  EXPECT_EQ(callText(device, {{"preset", "x"}}).find("Valid values"), std::string::npos);
  preview.refusal.reset();
  // The answer names the preset the preview reports, so the typed "iphone se" comes back as
  // "iPhone SE".
  preview.shown.preset = "iPhone SE";
  EXPECT_EQ(callText(device, {{"preset", "iphone se"}}), "✓ Preview device → iPhone SE");
  EXPECT_THROW(callText(device, {{"preset", "Custom"}, {"width", "wide"}}), std::invalid_argument);
  SetPreviewSourceTool source(studio->link);
  // Resetting the shown state removes the earlier preset; otherwise the state answer below would
  // gain a device line beside its source.
  preview.shown = {};
  preview.shown.source = "Active tab";
  EXPECT_EQ(callText(source, {{"source", "ACTIVE TAB"}}), "✓ Preview source → Active tab");
  EXPECT_EQ(preview.asked.back(), "source ACTIVE TAB");
  GetPreviewStateTool state(studio->link);
  EXPECT_EQ(callText(state), "Source: Active tab");
  preview.shown.source = "web";
  preview.shown.preset = "Laptop";
  preview.shown.errors = {"a", "b"};
  preview.shown.nothingToRender = "Empty";
  EXPECT_EQ(callText(state), "Source: web\n**Empty**\nDevice: Laptop\n**Render errors (2):** a · b");
  RestartPreviewTool restart(studio->link);
  // A restart turned down because loading is under way isn't an error: the agent is told to wait,
  // and the result must not carry the error flag.
  preview.restarts = false;
  const base::Json busy = callTool(restart);
  EXPECT_FALSE(isError(busy));
  EXPECT_EQ(firstText(busy),
            "⏳ Preview is already (re)loading — wait for it to finish, then retry if needed.");
  preview.restarts = true;
  EXPECT_EQ(callText(restart), "✓ Preview engine restarted");
}

}  // namespace live_view_tools_test
}  // namespace tovik::agent_tools
