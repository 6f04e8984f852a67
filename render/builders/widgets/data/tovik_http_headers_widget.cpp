/*
 * Passes headers to the host's client, static ones on mounting and when they change, subscribed
 * ones on mounting and whenever a variable changes. Both go through send, which drops disallowed
 * headers and those whose value equals the last one sent. That memo is shared by all states in the
 * process, so remounting an element does not repeat its headers. The view itself just shows its
 * child.
 */
#include "render/builders/widgets/data/tovik_http_headers_widget.h"

#include "quillon/views/layout_views.h"
#include "render/builders/widgets/data/tovik_http_headers_builder.h"
#include "render/runtime/hosts/tovik_http_headers_interface.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

class TovikHttpHeadersWidgetState : public TovikSubscriptionsWidgetState {
 public:
  void initState() override {
    TovikSubscriptionsWidgetState::initState();
    send(widget().staticHeaders);
    // Sent after the static headers, so a name found in both ends up with the subscribed value.
    send(subscriptionHeaders());
  }

  void didUpdateView(const quillon::View& oldView) override {
    TovikSubscriptionsWidgetState::didUpdateView(oldView);
    const auto& old = static_cast<const TovikHttpHeadersWidget&>(oldView);
    if (old.staticHeaders != widget().staticHeaders) send(widget().staticHeaders);
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return widget().child ? widget().child
                          : quillon::makeView<quillon::SizedBox>(std::nullopt, std::nullopt, nullptr, nullptr);
  }

 protected:
  void onSubscriptionsChanged() override { send(subscriptionHeaders()); }

 private:
  const TovikHttpHeadersWidget& widget() const { return static_cast<const TovikHttpHeadersWidget&>(viewBase()); }

  // An empty variable yields a header without a value, which is sent as empty text. A value of
  // another kind is left out, so the host keeps what it had.
  TovikHeaderValues subscriptionHeaders() const {
    TovikHeaderValues values;
    for (const auto& [name, variable] : widget().subscriptions) {
      const language::TovikValue value = variable->value();
      if (value.isNone()) values.emplace_back(name, std::nullopt);
      else if (value.isText()) values.emplace_back(name, value.asText());
    }
    return values;
  }

  void send(const TovikHeaderValues& values) const {
    const auto& now = widget();
    // Returns before the memo is touched, so nothing is recorded as sent when there is no host to
    // receive it.
    if (!now.headers) return;
    auto& sent = TovikHttpHeadersWidget::sentHeaders();
    for (const auto& [name, value] : values) {
      if (!TovikHttpHeadersBuilder::isAllowedHeader(name, value)) continue;
      const std::string scoped = tovikScopedKey(now.scopeKey, name);
      auto found = sent.find(scoped);
      // Setting `en` twice in a row calls the host once; going from `en` to `de` calls it again.
      if (found != sent.end() && found->second == value) continue;
      sent[scoped] = value;
      now.headers->setHeader(name, value.value_or(""));
    }
  }
};

}  // namespace

std::map<std::string, std::optional<std::string>>& TovikHttpHeadersWidget::sentHeaders() {
  static std::map<std::string, std::optional<std::string>> sent;
  return sent;
}

std::unique_ptr<quillon::State> TovikHttpHeadersWidget::createState() const {
  return std::make_unique<TovikHttpHeadersWidgetState>();
}

}  // namespace tovik::render
