#include "render/builders/widgets/data/tovik_session_widget.h"

#include <chrono>

#include "base/async/lifetime.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_callback_variable.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_cache_interface.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/runtime/wrappers/frame_scheduling.h"
#include "render/scaling/tovik_design_surface.h"

namespace tovik::render {
namespace {

using language::TovikMapPtr;
using language::TovikValue;

std::int64_t systemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

base::Future<TovikSessionReply> sendRequest(std::shared_ptr<TovikHttpClientInterface> client, std::string url,
                                            std::string method, TovikMapPtr json, std::optional<std::string> bearer) {
  TovikHttpHeaders headers;
  if (bearer) headers["Authorization"] = "Bearer " + *bearer;
  std::optional<std::string> body;
  if (json) {
    headers["Content-Type"] = "application/json";
    language::TovikJsonResult encoded = language::tovikJsonEncode(TovikValue(json));
    if (encoded.ok) body = encoded.value.asText();
  }
  TovikSessionReply reply;
  try {
    base::Future<TovikHttpResponse> sent = method == "POST" ? TovikHttpVerbs::post(*client, url, body, headers)
                                                            : TovikHttpVerbs::get(*client, url, headers);
    const TovikHttpResponse response = co_await sent;
    reply.status = response.statusCode;
    language::TovikJsonResult decoded = language::tovikJsonDecode(response.body);
    if (decoded.ok && decoded.value.isMap()) reply.body = decoded.value.asMap();
  } catch (...) {
    reply = TovikSessionReply{};
  }
  co_return reply;
}

class TovikSessionWidgetState : public quillon::State {
 public:
  void initState() override {
    const auto& now = widget();
    auto store = std::make_shared<TovikKeyedStore>(now.storage, now.credentials, now.storageKey);
    const base::LifetimeToken alive = alive_.token();
    TovikSessionHooks hooks;
    hooks.send = [this, alive](std::string path, std::string method, TovikMapPtr json,
                               std::optional<std::string> bearer) {
      if (alive.ended()) return base::makeReadyFuture(TovikSessionReply{});
      return sendRequest(widget().client, widget().baseUrl + path, method, json, bearer);
    };
    hooks.changed = [this, alive] {
      if (alive.alive()) publish();
    };
    hooks.leave = [this, alive] {
      if (alive.alive()) leave();
    };
    hooks.clearCache = [this, alive]() -> base::Future<void> {
      if (alive.ended() || !widget().cache) return base::makeReadyFuture();
      return widget().cache->clear();
    };
    hooks.nowMs = &systemNowMs;
    session_ = std::make_shared<TovikSession>(now.config, std::move(store), std::move(hooks));
    publish();
    publishActions();
  }

  void didChangeDependencies() override {
    if (decided_) return;
    decided_ = true;
    if (TovikDesignSurface::of(context())) {
      designPreview_ = true;
      const auto& outputs = widget().outputs;
      tovikWriteAttributeVariable(outputs.user, TovikValue(), TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.signedIn, TovikValue(true), TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.status, TovikValue("signedIn"), TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.error, TovikValue(), TovikNotify::listeners);
      tovikWriteAttributeVariable(outputs.accessToken, TovikValue(), TovikNotify::listeners);
      return;
    }
    (void)session_->start();
  }

  void dispose() override {
    alive_.end();
    session_->dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const TovikSessionSlots& slots = widget().slots;
    language::TovikElementPtr chosen = slots.ready;
    if (!designPreview_ && slots.hasSlots) {
      switch (session_->status()) {
        case TovikSessionStatus::signedIn: chosen = slots.ready; break;
        case TovikSessionStatus::signedOut:
          chosen = slots.signedOut ? slots.signedOut : slots.loading ? slots.loading : slots.ready;
          break;
        case TovikSessionStatus::checking:
          chosen = slots.loading ? slots.loading : slots.signedOut ? slots.signedOut : slots.ready;
          break;
      }
    }
    if (!chosen) return tovikEmptyBox();
    if (chosen->kind() == language::TovikElementKind::macros) {
      auto* macros = static_cast<language::TovikSingleChildElement*>(chosen.get());
      if (macros->child) chosen = macros->child;
    }
    quillon::ViewRef view = buildWidgetFromTovikElement(chosen);
    return view ? view : tovikEmptyBox();
  }

  const std::shared_ptr<TovikSession>& session() const { return session_; }

 private:
  const TovikSessionWidget& widget() const { return static_cast<const TovikSessionWidget&>(viewBase()); }

  void publish() {
    if (!mounted() || designPreview_) return;
    const auto& outputs = widget().outputs;
    const TovikSession& s = *session_;
    tovikWriteAttributeVariable(outputs.user, s.user() ? TovikValue(s.user()) : TovikValue(), TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.signedIn, TovikValue(s.status() == TovikSessionStatus::signedIn), TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.status, TovikValue(tovikSessionStatusName(s.status())), TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.error, s.error() ? TovikValue(*s.error()) : TovikValue(), TovikNotify::listeners);
    const std::optional<std::string> token = s.accessToken();
    tovikWriteAttributeVariable(outputs.accessToken, token ? TovikValue(*token) : TovikValue(), TovikNotify::listeners);
    tovikWriteAttributeVariable(outputs.pending, TovikValue(s.busy() > 0), TovikNotify::listeners);
    rebuild();
  }

  void rebuild() {
    if (!tovikInLayoutOrPaint()) {
      setState();
      return;
    }
    const base::LifetimeToken alive = alive_.token();
    tovikAfterFrame([this, alive] {
      if (alive.alive() && mounted()) setState();
    });
  }

  void publishActions() {
    const auto& outputs = widget().outputs;
    std::weak_ptr<TovikSession> weak = session_;
    auto action = [](std::vector<std::string> names, std::function<void(const TovikMapPtr&)> run) {
      return TovikValue(std::make_shared<language::TovikCallbackVariable>(
          std::move(names), std::vector<language::TovikCallbackVariable::Statement>{[run](const TovikMapPtr& args) {
            run(args);
            return TovikValue();
          }}));
    };
    tovikWriteAttributeVariable(outputs.signIn, action({}, [weak](const TovikMapPtr& args) {
            if (auto s = weak.lock())
              (void)s->signIn(args ? std::make_shared<language::TovikMap>(*args) : std::make_shared<language::TovikMap>());
          }),
          TovikNotify::silently);
    tovikWriteAttributeVariable(outputs.signOut, action({}, [weak](const TovikMapPtr&) {
            if (auto s = weak.lock()) (void)s->signOut();
          }),
          TovikNotify::silently);
    tovikWriteAttributeVariable(outputs.refresh, action({}, [weak](const TovikMapPtr&) {
            if (auto s = weak.lock()) (void)s->recheck();
          }),
          TovikNotify::silently);
    tovikWriteAttributeVariable(outputs.acceptPair, action({"body"}, [weak](const TovikMapPtr& args) {
            auto s = weak.lock();
            const TovikValue body = args ? args->get(TovikValue("body")) : TovikValue();
            if (s && body.isMap()) (void)s->accept(body.asMap());
          }),
          TovikNotify::silently);
  }

  void leave() {
    const auto& route = widget().signedOutRoute;
    if (!route || !mounted()) return;
    const TovikValue navigator = TovikAmbient::peek();
    if (!navigator.isMap()) return;
    if (auto show = navigator.asMap()->get(TovikValue("show")).objectAs<language::TovikInvocable>()) {
      show->invoke({TovikValue(*route)}, std::make_shared<language::TovikMap>());
    }
  }

  std::shared_ptr<TovikSession> session_;
  base::Lifetime alive_;
  bool decided_ = false;
  bool designPreview_ = false;
};

}  // namespace

TovikSessionSlots TovikSessionSlots::of(const std::vector<language::TovikElementPtr>& children) {
  TovikSessionSlots slots;
  for (const language::TovikElementPtr& child : children) {
    const TovikValue* idValue = child->params.find("id");
    const std::string id = idValue && idValue->isText() ? idValue->asText() : "";
    if (id == "loading") slots.loading = child;
    else if (id == "signedOut") slots.signedOut = child;
    else if (id == "ready") slots.ready = child;
    if (id == "loading" || id == "signedOut" || id == "ready") slots.hasSlots = true;
  }
  if (!slots.ready || !slots.hasSlots) {
    for (const language::TovikElementPtr& child : children) {
      const TovikValue* idValue = child->params.find("id");
      const std::string id = idValue && idValue->isText() ? idValue->asText() : "";
      if (id != "loading" && id != "signedOut" && id != "ready") {
        if (!slots.ready) slots.ready = child;
        break;
      }
    }
  }
  return slots;
}

std::unique_ptr<quillon::State> TovikSessionWidget::createState() const {
  return std::make_unique<TovikSessionWidgetState>();
}

}  // namespace tovik::render
