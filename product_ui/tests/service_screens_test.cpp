// The templates and publications screens as the studio makes them, with their services: each
// broken document gives way to the native view with one reasoned "[chrome] " line.

#include <gtest/gtest.h>

#include <map>

#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/screens/publications_screen.h"
#include "product_ui/screens/templates_screen.h"
#include "product_ui/tests/product_fakes.h"
#include "product_ui/tests/product_screen_fixture.h"

namespace tovik::product_ui {
namespace service_screens_test {

using screen_fixture::ScreenHost;
using screen_fixture::Text;

TEST(ServiceScreens, EachBrokenDocumentShowsTheNativeViewWithOneReasonedLine) {
  struct Case {
    const char* kind;
    Text main;
    std::string reason;  // empty: only its start is fixed
  };
  const std::vector<Case> cases = {
      {"removed", std::nullopt, "пуст или не найден"},
      {"blank", "  \n\t \n", "пуст или не найден"},
      {"unparsable", "Column\n  Anim duration: 1.5s\n", ""},
      {"missing import", "import parts\nText \"x\"\n", "не найден импорт `chrome/parts`"},
      {"macros only", "@Card\n  Text \"c\"\n", "в корне нечего рисовать — только макросы и импорты"},
  };
  testing_fakes::FakePublications publications;
  platform::Transfers transfers;
  platform::SavedFiles saved;
  struct Screen {
    const char* document;
    std::function<quillon::ViewRef(MarkupLoader)> make;
    const char* nativeMark;
  };
  const std::vector<Screen> screens = {
      {"chrome/templates",
       [](MarkupLoader load) {
         return templatesScreen(
             {[] { return base::makeReadyFuture(std::vector<project::ProjectTemplate>{}); }, nullptr, load});
       },
       "Templates"},
      {"chrome/publications",
       [&](MarkupLoader load) {
         return publicationsScreen({&publications, nullptr, nullptr, nullptr, &transfers, &saved, load});
       },
       "The publications screen could not be shown."},
  };
  for (const Screen& screen : screens) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(screen.document) + ": " + c.kind);
      std::map<std::string, Text> documents = {{screen.document, c.main}};
      MarkupLoader load = [&documents](const std::string& name) {
        auto found = documents.find(name);
        return base::makeReadyFuture(found == documents.end() ? Text() : found->second);
      };
      ScreenHost host;
      host.show(screen.make(load));
      ASSERT_EQ(host.surfaces().size(), 1u);
      EXPECT_EQ(host.surfaces()[0]->shownKind(), "fallback");
      EXPECT_TRUE(host.shows(screen.nativeMark));
      ASSERT_EQ(host.lines.size(), 1u);
      const std::string start = "[chrome] " + std::string(screen.document) + ".tovik: ";
      if (c.reason.empty()) {
        EXPECT_TRUE(host.lines[0].starts_with(start + "не разобрался: ")) << host.lines[0];
      } else {
        EXPECT_EQ(host.lines[0], start + c.reason + " — показан нативный экран");
      }
    }
  }
}

}  // namespace service_screens_test
}  // namespace tovik::product_ui
