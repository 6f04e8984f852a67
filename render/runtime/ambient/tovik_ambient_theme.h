#pragma once

#include <functional>
#include <memory>

#include "language/values/tovik_value.h"
#include "quillon/views/stateful_view.h"
#include "render/components/theme/tovik_theme_data_mapper.h"
#include "render/runtime/ambient/tovik_ambient_switches.h"

namespace tovik::render {

class TovikAmbientScope;

// Connects rendered documents to their ambient theme: rebuilds its subtree when the scope's theme
// document changes, and tells the scope's controllers the platform brightness, the platform
// locale and the view's width after each frame in which they may have changed.
class TovikAmbientTheme : public quillon::StatefulView {
 public:
  explicit TovikAmbientTheme(quillon::ViewRef child, std::shared_ptr<TovikAmbientScope> scope = nullptr,
                             quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)), scope(std::move(scope)) {}

  quillon::ViewRef child;
  // Absent: the default ambient scope.
  std::shared_ptr<TovikAmbientScope> scope;

  // What is pushed and how a theme document applies are the host's switches.
  using ThemeApplier = TovikAmbientSwitches::ThemeApplier;

  // The scope a theme document is read from and subscribed to.
  TovikAmbientScope& readScope() const;
  // The scope the platform's report is pushed to.
  TovikAmbientScope& pushScope() const;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikAmbientTheme"; }
};

}  // namespace tovik::render
