#pragma once

#include <string>
#include <vector>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::product_ui {

// The help screen's fixed catalogue.
struct HelpCategory {
  const char* key;
  const char* icon;
  int articles;
};
struct HelpArticle {
  const char* titleKey;
  const char* metaKey;
  const char* icon;
};

const std::vector<HelpCategory>& helpCategories();
const std::vector<HelpArticle>& helpArticles();
// The contact topics' keys, in display order.
const std::vector<const char*>& helpTopics();

// The text of `key` in the given language; a key it does not know is shown as itself.
std::string helpText(const std::string& key, const editor_ui::EditorLocalizations& texts);

// Where the contact note sends people until tickets can be sent from here.
inline constexpr const char* kSupportEmail = "support@tovik.app";

}  // namespace tovik::product_ui
