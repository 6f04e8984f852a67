#include "editor/preview/web/web_preview_surface.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <source_location>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "base/text/ascii.h"
#include "editor/preview/web/web_preview_page.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/pictures/png_codec.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace web_preview_surface_test {

class ChosenBrowser {
 public:
  explicit ChosenBrowser(const std::string& path) {
    if (const char* old = std::getenv("CHROME_EXECUTABLE")) old_ = old;
    ::setenv("CHROME_EXECUTABLE", path.c_str(), 1);
  }
  ~ChosenBrowser() {
    if (old_) {
      ::setenv("CHROME_EXECUTABLE", old_->c_str(), 1);
    } else {
      ::unsetenv("CHROME_EXECUTABLE");
    }
  }

 private:
  std::optional<std::string> old_;
};

const std::string kTestChromium = std::string(TOVIK_SOURCE_DIR) + "/tools/chromium_for_tests";

// Runs the loop until the condition holds, for a number of rounds that a loaded machine
// needs, and fails the test rather than hang when it never does.
void pumpUntil(base::EventLoop& loop, const std::function<bool()>& done, const std::function<void()>& each = {},
               std::source_location where = std::source_location::current()) {
  constexpr int kRounds = 9000;
  for (int round = 0; round < kRounds; ++round) {
    if (done()) return;
    loop.runUntilIdle();
    if (each) each();
    ::usleep(10000);
  }
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the awaited state never came";
}

base::Json sitePage(const std::string& html) {
  base::Json answer = base::Json::object();
  answer["status"] = 200;
  answer["headers"] = base::Json::array({base::Json::array({"Content-Type", "text/html; charset=utf-8"})});
  answer["body"] = html;
  return base::Json::array({answer});
}

// A page that turns red once loaded and blue when pressed: a press made on red reaches the
// loaded document, not the blank one it replaced.
const char* kPage =
    "<!doctype html><title>P</title><body style=\"margin:0;height:100vh;background:#00ff00\" "
    "onload=\"document.body.style.background='#ff0000'\" "
    "onmousedown=\"document.body.style.background='#0000ff'\"></body>";

bool isColour(std::uint32_t argb, std::uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((argb >> shift) & 0xff) - int((rgb >> shift) & 0xff)) > 8) return false;
  }
  return true;
}

bool frameIs(const WebPreviewPage& page, int width, int height, std::uint32_t rgb) {
  std::shared_ptr<const WebPreviewFrame> frame = page.latestFrame();
  if (!frame || frame->width != width || frame->height != height) return false;
  const std::uint8_t* p = &frame->rgba[(static_cast<std::size_t>(height / 2) * width + width / 2) * 4];
  return isColour((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2], rgb);
}

TEST(WebPreviewPage, TheScrollbarStyleOfEachWidthClass) {
  EXPECT_EQ(
      webPreviewScrollbarScript(true),
      "(function(){function go(){if(document.getElementById('__tovik_sb'))return;var "
      "s=document.createElement('style');s.id='__tovik_sb';s.textContent=\"::-webkit-scrollbar{width:6px;"
      "height:"
      "6px;background:transparent}::-webkit-scrollbar-track{background:transparent}::-webkit-scrollbar-thumb{"
      "background:rgba(205,205,215,.42);border-radius:6px;}::-webkit-scrollbar-thumb:hover{background:rgba("
      "205,"
      "205,215,.66);}\";(document.head||document.documentElement).appendChild(s);}if(document.readyState!=="
      "'loading')go();else document.addEventListener('DOMContentLoaded',go);})();");
  const std::string desktop = webPreviewScrollbarScript(false);
  EXPECT_NE(desktop.find("width:11px;height:11px"), std::string::npos);
  EXPECT_NE(desktop.find("border-radius:6px;border:3px solid transparent;background-clip:padding-box;}"),
            std::string::npos);
  EXPECT_NE(desktop.find(".66);border:3px solid transparent;background-clip:padding-box;}"),
            std::string::npos);
}

TEST(WebPreviewPage, ShowsFramesTakesInputAndCaptures) {
  base::EventLoop loop;
  ChosenBrowser chosen(kTestChromium);
  base::testing_http::ScriptedHttpServer site(base::Json{{"routes", {{"/", sitePage(kPage)}}}});
  EXPECT_FALSE(base::waitFor(WebPreviewSurface::capture(1)));
  auto page = std::make_shared<WebPreviewPage>();
  int frames = 0;
  page->onFrame = [&frames] { ++frames; };
  WebPreviewPageOptions options;
  options.url = site.url("/");
  options.cookie = WebPreviewCookie{"tovik_preview_7", "secret"};
  options.acceptLanguage = "ru-RU,en;q=0.8";
  options.width = 320;
  options.height = 240;
  base::waitFor(page->start(options));
  // Frames keep coming only while each is acknowledged.
  pumpUntil(loop, [&] { return frames >= 1 && frameIs(*page, 320, 240, 0xff0000); });
  bool sawCookie = false;
  bool sawLanguage = false;
  for (const auto& request : site.received()) {
    for (const auto& [name, value] : request.headers) {
      if (base::asciiLowercase(name) == "cookie" && value == "tovik_preview_7=secret") sawCookie = true;
      if (base::asciiLowercase(name) == "accept-language" && value == "ru-RU,en;q=0.8") sawLanguage = true;
    }
  }
  EXPECT_TRUE(sawCookie);
  EXPECT_TRUE(sawLanguage);

  page->mouse("mousePressed", 100, 100, 1, 1);
  page->mouse("mouseReleased", 100, 100, 0, 1);
  pumpUntil(loop, [&] { return frameIs(*page, 320, 240, 0x0000ff); });
  page->resize(200, 100);
  pumpUntil(loop, [&] { return frameIs(*page, 200, 100, 0x0000ff); });

  EXPECT_EQ(WebPreviewPage::current(), page);
  for (const auto& [ratio, width] : std::vector<std::pair<double, int>>{{0, 200}, {-1, 200}, {2, 400}}) {
    std::optional<std::vector<std::uint8_t>> png = base::waitFor(WebPreviewSurface::capture(ratio));
    ASSERT_TRUE(png) << ratio;
    const project::RgbaImage picture = project::decodePng(*png);
    EXPECT_EQ(picture.width, width) << ratio;
    EXPECT_EQ(picture.height, width / 2) << ratio;
  }
  base::waitFor(page->stop());
  EXPECT_EQ(WebPreviewPage::current(), nullptr);
  EXPECT_FALSE(base::waitFor(WebPreviewSurface::capture(1)));
}

// A press starts a run of colours that ends on magenta. While the loop is busy no frame is
// acknowledged, so the browser drops the frames of the run's end; the page still ends shown as
// it is.
TEST(WebPreviewPage, TheLastChangeShowsWhenItsFrameWasDropped) {
  const char* runOfColours =
      "<!doctype html><title>R</title><body style=\"margin:0;height:100vh;background:#ff0000\" "
      "onmousedown=\"var i=0;(function step(){document.body.style.background=i%2?'#00ffff':'#ffff00';"
      "if(++i<12)setTimeout(step,25);else document.body.style.background='#ff00ff';})()\"></body>";
  base::EventLoop loop;
  ChosenBrowser chosen(kTestChromium);
  base::testing_http::ScriptedHttpServer site(base::Json{{"routes", {{"/", sitePage(runOfColours)}}}});
  auto page = std::make_shared<WebPreviewPage>();
  WebPreviewPageOptions options;
  options.url = site.url("/");
  options.width = 160;
  options.height = 120;
  base::waitFor(page->start(options));
  pumpUntil(loop, [&] { return frameIs(*page, 160, 120, 0xff0000); });
  page->mouse("mousePressed", 50, 50, 1, 1);
  page->mouse("mouseReleased", 50, 50, 0, 1);
  loop.runUntilIdle();
  ::usleep(1500000);
  pumpUntil(loop, [&] { return frameIs(*page, 160, 120, 0xff00ff); });
  base::waitFor(page->stop());
}

TEST(WebPreviewPage, SizesGivenWhileItStartsOrWhileItResizesEndAtTheLastOne) {
  base::EventLoop loop;
  ChosenBrowser chosen(kTestChromium);
  base::testing_http::ScriptedHttpServer site(base::Json{{"routes", {{"/", sitePage(kPage)}}}});
  auto page = std::make_shared<WebPreviewPage>();
  WebPreviewPageOptions options;
  options.url = site.url("/");
  options.width = 320;
  options.height = 240;
  base::Future<void> started = page->start(options);
  // A layout while the browser starts: the page opens at its size.
  page->resize(300, 200);
  base::waitFor(std::move(started));
  pumpUntil(loop, [&] { return frameIs(*page, 300, 200, 0xff0000); });
  // Two sizes in a row: the second comes while the first is applied, and the screencast runs on.
  page->resize(280, 180);
  page->resize(260, 130);
  pumpUntil(loop, [&] { return frameIs(*page, 260, 130, 0xff0000); });
  page->mouse("mousePressed", 100, 60, 1, 1);
  page->mouse("mouseReleased", 100, 60, 0, 1);
  pumpUntil(loop, [&] { return frameIs(*page, 260, 130, 0x0000ff); });
  base::waitFor(page->stop());
}

// Temporary folders of the test's own, to see that a browser's profile goes with it.
class PrivateTemporaries {
 public:
  PrivateTemporaries()
      : old_(std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt) {
    ::setenv("TMPDIR", folder_.path().c_str(), 1);
  }
  ~PrivateTemporaries() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  [[nodiscard]] bool holdsAProfile() const {
    for (const base::DirectoryEntry& entry : base::listDirectory(folder_.path())) {
      if (entry.path.rfind("tovik_web_preview_view", 0) == 0) return true;
    }
    return false;
  }

 private:
  base::TempDir folder_{"surface_temporaries"};
  std::optional<std::string> old_;
};

struct SurfaceHost {
  PrivateTemporaries temporaries;
  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<quillon::HeadlessHost> host =
      std::make_unique<quillon::HeadlessHost>(quillon::Size{300, 200});

  void show(std::shared_ptr<WebPreviewSurface> surface, const std::string& language = "") {
    quillon::ViewRef shown = std::move(surface);
    if (!language.empty())
      shown = quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizationsByName(language), shown);
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), shown));
    host->pump();
  }
  bool showsTextStarting(const std::string& text) {
    return showsTextWhere([&](const std::string& shown) { return shown.rfind(text, 0) == 0; });
  }
  bool showsTextContaining(const std::string& text) {
    return showsTextWhere([&](const std::string& shown) { return shown.find(text) != std::string::npos; });
  }
  bool showsTextWhere(const std::function<bool(const std::string&)>& matches) {
    for (quillon::Element* element :
         quillon::testing::elementsOf<quillon::Text>(*host->binding().rootElement(host->viewId()))) {
      if (matches(static_cast<const quillon::Text&>(element->view()).data)) return true;
    }
    return false;
  }
};

// The notice names the headless browser this system lacks, in the studio's language.
TEST(WebPreviewSurface, ABrowserThatCannotStartShowsTheNotice) {
  base::TempDir folder("surface_browser");
  const std::string broken = folder.file("broken");
  base::writeFileAtomically(broken, "#!/bin/sh\nexit 1\n");
  ::chmod(broken.c_str(), 0755);
  const struct {
    std::string language;
    std::string notice;
  } cases[] = {
      {"",
       "The built-in preview could not start its headless browser (Chromium or Chrome). Install Chromium "
       "(the \u201cchromium\u201d package) or use \u201cOpen in browser\u201d."},
      {"ru", "\u0412\u0441\u0442\u0440\u043e\u0435\u043d\u043d\u043e\u043c\u0443"},
  };
  for (const auto& [language, notice] : cases) {
    SurfaceHost shown;
    ChosenBrowser chosen(broken);
    auto surface = std::make_shared<WebPreviewSurface>("http://127.0.0.1:9/", &shown.textures,
                                                       quillon::makeValueKey(WebPreviewSurface::keyFor(3)));
    shown.show(surface, language);
    pumpUntil(
        shown.loop, [&] { return shown.showsTextStarting(notice); }, [&] { shown.host->pump(); });
    EXPECT_FALSE(shown.showsTextContaining("WebView2")) << language;
  }
  EXPECT_EQ(WebPreviewSurface::keyFor(3), "web-epoch-3");
}

TEST(WebPreviewSurface, ShowsThePageScaledIntoItsBox) {
  SurfaceHost shown;
  ChosenBrowser chosen(kTestChromium);
  base::testing_http::ScriptedHttpServer site(base::Json{{"routes", {{"/", sitePage(kPage)}}}});
  auto surface = std::make_shared<WebPreviewSurface>(site.url("/"), &shown.textures);
  surface->magnification = 0.5;
  shown.show(surface);
  // The page lays out at twice the box and is shown reduced into it.
  pumpUntil(
      shown.loop,
      [&] {
        std::shared_ptr<WebPreviewPage> page = WebPreviewPage::current();
        return page && frameIs(*page, 600, 400, 0xff0000) &&
               isColour(shown.host->frame().pixelAt(150, 100).value, 0xff0000);
      },
      [&] { shown.host->pump(); });
  // A press in the box reaches the page. A press made before the browser takes input is
  // lost, so it is made again until the page answers.
  int rounds = 0;
  pumpUntil(
      shown.loop, [&] { return isColour(shown.host->frame().pixelAt(150, 100).value, 0x0000ff); },
      [&] {
        if (rounds++ % 100 == 0) shown.host->tap({150, 100});
        shown.host->pump();
      });
  EXPECT_TRUE(shown.temporaries.holdsAProfile());
  const std::weak_ptr<const WebPreviewFrame> lastFrame = WebPreviewPage::current()->latestFrame();
  shown.host->setRootView(quillon::makeView<quillon::Text>("gone"));
  shown.host->pump();
  EXPECT_EQ(WebPreviewPage::current(), nullptr);
  // The view's browser goes with it, and so does its profile.
  pumpUntil(shown.loop, [&] { return !shown.temporaries.holdsAProfile(); });
  // Nothing keeps the last frame's pixels once the view is gone.
  EXPECT_TRUE(lastFrame.expired());
}

}  // namespace web_preview_surface_test
}  // namespace tovik::editor
