#pragma once

#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// The question a project link asks before it opens anything, in the studio's language.
struct OpenLinkConfirmationTexts {
  std::string title;
  std::string message;
  std::string open;
  std::string cancel;
};

// Russian for a "ru" locale, else English; the folder is named in full.
OpenLinkConfirmationTexts openLinkConfirmationTexts(const std::string& locale, const std::string& folder);

// Shows the question over the studio window, once its pages are up, and answers whether the
// person chose to open the folder. False without a window to ask in (none within a minute), or
// when the dialog is dismissed.
base::Future<bool> confirmOpenLink(std::string folder);

}  // namespace tovik::editor
