#pragma once

#include <string>
#include <vector>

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

// The text of `key` in English or Russian; a key it does not know is shown as itself.
std::string helpText(const std::string& key, bool russian);

// Where the contact note sends people until tickets can be sent from here.
inline constexpr const char* kSupportEmail = "support@tovik.app";

}  // namespace tovik::product_ui
