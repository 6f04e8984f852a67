/*
 * Moves data two ways between an ambient scope and the views below it. Downwards, the state
 * listens to the scope's "theme" value and, on a change, rebuilds with the theme document applied
 * around the child. Upwards, a change of dependencies gathers brightness, locale and width and
 * hands them to the scope's controllers after the frame. The listener and the after-frame callback
 * both reach the state through a weak handle that dispose empties.
 */
#include "render/runtime/ambient/tovik_ambient_theme.h"

#include <optional>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/media_query.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {

TovikAmbientScope& TovikAmbientTheme::readScope() const { return scope ? *scope : TovikAmbient::scope(); }

// A scope given to the view wins, then the host's runtime scope, then the ambient one; readScope
// skips the runtime scope, so reading and pushing may use different scopes.
TovikAmbientScope& TovikAmbientTheme::pushScope() const {
  if (scope) return *scope;
  if (tovikRenderHost().ambient.runtimeScope) return *tovikRenderHost().ambient.runtimeScope;
  return TovikAmbient::scope();
}

namespace {

class TovikAmbientThemeState : public quillon::StateOf<TovikAmbientTheme> {
 public:
  TovikAmbientThemeState() : alive_(std::make_shared<TovikAmbientThemeState*>(this)) {
    std::weak_ptr<TovikAmbientThemeState*> weak = alive_;
    listener_ = language::makeTovikListener([weak] {
      if (auto self = weak.lock()) (*self)->onAmbientChanged();
    });
  }

  void initState() override { listen(); }

  void didUpdateView(const quillon::View& oldView) override {
    // Identity, not equality: another scope object is another theme source.
    if (static_cast<const TovikAmbientTheme&>(oldView).scope == view().scope) return;
    // Stopping comes first: listen overwrites listened_, after which the old source could no
    // longer be told to drop the listener.
    stopListening();
    listen();
  }

  void dispose() override {
    stopListening();
    alive_.reset();
  }

  void didChangeDependencies() override { pushUpwards(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    language::TovikValue theme = view().readScope().resolve("theme");
    // The scope may hold a variable instead of the document itself; its current value is taken at
    // each build.
    if (auto* variable = theme.objectPtr<language::TovikSubscribeVariable>()) theme = variable->value();
    if (!theme.isMap() || !tovikRenderHost().ambient.applyThemeDocument) return view().child;
    return tovikRenderHost().ambient.applyThemeDocument(context, theme.asMap(), view().child);
  }

 private:
  void listen() {
    language::TovikValue theme = view().readScope().resolve("theme");
    auto listenable = std::dynamic_pointer_cast<language::TovikListenable>(theme.isObject() ? theme.asObject() : nullptr);
    // A plain value cannot announce changes, so listened_ stays empty and stopListening has
    // nothing to remove.
    if (!listenable) return;
    listenable->addListener(listener_);
    listened_ = std::move(listenable);
  }

  void stopListening() {
    if (listened_) listened_->removeListener(listener_);
    listened_.reset();
  }

  void onAmbientChanged() {
    if (mounted()) setState();
  }

  void pushUpwards() {
    std::optional<std::string> brightness;
    std::optional<std::string> locale;
    std::optional<double> width;
    const quillon::MediaQueryData* media = nullptr;
    if (tovikRenderHost().ambient.followPlatformBrightness || tovikRenderHost().ambient.followViewWidth) {
      media = quillon::MediaQuery::maybeOf(context());
    }
    if (tovikRenderHost().ambient.followPlatformBrightness) {
      // Missing media data counts as light, whereas the width is then left out: with all switches
      // on and no media, the report holds "light" and a locale but no width.
      const bool dark = media && media->platformBrightness == quillon::Brightness::dark;
      brightness = dark ? "dark" : "light";
    }
    if (tovikRenderHost().ambient.followPlatformLocale) {
      locale = tovikRenderHost().ambient.platformLocale ? tovikRenderHost().ambient.platformLocale()
                                                        : std::string("en-US");
    }
    if (tovikRenderHost().ambient.followViewWidth && media) width = media->size.width;
    if (!brightness && !locale && !width) return;
    // Chosen now rather than after the frame, so a runtime scope installed in between does not
    // redirect this report.
    TovikAmbientScope* target = &view().pushScope();
    // Keeps a host-built scope alive until the report is delivered.
    std::shared_ptr<TovikAmbientScope> held =
        view().scope ? view().scope : tovikRenderHost().ambient.runtimeScope;
    std::weak_ptr<TovikAmbientThemeState*> weak = alive_;
    // Controllers never change state while views are building.
    tovikAfterFrame([weak, target, held, brightness, locale, width] {
      auto self = weak.lock();
      if (!self || !(*self)->mounted()) return;
      // Controllers are looked up on delivery, so one made since the report was gathered is
      // reached and one already gone is skipped.
      std::shared_ptr<TovikThemeController> theme = target->themeController.lock();
      std::shared_ptr<TovikStringsController> strings = target->stringsController.lock();
      if (brightness && theme) theme->setSystemBrightness(*brightness);
      if (locale && strings) strings->setSystemLocale(*locale);
      if (width && theme) theme->setViewWidth(*width);
    });
  }

  language::TovikListener listener_;
  std::shared_ptr<language::TovikListenable> listened_;
  std::shared_ptr<TovikAmbientThemeState*> alive_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikAmbientTheme::createState() const {
  return std::make_unique<TovikAmbientThemeState>();
}

}  // namespace tovik::render
