#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/preview/preview_tree.h"
#include "quillon/services/encodable_value.h"

namespace tovik::preview_engine {
class EmbeddedQuillonBridge;
class EmbeddedQuillonEngine;
}  // namespace tovik::preview_engine

namespace tovik::editor {

// The back end over one guest engine's bridge. It owns nothing: the panel disposes both.
class QuillonEmbeddedBackend : public LivePreviewBackend {
 public:
  QuillonEmbeddedBackend(std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge,
                         std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine);

  base::Future<void> render(std::string entryPath, PreviewOverrides overrides) override;
  base::Future<void> reload() override;
  base::Future<void> setVariable(const std::string& name, const base::Json& value) override;
  base::Future<void> setEnvironment(double width) override;
  base::Future<void> setAppearance(const std::string& brightness,
                                   const std::optional<std::string>& locale) override;
  base::Future<void> highlightElement(const std::string& elementId) override;
  base::Future<void> clearHighlight() override;
  base::Future<void> setSelectMode(bool enabled) override;
  base::Future<PreviewTree> inspectTree() override;
  base::Future<std::optional<base::Json>> inspectScreen() override;
  base::Future<std::optional<std::vector<std::uint8_t>>> screenshot(double pixelRatio) override;
  base::Future<void> commitSelection(PreviewPoint point) override;
  base::Future<void> navigate(const std::string& route) override;
  BackendCapabilities capabilities() const override { return BackendCapabilities::all(); }

  preview_engine::EmbeddedQuillonBridge& bridge() const { return *bridge_; }

  // A poll of the guest's tree: none when it is unchanged since the answer stamped `sinceTree`,
  // and the stamp of this answer to ask with next time.
  struct PolledTree {
    std::optional<PreviewTree> tree;
    std::optional<std::string> stamp;
  };
  base::Future<PolledTree> pollTree(std::optional<std::string> sinceTree);

 private:
  std::shared_ptr<preview_engine::EmbeddedQuillonBridge> bridge_;
  std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine_;
};

// The guest's "inspectTree" answer as inspector rows; an empty tree without an answer. Throws
// base::Json's type error for a value of the wrong kind.
[[nodiscard]] PreviewTree previewTreeFromGuestReply(std::optional<quillon::EncodableMap> reply);

}  // namespace tovik::editor
