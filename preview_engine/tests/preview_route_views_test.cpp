// Route views of the guest and the previewed project's fonts: a route path shows its own
// document of the project, never a file outside it, and reads it again on reload; the fonts a
// project lists are used by its text, and what cannot be registered is told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "preview_engine/client/file_view_factory.h"
#include "preview_engine/client/preview_file_data_loader.h"
#include "preview_engine/client/preview_project_fonts.h"
#include "preview_engine/tests/guest_preview_harness.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/paragraph.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_view.h"
#include "quillon/theme/theme.h"

namespace tovik::preview_engine {
namespace preview_route_views_test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr char kDejaVuMono[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Replaces a file that already exists, which is how the tests change a document on disk. The
// stream is a temporary, so the text is written out and the file closed before the function
// returns.
void routeViewsWrite(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The texts the render tree below `object` draws, in paint order.
void routeViewsCollectTexts(const quillon::RenderObject& object, std::vector<std::string>& into) {
  // A paragraph adds its own text before its children are visited.
  if (const auto* paragraph = dynamic_cast<const quillon::RenderParagraph*>(&object))
    into.push_back(paragraph->text().toPlainText());
  object.visitChildren([&into](quillon::RenderObject& child) { routeViewsCollectTexts(child, into); });
}

// The sizes are compared first because std::equal reads as many pixels from b as a has; a smaller
// b would be read past its end. The casts make the product a size_t one, not an int one.
bool routeViewsSamePixels(const quillon::Image& a, const quillon::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  return std::equal(a.pixels(), a.pixels() + size_t(a.width()) * size_t(a.height()), b.pixels());
}

// The layout width of 10000 is far more than the short test texts need at size 20, so the text
// stays on one line and longestLine gives its natural width. A family that is not registered is
// measured too, in another face.
double routeViewsTextWidth(const std::string& text, const std::string& family) {
  quillon::TextSpan span;
  span.text = text;
  span.style.fontFamily = family;
  span.style.fontSize = 20;
  quillon::Paragraph paragraph(span, {});
  paragraph.layout(10000);
  return paragraph.longestLine();
}

// P/tovik is the document's folder, P the project; O (P's parent) holds a file outside it.
class RouteViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    routeViewsWrite(project / "tovik" / "home.tovik", "Text \"Home page\"\n");
    routeViewsWrite(outside / "secret.tovik", "Text \"Secret page\"\n");
    factory.setBaseFolder((project / "tovik").string());
  }
  // The host goes first, while the factory that built its view and the files that view shows still
  // exist.
  void TearDown() override {
    host.reset();
    fs::remove_all(outside);
  }

  // Shows the route's view and pumps until a drawn text holds `wanted`; gives every text drawn.
  std::string show(const std::string& route, const std::string& wanted) {
    // The old host goes first: both would show view 0.
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{400, 300});
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), factory.buildView(route)));
    return pumpUntilText(wanted);
  }
  // Gives the texts of the last frame whether or not `wanted` came up, so the caller must search
  // the result itself. A caller that expects a text to stay away passes a short limit, because the
  // whole of it is then waited out.
  std::string pumpUntilText(const std::string& wanted, std::chrono::milliseconds limit = 5s) {
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      // Pending callbacks run before the frame is pumped, so that what they loaded can be drawn in
      // the same round.
      loop.runUntilIdle();
      host->pump();
      std::vector<std::string> texts;
      routeViewsCollectTexts(*host->binding().renderView(host->viewId()), texts);
      // Only the newest frame counts. The bar after each text keeps a match from running over from
      // one text into the next: "Home" and "page" give "Home|page|", which does not hold "Home
      // page".
      shown.clear();
      for (const std::string& text : texts) shown += text + "|";
      if (shown.find(wanted) != std::string::npos) break;
    }
    return shown;
  }

  // The order of these members matters: the binding takes the loop's address, so the loop must be
  // made before it and destroyed after it.
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  std::unique_ptr<quillon::HeadlessHost> host;
  fs::path outside = fs::temp_directory_path() / ("tovik-routes-" + std::to_string(::getpid()));
  fs::path project = outside / "P";
  FileViewFactory factory;
};

TEST_F(RouteViewFixture, ARouteShowsItsDocumentAndAFileOutsideTheProjectIsNeverRead) {
  struct Case {
    std::string route;
    std::string shows;
  };
  const std::string home = (project / "tovik" / "home.tovik").string();
  const std::string secret = (outside / "secret.tovik").string();
  // Routes are taken relative to P/tovik, with or without the leading slash, and get the ending
  // .tovik. So "/../../secret" climbs past P to the real secret.tovik, and a slash before an
  // absolute path names the same file. Both must show the refusal, while a path inside the project
  // that does not exist gives a plain error.
  const std::vector<Case> cases = {
      {"/home", "Home page"},
      {"home", "Home page"},
      {"/missing", "Error: " + (project / "tovik" / "missing.tovik").string() + "\n"},
      {"/../../secret", "Error: " + secret + "\nthe file is outside the project folder"},
      {"/" + (outside / "secret").string(), "Error: " + secret + "\nthe file is outside the project folder"},
  };
  for (const Case& c : cases) {
    const std::string shown = show(c.route, c.shows);
    EXPECT_NE(shown.find(c.shows), std::string::npos) << c.route << " showed " << shown;
    // Checked for every route, so that an error which also showed the file's text would fail.
    EXPECT_EQ(shown.find("Secret page"), std::string::npos) << c.route;
  }
  EXPECT_EQ(factory.routeFile("/home"), home);
  EXPECT_EQ(factory.routeFile("home"), home);

  // With no base folder there is nowhere to look for the document, and the view shows the route's
  // name instead.
  factory.setBaseFolder("");
  EXPECT_NE(show("/home", "Preview: /home").find("Preview: /home"), std::string::npos);
}

TEST_F(RouteViewFixture, ReloadReadsTheFileAgainAndAnUnsavedTextWins) {
  int loaded = 0;
  // Counts finished loads: one for the first show and one for each of the two reloads, which makes
  // the 3 at the end. The write to disk adds none.
  factory.setViewLoaded([&loaded] { ++loaded; });
  ASSERT_NE(show("/home", "Home page").find("Home page"), std::string::npos);
  EXPECT_EQ(loaded, 1);

  routeViewsWrite(project / "tovik" / "home.tovik", "Text \"Changed on disk\"\n");
  EXPECT_EQ(pumpUntilText("Changed on disk", 300ms).find("Changed on disk"), std::string::npos)
      << "nothing is read again before a reload";
  // The view stays in the host, so reload has to reach a view that is already showing.
  factory.reload();
  EXPECT_NE(pumpUntilText("Changed on disk").find("Changed on disk"), std::string::npos);

  // The file still says "Changed on disk", so seeing "Unsaved" proves that the map is preferred to
  // the disk.
  factory.setUnsavedTexts({{(project / "tovik" / "home.tovik").string(), "Text \"Unsaved\"\n"}});
  factory.reload();
  EXPECT_NE(pumpUntilText("Unsaved").find("Unsaved"), std::string::npos);
  EXPECT_EQ(loaded, 3);
}

TEST_F(RouteViewFixture, TheProjectsFontsChangeMeasuredTextAndBadFilesAreReported) {
  ASSERT_TRUE(fs::exists(kDejaVuMono)) << "fonts-dejavu-core is installed by scripts/packages.txt";
  fs::create_directories(project / "data" / "fonts");
  fs::copy_file(kDejaVuMono, project / "data" / "fonts" / "mono.ttf");
  routeViewsWrite(project / "data" / "fonts" / "broken.ttf", "not a font at all");
  // One entry works and three fail in different ways: no file, a file that is no font, and a path
  // that leaves the project.
  routeViewsWrite(project / "data" / "fonts" / "fonts.json", R"({
    "Route Fixture Mono": "data/fonts/mono.ttf",
    "Route Missing Face": "data/fonts/missing.ttf",
    "Route Broken Face": "data/fonts/broken.ttf",
    "Route Outside Face": "../outside.ttf"
  })");
  // A good font really is at the outside path, so its entry can fail only because of where it
  // lies.
  fs::copy_file(kDejaVuMono, outside / "outside.ttf");
  auto loader = std::make_shared<PreviewFileDataLoader>(PreviewFileDataLoader::Sources{
      [this] { return factory.baseFolder(); },
      [this]() -> const std::map<std::string, std::string>& { return factory.unsavedTexts(); }});
  std::vector<std::string> problems;
  const auto report = [&problems](const std::string& problem) { problems.push_back(problem); };

  const std::string text = "iiiiiiii";
  // Measured before registration, since afterwards the same name gives the project's face.
  const double before = routeViewsTextWidth(text, "Route Fixture Mono");
  base::Future<bool> added = registerPreviewProjectFonts(loader, report);
  loop.runUntilIdle();
  ASSERT_TRUE(added.isReady());
  // True although three of the four entries failed: one added font is enough.
  EXPECT_TRUE(added.get());
  // Eight narrow letters take much more room in a monospaced face than in the default one.
  EXPECT_GT(routeViewsTextWidth(text, "Route Fixture Mono"), before * 1.5);
  // The problems come in the order of fonts.json, not sorted by name, and the comparison depends
  // on that.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "font \"Route Missing Face\": data/fonts/missing.ttf could not be read",
                          "font \"Route Broken Face\": data/fonts/broken.ttf is not a font file",
                          "font \"Route Outside Face\": ../outside.ttf could not be read",
                      }));

  // A family once registered is not read again, so a second refresh adds nothing.
  problems.clear();
  base::Future<bool> again = registerPreviewProjectFonts(loader, report);
  loop.runUntilIdle();
  ASSERT_TRUE(again.isReady());
  EXPECT_FALSE(again.get());
  EXPECT_EQ(problems.size(), 3u) << "the skipped entries are told again";
}

// Through the real guest program: an app shell's route shows the route's document, in the
// project's font, and a later render shows the document as changed on disk.
class GuestRouteViews : public guest_preview_harness::GuestPreviewHarness {
 protected:
  // The guest must have said "ready" before a test sends it anything. A failed ASSERT in SetUp
  // makes gtest skip the test body.
  void SetUp() override {
    GuestPreviewHarness::SetUp();
    ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  }
  // The harness is taken down before the folder it was working with is deleted.
  void TearDown() override {
    GuestPreviewHarness::TearDown();
    fs::remove_all(project);
  }

  // Sends the path of main.tovik and none of its text, so a second call after a file has changed
  // is a request to read again.
  void renderEntry() {
    send("renderPreview", quillon::EncodableMap{{"entryPath", (project / "tovik" / "main.tovik").string()},
                                                {"overrides", quillon::EncodableMap{}}});
  }
  // Asks for the tree until `done` holds for the widths of the items that show `text`.
  bool treeUntil(const std::string& text, const std::function<bool(const std::vector<double>&)>& done) {
    // A missing answer, or one without a tree, leaves `widths` empty and is tried again until 20
    // seconds are over. `done` is called with that empty list too, so a condition must check the
    // count before it uses an index. The widths keep the order of the tree's list.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<double> widths;
      if (const auto tree = ask("inspectTree", {}, "bounds")) {
        const quillon::EncodableValue* list = tree->data.find("tree");
        if (const auto* items = list ? list->get<quillon::EncodableList>() : nullptr) {
          for (const quillon::EncodableValue& item : *items) {
            const auto* shown = item.find("resolvedText");
            if (shown && shown->get<std::string>() && *shown->get<std::string>() == text)
              widths.push_back(*item.find("width")->get<double>());
          }
        }
      }
      if (done(widths)) return true;
      // The condition never holds, so this is a pause of 100 ms between questions in which events
      // are still handled.
      runUntil([] { return false; }, 100ms);
    }
    return false;
  }

  fs::path project = fs::temp_directory_path() / ("tovik-guest-routes-" + std::to_string(::getpid()));
};

TEST_F(GuestRouteViews, AnAppRouteShowsItsOwnDocumentInTheProjectsFontAndARenderReloadsIt) {
  ASSERT_TRUE(fs::exists(kDejaVuMono));
  routeViewsWrite(project / "project.json", "{}\n");
  routeViewsWrite(project / "tovik" / "main.tovik", "AppMainBuilder\n  AppRoute \"/home\"\n");
  // Both texts are the same eight letters, so the second, in the default face, is the measure for
  // the first. Without the project's font the two widths would be about equal and the factor 1.5
  // would not be reached.
  routeViewsWrite(project / "tovik" / "home.tovik",
                  "Column\n"
                  "  Text \"iiiiiiii\"\n"
                  "    #style fontFamily: \"Guest Fixture Mono\"\n"
                  "  Text \"iiiiiiii\"\n");
  fs::create_directories(project / "data" / "fonts");
  fs::copy_file(kDejaVuMono, project / "data" / "fonts" / "mono.ttf");
  routeViewsWrite(project / "data" / "fonts" / "fonts.json", R"({"Guest Fixture Mono": "data/fonts/mono.ttf"})");

  renderEntry();
  EXPECT_TRUE(treeUntil("iiiiiiii", [](const std::vector<double>& widths) {
    return widths.size() == 2 && widths[0] > widths[1] * 1.5;
  })) << "the route's two texts, the first in the project's monospaced face";

  // Only the route's document changes; main.tovik is rendered again as it was. One matching item
  // is expected, since the new document has a single text.
  routeViewsWrite(project / "tovik" / "home.tovik", "Text \"Changed route\"\n");
  renderEntry();
  EXPECT_TRUE(treeUntil("Changed route", [](const std::vector<double>& widths) { return widths.size() == 1; }));
}

TEST_F(GuestRouteViews, TheProjectsStringsReachThePreviewedDocument) {
  routeViewsWrite(project / "project.json", "{}\n");
  // The document holds only the key "greeting", so the text looked for can come from nowhere but
  // this file.
  routeViewsWrite(project / "data" / "strings" / "app_en.arb", R"({"greeting": "Hello from the project"})");
  routeViewsWrite(project / "tovik" / "main.tovik", "Text {strings.t(\"greeting\")}\n");
  renderEntry();
  EXPECT_TRUE(treeUntil("Hello from the project", [](const std::vector<double>& widths) { return widths.size() == 1; }));
}

TEST_F(GuestRouteViews, AGuestShowingAnEndlessAnimationKeepsDrawingAndAnswering) {
  const std::string entry = (project / "tovik" / "spinner.tovik").string();
  ASSERT_TRUE(showDocument(entry, "Center\n  CircularProgressIndicator\n"));
  const quillon::Image first = frame();
  // The spinner asks for a frame from inside every frame; the guest draws them one after another.
  EXPECT_TRUE(runUntil([&] { return !frame().isNull() && !routeViewsSamePixels(frame(), first); }, 5s)) << "the spinner turns";
  // Lets the animation run for another half second, so that the question after it is put to a
  // guest that has been drawing for a while.
  runUntil([] { return false; }, 500ms);
  EXPECT_TRUE(ask("inspectTree", {}, "bounds").has_value());
  // The "ready" that SetUp waited for is among the events and is the one expected; a second would
  // mean another start.
  size_t ready = 0;
  for (const guest_preview_harness::GuestEvent& event : events) ready += event.method == "ready" ? 1 : 0;
  EXPECT_EQ(ready, 1u) << "the guest was never started again";
}

}  // namespace preview_route_views_test
}  // namespace tovik::preview_engine
