#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"

namespace tovik::app {

// Rebuilds its whole subtree for each new content generation, cross-fading from the old screen.
class ContentGenerationView : public quillon::StatefulView {
 public:
  using Builder = std::function<quillon::ViewRef(quillon::BuildContext& context, int generation)>;
  ContentGenerationView(std::shared_ptr<quillon::ValueNotifier<int>> generation, Builder builder,
                        std::chrono::milliseconds duration)
      : generation(std::move(generation)), builder(std::move(builder)), duration(duration) {}
  std::shared_ptr<quillon::ValueNotifier<int>> generation;
  Builder builder;
  std::chrono::milliseconds duration;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "ContentGenerationView"; }
};

inline constexpr std::chrono::milliseconds kContentCrossFade{220};

}  // namespace tovik::app
