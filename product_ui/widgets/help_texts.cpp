/*
 * Holds the help page's fixed catalogue and turns its keys into words. The lists carry only keys,
 * icons and article counts, so they stay the same in every language; a caller passes a key to
 * helpText together with the localizations of the moment to get the text to show.
 */
#include "product_ui/widgets/help_texts.h"

#include <map>
#include <utility>

namespace tovik::product_ui {

const std::vector<HelpCategory>& helpCategories() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<HelpCategory> categories = {
      {"gen", "✦", 18}, {"brand", "◆", 11},  {"tmpl", "▦", 7},
      {"ws", "◉", 9},   {"billing", "▤", 6}, {"api", "⌁", 5},
  };
  return categories;
}

const std::vector<HelpArticle>& helpArticles() {
  static const std::vector<HelpArticle> articles = {
      {"art1", "meta1", "✦"}, {"art2", "meta2", "◆"}, {"art3", "meta3", "◉"},
      {"art4", "meta4", "▤"}, {"art5", "meta5", "⌁"},
  };
  return articles;
}

const std::vector<const char*>& helpTopics() {
  static const std::vector<const char*> topics = {"topicGen", "topicBilling", "topicAccount", "topicOther"};
  return topics;
}

std::string helpText(const std::string& key, const editor_ui::EditorLocalizations& texts) {
  using Texts = editor_ui::EditorLocalizations;
  // Pointers to member functions let one table serve every language: the object passed in decides
  // the words. Each category key needs two entries, its name and the same key with "Desc" added,
  // as with "gen" and "genDesc". A catalogue key added without its entry here would appear on
  // screen as the raw key.
  static const std::map<std::string, std::string (Texts::*)() const> members = {
      {"gen", &Texts::helpGen},
      {"genDesc", &Texts::helpGenDesc},
      {"brand", &Texts::helpBrand},
      {"brandDesc", &Texts::helpBrandDesc},
      {"tmpl", &Texts::helpTmpl},
      {"tmplDesc", &Texts::helpTmplDesc},
      {"ws", &Texts::helpWs},
      {"wsDesc", &Texts::helpWsDesc},
      {"billing", &Texts::helpBilling},
      {"billingDesc", &Texts::helpBillingDesc},
      {"api", &Texts::helpApi},
      {"apiDesc", &Texts::helpApiDesc},
      {"art1", &Texts::helpArticle1Title},
      {"meta1", &Texts::helpArticle1Meta},
      {"art2", &Texts::helpArticle2Title},
      {"meta2", &Texts::helpArticle2Meta},
      {"art3", &Texts::helpArticle3Title},
      {"meta3", &Texts::helpArticle3Meta},
      {"art4", &Texts::helpArticle4Title},
      {"meta4", &Texts::helpArticle4Meta},
      {"art5", &Texts::helpArticle5Title},
      {"meta5", &Texts::helpArticle5Meta},
      {"topicGen", &Texts::helpTopicGen},
      {"topicBilling", &Texts::helpTopicBilling},
      {"topicAccount", &Texts::helpTopicAccount},
      {"topicOther", &Texts::helpTopicOther},
      {"supportCenter", &Texts::helpSupportCenter},
      {"heading", &Texts::helpHeading},
      {"lead", &Texts::helpLead},
      {"searchHint", &Texts::helpSearchHint},
      {"browse", &Texts::helpBrowse},
      {"popular", &Texts::helpPopular},
      {"contactTitle", &Texts::helpContactTitle},
      {"contactLead", &Texts::helpContactLead},
      {"topic", &Texts::helpTopic},
      {"message", &Texts::helpMessage},
      {"messageHint", &Texts::helpMessageHint},
      {"send", &Texts::helpSend},
  };
  auto found = members.find(key);
  if (found == members.end()) return key;
  // With "art1" this calls texts.helpArticle1Title().
  return (texts.*found->second)();
}

}  // namespace tovik::product_ui
