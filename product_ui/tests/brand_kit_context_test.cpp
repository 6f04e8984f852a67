/*
 * Checks the title and the lines that the chat's workspace context gets from a brand kit draft.
 * Each draft goes through contextSnapshot and then brandKitWorkspaceContext, so the trimming and
 * the skipping of absent parts are tested across both steps together.
 */
#include "editor/host/brand_kit_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "product_ui/brandkit/brand_kit_draft.h"
#include "product_ui/brandkit/brand_kit_draft_io.h"

namespace tovik::product_ui::brand_kit_context_test {
namespace {

// The kit editor's snapshot of a draft, as the host turns it into the chat's workspace context.
agents::WorkspaceContext contextOf(const BrandKitDraft& draft) {
  return editor::brandKitWorkspaceContext(contextSnapshot(draft));
}

TEST(BrandKitContext, NamesTheKitAndListsOnlyThePartsItHas) {
  BrandKitDraft full;
  full.uid = "bk_1";
  full.name = "  Signal ";
  full.fontFamily = " Inter ";
  full.colors = {{"primary", " #FF0000 ", "#00FF00", "primary"}, {"surface", "#FFFFFF", "", std::nullopt}};
  DraftStyle headline;
  headline.name = "Headline";
  headline.size = "32";
  headline.weight = "700";
  headline.fontFamily = "  Lora ";
  DraftStyle body;
  body.name = "Body";
  body.size = "16";
  body.weight = "400";
  // Body sets no family of its own, so its line reads "Body 16/400" without borrowing the kit's
  // Inter, while Headline shows its trimmed Lora.
  full.styles = {headline, body};

  BrandKitDraft fontOnly;
  fontOnly.fontFamily = "Inter";
  BrandKitDraft blankFont;
  blankFont.name = "Plain";
  blankFont.fontFamily = "   ";

  struct Case {
    const char* name;
    // Points at a draft declared above, which has to outlive the loop.
    const BrandKitDraft* draft;
    std::string title;
    std::vector<std::string> lines;
  };
  for (const Case& c : {
           Case{"everything",
                &full,
                "Brand Kit: Signal",
                {"Colors (2): primary #FF0000, surface #FFFFFF", "Default font: Inter",
                 "Text styles (2): Headline Lora 32/700, Body 16/400"}},
           Case{"no name", &fontOnly, "Brand Kit: Untitled", {"Default font: Inter"}},
           Case{"a blank font is no line", &blankFont, "Brand Kit: Plain", {}},
       }) {
    SCOPED_TRACE(c.name);
    const agents::WorkspaceContext context = contextOf(*c.draft);
    EXPECT_EQ(context.kind, "brandkit");
    EXPECT_EQ(context.title, c.title);
    // Whole lists are compared, so an extra line for a missing part fails as surely as a lost one.
    EXPECT_EQ(context.lines, c.lines);
  }
}

}  // namespace
}  // namespace tovik::product_ui::brand_kit_context_test
