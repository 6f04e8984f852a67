/*
 * Keeps the latest usable text of one document and notifies listeners when it changes. start()
 * subscribes to markup changes and performs the first read; each later change triggers another
 * read after a frame. A failed or blank read keeps the previous text.
 */
#include "editor/core/chrome/chrome_fragment_source.h"

#include "base/async/exception_text.h"
#include "base/text/whitespace.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::editor {

// Covers a source destroyed without dispose(): callbacks still queued hold a token and find it
// ended.
ChromeFragmentSource::~ChromeFragmentSource() {
  alive_.end();
  subscription_.cancel();
}

base::Future<void> ChromeFragmentSource::start() {
  // Subscribing comes before the first read, so a change during that read is not missed.
  if (const auto& changes = render::tovikRenderHost().content.markupChanged) {
    const base::LifetimeToken alive = alive_.token();
    subscription_ = changes->listen([this, alive](const auto&) {
      auto* binding = quillon::WidgetsQuillonBinding::instance();
      auto again = [this, alive] {
        if (alive.alive()) (void)read();
      };
      if (!binding) {
        again();
        return;
      }
      binding->scheduler().addPostFrameCallback([again](quillon::FrameDuration) { again(); });
      // Asks for a frame, since the callback would otherwise wait for one that an idle interface
      // may not produce.
      binding->scheduler().scheduleFrame();
    });
  }
  return read();
}

void ChromeFragmentSource::dispose() {
  alive_.end();
  subscription_.cancel();
  ChangeNotifier::dispose();
}

base::Future<void> ChromeFragmentSource::read() {
  // Taken before the wait and kept in the coroutine, so it can be checked afterwards without
  // touching `this`, which may be gone.
  const base::LifetimeToken alive = alive_.token();
  std::optional<std::string> text;
  try {
    if (!reader_) co_return;
    base::Future<std::optional<std::string>> reading = reader_();
    text = co_await reading;
  } catch (...) {
    quillon::debugPrint("[chrome] фрагмент не перечитался: " + base::exceptionText(std::current_exception()));
    co_return;
  }
  // Disposed or gone meanwhile: the read is dropped.
  if (alive.ended()) co_return;
  if (!text || base::trim(*text).empty() || *text == text_) co_return;
  text_ = std::move(*text);
  notifyListeners();
}

}  // namespace tovik::editor
