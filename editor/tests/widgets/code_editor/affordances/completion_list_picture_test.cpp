/*
 * Renders the completion popup and the terminal view in headless hosts and compares each frame
 * with a stored picture. Both tests fix the host size and the content, since a change in either
 * alters the frame being compared. Each pumps once after setting the root view, so that a frame
 * exists to compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "editor/widgets/code_editor/affordances/autocomplete_overlay.h"
#include "editor/widgets/terminal/terminal_emulator.h"
#include "editor/widgets/terminal/tovik_terminal_view.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace completion_list_picture_test {

TEST(CompletionListPicture, MatchesTheReviewedPicture) {
  base::EventLoop loop;
  auto items = std::make_shared<std::vector<analysis::CompletionItem>>();
  // Covers seven kinds, so their icons all appear in one picture. Nine rows of 24 pixels need 216,
  // while the host's 220 less 10 of padding at each end leaves 200, so the list is cut within its
  // last row.
  const std::vector<std::pair<std::string, analysis::CompletionKind>> rows{
      {"Text", analysis::CompletionKind::elementName},     {"color", analysis::CompletionKind::paramName},
      {"center", analysis::CompletionKind::paramValue},    {"@Card", analysis::CompletionKind::macroName},
      {"$count", analysis::CompletionKind::variableName},  {"strings.t", analysis::CompletionKind::functionName},
      {"ui/card.tovik", analysis::CompletionKind::importPath}, {"Padding", analysis::CompletionKind::elementName},
      {"Row", analysis::CompletionKind::elementName}};
  for (const auto& [label, kind] : rows) {
    analysis::CompletionItem item;
    item.label = label;
    item.kind = kind;
    // Of these rows just "color" gets a detail; it is also row 1, the one selected below, so the
    // picture shows a detail on a selected row.
    if (kind == analysis::CompletionKind::paramName) item.detail = "Color";
    items->push_back(item);
  }
  quillon::HeadlessHost host({320, 220});
  // The box fixes the width at 280 and leaves the height to the list. The accept callback is null,
  // as nothing is tapped here.
  host.setRootView(quillon::makeView<quillon::ColoredBox>(
      quillon::Color(project::TovikColors::dark.backgroundPage),
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(10),
          quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                            quillon::makeView<quillon::SizedBox>(
                                                280.0, std::nullopt,
                                                quillon::makeView<AutocompleteOverlay>(items, 1, nullptr))))));
  host.pump();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/completion_list.png"));
}

TEST(TerminalPicture, MatchesTheReviewedPicture) {
  base::EventLoop loop;
  auto terminal = std::make_shared<TerminalEmulator>(6, 40);
  // The escape sequences exercise bold, basic colours, reverse video and an indexed 256-colour
  // value, each ended by a reset so that it does not run into the text after it. Lines end in \r\n
  // because a bare line feed moves down without returning to the first column. The five lines fit
  // the six rows, so nothing scrolls out of the picture.
  terminal->write(
      "$ ls\r\n\x1b[1;34msrc\x1b[0m  \x1b[32mbuild.sh\x1b[0m  README.md\r\n"
      "\x1b[31merror:\x1b[0m nothing to do\r\n\x1b[7m reverse \x1b[0m \x1b[38;5;208morange\x1b[0m\r\n$ ");
  quillon::HeadlessHost host({330, 120});
  host.setRootView(quillon::makeView<TovikTerminalView>(terminal));
  host.pump();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/terminal.png"));
}

}  // namespace completion_list_picture_test
}  // namespace tovik::editor
