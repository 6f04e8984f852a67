#pragma once

#include <functional>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The page shown while no tab is open: the chrome document "chrome/components/editor_empty"
// drawn by the host's chrome surface, or, when there is none or it draws nothing, a short
// notice that the layout did not load.
class WelcomePage : public quillon::StatelessView {
 public:
  static constexpr const char* kSourceName = "chrome/components/editor_empty.tovik";
  static constexpr const char* kChromePath = "chrome/components/editor_empty";

  explicit WelcomePage(std::function<quillon::ViewRef(quillon::BuildContext&)> surface = {}, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), surface(std::move(surface)) {}
  // Builds the chrome document; null when it cannot be loaded, parsed or drawn.
  std::function<quillon::ViewRef(quillon::BuildContext&)> surface;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "WelcomePage"; }
  // The notice, in Russian in both interface languages.
  static quillon::ViewRef broken(quillon::BuildContext& context);
};

}  // namespace tovik::editor
