#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/values/tovik_value.h"
#include "product_ui/brandkit/brand_kit_draft.h"
#include "product_ui/brandkit/brand_kit_draft_io.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/screens/shown_context.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/element.h"
#include "quillon/views/view.h"

namespace tovik::product_ui {

// A font or icon font copied into a kit: its family and its path inside the kit's folder.
struct VendoredKitFile {
  std::string family;
  std::string relativePath;
};

// What the kit editor is given by its element; an absent function does nothing.
struct BrandKitEditInputs {
  std::function<base::Future<std::optional<BrandKitDraftView>>(const std::string& id)> loadBrandKitView;
  // Notifies when the open project's data change.
  quillon::Listenable* projectDataRevision = nullptr;
  std::function<quillon::ViewRef(quillon::BuildContext&)> chatPane;
  // The draft's snapshot for the agent; none clears it.
  std::function<void(const std::optional<language::TovikValue>& snapshot)> publishBrandKitContext;
  MarkupLoader loadMarkup;
  std::function<base::Future<std::optional<std::vector<std::string>>>(const std::string& id)>
      loadBrandKitUsage;
  std::function<base::Future<std::optional<VendoredKitFile>>(const std::string& id, const std::string& slug)>
      vendorFont;
  // The imported font's catalogue slug.
  std::function<base::Future<std::optional<std::string>>()> importLocalFont;
  std::function<base::Future<std::optional<VendoredKitFile>>(const std::string& id, const std::string& slug)>
      vendorIcon;
  // Copies a picked image into the kit: its kit-relative path, none when nothing was taken. A
  // dialog of the studio's own goes over the screen while it is shown.
  std::function<base::Future<std::optional<std::string>>(const std::string& id, ShownContext screen)>
      uploadLogo;
  std::function<base::Future<void>(const BrandKitSaveRequest& request)> saveBrandKit;
  std::function<base::Future<void>(const std::string& id)> deleteBrandKit;
  // The product window's router when none.
  std::function<void(const std::string& path)> navigate;
};

// What the session asks of the screen that shows it.
struct BrandKitEditEffects {
  std::function<void()> rebuild;
  std::function<void(const std::string& text)> copy;
  // The brand kits screen's confirmation for a kit of that name.
  std::function<base::Future<bool>(const std::string& name)> confirmDelete;
  // A failed save or deletion: the text key and what went wrong.
  std::function<void(const std::string& key, const std::string& detail)> showFailure;
  // The screen's place while it is shown.
  ShownContext shown;
};

// The kit editor's state and its action table: the draft, the saving and dirty marks, the chat
// pane's width and the text style the next chosen font goes to. Results that arrive after
// `close` are dropped.
class BrandKitEditSession : public std::enable_shared_from_this<BrandKitEditSession> {
 public:
  static constexpr double kPaneMin = 280;
  static constexpr double kPaneMax = 560;

  BrandKitEditSession(BrandKitEditInputs inputs, BrandKitEditEffects effects);
  ~BrandKitEditSession();

  const std::shared_ptr<BrandKitDraft>& draft() const { return draft_; }
  const BrandKitEditInputs& inputs() const { return inputs_; }
  bool saving() const { return saving_; }
  bool dirty() const { return dirty_; }
  double paneWidth() const { return paneWidth_; }
  const std::string& kitId() const { return kitId_; }
  std::optional<std::size_t> fontPickTarget() const { return fontPickTarget_; }

  // The element gave new inputs; a new counter is followed instead of the old one.
  void setInputs(BrandKitEditInputs inputs);
  // True for every action of the table, also when it changed nothing.
  bool handle(const std::string& action);
  // The route's kit id: another kit, or a draft not yet loaded, loads again.
  void followRoute(const std::string& id);
  void dragPane(double dx);
  void close();

 private:
  void listen();
  void onReloadSignal();
  void markDirty();
  void publishContext();
  // Runs an edit of the draft; the dirty mark follows only when the draft changed.
  template <class Edit>
  void edit(Edit&& change);
  bool handleNamed(const std::string& action);
  bool handleArgument(const std::string& action);

  static base::Future<void> reload(std::weak_ptr<BrandKitEditSession> weak, std::string id);
  static base::Future<void> save(std::weak_ptr<BrandKitEditSession> weak);
  static base::Future<void> useFont(std::weak_ptr<BrandKitEditSession> weak, std::string slug);
  static base::Future<void> useIcon(std::weak_ptr<BrandKitEditSession> weak, std::string slug);
  static base::Future<void> importFont(std::weak_ptr<BrandKitEditSession> weak);
  static base::Future<void> uploadLogo(std::weak_ptr<BrandKitEditSession> weak);
  static base::Future<void> remove(std::weak_ptr<BrandKitEditSession> weak);

  BrandKitEditInputs inputs_;
  BrandKitEditEffects effects_;
  std::shared_ptr<BrandKitDraft> draft_ = std::make_shared<BrandKitDraft>();
  quillon::ListenerHandle draftChanges_;
  quillon::ListenerHandle reloadSignal_;
  quillon::Listenable* listened_ = nullptr;
  int edits_ = 0;
  bool saving_ = false;
  bool dirty_ = false;
  bool shown_ = true;
  double paneWidth_ = 360;
  std::string kitId_;
  std::optional<std::size_t> fontPickTarget_;
};

// "bk.icon.glyph:" + glyph puts the trimmed glyph on the clipboard unless it is empty; false
// for any other action.
bool handleBrandKitGlyphAction(const std::string& action,
                               const std::function<void(const std::string&)>& copy);

}  // namespace tovik::product_ui
