/*
 * Checks how a CompiledPage is written out as a full HTML document and how a RenderPlan is turned
 * into such a page. The first tests fill the page by hand and compare whole documents or
 * fragments, which fixes the order of the head and body pieces. The others look at escaping, where
 * each context has its own rule: text and attributes, JSON, CSS and JavaScript. The last test
 * covers the step before that, in which the plan's values are carried over to the page.
 */
#include <gtest/gtest.h>

#include "web/compile/render_plan.h"

namespace tovik::web {
namespace {

// Ends inside the open title element, so a test appends the title text straight after it.
const std::string kHead =
    "<head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, "
    "initial-scale=1\"><title>";

// With nothing but html set, the title comes from the fallback argument, and the lang attribute,
// style, data and script elements are left out altogether.
TEST(CompiledPage, BarePage) {
  CompiledPage page;
  page.html = "<div></div>";
  EXPECT_EQ(
      page.toDocument("", ThemeSwitching::fixed, "Home"),
      "<!doctype html>\n<html>" + kHead + "Home</title></head>\n<body>\n<div></div>\n</body>\n</html>\n");
}

// Compares the complete document, so moving a piece or changing a line break fails here. In the
// title the ampersand, quotes and < are escaped while > stays, and the description is trimmed.
TEST(CompiledPage, HeadPiecesInOrder) {
  CompiledPage page;
  page.html = "<p>x</p>";
  page.lang = "de";
  page.title = "A & \"B\" <c> d";
  page.description = "  About  ";
  // The selector on data-theme goes with the small script that restores the stored theme. That
  // script comes before the style and the body, so the theme is set before any content is drawn.
  page.css = "[data-theme=dark] body { color: white }";
  page.localeRuntime = "var TOVIK_PREFIX='/de';";
  page.jsonLd = {"{\"name\":\"</script>\"}"};
  // Browsers fetch fonts in CORS mode, so the preload link needs crossorigin, or the preloaded
  // file would not be reused.
  page.preloadFonts = {"/fonts/a.woff2"};
  page.script = "console.log(1);";
  page.data.set("rows", language::TovikValue::list({"</script><script>alert(1)</script>"}));
  std::string document =
      page.toDocument("<link rel=\"icon\" href=\"/f.ico\">", ThemeSwitching::switchable, "Fallback");
  EXPECT_EQ(
      document,
      "<!doctype html>\n<html lang=\"de\">" + kHead +
          "A &amp; &quot;B&quot; &lt;c> d</title><meta name=\"description\" content=\"About\">"
          "<link rel=\"icon\" href=\"/f.ico\">"
          "\n<link rel=\"preload\" as=\"font\" type=\"font/woff2\" href=\"/fonts/a.woff2\" crossorigin>"
          "\n<script>try{var _t=localStorage.getItem('tovik-theme');if(_t)document.documentElement.dataset."
          "theme=_t}catch(e){}</script>"
          "\n<style>\n[data-theme=dark] body { color: white }\n</style>"
          "\n<script>var TOVIK_PREFIX='/de';</script>"
          "\n<script type=\"application/ld+json\">{\"name\":\"\\u003c/script>\"}</script>"
          "</head>\n<body>\n<p>x</p>"
          "\n<script type=\"application/json\" "
          "id=\"tovik-data\">{\"rows\":[\"\\u003c/script>\\u003cscript>alert(1)"
          "\\u003c/script>\"]}</script>"
          "\n<script>\nconsole.log(1);\n</script>\n</body>\n</html>\n");
}

TEST(CompiledPage, LinksThemeAndEscapes) {
  CompiledPage page;
  page.css = "body { color: red }";
  page.description = "   ";
  page.lang = "en\"><script>x</script>";
  DocumentOptions linked;
  // An empty list is not the same as no list: once cssLinks is set, the inline style is dropped
  // even when there is nothing to link.
  linked.cssLinks = std::vector<std::string>{};
  std::string document = page.toDocument("", ThemeSwitching::switchable, "T", linked);
  EXPECT_EQ(document.find("<style>"), std::string::npos);
  EXPECT_EQ(document.find("localStorage"), std::string::npos);
  // A description of blanks is empty after trimming, and the tag is then left out.
  EXPECT_EQ(document.find("description"), std::string::npos);
  // The language lands in an attribute and cannot leave it.
  EXPECT_NE(document.find("<html lang=\"en&quot;><script>x</script>\">"), std::string::npos);

  linked.cssLinks = std::vector<std::string>{"/_css/ab.css"};
  // The list in the options replaces the page's own fonts, so an empty one switches preloading
  // off.
  linked.preloadFonts = std::vector<std::string>{};
  page.preloadFonts = {"/fonts/x.ttf"};
  document = page.toDocument("", ThemeSwitching::fixed, "T", linked);
  EXPECT_NE(document.find("\n<link rel=\"stylesheet\" href=\"/_css/ab.css\">"), std::string::npos);
  EXPECT_EQ(document.find("preload"), std::string::npos);

  // Nothing inside the style or script elements can close them early.
  page.css = "a::after { content: \"</style>\" }";
  page.script = "var s = '</script><!--';";
  document = page.toDocument("", ThemeSwitching::fixed, "T");
  // In a CSS string a backslash before the slash still stands for a plain slash, so the content
  // value doesn't change. In JavaScript \x3C is the < character, with the same effect.
  EXPECT_NE(document.find("content: \"<\\/style>\""), std::string::npos);
  EXPECT_NE(document.find("var s = '\\x3C/script>\\x3C!--';"), std::string::npos);
  // Line separators inside page data are escaped too.
  page.data.set("t", language::TovikValue("a\u2028b\u2029c"));
  document = page.toDocument("", ThemeSwitching::fixed, "T");
  EXPECT_NE(document.find("{\"t\":\"a\\u2028b\\u2029c\"}"), std::string::npos);
}

// What the script element holds is the script itself, changed only where the browser would end
// the element early, and then into text that means the same to JavaScript.
TEST(CompiledPage, ScriptTextKeepsItsMeaning) {
  // Only a closing script tag, in any letter case, and the comment opener are rewritten. Other
  // uses of < stay, for in code such as a </b/ an escape would be a syntax error. A backslash
  // already before the < is absorbed into the new escape, but a pair of them is an escaped
  // backslash and is kept, which leaves three in a row.
  struct Case {
    const char* script;
    const char* written;
  };
  const Case cases[] = {
      {"s.replace(/</g, '&lt;')", "s.replace(/</g, '&lt;')"},
      {"if (a </b/.test(c)) d('</p>');", "if (a </b/.test(c)) d('</p>');"},
      {"x = '</script>';", "x = '\\x3C/script>';"},
      {"x = \"</SCRIPT \";", "x = \"\\x3C/SCRIPT \";"},
      {"x = /<\\/sCrIpT/i;", "x = /<\\/sCrIpT/i;"},
      {"x = '\\</script';", "x = '\\x3C/script';"},
      {"x = '\\\\</script';", "x = '\\\\\\x3C/script';"},
      {"x = `<!-- ${y} -->`;", "x = `\\x3C!-- ${y} -->`;"},
      {"x = '<script>';", "x = '<script>';"},
  };
  for (const auto& c : cases) {
    CompiledPage page;
    page.script = c.script;
    const std::string document = page.toDocument("", ThemeSwitching::fixed, "T");
    // The search text includes the line breaks and tags around the script, so extra text inside
    // the element also fails.
    EXPECT_NE(document.find(std::string("\n<script>\n") + c.written + "\n</script>"), std::string::npos)
        << c.script << "\n"
        << document;
  }
}

TEST(CompiledPage, PlanToPageKeepsEveryValue) {
  // Each field gets its own letter, so two swapped values would show up in the joined string.
  RenderPlan plan;
  plan.html = "h";
  plan.css = "c";
  plan.sharedCss = "s";
  plan.pageCss = "p";
  plan.script = "j";
  plan.localeRuntime = "l";
  plan.title = "t";
  plan.lang = "fr";
  plan.warnings = {{"web_noop_action", "m"}};
  plan.jsonLd = {"{}"};
  plan.preloadFonts = {"/f.woff"};
  CompiledPage page = plan.toPage();
  EXPECT_EQ(page.html + page.css + page.sharedCss + page.pageCss + page.script + page.localeRuntime,
            "hcspjl");
  EXPECT_EQ(page.title, "t");
  EXPECT_EQ(page.lang, "fr");
  // The plan is read again after toPage, so the conversion has to leave its lists in place.
  EXPECT_EQ(page.warnings, plan.warnings);
  EXPECT_EQ(page.jsonLd, plan.jsonLd);
  EXPECT_EQ(page.preloadFonts, plan.preloadFonts);
}

}  // namespace
}  // namespace tovik::web
