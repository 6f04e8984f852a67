#include "preview_engine/client/async_tovik_view.h"

#include <optional>
#include <stdexcept>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "language/parser/tovik_element_parser.h"
#include "preview_engine/client/preview_import_resolver.h"
#include "preview_engine/client/preview_renderable_views.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::preview_engine {
namespace {

class AsyncTovikViewState : public quillon::StateOf<AsyncTovikView> {
 public:
  void initState() override {
    if (view().source.reloadCounter) reloadListener_ = view().source.reloadCounter->addListener([this] { (void)load(); });
    (void)load();
  }

  void dispose() override {
    reloadListener_.reset();
    alive_.end();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    if (error_) {
      quillon::TextStyle style;
      style.fontSize = 12;
      style.color = quillon::Color(0xFFCF6679);
      return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(*error_, style));
    }
    if (!root_) return quillon::makeView<quillon::Center>(quillon::makeView<quillon::CircularProgressIndicator>());
    return quillon::makeView<render::TovikAmbientTheme>(previewRouteDocumentView(root_));
  }

 private:
  // Each load reads the texts as they are when it starts; a newer load wins over an older one.
  base::Future<void> load() {
    const base::LifetimeToken alive = alive_.token();
    const int number = ++loads_;
    const AsyncTovikView::Source source = view().source;
    try {
      const std::map<std::string, std::string> texts =
          source.unsavedTexts ? source.unsavedTexts() : std::map<std::string, std::string>{};
      // Route paths come from the document, so one could name a file anywhere.
      if (!base::isInsideRoot(source.projectFolder, source.filePath))
        throw std::runtime_error("the file is outside the project folder");
      const auto unsaved = texts.find(source.filePath);
      std::string text = unsaved != texts.end() ? unsaved->second : base::readFile(source.filePath);
      if (!shown(alive, number)) co_return;
      base::Future<language::TovikRootElementPtr> parsed = language::TovikElementParser::asyncFromString(
          std::move(text), source.filePath, [source, texts](const std::string& name) {
            return base::makeReadyFuture(resolveImport(source.baseFolder, name, texts, source.projectFolder));
          });
      language::TovikRootElementPtr root = co_await parsed;
      if (!shown(alive, number)) co_return;
      setState([&] {
        root_ = std::move(root);
        error_.reset();
      });
      render::tovikAfterFrame([alive, onLoaded = source.onLoaded] {
        if (alive.alive() && onLoaded) onLoaded();
      });
    } catch (...) {
      const std::string reason = base::exceptionText(std::current_exception());
      if (!shown(alive, number)) co_return;
      setState([&] {
        error_ = "Error: " + source.filePath + "\n" + reason;
        root_.reset();
      });
    }
  }

  bool shown(const base::LifetimeToken& alive, int number) const { return alive.alive() && number == loads_; }

  quillon::ListenerHandle reloadListener_;
  base::Lifetime alive_;
  int loads_ = 0;
  language::TovikRootElementPtr root_;
  std::optional<std::string> error_;
};

}  // namespace

std::unique_ptr<quillon::State> AsyncTovikView::createState() const { return std::make_unique<AsyncTovikViewState>(); }

}  // namespace tovik::preview_engine
