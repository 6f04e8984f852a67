/*
 * Renders a HoverTooltip from a HoverInfo in a headless window and checks the plain text of the
 * paragraphs that reach the render tree. Each test fills a HoverInfo, by hand or from the
 * installed registry, and passes it to shownHoverTexts, which builds a fresh host, pumps it and
 * returns the texts in tree order. The two translation tests also load DescriptorDocs, which is
 * state shared by the whole process, so they reset it before loading and again once the tooltips
 * have been rendered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "analysis/metadata/descriptor_docs.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/widgets/code_editor/affordances/hover_tooltip.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace hover_tooltip_view_test {

// The parameters are named p0, p1 and so on, all of type String, because countParamLines
// recognises a parameter line by that shape. A count of 0 gives an element without parameters.
analysis::HoverInfo elementWithParams(int count) {
  analysis::HoverInfo info;
  info.element = "Button";
  info.content.push_back(analysis::DocBlock{"A tappable button."});
  info.content.push_back(analysis::ExampleBlock{"Usage", "Button \"OK\""});
  for (int i = 0; i < count; ++i) {
    analysis::ParamDescriptor param;
    param.name = "p" + std::to_string(i);
    param.orvoType = "String";
    info.params.push_back(param);
  }
  return info;
}

// A node's own text is added before those of its children, so front() of the result is the first
// paragraph of the tree and back() the last.
void collectHoverParagraphs(quillon::RenderObject& root, std::vector<std::string>& into) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&root)) into.push_back(paragraph->text().toPlainText());
  root.visitChildren([&](quillon::RenderObject& child) { collectHoverParagraphs(child, into); });
}

// Size is written only when a decorated box is found; otherwise the caller's value stays as it
// was. A null size skips the search.
std::vector<std::string> shownHoverTexts(analysis::HoverInfo info, quillon::Size* size = nullptr,
                                         const std::string& studioLocale = "en") {
  // Declared before the host, so that it is destroyed after it.
  base::EventLoop loop;
  quillon::HeadlessHost host({900, 900});
  host.setRootView(quillon::makeView<editor_ui::EditorLocalizationsScope>(
      editor_ui::lookupEditorLocalizationsByName(studioLocale),
      quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                        quillon::makeView<HoverTooltip>(std::move(info)))));
  host.pump();
  std::vector<std::string> texts;
  collectHoverParagraphs(*host.binding().renderView(host.viewId()), texts);
  if (size) {
    // The tooltip's box is the first decorated box of the tree.
    std::function<quillon::RenderDecoratedBox*(quillon::RenderObject&)> find =
        [&](quillon::RenderObject& node) -> quillon::RenderDecoratedBox* {
      if (auto* box = dynamic_cast<quillon::RenderDecoratedBox*>(&node)) return box;
      quillon::RenderDecoratedBox* found = nullptr;
      node.visitChildren([&](quillon::RenderObject& child) {
        // visitChildren goes on to the later siblings after a hit, so this guard keeps the first
        // box from being overwritten by a later one.
        if (!found) found = find(child);
      });
      return found;
    };
    if (auto* box = find(*host.binding().renderView(host.viewId()))) *size = box->size();
  }
  return texts;
}

// Counts lines such as "p0: String". The title "Button" and a hovered "variant: String?" begin
// with other letters and are not counted.
int countParamLines(const std::vector<std::string>& texts) {
  return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
    return text.size() > 1 && text[0] == 'p' && text.find(": String") != std::string::npos;
  }));
}

TEST(HoverTooltip, ListsTenParametersThenCountsTheRest) {
  const std::vector<std::string> twelve = shownHoverTexts(elementWithParams(12));
  EXPECT_EQ(countParamLines(twelve), 10);
  // 12 parameters less the 10 listed leave 2, and the counter has to be the very last paragraph.
  EXPECT_EQ(twelve.back(), "...+2");
  EXPECT_EQ(twelve.front(), "Button");
  EXPECT_NE(std::find(twelve.begin(), twelve.end(), "A tappable button."), twelve.end());
  EXPECT_NE(std::find(twelve.begin(), twelve.end(), "Usage"), twelve.end());
  EXPECT_NE(std::find(twelve.begin(), twelve.end(), "Button \"OK\""), twelve.end());

  const std::vector<std::string> ten = shownHoverTexts(elementWithParams(10));
  EXPECT_EQ(countParamLines(ten), 10);
  // rfind with position 0 matches at the start only, so this is a prefix test. At exactly ten
  // parameters nothing is left over and no counter may appear.
  EXPECT_EQ(std::count_if(ten.begin(), ten.end(), [](const std::string& t) { return t.rfind("...+", 0) == 0; }), 0);
}

// The info still carries its twelve parameters, so a count of 0 shows that the hovered parameter
// replaces the list, not that the list was empty.
TEST(HoverTooltip, AHoveredParameterShowsItsBlockInsteadOfTheList) {
  analysis::HoverInfo info = elementWithParams(12);
  analysis::ParamDescriptor hovered;
  hovered.name = "variant";
  hovered.orvoType = "String?";
  hovered.allowedValues = std::vector<std::string>{"filled", "outlined"};
  hovered.content.push_back(analysis::DocBlock{"The look."});
  info.hoveredParam = hovered;
  info.variableInfo = "var count = 3";
  const std::vector<std::string> texts = shownHoverTexts(info);
  EXPECT_EQ(countParamLines(texts), 0);
  const std::vector<std::string> expected{"variant: String?", "allowed: filled, outlined", "The look.", "var count = 3"};
  // Checks that each text is present, not the order in which they appear.
  for (const std::string& text : expected) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

TEST(HoverTooltip, StaysWithinItsBox) {
  analysis::HoverInfo info = elementWithParams(3);
  info.content.clear();
  // Forty blocks of 200 letters without a space overflow the box both ways: the width must stay at
  // or under its cap, while the height has to reach its cap exactly.
  for (int i = 0; i < 40; ++i) info.content.push_back(analysis::DocBlock{std::string(200, 'w')});
  quillon::Size size;
  shownHoverTexts(info, &size);
  EXPECT_LE(size.width, HoverTooltip::kMaxWidth);
  EXPECT_DOUBLE_EQ(size.height, HoverTooltip::kMaxHeight);
}

TEST(HoverTooltip, DocumentationFollowsTheStudiosLanguage) {
  base::TempDir dir{"hover-docs"};
  // The "en" text repeats the documentation block of elementWithParams letter for letter, which
  // ties the translation to the text shown.
  base::writeFileAtomically(
      dir.file("ru.json"),
      R"({"entries": [{"en": "A tappable button.", "ru": "Кнопка, которую нажимают."}]})");
  analysis::DescriptorDocs::resetForTesting();
  // No event loop exists at this point, so the load has to be finished by the time ensureLoaded
  // returns.
  ASSERT_TRUE(analysis::DescriptorDocs::ensureLoaded({dir.file("ru.json"), "", dir.path()}).isReady());
  const std::vector<std::string> russian = shownHoverTexts(elementWithParams(1), nullptr, "ru");
  const std::vector<std::string> english = shownHoverTexts(elementWithParams(1), nullptr, "en");
  analysis::DescriptorDocs::resetForTesting();
  EXPECT_NE(std::find(russian.begin(), russian.end(), "Кнопка, которую нажимают."), russian.end());
  EXPECT_NE(std::find(english.begin(), english.end(), "A tappable button."), english.end());
}

bool hasCyrillic(const std::string& text) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  return std::any_of(text.begin(), text.end(), [](char c) {
    // A plain char may be signed, in which case 0xD0 would be negative and fail the comparison.
    // UTF-8 continuation bytes are 0x80 to 0xBF, so they cannot match the range.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

// The studio's own build: the shipped vocabulary and the Russian texts beside the studio program.
TEST(HoverTooltip, ContainerReadsInRussianFromTheShippedTranslations) {
  const std::filesystem::path studio = std::filesystem::path(TOVIK_STUDIO_PROGRAM).parent_path();
  // Declared outside the block so that the registry outlives the loop that loads it. That loop
  // ends with the block, before shownHoverTexts creates its own.
  std::optional<analysis::BuilderRegistry> registry;
  {
    base::EventLoop loop;
    registry = base::waitFor(
        analysis::BuilderRegistryLoader::tryLoadInstalled((studio / "assets" / "metadata").string()));
    analysis::DescriptorDocs::resetForTesting();
    base::waitFor(analysis::DescriptorDocs::ensureLoaded(
        {(studio / std::string(analysis::DescriptorDocs::kTranslationsFile)).string(), "", ""}));
  }
  ASSERT_TRUE(registry);
  const analysis::BuilderMetadata* container = registry->getBuilder("Container");
  ASSERT_NE(container, nullptr);
  analysis::HoverInfo info;
  info.element = container->name;
  info.content = container->content;
  info.params = container->params;
  const auto parameter = std::find_if(info.params.begin(), info.params.end(),
                                      [](const analysis::ParamDescriptor& param) { return param.name == "color"; });
  ASSERT_NE(parameter, info.params.end());
  analysis::HoverInfo onColor = info;
  onColor.hoveredParam = *parameter;
  // With the element's own blocks gone, the Cyrillic paragraph counted at the end can come only
  // from the hovered parameter.
  onColor.content.clear();
  const std::vector<std::string> element = shownHoverTexts(info, nullptr, "ru");
  const std::vector<std::string> colour = shownHoverTexts(onColor, nullptr, "ru");
  const std::vector<std::string> english = shownHoverTexts(info, nullptr, "en");
  analysis::DescriptorDocs::resetForTesting();
  std::vector<std::string> paragraphs;
  for (const analysis::ContentBlock& block : container->content)
    if (const auto* doc = std::get_if<analysis::DocBlock>(&block)) paragraphs.push_back(doc->text);
  // Without this check an element that has no documentation would skip the loop below and prove
  // nothing.
  ASSERT_FALSE(paragraphs.empty());
  for (const std::string& paragraph : paragraphs) {
    EXPECT_EQ(std::find(element.begin(), element.end(), paragraph), element.end()) << "English in Russian: " << paragraph;
    EXPECT_NE(std::find(english.begin(), english.end(), paragraph), english.end()) << paragraph;
  }
  EXPECT_TRUE(std::any_of(element.begin(), element.end(), hasCyrillic));
  // The hovered parameter's paragraph too.
  EXPECT_EQ(std::count_if(colour.begin(), colour.end(), hasCyrillic), 1);
}

}  // namespace hover_tooltip_view_test
}  // namespace tovik::editor
