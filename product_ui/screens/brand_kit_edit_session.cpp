/*
 * Runs the kit editor without knowing its views: action strings come in through `handle`, change
 * the draft or start a coroutine, and the screen is told through the effects. Loading replaces the
 * draft and clears the dirty mark, while edits set it only when the draft reports a change. The
 * coroutines hold the session weakly while they wait for the host, then lock it again and check
 * `shown_` before they touch anything. Calling `close` clears that flag, ends the reload
 * subscription and withdraws the published context.
 */
#include "product_ui/screens/brand_kit_edit_session.h"

#include <algorithm>
#include <exception>

#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/shell/shell_actions.h"

namespace tovik::product_ui {
namespace {

// Tests for the prefix at position 0 only and leaves `rest` untouched when it does not match. With
// the prefix "bk.font.use:", the action "bk.font.use:abc" gives "abc".
bool kitEditCut(const std::string& action, const char* prefix, std::string& rest) {
  const std::string text(prefix);
  if (action.rfind(text, 0) != 0) return false;
  rest = action.substr(text.size());
  return true;
}

// Splits at each colon and keeps empty pieces, so the result has at least one element:
// "remove:x:2" gives three parts, "add:" gives "add" and "", and an empty text gives one empty
// part.
std::vector<std::string> kitEditParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) return parts;
    start = colon + 1;
  }
}

std::optional<std::size_t> kitEditIndex(const std::string& text) {
  return draftIndex(text, static_cast<std::size_t>(-1));
}

// An exception_ptr can be read only by rethrowing it. Whatever does not derive from std::exception
// has no message to show and becomes "?".
std::string kitEditFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "?";
}

// The prefixes the draft's own handler carries out, none of which needs the screen.
constexpr const char* kKitEditDraftPrefixes[] = {
    "bk.set:",          "bk.num:",         "bk.color:",
    "bk.color.remove:", "bk.color.copy:",  "bk.style.font.clear:",
    "bk.style.remove:", "bk.icon.remove:", "bk.component.remove:"};

}  // namespace

bool handleBrandKitGlyphAction(const std::string& action,
                               const std::function<void(const std::string&)>& copy) {
  std::string rest;
  if (!kitEditCut(action, "bk.icon.glyph:", rest)) return false;
  const std::string glyph = trimDraftText(rest);
  // An empty glyph or a missing copy function still counts as handled, so the action is not
  // offered to later handlers.
  if (!glyph.empty() && copy) copy(glyph);
  return true;
}

BrandKitEditSession::BrandKitEditSession(BrandKitEditInputs inputs, BrandKitEditEffects effects)
    : inputs_(std::move(inputs)), effects_(std::move(effects)) {
  // Counts the draft's notifications. The count alone does not make the kit dirty, because loading
  // may notify as well; `edit` compares it around a change.
  draftChanges_ = draft_->addListener([this] { ++edits_; });
  listen();
}

BrandKitEditSession::~BrandKitEditSession() = default;

void BrandKitEditSession::setInputs(BrandKitEditInputs inputs) {
  // Compares the pointers, so new inputs with the same notifier keep the existing subscription.
  const bool moved = inputs.projectDataRevision != inputs_.projectDataRevision;
  inputs_ = std::move(inputs);
  if (moved) listen();
}

void BrandKitEditSession::listen() {
  // Drops the old subscription before taking the new one, so two notifiers are never followed at
  // once. With a null notifier no subscription remains.
  reloadSignal_.reset();
  listened_ = inputs_.projectDataRevision;
  if (listened_) reloadSignal_ = listened_->addListener([this] { onReloadSignal(); });
}

// Outside changes are taken only while nothing would be overwritten; one that is ignored is
// not remembered.
void BrandKitEditSession::onReloadSignal() {
  // A reload seeds the whole draft again, which would discard unsaved edits or change the draft in
  // the middle of a save.
  if (!shown_ || dirty_ || saving_) return;
  (void)reload(weak_from_this(), kitId_);
}

void BrandKitEditSession::followRoute(const std::string& id) {
  // The same id loads again while the draft is not loaded, so a load that gave nothing can be
  // retried by following the route once more.
  if (id == kitId_ && draft_->loaded) return;
  kitId_ = id;
  (void)reload(weak_from_this(), kitId_);
}

void BrandKitEditSession::dragPane(double dx) {
  // The width is clamped at each step and the excess is forgotten: from 360 a step of -100 gives
  // 280, not 260, and a following step of +10 gives 290.
  paneWidth_ = std::clamp(paneWidth_ + dx, kPaneMin, kPaneMax);
  if (effects_.rebuild) effects_.rebuild();
}

void BrandKitEditSession::close() {
  // Makes a second call harmless, so the context is cleared only once.
  if (!shown_) return;
  shown_ = false;
  reloadSignal_.reset();
  if (inputs_.publishBrandKitContext) inputs_.publishBrandKitContext(std::nullopt);
}

void BrandKitEditSession::markDirty() {
  // Only the change from clean to dirty asks for a rebuild; further edits return here.
  if (dirty_) return;
  dirty_ = true;
  if (effects_.rebuild) effects_.rebuild();
}

void BrandKitEditSession::publishContext() {
  if (inputs_.publishBrandKitContext) inputs_.publishBrandKitContext(contextSnapshot(*draft_));
}

template <class Edit>
void BrandKitEditSession::edit(Edit&& change) {
  // Compares the count before and after, so a change the draft ignored leaves the kit clean. This
  // relies on the draft notifying its listeners before `change` returns.
  const int before = edits_;
  change();
  if (edits_ != before) markDirty();
}

bool BrandKitEditSession::handle(const std::string& action) {
  if (action.rfind("bk.", 0) != 0) return false;
  // Actions that need the session are tried first; the prefixes that the draft handles alone come
  // after them. A "bk." action that matches nowhere returns false, as does one without that start.
  if (handleArgument(action) || handleNamed(action)) return true;
  for (const char* prefix : kKitEditDraftPrefixes)
    if (action.rfind(prefix, 0) == 0) {
      edit([&] { handleBrandKitDraftAction(*draft_, action, effects_.copy); });
      return true;
    }
  return false;
}

// The actions that carry an argument and need more than the draft.
bool BrandKitEditSession::handleArgument(const std::string& action) {
  std::string rest;
  if (kitEditCut(action, "bk.token.", rest)) {
    // "bk.token.remove:x:2" is cut to "remove:x:2" and removes entry 2 of "x". A wrong number of
    // parts, an unknown verb or an unusable index changes nothing, yet the action counts as
    // handled.
    const std::vector<std::string> parts = kitEditParts(rest);
    if (parts.size() == 2 && parts[0] == "add") edit([&] { draft_->addToken(parts[1]); });
    if (parts.size() == 3 && (parts[0] == "remove" || parts[0] == "perclass"))
      if (std::optional<std::size_t> index = kitEditIndex(parts[2])) {
        const long at = static_cast<long>(*index);
        edit([&] {
          if (parts[0] == "remove")
            draft_->removeToken(parts[1], at);
          else
            draft_->toggleTokenPerClass(parts[1], at);
        });
      }
    return true;
  }
  if (kitEditCut(action, "bk.color.add:", rest)) {
    edit([&] { draft_->addColor(rest); });
    return true;
  }
  if (kitEditCut(action, "bk.font.pick.style:", rest)) {
    if (std::optional<std::size_t> index = kitEditIndex(rest)) {
      // The target stays until "bk.font.pick" clears it or another style is picked; using a font
      // does not reset it.
      fontPickTarget_ = index;
      if (effects_.rebuild) effects_.rebuild();
    }
    return true;
  }
  // The future is dropped here and in the other calls of this kind. The coroutine goes on by
  // itself and marks the kit dirty when its result has been applied.
  if (kitEditCut(action, "bk.font.use:", rest)) {
    (void)useFont(weak_from_this(), rest);
    return true;
  }
  if (handleBrandKitGlyphAction(action, effects_.copy)) return true;
  if (kitEditCut(action, "bk.icon.use:", rest)) {
    (void)useIcon(weak_from_this(), rest);
    return true;
  }
  return false;
}

bool BrandKitEditSession::handleNamed(const std::string& action) {
  if (action == "bk.component.add") {
    edit([&] { draft_->addComponent(); });
  } else if (action == "bk.icon.pick") {
    // The document shows its own icon picker.
  } else if (action == "bk.font.import") {
    (void)importFont(weak_from_this());
  } else if (action == "bk.logo.upload") {
    (void)uploadLogo(weak_from_this());
  } else if (action == "bk.font.pick") {
    // No target means that the next font becomes the kit's default font.
    fontPickTarget_.reset();
    if (effects_.rebuild) effects_.rebuild();
  } else if (action == "bk.style.add") {
    edit([&] { draft_->addStyle(); });
  } else if (action == "bk.neutrals.generate") {
    // Goes by the returned flag instead of the notification count that `edit` uses.
    if (draft_->generateNeutrals()) markDirty();
  } else if (action == "bk.save") {
    // Ignores a second save while one is running, whether it comes from a button or from the
    // markup.
    if (!saving_) (void)save(weak_from_this());
  } else if (action == "bk.delete") {
    (void)remove(weak_from_this());
  } else if (action == "bk.back") {
    if (inputs_.navigate)
      inputs_.navigate("/brand-kits");
    else
      navigateProductWindow("/brand-kits");
  } else {
    return false;
  }
  return true;
}

// The parameters are taken by value because the coroutine outlives its caller's expression; a
// reference to kitId_ could change or dangle during the wait.
base::Future<void> BrandKitEditSession::reload(std::weak_ptr<BrandKitEditSession> weak, std::string id) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.loadBrandKitView) co_return;
  base::Future<std::optional<BrandKitDraftView>> loading = self->inputs_.loadBrandKitView(id);
  // Lets go of the session before waiting, so a slow load does not keep a closed editor alive. The
  // other coroutines do the same around their host calls.
  self.reset();
  const std::optional<BrandKitDraftView> view = co_await loading;
  self = weak.lock();
  // A missing view leaves the draft and its dirty mark as they were.
  if (!self || !self->shown_ || !view) co_return;
  seedFrom(*self->draft_, *view, id);
  self->dirty_ = false;
  if (self->effects_.rebuild) self->effects_.rebuild();
  // Publishes before the usage is asked for, so the snapshot does not wait for the second request.
  self->publishContext();
  if (!self->inputs_.loadBrandKitUsage) co_return;
  base::Future<std::optional<std::vector<std::string>>> usage = self->inputs_.loadBrandKitUsage(id);
  self.reset();
  std::optional<std::vector<std::string>> projects = co_await usage;
  self = weak.lock();
  // Usage is set outside `edit`, so it does not make the kit dirty even if the draft notifies.
  if (self && self->shown_ && projects) self->draft_->setUsage(std::move(*projects));
}

// A failed save ends the saving mark and keeps the edits marked unsaved, so the person can
// save again.
base::Future<void> BrandKitEditSession::save(std::weak_ptr<BrandKitEditSession> weak) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.saveBrandKit) co_return;
  self->saving_ = true;
  self->draft_->setSaving(true);
  if (self->effects_.rebuild) self->effects_.rebuild();
  base::Future<void> saving = self->inputs_.saveBrandKit(toSave(*self->draft_));
  // Holds the draft separately, so it stays valid across the wait while the session itself may go.
  std::shared_ptr<BrandKitDraft> draft = self->draft_;
  self.reset();
  // Keeps the error for later, so success and failure both pass the lock and the `shown_` check
  // before any state changes.
  std::exception_ptr failure;
  try {
    co_await saving;
  } catch (...) {
    failure = std::current_exception();
  }
  self = weak.lock();
  if (!self || !self->shown_) co_return;
  self->saving_ = false;
  draft->setSaving(false);
  if (failure) {
    if (self->effects_.showFailure) self->effects_.showFailure("saveFailed", kitEditFailureText(failure));
  } else {
    self->dirty_ = false;
    draft->markSaved();
    self->publishContext();
  }
  if (self->effects_.rebuild) self->effects_.rebuild();
}

base::Future<void> BrandKitEditSession::useFont(std::weak_ptr<BrandKitEditSession> weak, std::string slug) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.vendorFont) co_return;
  base::Future<std::optional<VendoredKitFile>> vendoring = self->inputs_.vendorFont(self->kitId_, slug);
  self.reset();
  const std::optional<VendoredKitFile> font = co_await vendoring;
  self = weak.lock();
  if (!self || !self->shown_ || !font) co_return;
  // The target is read after the wait, so the font goes to the style picked at that moment, or to
  // the default font when none is.
  if (self->fontPickTarget_)
    self->draft_->applyStyleFont(static_cast<long>(*self->fontPickTarget_), font->family, font->relativePath);
  else
    self->draft_->applyDefaultFont(font->family, font->relativePath);
  self->markDirty();
}

base::Future<void> BrandKitEditSession::useIcon(std::weak_ptr<BrandKitEditSession> weak, std::string slug) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.vendorIcon) co_return;
  base::Future<std::optional<VendoredKitFile>> vendoring = self->inputs_.vendorIcon(self->kitId_, slug);
  self.reset();
  const std::optional<VendoredKitFile> icons = co_await vendoring;
  self = weak.lock();
  if (!self || !self->shown_ || !icons) co_return;
  // The chosen slug is passed on along with the family and path that the host returned.
  self->draft_->applyIconSet(icons->family, icons->relativePath, slug);
  self->markDirty();
}

base::Future<void> BrandKitEditSession::importFont(std::weak_ptr<BrandKitEditSession> weak) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.importLocalFont) co_return;
  base::Future<std::optional<std::string>> importing = self->inputs_.importLocalFont();
  self.reset();
  const std::optional<std::string> slug = co_await importing;
  self = weak.lock();
  // An imported font takes the same way as a chosen one: its slug is vendored into the kit and
  // applied to the current target.
  if (self && self->shown_ && slug) co_await useFont(weak, *slug);
}

base::Future<void> BrandKitEditSession::uploadLogo(std::weak_ptr<BrandKitEditSession> weak) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.uploadLogo) co_return;
  base::Future<std::optional<std::string>> uploading =
      self->inputs_.uploadLogo(self->kitId_, self->effects_.shown);
  self.reset();
  const std::optional<std::string> path = co_await uploading;
  self = weak.lock();
  if (!self || !self->shown_ || !path) co_return;
  self->draft_->addLogo(*path);
  self->markDirty();
}

// Asks the brand kits screen's question first; the kit goes only after "Delete".
base::Future<void> BrandKitEditSession::remove(std::weak_ptr<BrandKitEditSession> weak) {
  std::shared_ptr<BrandKitEditSession> self = weak.lock();
  if (!self || !self->inputs_.deleteBrandKit || !self->effects_.confirmDelete) co_return;
  // Copied before the question, so the kit deleted is the one that was asked about, even if the
  // route moves to another kit meanwhile.
  const std::string id = self->kitId_;
  base::Future<bool> asked =
      self->effects_.confirmDelete(self->draft_->name.empty() ? id : self->draft_->name);
  self.reset();
  const bool confirmed = co_await asked;
  self = weak.lock();
  if (!confirmed || !self || !self->shown_) co_return;
  base::Future<void> deleting = self->inputs_.deleteBrandKit(id);
  self.reset();
  std::exception_ptr failure;
  try {
    co_await deleting;
  } catch (...) {
    failure = std::current_exception();
  }
  self = weak.lock();
  if (!self || !self->shown_) co_return;
  if (failure) {
    if (self->effects_.showFailure) self->effects_.showFailure("deleteFailed", kitEditFailureText(failure));
    co_return;
  }
  // Leaves through the action table, so the choice between the host's navigation and the product
  // window's router is made in one place.
  self->handle("bk.back");
}

}  // namespace tovik::product_ui
