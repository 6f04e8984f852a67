#pragma once

#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::preview_engine {

// Shows one document of a project in a guest engine of its own: creates the engine, renders the
// entry once the guest is ready, and disposes both when it goes. Stands where the live preview
// panel will be.
class EmbeddedQuillonHostView : public quillon::StatefulView {
 public:
  explicit EmbeddedQuillonHostView(std::string entryPath, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), entryPath(std::move(entryPath)) {}

  std::string entryPath;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "EmbeddedQuillonHostView"; }
};

}  // namespace tovik::preview_engine
