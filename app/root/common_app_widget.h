#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/content/runtime_project_config.h"
#include "base/async/future.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/views/stateful_view.h"

namespace tovik::language {
class TovikSubscribeVariable;
}

namespace tovik::app {

// Yields the folder of HTTP mock files of the open project, asked anew for every request.
using HttpMockDirectoryProvider = std::function<base::Future<std::optional<std::string>>()>;

// The root view of a studio window: sets up what the renderer needs from its host, loads the
// studio's own interface project and shows its entry view (black until then).
class CommonAppWidget : public quillon::StatefulView {
 public:
  CommonAppWidget(std::string mode, HttpMockDirectoryProvider httpMockDirectory)
      : mode(std::move(mode)), httpMockDirectory(std::move(httpMockDirectory)) {}
  std::string mode;
  HttpMockDirectoryProvider httpMockDirectory;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "CommonAppWidget"; }
};

class CommonAppState : public quillon::StateOf<CommonAppWidget>, public quillon::AppLifecycleObserver {
 public:
  CommonAppState();
  ~CommonAppState() override;

  void initState() override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  void setupDependencies();
  void didChangeAppLifecycleState(quillon::AppLifecycleState state) override;
  void didChangeLocales(const std::vector<std::string>& locales) override;

  bool ready() const;
  const RuntimeProjectConfig& config() const;
  // What stopped the interface project from loading, when something did.
  const std::optional<std::string>& failure() const;

  static std::vector<std::string> osLocales();
  // Follows the current strings controller's variable, once per variable.
  void subscribeLocale();
  void refreshAcceptLanguage();
  // How many times the Accept-Language text was recomputed (for checks).
  int acceptLanguageRefreshes() const;

  // What outlives this state while its project configuration resolves.
  struct Shared;

 private:
  static base::Future<void> resolveProjectConfig(std::shared_ptr<Shared> shared);
  void afterFirstFrame();

  std::shared_ptr<Shared> shared_;
};

}  // namespace tovik::app
