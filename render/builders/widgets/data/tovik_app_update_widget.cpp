#include "render/builders/widgets/data/tovik_app_update_widget.h"

#include <ctime>

#include <fmt/format.h>

#include "language/variables/tovik_callback_variable.h"
#include "render/runtime/hosts/tovik_app_update_interface.h"

namespace tovik::render {
namespace {

using language::TovikValue;

TovikValue appUpdateOptional(const std::optional<std::string>& text) { return text ? TovikValue(*text) : TovikValue(); }

TovikValue appUpdateNumber(const std::optional<std::int64_t>& number) {
  return number ? TovikValue(static_cast<double>(*number)) : TovikValue();
}

// Dates travel to documents as ISO-8601 text in UTC.
TovikValue appUpdateTime(const std::optional<std::chrono::system_clock::time_point>& time) {
  if (!time) return {};
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time->time_since_epoch()).count();
  std::int64_t seconds = millis / 1000, fraction = millis % 1000;
  if (fraction < 0) {
    fraction += 1000;
    --seconds;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  return TovikValue(fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction));
}

// A callback without arguments whose one handler ignores the argument map.
TovikValue appUpdateAction(std::function<void()> run) {
  return TovikValue(std::make_shared<language::TovikCallbackVariable>(
      std::vector<std::string>{},
      std::vector<language::TovikCallbackVariable::Statement>{[run = std::move(run)](const language::TovikMapPtr&) {
        run();
        return TovikValue();
      }}));
}

class TovikAppUpdateState : public quillon::StateOf<TovikAppUpdateWidget> {
 public:
  void initState() override {
    follow();
    publish(false);
  }
  void didUpdateView(const quillon::View& oldView) override {
    if (static_cast<const TovikAppUpdateWidget&>(oldView).source == view().source) return;
    follow();
    publish(true);
  }
  void dispose() override { listening_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return buildLifecycleSlot(view().slots, TovikAsyncState::ready);
  }

 private:
  void follow() {
    listening_.reset();
    if (view().source) listening_ = view().source->addListener([this] {
      if (mounted()) publish(true);
    });
  }

  TovikValue valueFor(const std::string& name, const TovikAppUpdateStatus& status) const {
    const std::shared_ptr<TovikAppUpdateInterface>& source = view().source;
    if (name == "revision") return appUpdateNumber(status.revision);
    if (name == "revisionId") return appUpdateOptional(status.revisionId);
    if (name == "installedAt") return appUpdateTime(status.installedAt);
    if (name == "pending") return TovikValue(status.pendingRevisionId.has_value());
    if (name == "pendingRevision") return appUpdateNumber(status.pendingRevision);
    if (name == "pendingRevisionId") return appUpdateOptional(status.pendingRevisionId);
    if (name == "state") return appUpdateOptional(status.state);
    if (name == "checkedAt") return appUpdateTime(status.checkedAt);
    if (name == "apply" && source && source->canApply()) {
      return appUpdateAction([source] { (void)source->apply(); });
    }
    if (name == "check" && source) return appUpdateAction([source] { (void)source->check(); });
    return {};
  }

  void publish(bool notify) {
    const TovikAppUpdateStatus status = view().source ? view().source->status() : TovikAppUpdateStatus{};
    for (const auto& [name, variable] : view().variables) {
      if (!variable) continue;
      TovikValue value = valueFor(name, status);
      if (notify) variable->setValue(std::move(value));
      else variable->setValueWithoutNotify(std::move(value));
    }
  }

  quillon::ListenerHandle listening_;
};

}  // namespace

const std::vector<std::string>& tovikAppUpdateNames() {
  static const std::vector<std::string> names{"revision",          "revisionId", "installedAt", "pending",
                                              "pendingRevision",   "pendingRevisionId", "state", "checkedAt",
                                              "apply",             "check"};
  return names;
}

std::unique_ptr<quillon::State> TovikAppUpdateWidget::createState() const { return std::make_unique<TovikAppUpdateState>(); }

}  // namespace tovik::render
