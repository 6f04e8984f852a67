/*
 * Runs the steps that turn a node tree into a full page on small trees built by hand. One step
 * picks the scrolling box that becomes the document's own scroll, one makes the root fill the
 * page, and others write the base sheet, append helper scripts and look for icons, scroll locks
 * and fonts. chooseDocumentScroller and fillRoot change the nodes they are given, so the tests
 * look at the tree afterwards; the other steps are judged by what they return.
 */
#include <gtest/gtest.h>

#include "web/ambient.h"
#include "web/shell/page_shell.h"

namespace tovik::web {
namespace {

WebNodePtr node(StyleMap styles = {}, std::vector<WebNodePtr> children = {}) {
  auto made = makeNode("div", std::move(styles));
  made->children = std::move(children);
  return made;
}

StyleMap styles(std::initializer_list<std::pair<std::string, std::string>> entries) {
  StyleMap map;
  for (const auto& [key, value] : entries) map.set(key, value);
  return map;
}

// Takes the nodes as separate arguments because the elements of an initializer list are const and
// could only be copied. The fold moves them in one after another, so the children keep the order
// of the arguments.
template <class... Nodes>
std::vector<WebNodePtr> list(Nodes... nodes) {
  std::vector<WebNodePtr> out;
  (out.push_back(std::move(nodes)), ...);
  return out;
}

struct Warnings {
  std::vector<std::string> codes;
  // Keeps the code and drops the message. The returned function holds a pointer to this object, so
  // the object must outlive it.
  ShellWarn sink() {
    return [this](const std::string& code, const std::string&) { codes.push_back(code); };
  }
};

// The first child gives up its own overflow and takes the full width, so that the document scrolls
// in its place. The overlay changes from absolute to fixed, or it would scroll away with the
// content.
TEST(ShellScroller, TheOneInFlowScrollerBecomesTheDocumentAndOverlaysStayPut) {
  auto root =
      node({}, list(node(styles({{"overflow-y", "auto"}})), node(styles({{"position", "absolute"}}))));
  Warnings warnings;
  PageShell::chooseDocumentScroller(*root, warnings.sink());
  const WebNode& scroller = *root->children[0];
  EXPECT_FALSE(scroller.styles.contains("overflow-y"));
  EXPECT_EQ(*scroller.styles.find("justify-self"), "stretch");
  EXPECT_EQ(*scroller.styles.find("width"), "100%");
  EXPECT_EQ(*root->children[1]->styles.find("position"), "fixed");
  // An overlay that does not scroll itself gives no warning.
  EXPECT_TRUE(warnings.codes.empty());
}

TEST(ShellScroller, CasesWithoutADocumentScroller) {
  // Two scrolling columns side by side: nothing changes, nothing is reported.
  auto columns = node({}, list(node(styles({{"overflow", "auto"}})), node(styles({{"overflow", "scroll"}}))));
  Warnings quiet;
  PageShell::chooseDocumentScroller(*columns, quiet.sink());
  // With two candidates there is no single one to hand to the document, so both keep their
  // overflow.
  EXPECT_TRUE(columns->children[0]->styles.contains("overflow"));
  EXPECT_TRUE(quiet.codes.empty());

  // A box of fixed height keeps its scrolling child.
  auto sized = node(styles({{"height", "300px"}}), list(node(styles({{"overflow-y", "auto"}}))));
  EXPECT_TRUE(PageShell::documentScrollers(*sized, nullptr).empty());

  // A clipping box ends the search on its path.
  auto clipped = node(styles({{"overflow", "hidden auto"}}), list(node(styles({{"overflow", "auto"}}))));
  EXPECT_TRUE(PageShell::documentScrollers(*clipped, nullptr).empty());

  // A scroller inside a positioned overlay warns.
  auto overlay = node({}, list(node(), node(styles({{"position", "absolute"}}),
                                            list(node(styles({{"overflow-y", "auto"}}))))));
  Warnings warned;
  PageShell::chooseDocumentScroller(*overlay, warned.sink());
  // The overlay's scroller is not handed to the document; the caller just gets the warning code.
  EXPECT_EQ(warned.codes, std::vector<std::string>{"web_inner_page_scroller"});
}

// A box with display: contents takes no part in the layout, so its children count as if they stood
// one level higher. Here the scroller below the positioned child is found, and that child is
// reported as its parent.
TEST(ShellScroller, DisplayContentsPassesEveryChildOn) {
  auto root = node(
      styles({{"display", "contents"}}),
      list(node(styles({{"position", "absolute"}}), list(node(styles({{"overflow", "auto"}})))), node()));
  auto pairs = PageShell::documentScrollers(*root, nullptr);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].parent, root->children[0].get());
}

TEST(ShellRoot, FillRulesAndPlainBackgroundsGoToThePage) {
  TovikWebAmbient ambient;
  ambient.styleText = ":root {}\n";
  auto root = node(styles({{"width", "10px"}, {"height", "10px"}, {"background", "#fff"}}));
  std::string shared, page;
  PageShell::fillRoot(*root, ambient, shared, page);
  // The page must be full height before a root of 100% can fill it. A plain color is copied to the
  // body as well.
  EXPECT_EQ(page,
            "html, body { height: 100%; } body { display: grid; place-items: stretch; }\n"
            "body { background: #fff; }\n");
  // The ambient's own style text goes to the shared sheet, apart from the rules for this one page.
  EXPECT_EQ(shared, ":root {}\n");
  // The fixed 10px gives way to the full width, while the background stays on the root.
  EXPECT_EQ(*root->styles.find("width"), "100%");
  EXPECT_EQ(*root->styles.find("background"), "#fff");

  // Gradients and images are not copied to the body, and this root without width and height gets
  // no fill rules, so both texts stay empty.
  for (const char* background : {"linear-gradient(red, blue)", "url(a.png) center"}) {
    auto image = node(styles({{"background", background}}));
    std::string noShared, noPage;
    PageShell::fillRoot(*image, TovikWebAmbient{}, noShared, noPage);
    EXPECT_EQ(noPage, "") << background;
    EXPECT_EQ(noShared, "");
  }
}

TEST(ShellBaseSheet, StartsWithTheResetAndTakesTheBodyFont) {
  TovikWebAmbient ambient;
  std::string plain = PageShell::baseStyleSheet(ambient);
  // The reset has to come first, so that later rules of the same weight can override it.
  EXPECT_TRUE(
      plain.starts_with("*, *::before, *::after { box-sizing: border-box; margin: 0; padding: 0; }\n"));
  // The 14px is the fallback for a page where the size variable is not defined.
  EXPECT_NE(plain.find("body { font-family: system-ui, -apple-system, 'Segoe UI', Roboto, Helvetica, Arial, "
                       "sans-serif; font-size: var(--text-bodyMedium-size, 14px); "),
            std::string::npos);
  ambient.bodyFontFamily = "Open Sans";
  // The ambient's font is quoted because of its space and goes in front of the system fonts, which
  // remain as fallbacks.
  EXPECT_NE(PageShell::baseStyleSheet(ambient).find("font-family: 'Open Sans', system-ui"),
            std::string::npos);
}

TEST(ShellScripts, HelpersAreAppendedOnlyWhenThePageNeedsThem) {
  auto plain = node();
  // A page that needs no helper keeps its empty script.
  EXPECT_EQ(PageShell::withHelperScripts("", *plain, PageShellState{}), "");

  auto busy = node({}, list(node(), node(), node()));
  // Three nodes and two state flags ask for helpers. In "a rink" the class that counts is the
  // second word, so the attribute has to be read word by word.
  busy->children[0]->attributes.set("enterkeyhint", "next");
  busy->children[1]->attributes.set("class", "a rink");
  busy->children[2]->attributes.set("class", "fbox");
  PageShellState state;
  state.usesAnchors = true;
  state.usesRoundDots = true;
  std::string script = PageShell::withHelperScripts("main();", *busy, state);
  const std::vector<std::string> order = {"main();",    "'keydown'",  "'pointerdown'",
                                          "function _anchor()", "function _aspect()", ".fbox"};
  // Each search starts where the last part was found, so this checks the order as well as the
  // presence: the page's own script comes first, then the helpers.
  std::size_t at = 0;
  for (const auto& part : order) {
    std::size_t found = script.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    at = found;
  }
  // The notes inside the helpers must be gone from the script that is sent.
  EXPECT_EQ(script.find("// "), std::string::npos);
  // A script that already runs the anchor helper does not get a second one.
  EXPECT_EQ(PageShell::withHelperScripts("_anchor()", *plain, state).find("function _anchor"),
            std::string::npos);
  // A line that is only a comment goes together with its line break, so no blank line is left.
  EXPECT_EQ(PageShell::lean("a\n  // note\nb"), "a\nb");
}

TEST(ShellScans, IconSetsNamesLocksAndPreloads) {
  auto root = node({}, list(node(), node(), node(styles({{"font-family", "\"Brand Sans\", serif"}}))));
  // The second class is the bare prefix with no set name after it, and it must not produce a set
  // with an empty name.
  root->children[0]->attributes.set("class", "tovik-icon-material tovik-icon-");
  root->children[0]->attributes.set("data-icon", "home");
  root->children[1]->attributes.set("class", "tovik-icon-material");
  root->children[1]->attributes.set("data-icon", "add");
  EXPECT_EQ(PageShell::iconSetsIn(*root), std::vector<std::string>{"material"});
  IconNames names = PageShell::iconNamesIn(*root);
  ASSERT_EQ(names.size(), 1u);
  // The names come out sorted, although home stands before add in the tree.
  EXPECT_EQ(*names.find("material"), (std::vector<std::string>{"add", "home"}));

  TovikWebAmbient ambient;
  PageShellState state;
  state.scrollLockExpr = "locked";
  std::string css = PageShell::iconAndLockCss(*root, ambient, state);
  // A lock expression only needs rules that take effect while the html element has the class,
  // whereas disabled scrolling below is a rule that holds at all times.
  EXPECT_NE(css.find("html.rlock, html.rlock body { overflow: hidden; }\n"), std::string::npos);
  state.scrollDisabled = true;
  EXPECT_NE(PageShell::iconAndLockCss(*node(), ambient, state).find("html, body { overflow: hidden; }"),
            std::string::npos);

  // The tree names a font, but the ambient has no file for it yet.
  EXPECT_TRUE(PageShell::preloadFonts(*root, ambient).empty());
  ambient.fonts = {{"Body", "/fonts/body.ttf"}, {"Brand Sans", "fonts/brand.woff2"}, {"Unused", "u.ttf"}};
  // The family in the style is quoted and followed by a fallback, yet it matches the entry Brand
  // Sans. The relative path gets a leading slash, and fonts that no node uses are left out.
  EXPECT_EQ(PageShell::preloadFonts(*root, ambient), std::vector<std::string>{"/fonts/brand.woff2"});
  ambient.bodyFontFamily = "Body";
  // Once Body is the page's font it is preloaded too, without any node naming it.
  EXPECT_EQ(PageShell::preloadFonts(*root, ambient),
            (std::vector<std::string>{"/fonts/body.ttf", "/fonts/brand.woff2"}));
  // The first family is cut at the comma and loses its spaces and quotes.
  EXPECT_EQ(PageShell::firstFamily(" 'A B' , c"), "A B");
}

}  // namespace
}  // namespace tovik::web
