#pragma once

// What the preview guest draws in place of a document it cannot show, in the studio's language:
// the guest runs in the studio's environment and reads the same preferred languages.

#include <string>

namespace tovik::preview_engine {

struct PreviewGuestTexts {
  std::string waitingForDocument;
  std::string nothingRenderable;
  // These go before the element's name or the reader's error.
  std::string elementErrorLead;
  std::string fileLoadFailedLead;
  std::string parseFailedLead;
  std::string embeddedUnsupported;
};

// The texts of the first of the preferred languages that is English or Russian, else English.
[[nodiscard]] const PreviewGuestTexts& previewGuestTexts();

}  // namespace tovik::preview_engine
