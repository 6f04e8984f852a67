/*
 * Holds the one draft that is open for editing and turns action strings into changes to it.
 * Opening loads a stored kit asynchronously, seeds a new draft from it and only then makes it the
 * open one, which notifies the followers of the switch. Row actions are matched by prefix, the
 * remainder is split into a path and value or an index, and the matching draft method is called.
 * The handlers return whether the action was recognised, not whether it changed anything.
 */
#include "product_ui/brandkit/brand_kit_editing.h"

#include "product_ui/brandkit/brand_kit_draft.h"
#include "product_ui/brandkit/brand_kit_draft_io.h"
#include "project/brandkit/brand_kit.h"
#include "quillon/services/clipboard.h"

namespace tovik::product_ui {

std::map<std::string, std::function<quillon::ViewRef(quillon::BuildContext&)>> BrandKitEditing::sections;
std::shared_ptr<BrandKitDraft> BrandKitEditing::draft;

quillon::ChangeNotifier& BrandKitEditing::switched() {
  // Created on first use, so code that runs during static initialisation can already subscribe.
  static quillon::ChangeNotifier notifier;
  return notifier;
}

void BrandKitEditing::open(std::shared_ptr<BrandKitDraft> next) {
  // Compares pointers, not content: reopening the same draft object notifies nobody.
  if (next == draft) return;
  draft = std::move(next);
  // Sent after the assignment so that listeners reading the shared draft find the new one.
  switched().notifyListeners();
}

// Both parameters are taken by value because the coroutine may outlive the caller's strings; the
// copies live in its frame across the wait.
base::Future<void> openBrandKitForEditing(BrandKitLoader loader, std::string uid) {
  if (!loader) co_return;
  base::Future<std::optional<project::BrandKit>> loading = loader(uid);
  const std::optional<project::BrandKit> kit = co_await loading;
  if (!kit) co_return;
  auto draft = std::make_shared<BrandKitDraft>();
  // Seeding comes before open(), so followers never meet an empty draft.
  seedFrom(*draft, brandKitDraftViewOf(*kit, uid), uid);
  BrandKitEditing::open(std::move(draft));
}

namespace {

// Matches only at the start of the action and leaves rest untouched when it fails, so several
// prefixes can be tried in turn with the same variable.
bool cut(const std::string& action, const std::string& prefix, std::string& rest) {
  if (action.rfind(prefix, 0) != 0) return false;
  rest = action.substr(prefix.size());
  return true;
}

// A row index as the row published it; anything else names no row.
long indexOf(const std::string& text) {
  std::optional<std::size_t> index = draftIndex(text, static_cast<std::size_t>(-1));
  return index ? static_cast<long>(*index) : -1;
}

// "path:value", split at the first ":".
bool pathAndValue(const std::string& rest, std::string& path, std::string& value) {
  const std::string::size_type colon = rest.find(':');
  if (colon == std::string::npos) return false;
  path = rest.substr(0, colon);
  value = rest.substr(colon + 1);
  return true;
}

bool sectionAction(BrandKitDraft& draft, const std::string& action) {
  std::string rest;
  // When the first prefix matches, the second is not tried and rest keeps the text after the
  // first.
  const bool toggle = cut(action, "bk.token.perclass:", rest);
  if (!toggle && !cut(action, "bk.token.remove:", rest)) return false;
  std::string section, index;
  if (pathAndValue(rest, section, index)) {
    if (toggle)
      draft.toggleTokenPerClass(section, indexOf(index));
    else
      draft.removeToken(section, indexOf(index));
  }
  return true;
}

}  // namespace

bool handleBrandKitDraftAction(BrandKitDraft& draft, const std::string& action,
                               const std::function<void(const std::string&)>& copy) {
  std::string rest, path, value;
  // The colon is part of each prefix, which is why "bk.color:" does not catch "bk.color.remove:"
  // or "bk.color.copy:".
  if (cut(action, "bk.set:", rest) || cut(action, "bk.color:", rest)) {
    if (pathAndValue(rest, path, value)) draft.setField(path, value);
    return true;
  }
  // Text that is not a number leaves the draft as it was, yet the action still counts as handled.
  if (cut(action, "bk.num:", rest)) {
    if (pathAndValue(rest, path, value))
      if (std::optional<double> number = parseDraftNumber(value)) draft.setNumber(path, *number);
    return true;
  }
  if (cut(action, "bk.color.copy:", rest)) {
    const long index = indexOf(rest);
    // The range is checked here because colors is indexed directly. An empty copy function is
    // allowed and means nothing is copied.
    if (index >= 0 && static_cast<std::size_t>(index) < draft.colors.size() && copy)
      copy(trimDraftText(draft.colors[static_cast<std::size_t>(index)].light));
    return true;
  }
  using Remove = void (BrandKitDraft::*)(long);
  // Actions that take only a row index share one table of member functions; a new one needs just
  // another line here.
  const std::pair<const char*, Remove> removals[] = {
      {"bk.color.remove:", &BrandKitDraft::removeColor},
      {"bk.style.remove:", &BrandKitDraft::removeStyle},
      {"bk.style.font.clear:", &BrandKitDraft::clearStyleFont},
      {"bk.component.remove:", &BrandKitDraft::removeComponent},
      {"bk.icon.remove:", &BrandKitDraft::removeIconSet}};
  for (const auto& [prefix, remove] : removals)
    if (cut(action, prefix, rest)) {
      (draft.*remove)(indexOf(rest));
      return true;
    }
  return sectionAction(draft, action);
}

bool handleBrandKitAction(const std::string& action, const BrandKitLoader& load) {
  // The 9 is the length of "open-kit:". The future is dropped, so true is returned without knowing
  // whether the kit was found.
  if (action.rfind("open-kit:", 0) == 0) {
    (void)openBrandKitForEditing(load, action.substr(9));
    return true;
  }
  if (action.rfind("bk.", 0) != 0 || !BrandKitEditing::draft) return false;
  return handleBrandKitDraftAction(*BrandKitEditing::draft, action,
                                   [](const std::string& colour) { quillon::Clipboard::setData(colour); });
}

}  // namespace tovik::product_ui
