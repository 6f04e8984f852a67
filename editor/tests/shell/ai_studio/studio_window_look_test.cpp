/*
 * Checks that the studio's texts can be read and that its window still looks as reviewed. The
 * first tests compute contrast ratios from colour values alone: theme files, palettes and syntax
 * colours. The fixture then opens the studio in a headless window on a copied project, lets its
 * work run out on a fake clock and compares the frame with a stored picture. The same window is
 * also judged by walking its render tree: the pixels of each text's box give the background, and
 * the text's own colour is measured against it with the same contrast function. Both readings need
 * a settled window, so whatever changes the window is followed by settle().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"
#include "editor/widgets/code_editor/view/line_decorations.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_colors.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/render_editable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/sliver.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace studio_window_look_test {

using namespace std::chrono_literals;

// WCAG's relative luminance of an opaque colour.
double luminanceOf(quillon::Color color) {
  // Undoes the sRGB encoding, because luminance is a sum of linear light: 128 is 0.502 of the
  // range but only about 0.216 of the light. Values up to 10 take the straight part of the curve.
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white comes out as 1 and black as 0, the range on which the ratio
  // in contrastOf is built.
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

// `over` drawn with its alpha on the opaque `under`.
quillon::Color composite(quillon::Color over, quillon::Color under) {
  // Blends each channel and rounds to the nearest integer: white with alpha 128 over black gives
  // 128. The alpha of `under` is ignored and the result is opaque, so a translucent background has
  // to be composited on something itself first.
  const double a = over.alpha() / 255.0;
  auto mix = [a](int top, int bottom) { return static_cast<int>(std::lround(top * a + bottom * (1 - a))); };
  return quillon::Color::fromARGB(255, mix(over.red(), under.red()), mix(over.green(), under.green()),
                                  mix(over.blue(), under.blue()));
}

// The WCAG ratio, from 1 for equal colours to 21 for black and white: (1 + 0.05) / (0 + 0.05). The
// lighter colour goes on top, so light on dark and dark on light measure alike. A translucent
// background is laid on black and the text on that result, since luminanceOf takes no account of
// alpha.
double contrastOf(quillon::Color text, quillon::Color background) {
  const quillon::Color opaque = composite(background, quillon::Color(0xFF000000));
  const double a = luminanceOf(composite(text, opaque));
  const double b = luminanceOf(opaque);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Takes the colours from the theme files themselves, so an edited token is measured in both themes
// without drawing a window.
TEST(StudioChromeContrast, TheInterfaceProjectsTextTokensReadOnTheirBackgrounds) {
  // The pairs the interface project's documents put text on.
  const std::vector<std::pair<std::string, std::vector<std::string>>> pairs = {
      {"onRail", {"backgroundRail", "railSelected"}},
      {"onRailMuted", {"backgroundRail"}},
      {"textPrimary", {"backgroundPage", "backgroundSurface", "primarySoft"}},
      {"textMuted", {"backgroundPage", "backgroundSurface"}},
      {"onPrimary", {"primary"}},
      {"primary", {"backgroundPage", "backgroundSurface"}},
  };
  for (const char* theme : {"dark", "light"}) {
    const std::string file = std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/data/theme/" + theme + ".json";
    const base::Json colors = base::parseJson(base::readFile(file)).at("colors");
    // Drops the first character and reads the rest in base 16 as the colour's 32 bits, so
    // "#FF102030" becomes 0xFF102030. The alpha digits have to be there: with six digits the top
    // byte would be 0, a fully transparent colour.
    auto token = [&](const std::string& name) {
      const std::string hex = colors.at(name).get<std::string>();
      return quillon::Color(static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
    };
    // 4.5:1 is WCAG's AA minimum for text of normal size. EXPECT lets the loop go on, so one run
    // lists each pair that falls short.
    for (const auto& [text, backgrounds] : pairs)
      for (const std::string& background : backgrounds)
        EXPECT_GE(contrastOf(token(text), token(background)), 4.5) << theme << ": " << text << " on " << background;
  }
}

// For each palette three surfaces, each in three states, are crossed with four text colours: 36
// pairs, and one more for text on the pressed primary fill.
TEST(StudioChromeContrast, TheStudioPalettesTextTokensReadOnItsSurfacesAndLitRows) {
  const std::pair<const char*, const project::TovikColors*> palettes[] = {{"dark", &project::TovikColors::dark},
                                                                          {"light", &project::TovikColors::light}};
  for (const auto& [name, c] : palettes) {
    const std::uint32_t surfaces[] = {c->backgroundPage, c->backgroundSurface, c->backgroundElevated};
    // The hover and active colours are laid on each surface before measuring, because with a
    // translucent colour the shade that is seen depends on what lies below it.
    for (const std::uint32_t surface : surfaces) {
      // A row under the pointer or chosen in a list shows the same texts as the surface it lights.
      const quillon::Color behind[] = {
          quillon::Color(surface), composite(quillon::Color(c->backgroundHover), quillon::Color(surface)),
          composite(quillon::Color(c->backgroundActive), quillon::Color(surface))};
      for (const quillon::Color background : behind)
        for (const std::uint32_t text : {c->textPrimary, c->textSecondary, c->textMuted, c->textFaint})
          EXPECT_GE(contrastOf(quillon::Color(text), background), 4.5)
              << name << std::hex << " " << text << " on " << background.value;
    }
    // This text sits on a fill of its own, not on the surfaces, so it is measured outside their
    // loop, once per palette.
    EXPECT_GE(contrastOf(quillon::Color(c->onPrimary), quillon::Color(c->primaryPressed)), 4.5) << name;
  }
}

// Crosses twelve text colours with four line backgrounds, 48 pairs. The token types are listed by
// hand, so a new one is measured only once it is added to that list.
TEST(StudioChromeContrast, TheCodeColoursReadOnTheEditorsLines) {
  // The code editor paints on the page; the caret's line is lit and a selection lies over either.
  const project::TovikColors& c = project::TovikColors::dark;
  const quillon::Color page(c.backgroundPage);
  const quillon::Color caretLine = composite(quillon::Color(c.backgroundHover), page);
  // The order of the layers matters: the last entry lays the selection on the caret line that is
  // already lit, and blending them the other way round could give another shade.
  const quillon::Color lines[] = {page, caretLine, composite(quillon::Color(c.backgroundActive), page),
                                  composite(quillon::Color(c.backgroundActive), caretLine)};
  std::vector<std::pair<std::string, std::uint32_t>> colours = {{"plain", kPlainEditorTextColor},
                                                                {"default", kDefaultTokenColor}};
  for (const SemanticTokenType type :
       {SemanticTokenType::element, SemanticTokenType::parameter, SemanticTokenType::variable,
        SemanticTokenType::macro, SemanticTokenType::string, SemanticTokenType::number,
        SemanticTokenType::keyword, SemanticTokenType::operator_, SemanticTokenType::comment,
        SemanticTokenType::expression})
    colours.emplace_back("token " + std::to_string(static_cast<int>(type)), semanticTokenColor(type));
  for (const auto& [name, colour] : colours)
    for (const quillon::Color line : lines)
      EXPECT_GE(contrastOf(quillon::Color(colour), line), 4.5) << name << std::hex << " on " << line.value;
}

// The real studio of the "AiStudio" element on a copy of the welcome example, in a headless
// window, as `make run` opens it: developer mode with the page in a tab.
class StudioWindowLook : public ::testing::Test {
 protected:
  // The loop is built on the clock and the binding on the loop, so this order has to stay: each is
  // made after what it refers to and destroyed before it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  base::TempDir home{"studio-look-home"};
  std::string project;
  // HOME as it was before SetUp, or empty if it was not set, which TearDown turns back into an
  // unset variable.
  std::string savedHome;
  // Null until show() makes it, so show() comes before anything that reads a frame or sends input.
  std::unique_ptr<quillon::HeadlessHost> host;

  void SetUp() override {
    // The project's name and its folder, shown in the top bar and the tree, are the same every run.
    if (const char* h = std::getenv("HOME")) savedHome = h;
    ::setenv("HOME", home.path().c_str(), 1);
    // Working on a copy leaves the example in the source tree untouched, as a state file is
    // written into the project below.
    project = home.file("welcome");
    std::filesystem::copy(std::string(TOVIK_SOURCE_DIR) + "/examples/welcome", project,
                          std::filesystem::copy_options::recursive);
    base::makeDirectories(project + "/.tovik");
    // Written before the project root is set, so that the open tab, the expanded folder and
    // developer mode are there to be found when the project opens.
    base::writeFileAtomically(project + "/.tovik/state.json",
                              R"({"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",)"
                              R"( "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"})");
    // A new storage object for each test, so that values stored through it in one test do not turn
    // up in the next one's picture.
    render::tovikRenderHost().services.defaultStorage = std::make_shared<render::TovikSessionStorage>();
    TovikEditorPlugin& plugin = TovikEditorPlugin::instance();
    // Each step is waited for before the next: the plugin is ready, then it gets the root, then
    // the project under that root is loaded. The plugin is one instance for the whole process, so
    // each test has to point it at its own copy.
    base::waitFor(plugin.initialize());
    base::waitFor(plugin.projectState().setProjectRoot(project));
    base::waitFor(plugin.projectService().reload());
  }

  void TearDown() override {
    // The window goes while the binding and the loop still exist and HOME still names the
    // temporary folder.
    host.reset();
    if (savedHome.empty())
      ::unsetenv("HOME");
    else
      ::setenv("HOME", savedHome.c_str(), 1);
  }

  // Under a navigator, as in the studio window, so that tooltips and dialogs have an overlay.
  void show(quillon::Size size) {
    host = std::make_unique<quillon::HeadlessHost>(size);
    // Theme and language are fixed because the stored pictures contain both. The view is built
    // once and captured by value, so the route returns the same one however often it is asked.
    quillon::ViewRef studio = quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizations(quillon::Locale{"en", ""}),
            TovikAiStudioBuilder(TovikEditorPlugin::instance().studioShellServices())
                .build(nullptr, nullptr)));
    host->render(std::make_shared<quillon::Navigator>([studio](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([studio](quillon::BuildContext&) { return studio; });
    }));
    settle();
  }

  // File reads, analysis, the preview's debounce and the pane animations run out.
  void settle() {
    // Six rounds make 600 ms of fake time. The loop is drained before the clock moves, so that
    // ready work can set its timers, and again afterwards, so that those now due run; the pump
    // then draws the result, which may start work for the next round. A longer chain of delays
    // needs more rounds.
    for (int step = 0; step < 6; ++step) {
      loop.runUntilIdle();
      clock.advance(100ms);
      loop.runUntilIdle();
      host->pump();
    }
  }

  void controlP() {
    // The letter goes down and up while control is held, and both are released, so that text sent
    // afterwards is not taken as a shortcut.
    host->sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host->sendKey(quillon::KeyEventKind::down, quillon::keys::letter('p'), std::string("p"));
    host->sendKey(quillon::KeyEventKind::up, quillon::keys::letter('p'));
    host->sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    settle();
  }

  // Opens the tooltip through its state instead of hovering, so that neither a pointer position
  // nor a hover delay plays a part. A failed ASSERT leaves this helper only; the calling test goes
  // on.
  void showFirstTooltip() {
    quillon::Element& root = *host->binding().rootElement(host->viewId());
    std::vector<quillon::Element*> tips = quillon::testing::elementsOf<quillon::Tooltip>(root);
    ASSERT_FALSE(tips.empty());
    auto* state = dynamic_cast<quillon::TooltipState*>(tips.front()->stateOrNull());
    ASSERT_NE(state, nullptr);
    state->ensureTooltipVisible();
    settle();
  }

  // Every piece of text on screen, the code's lines in the highlighter's colours among it, whose
  // colour does not reach 4.5:1 on the pixels behind it.
  std::vector<std::string> unreadableTexts() {
    // One frame serves the whole walk, so the tree must not change between this line and the end
    // of it.
    const quillon::Image frame = host->frame();
    std::vector<std::string> found;
    quillon::Element& root = *host->binding().rootElement(host->viewId());
    // What a clipping box or a scrolling viewport cuts off is not painted either.
    quillon::Rect visible = quillon::Rect::fromLTWH(0, 0, frame.width(), frame.height());
    // `visit` narrows `visible` for a clipping object and puts it back afterwards; `visitClipped`
    // checks the object and sends its children through `visit` again. Without putting it back, a
    // sibling drawn after a clipped pane would be judged inside that pane's box. As two functions,
    // the early returns in `visitClipped` cannot skip that step.
    std::function<void(quillon::RenderObject&)> visit = [&](quillon::RenderObject& object) {
      const quillon::Rect outer = visible;
      auto* clipping = dynamic_cast<quillon::RenderBox*>(&object);
      // A clip set to Clip::none cuts nothing off and so does not narrow the area, while a
      // viewport counts whenever it has a size.
      const bool clips = clipping && clipping->hasSize() &&
                         ((dynamic_cast<quillon::RenderClipBase*>(&object) &&
                           static_cast<quillon::RenderClipBase&>(object).clipBehavior() != quillon::Clip::none) ||
                          dynamic_cast<quillon::RenderViewport*>(&object));
      if (clips) {
        const quillon::Offset at = clipping->localToGlobal({0, 0});
        // Intersects with what the outer boxes left: 300 to 900 and a nested 800 to 1000 leave 800
        // to 900. Boxes that do not meet give a right edge before the left one, which check()
        // drops as too small.
        visible = quillon::Rect::fromLTRB(std::max(visible.left, at.dx), std::max(visible.top, at.dy),
                                          std::min(visible.right, at.dx + clipping->size().width),
                                          std::min(visible.bottom, at.dy + clipping->size().height));
      }
      visitClipped(object);
      visible = outer;
    };
    visitClipped = [&](quillon::RenderObject& object) {
      // What is not painted is not read: the pages an indexed stack hides, offstage and
      // transparent subtrees.
      if (auto* offstage = dynamic_cast<quillon::RenderOffstage*>(&object); offstage && offstage->offstage())
        return;
      if (auto* opacity = dynamic_cast<quillon::RenderOpacity*>(&object); opacity && opacity->opacity() <= 0)
        return;
      if (auto* stack = dynamic_cast<quillon::RenderIndexedStack*>(&object)) {
        // Children are numbered as they come, so with index 1 only the second is walked. With no
        // index set, none is.
        int index = 0;
        stack->visitChildren([&](quillon::RenderObject& child) {
          if (stack->index() && index++ == *stack->index()) visit(child);
        });
        return;
      }
      const quillon::TextSpan* text = nullptr;
      if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&object)) text = &paragraph->text();
      if (auto* editable = dynamic_cast<quillon::RenderEditable*>(&object)) text = &editable->text();
      auto* box = dynamic_cast<quillon::RenderBox*>(&object);
      if (text && box && box->hasSize() && !text->toPlainText().empty()) check(*box, *text, frame, visible, found);
      object.visitChildren(visit);
    };
    visit(*root.renderObject());
    return found;
  }

 private:
  // Its lambda refers to locals of unreadableTexts(), which assigns it anew on each call, so it
  // must not be called outside that walk.
  std::function<void(quillon::RenderObject&)> visitClipped;

  static bool shows(const quillon::Image& frame, int left, int top, int right, int bottom, quillon::Color color,
                    std::uint32_t background) {
    // Translucent text appears in the mixed shade, so that is the shade to look for. If it is
    // close to the background, the background's own pixels match, and text too faint to see still
    // counts as shown and gets measured.
    const quillon::Color drawn = composite(color, composite(quillon::Color(background), quillon::Color(0xFF000000)));
    // A few pixels of that shade are the edges of other glyphs (a line clipped under the status
    // bar's text); a glyph of its own paints more.
    constexpr int kGlyphPixels = 6;
    int matching = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        // The distance is the sum of the three channel differences: 13 off in each makes 39 and
        // matches, 14 makes 42 and does not.
        const quillon::Color p = frame.pixelAt(x, y);
        if (std::abs(p.red() - drawn.red()) + std::abs(p.green() - drawn.green()) +
                    std::abs(p.blue() - drawn.blue()) <
                40 &&
            ++matching >= kGlyphPixels)
          return true;
      }
    return false;
  }

  static void check(quillon::RenderBox& box, const quillon::TextSpan& text, const quillon::Image& frame,
                    const quillon::Rect& visible, std::vector<std::string>& found) {
    const quillon::Offset origin = box.localToGlobal({0, 0});
    const int left = std::max(int(visible.left), int(origin.dx)), top = std::max(int(visible.top), int(origin.dy));
    const int right = std::min(int(visible.right), int(origin.dx + box.size().width));
    const int bottom = std::min(int(visible.bottom), int(origin.dy + box.size().height));
    // Past this line the area has at least four pixels, so `counts` below is not empty. It also
    // lies within the frame, since `visible` starts as the frame and only shrinks.
    if (right - left < 2 || bottom - top < 2) return;
    // What is behind the text: the commonest pixel of its box.
    std::map<std::uint32_t, int> counts;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) ++counts[frame.pixelAt(x, y).value];
    // Relies on glyphs covering less of the box than what is behind them. On a tie the lowest
    // colour value wins, as the map is sorted and max_element keeps the first of equals.
    const auto background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    std::function<void(const quillon::TextSpan&, std::optional<quillon::Color>)> spans =
        [&](const quillon::TextSpan& span, std::optional<quillon::Color> inherited) {
          // A span without a colour takes that of its nearest ancestor. If none has one, there is
          // nothing to measure and the text is passed over.
          const std::optional<quillon::Color> color = span.style.color ? span.style.color : inherited;
          // Text under another layer or clipped away is not read: its colour is nowhere in its box.
          if (color && !span.text.empty() && color->alpha() > 0 && shows(frame, left, top, right, bottom, *color, background)) {
            const double ratio = contrastOf(*color, quillon::Color(background));
            // The ratio is cut, not rounded, to four characters: 3.9172 is reported as 3.91:1.
            if (ratio < 4.5)
              found.push_back("\"" + span.text.substr(0, 40) + "\" " + std::to_string(ratio).substr(0, 4) + ":1");
          }
          for (const quillon::TextSpan& child : span.children) spans(child, color);
        };
    spans(text, std::nullopt);
  }
};

// The picture tells whether the window changed, the text walk whether it can be read, so a newly
// accepted picture can still fail on contrast. Comparing with an empty list makes a failure print
// the texts it found.
TEST_F(StudioWindowLook, DefaultPanesAt1280x800) {
  show({1280, 800});
  // The vocabulary beside the program, read as the studio reads it: the example is all known elements.
  TovikEditorPlugin& plugin = TovikEditorPlugin::instance();
  ASSERT_TRUE(plugin.baseRegistry());
  EXPECT_FALSE(plugin.baseRegistry()->allBuilders().empty());
  EXPECT_EQ(plugin.diagnostics().hub().warningCount(), 0);
  EXPECT_EQ(plugin.diagnostics().hub().errorCount(), 0);
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host->frame(), "pictures/studio_1280x800.png"));
  EXPECT_EQ(unreadableTexts(), std::vector<std::string>{});
}

TEST_F(StudioWindowLook, DefaultPanesAt1920x1080) {
  show({1920, 1080});
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host->frame(), "pictures/studio_1920x1080.png"));
  EXPECT_EQ(unreadableTexts(), std::vector<std::string>{});
}

TEST_F(StudioWindowLook, ATooltipIsABubbleByItsControl) {
  show({1280, 800});
  std::vector<std::uint32_t> before;
  {
    const quillon::Image frame = host->frame();
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) before.push_back(frame.pixelAt(x, y).value);
  }
  showFirstTooltip();
  const quillon::Image after = host->frame();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(after, "pictures/studio_tooltip_1280x800.png"));
  // The rest of the window looks as it did: no veil, only a bubble (and the preview's spinner).
  int changed = 0;
  // `before` was filled row by row, so pixel (x, y) is at y * width + x.
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      changed += after.pixelAt(x, y).value != before[std::size_t(y) * std::size_t(after.width()) + std::size_t(x)];
  EXPECT_GT(changed, 0);
  // One percent of 1280 by 800 is 10240 pixels, room for a bubble, while a veil would change
  // nearly the whole window.
  EXPECT_LT(changed, after.width() * after.height() / 100);
}

TEST_F(StudioWindowLook, QuickOpenWithAQuery) {
  show({1280, 800});
  controlP();
  // The shortcut has to open its field before the text is sent. If the text is not taken, the
  // picture would show another state, so the test stops here.
  ASSERT_TRUE(host->sendText("main"));
  settle();
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host->frame(), "pictures/studio_quick_open_1280x800.png"));
  EXPECT_EQ(unreadableTexts(), std::vector<std::string>{});
}

}  // namespace studio_window_look_test
}  // namespace tovik::editor
