// The brand kit draft on screen as the chat tells the agent of it.

#include "editor/plugin/brand_kit_context.h"

#include <gtest/gtest.h>

#include "language/values/tovik_value.h"

namespace tovik::editor {
namespace brand_kit_context_test {

using language::TovikValue;

// Keys are set in the order given, so a draft reads here as it is laid out and lists inside it
// come from list().
TovikValue row(std::initializer_list<std::pair<const char*, TovikValue>> entries) {
  TovikValue map = TovikValue::map();
  for (const auto& [key, value] : entries) map.asMap()->set(key, value);
  return map;
}

TovikValue list(std::vector<TovikValue> items) {
  return TovikValue(std::make_shared<language::TovikList>(std::move(items)));
}

TEST(BrandKitContext, LinesInTheirOrderEachOnlyWithContent) {
  // The draft is untidy on purpose: surface has no dark color, font names are padded with spaces,
  // body's font is empty, and one size is text while the other is a number. The expected lines
  // hold light colors only, trimmed names, and "body 14/400" with no gap where the font would
  // stand.
  const TovikValue draft =
      row({{"uid", "bk_sea"},
           {"name", "Sea"},
           {"colors", list({row({{"token", "primary"}, {"light", "#0066ff"}, {"dark", "#3388ff"}}),
                            row({{"token", "surface"}, {"light", "#ffffff"}})})},
           {"fontFamily", "  Inter "},
           {"textStyles",
            list({row({{"name", "title"}, {"fontFamily", " Inter "}, {"size", "24"}, {"weight", "700"}}),
                  row({{"name", "body"}, {"fontFamily", ""}, {"size", 14}, {"weight", "400"}})})}});
  const agents::WorkspaceContext context = brandKitWorkspaceContext(draft);
  EXPECT_EQ(context.kind, "brandkit");
  EXPECT_EQ(context.title, "Brand Kit: Sea");
  EXPECT_EQ(context.lines,
            (std::vector<std::string>{"Colors (2): primary #0066ff, surface #ffffff", "Default font: Inter",
                                      "Text styles (2): title Inter 24/700, body 14/400"}));
  EXPECT_EQ(brandKitContextUid(draft), "bk_sea");
}

TEST(BrandKitContext, ADraftWithNothingButItsNameIsTheTitleAlone) {
  // An empty color list and a blank font count as no content, just as missing keys do, so neither
  // leaves a line with nothing after its label. Without a uid key the context uid is empty text.
  for (const TovikValue& draft :
       {row({{"name", "Bare"}, {"colors", list({})}, {"fontFamily", "  "}}), row({})}) {
    const agents::WorkspaceContext context = brandKitWorkspaceContext(draft);
    EXPECT_TRUE(context.lines.empty());
    EXPECT_EQ(brandKitContextUid(draft), "");
  }
  EXPECT_EQ(brandKitWorkspaceContext(row({{"name", "Bare"}})).title, "Brand Kit: Bare");
  // A missing name still gives a title.
  EXPECT_EQ(brandKitWorkspaceContext(row({})).title, "Brand Kit: Untitled");
}

}  // namespace brand_kit_context_test
}  // namespace tovik::editor
