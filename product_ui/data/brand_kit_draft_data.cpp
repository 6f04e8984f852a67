/*
 * Turns the brand kit draft open for editing into published values, mostly lists of rows whose
 * cells pair the draft's text with the action strings that edit it. The definition at the bottom
 * names the outputs and makes a session from a provider; the session asks that provider for the
 * current draft, listens to it and builds the rows in values(). The values are matched to the
 * outputs by position, so values(), emptyValues() and the outputs list must keep one order. Row
 * actions address an item by its index, so they fit only the draft state they were built from.
 */
#include <cmath>

#include "base/regex/js_regex.h"
#include "product_ui/brandkit/brand_kit_draft.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

// Makes a new list object on every call, which is why usageList() stores the one it made instead
// of calling this again.
TovikValue draftList(std::vector<TovikValue> items) {
  auto list = std::make_shared<language::TovikList>();
  list->items = std::move(items);
  return TovikValue(list);
}

// Text that does not parse yields the fallback. Callers publish the raw text beside the number, so
// a half-typed field keeps what was typed while the number stays usable.
double numberOr(const std::string& text, double fallback) {
  return parseDraftNumber(text).value_or(fallback);
}

// Letters, digits and "_" of the trimmed name.
std::string macroWord(const std::string& name) {
  // Compiled once, on the first call. The "g" flag removes all unwanted characters rather than the
  // first: " Body Large-2 " becomes "BodyLarge2", and a name with nothing but other characters
  // becomes "".
  static const base::JsRegex others = base::JsRegex::compile("[^A-Za-z0-9_]", "g");
  return others.replace(trimDraftText(name), "");
}

// Builds an action string around an index: at("bk.set:colors.", 2, ".token:") gives
// "bk.set:colors.2.token:". With an empty suffix the index ends the string, as in
// "bk.color.copy:2".
std::string at(const char* prefix, std::size_t index, const char* suffix) {
  return std::string(prefix) + std::to_string(index) + suffix;
}

// The index is the colour's place in the draft, taken afresh at each build; after a removal the
// later rows get lower indexes and new actions with them. The group is worked out from the role,
// which is not published itself.
TovikValue colorRows(const BrandKitDraft& draft) {
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < draft.colors.size(); ++i) {
    const DraftColor& color = draft.colors[i];
    rows.push_back(productRow({{"index", static_cast<std::int64_t>(i)},
                               {"token", color.token},
                               {"light", color.light},
                               {"dark", color.dark},
                               {"group", colorGroupOf(color.role)},
                               {"setTokenAction", at("bk.set:colors.", i, ".token:")},
                               {"setLightAction", at("bk.color:colors.", i, ".light:")},
                               {"setDarkAction", at("bk.color:colors.", i, ".dark:")},
                               {"copyAction", at("bk.color.copy:", i, "")},
                               {"removeAction", at("bk.color.remove:", i, "")}}));
  }
  return draftList(std::move(rows));
}

// Publishes the measures twice, as typed and as numbers under the "Num" keys. Where the text is no
// number, size falls back to 16, weight to 400, line height and tracking to 0.
TovikValue styleRow(const BrandKitDraft& draft, std::size_t i) {
  const DraftStyle& style = draft.styles[i];
  // Read once because it feeds both weightNum and weightToken. The text "600" gives 600 and
  // "w600", "450.5" rounds to "w451", and unreadable text gives "w400".
  const double weight = numberOr(style.weight, 400);
  // A font family made of blanks counts as no override. The family cell does not depend on this
  // flag: it comes from resolvedFamily() in both cases.
  const bool overridden = style.fontFamily && !trimDraftText(*style.fontFamily).empty();
  return productRow({{"index", static_cast<std::int64_t>(i)},
                     {"name", style.name},
                     {"size", style.size},
                     {"weight", style.weight},
                     {"lineHeight", style.lineHeight},
                     {"tracking", style.tracking},
                     {"sizeNum", numberOr(style.size, 16)},
                     {"weightNum", weight},
                     {"lineHeightNum", numberOr(style.lineHeight, 0)},
                     {"trackingNum", numberOr(style.tracking, 0)},
                     {"weightToken", "w" + std::to_string(std::lround(weight))},
                     {"color", style.color},
                     {"family", draft.resolvedFamily(static_cast<long>(i))},
                     {"overridden", overridden},
                     {"setNameAction", at("bk.set:styles.", i, ".name:")},
                     {"setSizeAction", at("bk.num:styles.", i, ".size:")},
                     {"setWeightAction", at("bk.num:styles.", i, ".weight:")},
                     {"setLineHeightAction", at("bk.num:styles.", i, ".lineHeight:")},
                     {"setTrackingAction", at("bk.num:styles.", i, ".tracking:")},
                     {"setColorAction", at("bk.color:styles.", i, ".color:")},
                     {"pickFontAction", at("bk.font.pick.style:", i, "")},
                     {"clearFontAction", at("bk.style.font.clear:", i, "")},
                     {"removeAction", at("bk.style.remove:", i, "")}});
}

TovikValue componentRows(const BrandKitDraft& draft) {
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < draft.components.size(); ++i) {
    // Asked for once, since an empty macro name is also what marks the row as not valid; the
    // source itself is not checked here.
    const std::string macro = draft.components[i].macroName();
    rows.push_back(productRow({{"index", static_cast<std::int64_t>(i)},
                               {"source", draft.components[i].source},
                               {"macroName", macro},
                               {"valid", !macro.empty()},
                               {"setSourceAction", at("bk.set:components.", i, ".source:")},
                               {"removeAction", at("bk.component.remove:", i, "")}}));
  }
  return draftList(std::move(rows));
}

// Removal is the one action offered for an icon set, so its other cells are for display.
TovikValue iconRows(const BrandKitDraft& draft) {
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < draft.iconSets.size(); ++i) {
    const DraftIconSet& icons = draft.iconSets[i];
    rows.push_back(productRow({{"index", static_cast<std::int64_t>(i)},
                               {"slug", icons.slug},
                               {"family", icons.family},
                               {"path", icons.path},
                               {"styled", icons.styled},
                               {"removeAction", at("bk.icon.remove:", i, "")}}));
  }
  return draftList(std::move(rows));
}

// Serves both spacing and radii. The section is spliced into the actions, so for "spacing" and
// index 0 the value setter reads "bk.num:spacing.0.value:". The row is filled by hand because some
// of its keys are made from kSizeClasses at run time.
TovikValue tokenRows(const std::vector<DraftToken>& tokens, const std::string& section) {
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const DraftToken& token = tokens[i];
    auto row = std::make_shared<language::TovikMap>();
    const std::string n = std::to_string(i);
    row->set("index", TovikValue(static_cast<std::int64_t>(i)));
    row->set("name", TovikValue(token.name));
    row->set("value", TovikValue(token.value));
    row->set("numValue", TovikValue(numberOr(token.value, 0)));
    row->set("isPerClass", TovikValue(token.perClass.has_value()));
    // Gives "" both for a token without per-class values and for a class missing from them;
    // isPerClass tells the first case apart. The numeric cells built from that "" become 0.
    auto classText = [&token](const char* sizeClass) -> std::string {
      if (!token.perClass) return "";
      auto found = token.perClass->find(sizeClass);
      return found == token.perClass->end() ? "" : found->second;
    };
    // A class name is used unchanged as the key of its text, with "Value" after it for the number,
    // and between "set" and "Action" for the setter. Renaming a class therefore renames three
    // cells of the row.
    for (const char* each : kSizeClasses) row->set(each, TovikValue(classText(each)));
    for (const char* each : kSizeClasses)
      row->set(std::string(each) + "Value", TovikValue(numberOr(classText(each), 0)));
    row->set("setNameAction", TovikValue("bk.set:" + section + "." + n + ".name:"));
    row->set("setValueAction", TovikValue("bk.num:" + section + "." + n + ".value:"));
    for (const char* each : kSizeClasses)
      row->set("set" + std::string(each) + "Action",
               TovikValue("bk.num:" + section + "." + n + "." + each + ":"));
    // Toggling and removing separate section and index with colons, as in
    // "bk.token.remove:radii:1", while the setters above use dots to spell a path to a field.
    row->set("toggleAction", TovikValue("bk.token.perclass:" + section + ":" + n));
    row->set("removeAction", TovikValue("bk.token.remove:" + section + ":" + n));
    rows.push_back(TovikValue(row));
  }
  return draftList(std::move(rows));
}

// The macro is derived from the name at each build, so renaming a shadow renames its macro: "Soft
// 2" gives "Shadow.Soft2". Removal uses the same action form as tokenRows(), with "shadows" as the
// section.
TovikValue shadowRows(const BrandKitDraft& draft) {
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < draft.shadows.size(); ++i) {
    const DraftShadow& shadow = draft.shadows[i];
    rows.push_back(productRow({{"index", static_cast<std::int64_t>(i)},
                               {"name", shadow.name},
                               {"x", shadow.x},
                               {"y", shadow.y},
                               {"blur", shadow.blur},
                               {"spread", shadow.spread},
                               {"color", shadow.color},
                               {"macro", "Shadow." + macroWord(shadow.name)},
                               {"setNameAction", at("bk.set:shadows.", i, ".name:")},
                               {"setXAction", at("bk.num:shadows.", i, ".x:")},
                               {"setYAction", at("bk.num:shadows.", i, ".y:")},
                               {"setBlurAction", at("bk.num:shadows.", i, ".blur:")},
                               {"setSpreadAction", at("bk.num:shadows.", i, ".spread:")},
                               {"setColorAction", at("bk.color:shadows.", i, ".color:")},
                               {"removeAction", at("bk.token.remove:shadows:", i, "")}}));
  }
  return draftList(std::move(rows));
}

// Shares the removal form of tokens and shadows, with "logos" as the section; the path and tint
// have no setter here.
TovikValue logoRows(const BrandKitDraft& draft) {
  std::vector<TovikValue> rows;
  for (std::size_t i = 0; i < draft.logos.size(); ++i) {
    const DraftLogo& logo = draft.logos[i];
    rows.push_back(productRow({{"index", static_cast<std::int64_t>(i)},
                               {"name", logo.name},
                               {"path", logo.path},
                               {"tint", logo.tint},
                               {"setNameAction", at("bk.set:logos.", i, ".name:")},
                               {"removeAction", at("bk.token.remove:logos:", i, "")}}));
  }
  return draftList(std::move(rows));
}

// Takes a pointer because null stands for no open draft. There is one row per size class either
// way, so the list keeps its length and order whether or not a draft is there.
TovikValue breakpointRows(const BrandKitDraft* draft) {
  std::vector<TovikValue> rows;
  for (const char* each : kSizeClasses) {
    // These stay in place for a class the draft's maps do not hold. Width and factor are looked up
    // separately, so a class may have one from the draft and the other from here.
    double width = 0, factor = 1;
    if (draft) {
      // find() leaves the draft untouched and tells a missing class from one stored with width 0.
      if (auto found = draft->breakpoints.find(each); found != draft->breakpoints.end())
        width = found->second;
      if (auto found = draft->responsive.find(each); found != draft->responsive.end()) factor = found->second;
    }
    const std::string sizeClass = each;
    rows.push_back(productRow({{"class", sizeClass},
                               {"width", width},
                               {"factor", factor},
                               {"setWidthAction", "bk.num:breakpoints." + sizeClass + ".width:"},
                               {"setFactorAction", "bk.num:breakpoints." + sizeClass + ".factor:"}}));
  }
  return draftList(std::move(rows));
}

// The open draft's rows; follows the draft the provider gives, and whatever it notifies.
class BrandKitDraftSession final : public ProductDataSession {
 public:
  // Follows the draft at once, before start() has supplied a callback. The draft's listener
  // therefore has to check changed_ before calling it.
  explicit BrandKitDraftSession(std::function<std::shared_ptr<BrandKitDraft>()> provider)
      : provider_(std::move(provider)) {
    follow();
  }

  void start(std::function<void()> changed) override {
    // Set before the switch listener is added, because that listener calls it unchecked. The
    // listener only asks for a new publication; the other draft is picked up when values() calls
    // follow().
    changed_ = std::move(changed);
    switching_ = BrandKitEditing::switched().addListener([this] { changed_(); });
  }

  std::vector<TovikValue> values(const ProductDataInputs&) override {
    // The provider may hand out another draft than last time, so the session catches up before
    // reading anything.
    follow();
    const BrandKitDraft* draft = draft_.get();
    if (!draft) return emptyValues();
    std::vector<TovikValue> styles;
    std::vector<TovikValue> macros;
    for (std::size_t i = 0; i < draft->styles.size(); ++i) {
      styles.push_back(styleRow(*draft, i));
      // A style whose name has no usable character adds no macro, so this list can be shorter than
      // the styles and its positions need not match theirs. Styles named "Title", "--" and "Body
      // 2" give "Text.Title" and "Text.Body2".
      if (const std::string word = macroWord(draft->styles[i].name); !word.empty())
        macros.push_back(TovikValue("Text." + word));
    }
    // Sixteen values in the order of the definition's outputs. The usage state turns "ready" as
    // soon as usage has a value, even an empty one, and is independent of whether the draft itself
    // is loaded.
    return {TovikValue(draft->name),
            flags(draft->dirty, draft->saving, draft->loaded, draft->canDelete, draft->seeds),
            colorRows(*draft),
            productRow({{"defaultFamily", draft->fontFamily}, {"pickAction", "bk.font.pick"}}),
            draftList(std::move(styles)),
            componentRows(*draft),
            draftList(std::move(macros)),
            iconRows(*draft),
            tokenRows(draft->spacing, "spacing"),
            tokenRows(draft->radii, "radii"),
            shadowRows(*draft),
            breakpointRows(draft),
            usageList(),
            TovikValue(draft->usage ? "ready" : "loading"),
            TovikValue(!draft->loaded),
            logoRows(*draft)};
  }

  // Being const, it cannot call follow(), so it asks the provider itself and may see a new draft
  // before draft_ does. No provider, no draft and a draft not yet loaded all count as loading.
  render::TovikAsyncState slot() const override {
    const std::shared_ptr<BrandKitDraft> draft = provider_ ? provider_() : nullptr;
    return draft && draft->loaded ? render::TovikAsyncState::ready : render::TovikAsyncState::loading;
  }

 private:
  // Returns early for the same draft, which keeps the listener in place and makes the call cheap
  // enough for every publication.
  void follow() {
    std::shared_ptr<BrandKitDraft> current = provider_ ? provider_() : nullptr;
    if (current == draft_) return;
    // Dropped while draft_ still holds the old draft, since the next line may release its last
    // owner.
    listening_.reset();
    draft_ = std::move(current);
    if (draft_)
      listening_ = draft_->addListener([this] {
        if (changed_) changed_();
      });
  }

  // Shared by values() and emptyValues(), so the flags row has the same keys with and without a
  // draft.
  static TovikValue flags(bool dirty, bool saving, bool loaded, bool canDelete, int seeds) {
    return productRow({{"dirty", dirty},
                       {"saving", saving},
                       {"loaded", loaded},
                       {"canDelete", canDelete},
                       {"seed", seeds}});
  }

  // The same list while the draft's usage stays, so the variable is written only after it changes.
  TovikValue usageList() {
    // Needs a draft, which values() has checked. Usage that is not known yet is treated like an
    // empty list; usageState is what tells the two apart.
    const std::vector<std::string> names = draft_->usage.value_or(std::vector<std::string>{});
    // Compares the names and not the draft, so switching to a draft with equal usage keeps the
    // list too. The first call has no stored list and always builds one.
    if (!usage_ || names != usageNames_) {
      std::vector<TovikValue> items(names.begin(), names.end());
      usage_ = draftList(std::move(items));
      usageNames_ = names;
    }
    return *usage_;
  }

  // What is published with no draft open: the same sixteen positions with the same kinds of value,
  // so a reader needs no special case. An output added to values() needs its counterpart here.
  static std::vector<TovikValue> emptyValues() {
    return {TovikValue(std::string()),
            flags(false, false, false, false, 0),
            draftList({}),
            productRow({{"defaultFamily", ""}, {"pickAction", "bk.font.pick"}}),
            draftList({}),
            draftList({}),
            draftList({}),
            draftList({}),
            draftList({}),
            draftList({}),
            draftList({}),
            breakpointRows(nullptr),
            draftList({}),
            TovikValue("loading"),
            TovikValue(true),
            draftList({})};
  }

  std::function<std::shared_ptr<BrandKitDraft>()> provider_;
  std::shared_ptr<BrandKitDraft> draft_;
  // Empty until start() runs.
  std::function<void()> changed_;
  // Both handles are declared after draft_ and changed_, so they are destroyed first and their
  // listeners go before what they use.
  quillon::ListenerHandle listening_;
  quillon::ListenerHandle switching_;
  std::optional<TovikValue> usage_;
  std::vector<std::string> usageNames_;
};

}  // namespace

ProductDataDefinition brandKitDraftDataDefinition(std::function<std::shared_ptr<BrandKitDraft>()> provider) {
  ProductDataDefinition definition;
  definition.name = "BrandKitDraftData";
  definition.summary = "Publishes the brand kit being edited: its rows with their edit actions.";
  definition.outputs = {"name",       "flags",      "colors",  "typography", "styles",  "components",
                        "autoMacros", "iconSets",   "spacing", "radii",      "shadows", "breakpoints",
                        "usage",      "usageState", "loading", "logos"};
  // Each session gets its own copy of the provider and so follows the current draft by itself.
  definition.session = [provider]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<BrandKitDraftSession>(provider);
  };
  return definition;
}

}  // namespace tovik::product_ui
