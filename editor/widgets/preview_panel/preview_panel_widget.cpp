/*
 * Turns document text into a rendered element tree, with a timer between a change and the parse.
 * The timer callback picks the unsaved text or the file, compares it with the last attempt, parses
 * it and hands the new root to build. A failure only sets the error text, which build shows as
 * long as no root has ever been parsed.
 */
#include "editor/widgets/preview_panel/preview_panel_widget.h"

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/loop/timer.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::editor {
namespace {

class PreviewPanelState : public quillon::StateOf<PreviewPanelWidget> {
 public:
  // The first render waits for the timer too, so the first build shows an empty text.
  void initState() override { requestRender(); }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const PreviewPanelWidget&>(oldView);
    if (old.currentFile != view().currentFile || old.fileContent != view().fileContent) requestRender();
  }

  void dispose() override { timer_.cancel(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const quillon::ColorScheme& colors = quillon::Theme::of(context).colorScheme;
    if (!root_) {
      quillon::TextStyle style;
      style.fontSize = 12;
      style.color = colors.onSurface();
      return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(error_.value_or(""), style));
    }
    return quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                             quillon::makeView<render::TovikBuilder>(root_));
  }

 private:
  void requestRender() {
    // Assigning a new timer replaces the pending one, so with a delay of 120 ms, changes at 0, 50
    // and 100 ms lead to one render at about 220 ms.
    timer_ = base::Timer(view().renderDebounce, [this] { render(); });
  }

  void render() {
    const std::optional<std::string>& file = view().currentFile;
    if (!file || file->empty()) return;
    // An unsaved text that is present but empty still counts as the text; only a missing one leads
    // to the disk.
    std::optional<std::string> text = view().fileContent;
    if (!text) {
      try {
        text = base::readTextFile(*file);
      } catch (const std::exception& failure) {
        setState([this, failure = std::string(failure.what())] { error_ = failure; });
        // Nothing is recorded for a failed read, so the next request tries the file again.
        return;
      }
    }
    if (renderedFile_ == file && renderedText_ == text) return;
    // Recorded before parsing, so a text that fails to parse is not parsed again until it or the
    // file changes.
    renderedFile_ = file;
    renderedText_ = text;
    try {
      language::TovikRootElementPtr parsed =
          language::TovikElementParser::fromString(*text, nullptr, nullptr, *file);
      setState([this, parsed] {
        root_ = parsed;
        error_.reset();
      });
    } catch (const std::exception& failure) {
      // The last good frame stays up while the text cannot be read.
      setState([this, failure = std::string(failure.what())] { error_ = failure; });
    }
  }

  base::Timer timer_;
  language::TovikRootElementPtr root_;
  std::optional<std::string> error_;
  std::optional<std::string> renderedFile_;
  std::optional<std::string> renderedText_;
};

}  // namespace

std::unique_ptr<quillon::State> PreviewPanelWidget::createState() const {
  return std::make_unique<PreviewPanelState>();
}

}  // namespace tovik::editor
