#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "editor/core/chrome/chrome_document_load.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// The current text of one interface document for hosts that parse it themselves; read again
// whenever the interface documents change. Listeners hear of every change of the text.
class ChromeFragmentSource : public quillon::ChangeNotifier {
 public:
  explicit ChromeFragmentSource(ChromeTextSource reader) : reader_(std::move(reader)) {}
  ~ChromeFragmentSource() override;

  // Follows the markup changes, then reads once; completes after that first read.
  base::Future<void> start();
  void dispose();
  const std::string& text() const { return text_; }

 private:
  base::Future<void> read();

  ChromeTextSource reader_;
  std::string text_;
  base::StreamSubscription subscription_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
