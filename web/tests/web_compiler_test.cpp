/*
 * Checks the compile pipeline from parsed document to RenderPlan: conditions, links, escaping,
 * shared classes, placement ids, warnings, scripts and source stamps. makeCompiler replaces a few
 * built-in builders with small ones defined here, so exact markup can be expected without
 * depending on the real CSS, and compile parses a text and returns its plan. Several tests run one
 * compiler repeatedly, because a plan must depend on its document and the settings, not on what
 * was compiled before. One test also covers the global ambient resolver and clears it when done.
 */
#include "web/compile/web_compiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace web_compiler_test {

using testing::Doc;

// Small builders in place of the real families, so the pipeline is checked apart from their CSS.
class TestColumn : public WebMultiBuilder {
 public:
  using WebMultiBuilder::WebMultiBuilder;
  // One class serves both Column and Row: the name given at registration decides the direction.
  // The children arrive already compiled and are moved into the new node.
  WebNodePtr build(const language::TovikElement&, std::vector<WebNodePtr> children) const override {
    StyleMap styles;
    styles.set("display", "flex");
    styles.set("flex-direction", name() == "Row" ? "row" : "column");
    auto node = makeNode("div", std::move(styles));
    node->children = std::move(children);
    return node;
  }
};

class TestText : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  // The first positional value becomes the text, or "" if there is none. A colour that the parser
  // rejects leaves the style out, which the escaping test relies on. The compiled child is
  // ignored.
  WebNodePtr build(const language::TovikElement& element, WebNodePtr) const override {
    auto node = makeNode("span");
    node->text = ElementRead::strAt(element, std::int64_t{0}).value_or("");
    if (auto colour = CssValueParser::color(ElementRead::rawAt(element, std::string("color")))) {
      node->styles.set("color", *colour);
    }
    return node;
  }
};

class TestPadding : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  // Without readable insets the style map stays empty, and the child still goes through
  // fillWrapper.
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override {
    StyleMap styles;
    if (auto insets = CssValueParser::edgeInsets(ElementRead::objAt(element, "padding").get())) {
      styles.set("padding", *insets);
    }
    return fillWrapper(std::move(styles), std::move(child));
  }
};

class TestContainer : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  // The decoration object is kept in a local because it is needed twice, for the styles and again
  // for the wrapper. The width is set after the decoration's styles.
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override {
    auto decoration = ElementRead::objAt(element, "decoration");
    StyleMap styles = CssValueParser::decoration(decoration.get());
    if (auto width = CssValueParser::sizeLength(ElementRead::read(element, std::string("width")))) {
      styles.set("width", *width);
    }
    return decoratedWrapper(std::move(styles), std::move(child), decoration.get());
  }
};

// A button-like builder: a hover colour placed in CSS and a click event for the script.
class TestButton : public WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr) const override {
    auto node = makeNode("button");
    node->text = "Go";
    // The hover binding below carries no colour of its own. The value travels in this attribute,
    // which the compiler turns into a hover rule and leaves out of the markup. "#eee" stands in
    // when the document gives no usable colour.
    node->attributes.set(
        "data-hover-bg",
        CssValueParser::color(ElementRead::rawAt(element, std::string("hover"))).value_or("#eee"));
    Binding hover;
    hover.target = BindTarget::style;
    hover.name = "background";
    hover.state = "hover";
    // Placement in CSS makes this a rule in the page's style sheet, which needs an id on the
    // button but no script.
    hover.placement = Placement::css;
    node->bindings.push_back(hover);
    // Only a button with onPressed gets the click binding, so one without it has just the hover
    // rule.
    if (auto callback = ElementRead::cbAt(element, "onPressed")) {
      Binding click;
      click.target = BindTarget::event;
      click.name = "click";
      click.callback = callback;
      node->bindings.push_back(click);
    }
    return node;
  }
};

// Adding a builder under a name already in the register replaces the earlier one; other names,
// such as Semantics, keep their built-in builder. Stamps are off by default because source
// attributes would break the exact markup comparisons.
WebCompiler makeCompiler(TovikWebAmbient ambient = {}, SourceStamps stamps = SourceStamps::off) {
  WebCompiler compiler(WebCompilerSettings{std::move(ambient), nullptr, nullptr, stamps});
  compiler.webRegister().add(std::make_shared<TestColumn>("Column"));
  compiler.webRegister().add(std::make_shared<TestColumn>("Row"));
  compiler.webRegister().add(std::make_shared<TestText>("Text"));
  compiler.webRegister().add(std::make_shared<TestPadding>("Padding"));
  compiler.webRegister().add(std::make_shared<TestContainer>("Container"));
  compiler.webRegister().add(std::make_shared<TestButton>("Button"));
  return compiler;
}

// The parsed tree is gone when this returns, so the tests work from the plan alone.
RenderPlan compile(WebCompiler& compiler, const std::string& text) {
  auto root = language::TovikElementParser::fromString(text);
  return compiler.compileToPlan(*root);
}

TEST(WebRegister, DefaultsAndPassThrough) {
  // The count is exact: a name added to or removed from the defaults has to change it too.
  EXPECT_EQ(WebRegister::defaultNames().size(), 140u);
  auto defaults = WebRegister::defaults();
  const auto* semantics = defaults.builderFor("Semantics");
  ASSERT_NE(semantics, nullptr);
  EXPECT_EQ(semantics->name(), "Semantics");
  EXPECT_NE(dynamic_cast<const PassthroughWebBuilder*>(semantics), nullptr);
  EXPECT_EQ(defaults.builderFor("Foo"), nullptr);

  auto compiler = makeCompiler();
  // Only the first child of a pass-through element is compiled.
  auto plan = compile(compiler, "Semantics\n  Text \"a\"\n  Text \"b\"\n");
  // The pass-through element adds no tag of its own, so the span is the whole page. The second
  // text is missing because a single-child builder takes only the first child.
  EXPECT_EQ(plan.html, "<span>a</span>");
  plan = compile(compiler, "Semantics\n");
  // An empty page root is the page's main landmark.
  EXPECT_EQ(plan.html, "<main></main>");
  // A child dropped by its condition leaves the builder without a child.
  plan = compile(compiler, "Semantics\n  Text \"a\" if: false\n  Text \"b\"\n");
  EXPECT_EQ(plan.html, "<main></main>");
}

// The future is already settled when the call returns, so the test can read it without waiting. An
// exception in a builder must end up as the future's error and not escape from the call.
TEST(WebCompiler, TheAsynchronousEntryCompilesAFreshPageOrFailsItsFuture) {
  auto compiler = makeCompiler();
  base::Future<RenderPlan> compiled =
      compiler.compilePlanRootAsync(language::TovikElementParser::fromString("Column\n  Text \"a\"\n  Gizmo\n"));
  ASSERT_TRUE(compiled.isReady());
  const RenderPlan plan = compiled.get();
  EXPECT_NE(plan.html.find("<span>a</span>"), std::string::npos);
  ASSERT_EQ(plan.warnings.size(), 1u);
  EXPECT_EQ(plan.warnings[0].message, "unsupported widget: Gizmo");

  struct ThrowingText : TestText {
    using TestText::TestText;
    WebNodePtr build(const language::TovikElement&, WebNodePtr) const override {
      throw std::runtime_error("the builder broke");
    }
  };
  // Takes the place of the text builder registered by makeCompiler, so the next document reaches
  // the throwing one.
  compiler.webRegister().add(std::make_shared<ThrowingText>("Text"));
  base::Future<RenderPlan> failed = compiler.compilePlanRootAsync(language::TovikElementParser::fromString("Text \"a\"\n"));
  ASSERT_TRUE(failed.isReady());
  EXPECT_TRUE(failed.hasError());
}

// Two Gizmo elements give one warning, and Gadget its own. An unknown element is dropped with its
// whole subtree, so "inner" is not in the markup.
TEST(WebCompiler, UnknownElementsWarnOnce) {
  auto compiler = makeCompiler();
  auto plan = compile(compiler, "Column\n  Gizmo\n    Text \"inner\"\n  Gizmo\n  Gadget\n");
  ASSERT_EQ(plan.warnings.size(), 2u);
  EXPECT_EQ(plan.warnings[0], (CompileWarning{"web_unsupported_element", "unsupported widget: Gizmo"}));
  EXPECT_EQ(plan.warnings[1].message, "unsupported widget: Gadget");
  EXPECT_EQ(plan.html.find("inner"), std::string::npos);
  compiler.warn("web_noop_action", "x");
  compiler.warn("web_noop_action", "x");
  compiler.warn("web_noop_action", "y");
  // Two warnings remain from the compile and two are new: the repeated "x" is dropped, while "y"
  // counts although it has the same code. Repeats are thus not judged by code alone.
  EXPECT_EQ(compiler.warnings().size(), 4u);
  // The next compile starts with no warnings.
  EXPECT_TRUE(compile(compiler, "Text \"a\"\n").warnings.empty());
}

TEST(WebCompiler, ConditionsAnchorsAndHints) {
  auto compiler = makeCompiler();
  // A condition that is plainly false removes the element from the markup altogether.
  auto plan = compile(compiler, "Column\n  Text \"gone\" if: false\n  Text \"kept\" if: true\n");
  EXPECT_EQ(plan.html.find("gone"), std::string::npos);
  EXPECT_NE(plan.html.find("kept"), std::string::npos);

  // Here the condition depends on a variable that a tap changes, so the element stays in the
  // markup, hidden, where it can be shown later.
  plan = compile(compiler,
                 "Column @open: false\n  Text \"later\" if: $open\n  Text \"open\" onTap: (){open = true}\n");
  EXPECT_NE(plan.html.find("style=\"display: none\">later</span>"), std::string::npos) << plan.html;

  // Both texts keep the id "top" and the clash is reported once. A key of just "#" has no name
  // after it and writes no id.
  plan = compile(compiler,
                 "Column\n  Text \"a\" key: \"#top\"\n  Text \"b\" key: \"#top\"\n  Text \"c\" key: \"#\"\n");
  ASSERT_EQ(plan.warnings.size(), 1u);
  EXPECT_EQ(plan.warnings[0].code, "web_duplicate_id");
  EXPECT_NE(plan.html.find("<span id=\"top\">a</span>"), std::string::npos);
  EXPECT_NE(plan.html.find("<span id=\"top\">b</span>"), std::string::npos);
  EXPECT_NE(plan.html.find("<span>c</span>"), std::string::npos);

  // The first page title in document order wins and is trimmed, so "  First " becomes "First" and
  // "Second" is ignored. The tag hint replaces the builder's span with an h2.
  plan =
      compile(compiler,
              "Column\n  Text \"one\"\n    #web tag: h2 pageTitle: \"  First \" pageDescription: \"About\"\n"
              "  Text \"two\"\n    #web pageTitle: \"Second\"\n");
  EXPECT_EQ(plan.title, "First");
  EXPECT_EQ(plan.description, "About");
  EXPECT_NE(plan.html.find("<h2>one</h2>"), std::string::npos);
}

TEST(WebCompiler, NavigationLinks) {
  auto compiler = makeCompiler();
  // A tap that only shows a page becomes a real link. The text's span is merged into it, so the
  // words stand directly inside the anchor.
  auto plan = compile(compiler, "Semantics onTap: (){navigator.show(\"about\")}\n  Text \"About\"\n");
  EXPECT_EQ(plan.html, "<a href=\"/about\">About</a>");
  plan = compile(compiler, "Semantics onTap: (){navigator.show(\"https://x.test/\")}\n  Text \"X\"\n");
  EXPECT_EQ(plan.html, "<a href=\"https://x.test/\">X</a>");

  // The alias replaces the page name and the locale goes in front: "about" becomes "/de/ueber".
  TovikWebAmbient ambient;
  ambient.localePrefix = "/de";
  ambient.pageAliases.set("about", "ueber");
  auto localised = makeCompiler(ambient);
  plan = compile(localised, "Semantics onTap: (){navigator.show(\"about\")}\n  Text \"Über\"\n");
  EXPECT_EQ(plan.html, "<a href=\"/de/ueber\">Über</a>");

  // A browser reads "\\" as "/": a site path written with either kind of slash stays on the site.
  struct Case {
    const char* document;
    const char* html;
  };
  // In the raw strings a doubled backslash is the document's escape for one, so the first case
  // shows "\evil.example/x" and must give a single leading slash. Two leading slashes would name
  // another host, and browsers drop tabs inside an address, so "/", tab, "/" has to collapse as
  // well. A full address inside a query does not make the page external. The last case is written
  // as a host address with "//" and keeps it, with a new tab and the rel value.
  const Case cases[] = {
      {R"(Semantics onTap: (){navigator.show("\\evil.example/x")})", "<a href=\"/evil.example/x\">t</a>"},
      {R"(Semantics onTap: (){navigator.show("\\\\evil.example/x")})", "<a href=\"/evil.example/x\">t</a>"},
      {R"(Semantics onTap: (){navigator.show("/\\evil.example/x")})", "<a href=\"/evil.example/x\">t</a>"},
      {"Semantics onTap: (){navigator.show(\"/\t/evil.example\")}", "<a href=\"/evil.example\">t</a>"},
      {R"(Semantics onTap: (){navigator.show("page?to=https://evil.example/")})",
       "<a href=\"/page?to=https://evil.example/\">t</a>"},
      {R"(Text "t"
  #web href: "/\\evil.example/x")",
       "<a href=\"/evil.example/x\">t</a>"},
      {R"(Text "t"
  #web href: "\\\\evil.example/x")",
       "<a href=\"/evil.example/x\">t</a>"},
      {R"(Text "t"
  #web href: "//cdn.example/x")",
       "<a href=\"//cdn.example/x\" target=\"_blank\" rel=\"noopener noreferrer\">t</a>"},
  };
  for (const auto& c : cases) {
    std::string document = c.document;
    // The Semantics cases hold only the tap and need a text child for the link to wrap; the Text
    // cases are complete already.
    if (document.starts_with("Semantics")) document += "\n  Text \"t\"";
    plan = compile(compiler, document + "\n");
    EXPECT_EQ(plan.html, c.html) << c.document;
  }
}

TEST(WebCompiler, MarkupEscapingAndUrls) {
  auto compiler = makeCompiler();
  auto plan = compile(
      compiler, "Text \"<b>&\\\"x\\\"</b>\"\n  #web ariaLabel: \"a\\\"b\" href: \"javascript:alert(1)\"\n");
  // Quotes are escaped in the attribute, where they would end the value, but left alone in the
  // text. A "javascript:" address is replaced with "about:blank".
  EXPECT_EQ(plan.html, "<a aria-label=\"a&quot;b\" href=\"about:blank\">&lt;b&gt;&amp;\"x\"&lt;/b&gt;</a>");
  // A document cannot pick a raw-text tag whose content would run.
  plan = compile(compiler, "Text \"alert(1)\"\n  #web tag: script\n");
  EXPECT_EQ(plan.html, "<span>alert(1)</span>");
  plan = compile(compiler, "Text \"x\" color: \"red;}</style><script>alert(1)</script>\"\n");
  // The colour is not a valid CSS value, so it is dropped whole and not cut down or escaped. What
  // remains is a bare span and one warning.
  EXPECT_EQ(plan.html, "<span>x</span>");
  ASSERT_EQ(plan.warnings.size(), 1u);
  EXPECT_EQ(plan.warnings[0].code, "web_unsupported_value");
}

TEST(WebCompiler, SharedClassesAndEmptyRenders) {
  auto compiler = makeCompiler();
  auto plan = compile(compiler,
                      "Column\n  Text \"a\" color: red\n  Text \"b\" color: red\n  Text \"c\" color: blue\n");
  // A style used by two elements moves into a shared class, while the blue one, used once, stays
  // inline.
  EXPECT_EQ(plan.pageCss, ".ra { color: red }\n");
  EXPECT_NE(plan.html.find("<span class=\"ra\">a</span>"), std::string::npos);
  EXPECT_NE(plan.html.find("<span style=\"color: blue\">c</span>"), std::string::npos);

  // Properties are sorted by name, so equal styles give the same text whatever order they were set
  // in: width is set first here, yet color comes first in the result.
  EXPECT_EQ(WebCompiler::canonStyle([] {
              StyleMap styles;
              styles.set("width", "1px");
              styles.set("color", "red");
              return styles;
            }()),
            "color: red; width: 1px");

  // A child is never lost silently: it reaches the page, or the empty render is warned about.
  plan = compile(compiler, "ListTile\n  Text \"a\"\n");
  const bool shown = plan.html.find(">a<") != std::string::npos;
  bool warned = false;
  for (const auto& warning : plan.warnings)
    warned = warned || warning.message == "empty render: ListTile (dropped children?)";
  // Comparing the two flags for inequality asks for exactly one of them: a child that is shown
  // must not be reported as dropped, and one that is missing must be.
  EXPECT_NE(shown, warned) << plan.html;
}

TEST(WebCompiler, CompilesDoNotLeakIntoEachOther) {
  auto fresh = makeCompiler();
  auto alone = compile(fresh, "Column\n  Text \"b\" color: red\n  Text \"c\" color: red\n");
  auto reused = makeCompiler();
  // Leaves a warning, an id and a shared class for blue behind. If any of these survived in the
  // compiler, the next plan would differ from the one of a fresh compiler, for example in its
  // class names or warnings.
  compile(reused, "Column\n  Gizmo\n  Text \"a\" key: \"#x\" color: blue\n  Text \"a\" color: blue\n");
  auto after = compile(reused, "Column\n  Text \"b\" color: red\n  Text \"c\" color: red\n");
  EXPECT_EQ(after.html, alone.html);
  EXPECT_EQ(after.css, alone.css);
  EXPECT_TRUE(after.warnings.empty());
  // A root without compilable children gives an empty page root.
  EXPECT_EQ(compile(reused, "").html, "<main></main>");
  // With nothing to bind there is no script at all, also on a compiler that has handled other
  // pages.
  EXPECT_TRUE(compile(reused, "").script.empty());
}

TEST(WebCompiler, APageScriptIsTheSameOnEveryCompile) {
  // Each parse makes new variables; their keys in the script must not follow them.
  const std::string page = "Column @n: 0 @m: 1\n  Button onPressed: (){n++; m = n}\n  Text $\"${n} ${m}\"\n";
  // The first script is compared with one made after nine more compiles on the same compiler, then
  // with one from a second compiler. Keys taken from a running counter or from a variable's
  // address would show up as a difference.
  auto compiler = makeCompiler();
  const std::string first = compile(compiler, page).script;
  for (int i = 0; i < 9; ++i) compile(compiler, page);
  // Makes sure that the script really holds a key for n, since two empty scripts would be equal
  // too.
  EXPECT_NE(first.find("n_"), std::string::npos) << first;
  EXPECT_EQ(compile(compiler, page).script, first);
  auto other = makeCompiler();
  EXPECT_EQ(compile(other, page).script, first);
}

TEST(WebCompiler, AmbientNamesResolveWhileCompiling) {
  TovikWebAmbient ambient;
  ambient.theme.asMap()->set("brightness", "dark");
  auto compiler = makeCompiler(ambient);
  // The plan is not needed; compiling is what installs the global resolver, which is still set
  // after the call.
  compile(compiler, "Text \"a\"\n");
  ASSERT_TRUE(language::ambientResolver);
  EXPECT_EQ(tovikTextForm(language::ambientResolver("theme")), "{brightness: dark}");
  language::TovikValue records = language::ambientResolver("records");
  ASSERT_TRUE(records.isMap());
  ASSERT_FALSE(records.asMap()->empty());
  // The records entry maps a method name to its dotted form, so a method called "x" would give
  // "records.x".
  for (const auto& [method, dotted] : records.asMap()->entries()) {
    EXPECT_EQ(dotted.asText(), "records." + method.asText());
  }
  EXPECT_TRUE(language::ambientResolver("unknown").isNone());
  // The resolver is shared by the whole program, so it is cleared here and later tests start
  // without it.
  language::ambientResolver = nullptr;
}

TEST(WebCompiler, PlacementIdsAndHoverRules) {
  auto compiler = makeCompiler();
  auto plan = compile(compiler, "Column @n: 0\n  Button hover: red onPressed: (){n = n + 1}\n  Button\n");
  // Ids are given in document order, from r0. The second button has no click, but its hover rule
  // needs an id to select it by.
  EXPECT_NE(plan.html.find("<button id=\"r0\">Go</button>"), std::string::npos) << plan.html;
  EXPECT_NE(plan.html.find("<button id=\"r1\">Go</button>"), std::string::npos);
  EXPECT_EQ(plan.html.find("data-hover-bg"), std::string::npos);
  EXPECT_NE(plan.pageCss.find("#r0:hover { background: red; }\n"), std::string::npos) << plan.pageCss;
  // This button names no hover colour, so the rule uses the builder's default.
  EXPECT_NE(plan.pageCss.find("#r1:hover { background: #eee; }\n"), std::string::npos);
  // A hover colour that would leave its rule is not written.
  plan = compile(compiler, "Button hover: \"red}body{display:none\"\n");
  // The closing brace in the value would end the hover rule and start another, so none of it may
  // reach the style sheet.
  EXPECT_EQ(plan.pageCss.find("display:none"), std::string::npos);
}

TEST(WebCompiler, SourceStamps) {
  auto compiler = makeCompiler({}, SourceStamps::on);
  // The last argument names the source file. The stamp starts with that path, and a colon and the
  // position follow it.
  auto root = language::TovikElementParser::fromString("Semantics\n  Text \"a\"\n", nullptr, nullptr,
                                                       std::string("pages/home.tovik"));
  auto plan = compiler.compileToPlan(*root);
  EXPECT_NE(plan.html.find("data-tovik-src=\"pages/home.tovik:"), std::string::npos) << plan.html;
  // The pass-through element has no tag of its own, so its name appears on the markup of its
  // child.
  EXPECT_NE(plan.html.find("data-tovik-name=\"Semantics\""), std::string::npos);
  // Without stamping the markup carries no source positions.
  auto plain = makeCompiler();
  EXPECT_EQ(compile(plain, "Text \"a\"\n").html, "<span>a</span>");
}

// Bytes are read unchanged, which the exact comparison needs. A missing file gives an empty
// string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Runs a complete page through the test builders, so simple_page.html follows the pipeline and the
// document frame, not the styles of the builders replaced here.
TEST(WebCompiler, GoldenPage) {
  auto compiler = makeCompiler();
  TovikWebAmbient ambient;
  std::string source = readFile(std::string(TOVIK_TEST_DATA_DIR) + "/simple_page.tovik");
  auto root = language::TovikElementParser::fromString(source);
  auto plan = compiler.compileToPlan(*root);
  std::string document = plan.toPage().toDocument("", ThemeSwitching::fixed, "Home");
  std::string golden = readFile(std::string(TOVIK_TEST_DATA_DIR) + "/simple_page.html");
  EXPECT_EQ(document, golden);
  EXPECT_TRUE(plan.warnings.empty());
}

}  // namespace web_compiler_test
}  // namespace tovik::web
