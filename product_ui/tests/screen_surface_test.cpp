/*
 * Checks whether a screen surface shows its markup document or falls back to its native view, and
 * what it reports when it falls back. Each test feeds documents through a loader, shows the
 * surface in a host, then reads the kind shown and the reported lines. One test breaks the
 * documents on purpose, one follows button actions from a small document outwards, and one loads
 * the sealed documents.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "product_ui/tests/product_document_data.h"
#include "product_ui/tests/product_screen_fixture.h"
#include "render/runtime/actions/tovik_actions.h"

namespace tovik::product_ui {
namespace {

using screen_fixture::ScreenHost;
using screen_fixture::Text;

// What each screen's native view says first.
std::string nativeMark(const std::string& element) {
  // Elements not listed get the general load failure text, so a screen that gains its own native
  // view needs a line here.
  if (element == "AiHelp") return "How can we help?";
  if (element == "AiStyleLibrary") return "Style Library";
  if (element == "AiVersionHistory") return "Restore this version";
  if (element == "AiTemplates") return "Templates";
  if (element == "AiPublications") return "The publications screen could not be shown.";
  if (element == "AiOutputTheme") return "Apply to all screens";
  if (element == "AiSpecHandoff") return "Ready for handoff";
  return "The interface did not load — check assets/editor_ui";
}

TEST(ScreenSurface, EveryScreenShowsItsNativeViewAndOneReasonedLineForEachBrokenDocument) {
  struct Case {
    const char* kind;
    Text main;
    std::string reason;  // empty: only its start is fixed
  };
  // A missing document and one of whitespace alone share a reason. The import is written as parts
  // but reported as chrome/parts, the name under which it was looked for.
  const std::vector<Case> cases = {
      {"removed", std::nullopt, "пуст или не найден"},
      {"blank", "  \n\t \n", "пуст или не найден"},
      {"unparsable", "Column\n  Anim duration: 1.5s\n", ""},
      {"missing import", "import parts\nText \"x\"\n", "не найден импорт `chrome/parts`"},
      {"macros only", "@Card\n  Text \"c\"\n", "в корне нечего рисовать — только макросы и импорты"},
  };
  for (const ProductScreen& screen : productScreens()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(screen.element + ": " + c.kind);
      // Holds only the screen's own document, so an import finds nothing. The loader captures the
      // map by reference; it is declared before the builder and host and so outlives them.
      std::map<std::string, Text> documents = {{screen.document, c.main}};
      MarkupLoader load = [&documents](const std::string& name) {
        auto found = documents.find(name);
        return base::makeReadyFuture(found == documents.end() ? Text() : found->second);
      };
      ProductScreenBuilder builder(screen.element, screen.document, load, screen.native);
      ScreenHost host;
      host.show(builder.build(nullptr, nullptr));
      ASSERT_EQ(host.surfaces().size(), 1u);
      EXPECT_EQ(host.surfaces()[0]->shownKind(), "fallback");
      EXPECT_EQ(host.surfaces()[0]->shownDocumentPath(), screen.document + ".tovik");
      EXPECT_TRUE(host.shows(nativeMark(screen.element)));
      ASSERT_EQ(host.lines.size(), 1u);
      const std::string start = "[chrome] " + screen.document + ".tovik: ";
      // The parser's own message in the middle is left open, so its wording can change; the start
      // and the end of the line are still fixed.
      if (c.reason.empty()) {
        EXPECT_TRUE(host.lines[0].starts_with(start + "не разобрался: ")) << host.lines[0];
        EXPECT_TRUE(host.lines[0].ends_with(" — показан нативный экран")) << host.lines[0];
      } else {
        EXPECT_EQ(host.lines[0], start + c.reason + " — показан нативный экран");
      }
    }
  }
}

// The screen's handler sees each action first, and its result decides the rest: mine:1 returns
// true and stops there, other:2 returns false and goes on to the surrounding TovikActions.
TEST(ScreenSurface, AScreenHandlerTakesItsActionsFirstAndTheRestGoOutwards) {
  const Text document =
      "@startSection: \"general\"\nColumn\n  Text $startSection\n  TextButton key: mine onPressed: "
      "\"mine:1\"\n    Text \"Mine\"\n"
      "  TextButton key: other onPressed: \"other:2\"\n    Text \"Other\"\n";
  MarkupLoader load = [document](const std::string&) { return base::makeReadyFuture(document); };
  std::vector<std::string> own, outer;
  ScreenSurfaceSetup setup{"chrome/probe", [](quillon::BuildContext&) { return quillon::SizedBox::shrink(); },
                           [&own](const std::string& action) {
                             // Recorded before the decision, so own also lists the actions the
                             // handler passes on.
                             own.push_back(action);
                             return action.starts_with("mine:");
                           },
                           editor::ChromeHostValues{{"startSection", language::TovikValue("account")}}};
  // The surface is the child of the outer actions, which is what lets an action it does not take
  // travel up to them.
  auto surface = makeScreenChromeSurface(load, setup);
  auto actions = std::make_shared<render::TovikActions>(
      [&outer](const std::string& action) {
        outer.push_back(action);
        return true;
      },
      surface);
  ScreenHost host({400, 300});
  host.show(actions);
  ASSERT_EQ(host.surfaces().at(0)->shownKind(), "markup");
  EXPECT_TRUE(host.shows("account")) << "the host's value wins over the document's own";
  host.tap("Mine");
  host.tap("Other");
  EXPECT_EQ(own, (std::vector<std::string>{"mine:1", "other:2"}));
  EXPECT_EQ(outer, std::vector<std::string>{"other:2"});
}

TEST(ScreenSurface, TheSealedDocumentsOfTheBuiltScreensLoad) {
  screen_fixture::ProductDocumentData data;
  MarkupLoader load = [](const std::string& name) {
    return base::makeReadyFuture(screen_fixture::sealedDocument(name));
  };
  for (const ProductScreen& screen : productScreens()) {
    // Screens without a native view are skipped here, though the broken document test above covers
    // them too.
    if (!screen.native) continue;
    SCOPED_TRACE(screen.element);
    ProductScreenBuilder builder(screen.element, screen.document, load, screen.native);
    ScreenHost host;
    host.show(builder.build(nullptr, nullptr));
    EXPECT_EQ(host.surfaces().at(0)->shownKind(), "markup");
    // The streamed message is evaluated only when the check fails, so at(0) is reached only when
    // there is a line to print.
    EXPECT_TRUE(host.lines.empty()) << host.lines.at(0);
  }
}

}  // namespace
}  // namespace tovik::product_ui
