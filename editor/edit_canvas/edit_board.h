#pragma once

// The design board: every artboard of the project laid out in rows on a dotted, zoomable and
// pannable canvas, fitted into the viewport once per set of artboards.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/lifetime.h"
#include "editor/edit_canvas/artboard_cell.h"
#include "editor/edit_canvas/artboard_entry.h"
#include "editor/edit_canvas/route_board.h"
#include "quillon/foundation/geometry.h"
#include "quillon/interaction/transformation_controller.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {
class TovikRegister;
}

namespace tovik::editor {

class EditBoard : public quillon::StatefulView {
 public:
  explicit EditBoard(std::vector<ArtboardSpec> specs, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), specs(std::move(specs)) {}

  std::vector<ArtboardSpec> specs;
  // The one artboard that shows `transientText` instead of its own source.
  std::optional<std::string> transientId;
  std::optional<std::string> transientText;
  quillon::Size deviceSize{393, 852};
  std::string brightness = "light";
  std::optional<std::string> locale;
  // The runtime scope of the project's own theme and strings; without one the artboards resolve
  // them in the process's default scope.
  std::optional<std::string> scopeKey;
  BoardFileReader readFile;
  // Imports outside this folder are not read.
  std::string projectRoot;
  // The layer over each artboard once it has reported its tree; without one the artboards are bare.
  ArtboardOverlayBuilder overlayBuilder;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "EditBoard"; }
};

class EditBoardState : public quillon::StateOf<EditBoard> {
 public:
  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 8;

  void initState() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  [[nodiscard]] const quillon::TransformationController& transformation() const { return transformation_; }

 private:
  quillon::ViewRef buildContent(quillon::BuildContext& context);
  // Runs on every layout; fits once per set of artboard ids.
  void maybeFit(quillon::Size viewport);
  // Artboards follow the board's brightness and locale, not the platform's.
  void applyAppearance();

  quillon::TransformationController transformation_;
  std::optional<std::size_t> fittedHash_;
  std::shared_ptr<render::TovikRegister> register_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
