#include "render/builders/widgets/logic/tovik_device_builders.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/components/toast/tovik_toast.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_geolocation_interface.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariablePtr;
using language::TovikValue;

bool isPlain(const TovikSubscribeVariablePtr& variable) {
  return variable && !dynamic_cast<language::TovikMemberSubscribeVariable*>(variable.get());
}

void writeSilently(const TovikSubscribeVariablePtr& variable, const TovikValue& value) {
  if (isPlain(variable)) tovikWriteVariable(*variable, value, TovikNotify::silently);
}

// A callback without arguments whose one handler ignores the argument map.
TovikValue callbackValue(std::function<void()> run) {
  return TovikValue(std::make_shared<language::TovikCallbackVariable>(
      std::vector<std::string>{},
      std::vector<language::TovikCallbackVariable::Statement>{[run = std::move(run)](const language::TovikMapPtr&) {
        run();
        return TovikValue();
      }}));
}

const char* statusName(TovikGeoStatus status) {
  switch (status) {
    case TovikGeoStatus::granted: return "granted";
    case TovikGeoStatus::denied: return "denied";
    case TovikGeoStatus::deniedForever: return "deniedForever";
    default: return "unavailable";
  }
}

class TovikGeoDataWidget : public quillon::StatefulView {
 public:
  explicit TovikGeoDataWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  std::shared_ptr<TovikGeolocationInterface> geolocation;
  TovikSubscribeVariablePtr supported, status, latitude, longitude, request;
  language::TovikCallbackVariablePtr onLocated;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

class TovikGeoDataState : public quillon::StateOf<TovikGeoDataWidget> {
 public:
  void initState() override { publishInitial(); }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikGeoDataWidget&>(oldView);
    if (old.supported != view().supported || old.status != view().status || old.request != view().request) {
      publishInitial();
    }
  }
  void dispose() override { alive_.end(); }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void publishInitial() {
    const bool present = view().geolocation != nullptr;
    writeSilently(view().supported, TovikValue(present));
    writeSilently(view().status, TovikValue(present ? "idle" : "unavailable"));
    writeSilently(view().request, callbackValue([this, alive = alive_.token()] {
                    if (alive.alive()) requestPosition();
                  }));
  }

  void requestPosition() {
    if (!view().geolocation || requesting_) return;
    requesting_ = true;
    tovikWritePlainVariable(view().status, TovikValue("requesting"));
    waiting_ = waitFor(view().geolocation->requestPosition(), alive_.token());
  }

  // `this` is touched only while `alive` says the state still exists.
  base::Future<void> waitFor(base::Future<TovikGeoResult> pending, base::LifetimeToken alive) {
    std::optional<TovikGeoResult> result;
    try {
      result = co_await pending;
    } catch (const std::exception&) {
      result.reset();
    }
    if (alive.ended()) co_return;
    requesting_ = false;
    if (!result) {
      tovikWritePlainVariable(view().status, TovikValue("unavailable"));
      co_return;
    }
    located(*result);
  }

  void located(const TovikGeoResult& result) {
    const TovikGeoDataWidget& v = view();
    if (result.status != TovikGeoStatus::granted || !result.position) {
      tovikWritePlainVariable(v.status, TovikValue(statusName(result.status)));
      return;
    }
    tovikWritePlainVariable(v.latitude, TovikValue(result.position->latitude));
    tovikWritePlainVariable(v.longitude, TovikValue(result.position->longitude));
    tovikWritePlainVariable(v.status, TovikValue("granted"));
    if (!v.onLocated) return;
    auto arguments = std::make_shared<language::TovikMap>();
    const std::vector<std::string>& names = v.onLocated->argumentNames();
    if (!names.empty()) arguments->set(TovikValue(names[0]), TovikValue(result.position->latitude));
    if (names.size() >= 2) arguments->set(TovikValue(names[1]), TovikValue(result.position->longitude));
    v.onLocated->call(arguments);
  }

  bool requesting_ = false;
  base::Future<void> waiting_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> TovikGeoDataWidget::createState() const { return std::make_unique<TovikGeoDataState>(); }

class TovikPermissionDataWidget : public quillon::StatefulView {
 public:
  explicit TovikPermissionDataWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  TovikSubscribeVariablePtr supported, status, request;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

class TovikPermissionDataState : public quillon::StateOf<TovikPermissionDataWidget> {
 public:
  void initState() override { publish(); }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikPermissionDataWidget&>(oldView);
    if (old.supported != view().supported || old.status != view().status || old.request != view().request) publish();
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void publish() {
    writeSilently(view().supported, TovikValue(false));
    writeSilently(view().status, TovikValue("unavailable"));
    writeSilently(view().request, callbackValue([] {}));
  }
};

std::unique_ptr<quillon::State> TovikPermissionDataWidget::createState() const {
  return std::make_unique<TovikPermissionDataState>();
}

class TovikClipboardWidget : public quillon::StatefulView {
 public:
  TovikClipboardWidget(TovikParamsPtr params, TovikSubscribeVariablePtr copy, quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), params(std::move(params)), copy(std::move(copy)), child(std::move(child)) {}
  TovikParamsPtr params;
  TovikSubscribeVariablePtr copy;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

class TovikClipboardState : public quillon::StateOf<TovikClipboardWidget> {
 public:
  void initState() override { publish(); }
  void didUpdateView(const quillon::View& oldView) override {
    if (static_cast<const TovikClipboardWidget&>(oldView).copy != view().copy) publish();
  }
  void dispose() override { alive_.end(); }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void publish() {
    writeSilently(view().copy, callbackValue([this, alive = alive_.token()] {
                    if (alive.alive()) copy();
                  }));
  }
  // Read when the copy runs, so that bound values are the current ones.
  void copy() {
    const TovikParams& p = *view().params;
    const std::string text = p.get<std::string>("text", std::string());
    if (text.empty()) return;
    quillon::Clipboard::setData(text);
    if (!mounted()) return;
    const std::string message = p.get<std::string>("message", std::string());
    if (message.empty()) return;
    const double seconds = p.get<double>("duration", 2.0);
    const auto duration = std::chrono::milliseconds(
        std::isfinite(seconds) && seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * 1000)) : 0);
    TovikToast::show(context(), message, duration, p.get<std::string>("icon", std::string()),
                     p.get<std::optional<std::string>>("iconFont"));
  }

  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> TovikClipboardWidget::createState() const {
  return std::make_unique<TovikClipboardState>();
}

TovikParamTable deviceTable(std::string summary, std::vector<TovikParamSpec> rows) {
  rows.push_back(tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."));
  return TovikParamTable{std::move(summary), std::move(rows), {{std::nullopt, false}}, false};
}

}  // namespace

quillon::ViewRef TovikGeoDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikGeoDataWidget>(p.getWidgetKey());
  widget->geolocation = tovikRenderHost().services.defaultGeolocation;
  widget->supported = tovikRawVariable(p, "supported");
  widget->status = tovikRawVariable(p, "status");
  widget->latitude = tovikRawVariable(p, "latitude");
  widget->longitude = tovikRawVariable(p, "longitude");
  widget->request = tovikRawVariable(p, "request");
  widget->onLocated = p["onLocated"].objectAs<language::TovikCallbackVariable>();
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikGeoDataBuilder::paramTable() const {
  static const TovikParamTable table = deviceTable(
      "Asks the host for the device position and publishes it.",
      {tovikNamedParam("supported", "dynamic", "Receives whether the host has a geolocation service."),
       tovikNamedParam("status", "dynamic", "Receives idle, requesting, granted, denied, deniedForever or unavailable."),
       tovikNamedParam("latitude", "dynamic", "Receives the latitude of the last position."),
       tovikNamedParam("longitude", "dynamic", "Receives the longitude of the last position."),
       tovikNamedParam("request", "dynamic", "Receives the callback that asks for the position."),
       tovikNamedParam("onLocated", "Function?", "Called with the latitude and longitude after a position arrived.")});
  return &table;
}

quillon::ViewRef TovikPermissionDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikPermissionDataWidget>(p.getWidgetKey());
  widget->supported = tovikRawVariable(p, "supported");
  widget->status = tovikRawVariable(p, "status");
  widget->request = tovikRawVariable(p, "request");
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikPermissionDataBuilder::paramTable() const {
  static const TovikParamTable table = deviceTable(
      "Publishes the state of a device permission; this platform reports none as supported.",
      {tovikPositionalParam(0, "String?", "The permission's name.", "\"\""),
       tovikNamedParam("supported", "dynamic", "Receives false."),
       tovikNamedParam("status", "dynamic", "Receives unavailable."),
       tovikNamedParam("request", "dynamic", "Receives a callback that does nothing.")});
  return &table;
}

quillon::ViewRef TovikClipboardBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return std::make_shared<TovikClipboardWidget>(params, tovikRawVariable(*params, "copy"), child,
                                                params->getWidgetKey());
}

const TovikParamTable* TovikClipboardBuilder::paramTable() const {
  static const TovikParamTable table = deviceTable(
      "Publishes a copy action that puts a text on the clipboard and may show a toast.",
      {tovikNamedParam("copy", "dynamic", "Receives the copy callback."),
       tovikNamedParam("text", "String?", "The text to copy.", "\"\""),
       tovikNamedParam("message", "String?", "The toast shown after copying; empty shows none.", "\"\""),
       tovikNamedParam("icon", "String?", "The toast's icon name.", "\"\""),
       tovikNamedParam("iconFont", "String?", "The toast's icon font."),
       tovikNamedParam("duration", "double?", "How long the toast shows, in seconds.", "2")});
  return &table;
}

}  // namespace tovik::render
