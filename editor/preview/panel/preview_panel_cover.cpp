/*
 * Controls the still image that covers the guest while a route lies over the panel or the layout
 * is changing. The start of either captures a snapshot; the end leads to beginReveal, which can
 * hold the cover until endReveal or a time limit. Input can lift the cover sooner through
 * yieldCoverToInput. Once the cover is no longer needed, a delayed eviction frees the image.
 */
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/panel/preview_route_cover.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "quillon/images/image_provider.h"

namespace tovik::editor {

void PreviewPanelWidgetState::onCoverChanged() {
  if (routeCover_->value()) {
    base::detach(refreshSnapshot());
  } else {
    beginReveal();
  }
}

base::Future<bool> PreviewPanelWidgetState::precacheSnapshot(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  // Taken before the first suspension, because the state may be destroyed while the image decodes.
  const base::LifetimeToken alive = life_.token();
  auto provider = std::make_shared<const quillon::MemoryImageProvider>(bytes);
  // Decoded before it is shown, so the swap does not flash.
  (void)co_await quillon::resolveImage(provider);
  if (alive.ended() || !mounted()) {
    // The image will not be shown, so its cache entry is removed here.
    quillon::ImageCache::shared().evict(provider->obtainKey());
    co_return false;
  }
  setState([&] {
    // The cache names memory images by their buffer's address, which a later buffer may reuse.
    if (snapshotImage_) quillon::ImageCache::shared().evict(snapshotImage_->obtainKey());
    // Bytes and provider change together, after the old entry was evicted while its buffer was
    // still held.
    snapshot_ = std::move(bytes);
    snapshotImage_ = std::move(provider);
  });
  co_return true;
}

void PreviewPanelWidgetState::dropSnapshot() {
  if (snapshotImage_) quillon::ImageCache::shared().evict(snapshotImage_->obtainKey());
  snapshot_.reset();
  snapshotImage_.reset();
}

base::Future<void> PreviewPanelWidgetState::refreshSnapshot() {
  // A request made during a running capture is dropped, not queued.
  if (!engine_ || snapshotInFlight_ || boardEditor_->editMode()) co_return;
  const base::LifetimeToken alive = life_.token();
  // A pending eviction could otherwise remove the last image while the new one is being captured.
  snapshotEviction_.cancel();
  snapshotInFlight_ = true;
  try {
    std::optional<std::vector<std::uint8_t>> bytes = co_await capturePreview();
    if (alive.alive() && bytes && mounted())
      (void)co_await precacheSnapshot(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
  } catch (const std::exception&) {
    // Without a fresh still image the last one (or none) stays.
  }
  // Also reached after a caught exception, so one failed capture does not block later ones.
  if (alive.alive()) snapshotInFlight_ = false;
}

void PreviewPanelWidgetState::beginReveal() {
  if (!mounted()) return;
  // Only a hidden guest with its own window is waited for; otherwise the image can go after the
  // usual delay.
  if (!guestHidden_ || !engine_ || !engine_->nativeChild) {
    scheduleSnapshotEviction();
    return;
  }
  // Lifts the cover even if endReveal is not called.
  revealTimer_ = base::Timer(kRevealLimit, [this] {
    if (mounted() && revealing_) setState([this] { revealing_ = false; });
  });
  if (!revealing_) setState([this] { revealing_ = true; });
}

void PreviewPanelWidgetState::endReveal() {
  revealTimer_.cancel();
  if (mounted() && revealing_) setState([this] { revealing_ = false; });
  scheduleSnapshotEviction();
}

bool PreviewPanelWidgetState::coverYieldsToInput() const {
  // A capture freeze and a route over the panel keep their cover; a dragged divider holds the
  // pointer itself.
  return !frozen_ && !routeCover_->value() && !panelResizeDragNotifier().value();
}

void PreviewPanelWidgetState::yieldCoverToInput() {
  if (!mounted() || !placeholderShown_ || !coverYieldsToInput()) return;
  layoutSettleTimer_.cancel();
  revealTimer_.cancel();
  setState([this] {
    // Remembered only while a layout is still going on, so that onLayoutBusyChanged skips the
    // settle phase when it ends.
    coverYielded_ = layoutBusy();
    layoutSettling_ = false;
    revealing_ = false;
  });
  scheduleSnapshotEviction();
}

void PreviewPanelWidgetState::scheduleSnapshotEviction() {
  if (!snapshot_) return;
  snapshotEviction_.run([this] {
    // Tested when the delay is over, since a cover shown in the meantime still needs the image.
    if (!mounted() || placeholderShown_ || !snapshot_) return;
    setState([this] { dropSnapshot(); });
  });
}

bool PreviewPanelWidgetState::layoutBusy() {
  // Either source is enough: if a divider drag ends while the other flag is set, the layout still
  // counts as busy.
  return panelResizeDragNotifier().value() || previewLayoutBusyNotifier().value();
}

void PreviewPanelWidgetState::onLayoutBusyChanged() {
  if (layoutBusy()) {
    layoutSettleTimer_.cancel();
    revealTimer_.cancel();
    // A new busy phase starts over, so an earlier yield to input does not carry into it.
    if ((layoutSettling_ || revealing_ || coverYielded_) && mounted())
      setState([this] {
        layoutSettling_ = false;
        revealing_ = false;
        coverYielded_ = false;
      });
    base::detach(refreshSnapshot());
    return;
  }
  if (!mounted()) return;
  if (coverYielded_) {
    // Input already showed the guest: the layout that went on under it needs no settle.
    setState([this] { coverYielded_ = false; });
    scheduleSnapshotEviction();
    return;
  }
  setState([this] { layoutSettling_ = true; });
  layoutSettleTimer_ = base::Timer(kLayoutSettleDelay, [this] {
    if (!mounted()) return;
    // Runs before layoutSettling_ is cleared: for a hidden native guest revealing_ is then already
    // set, leaving no gap between the two phases.
    beginReveal();
    setState([this] { layoutSettling_ = false; });
  });
}

}  // namespace tovik::editor
