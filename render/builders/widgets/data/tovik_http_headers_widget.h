/*
 * Holds what the header state needs: fixed headers, the host to send them to and a child to show,
 * with the variable-bound headers kept by the base class. The sent memo is static, so it outlives
 * each widget and state.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/runtime/wrappers/tovik_subscriptions_widget.h"

namespace tovik::render {

class TovikHttpHeadersInterface;

using TovikHeaderValues = std::vector<std::pair<std::string, std::optional<std::string>>>;

class TovikHttpHeadersWidget : public TovikSubscriptionsWidget {
 public:
  TovikHttpHeadersWidget(TovikSubscriptions subscriptions, quillon::ViewRef child,
                         std::shared_ptr<TovikHttpHeadersInterface> headers, std::optional<std::string> scopeKey,
                         TovikHeaderValues staticHeaders, quillon::KeyRef key)
      : TovikSubscriptionsWidget(std::move(subscriptions), std::move(key)),
        child(std::move(child)),
        headers(std::move(headers)),
        scopeKey(std::move(scopeKey)),
        staticHeaders(std::move(staticHeaders)) {}
  std::unique_ptr<quillon::State> createState() const override;

  // The memo of what was sent, by scoped header name.
  static std::map<std::string, std::optional<std::string>>& sentHeaders();

  // May be null, in which case an empty box is built.
  quillon::ViewRef child;
  // May be null; then no header is sent.
  std::shared_ptr<TovikHttpHeadersInterface> headers;
  std::optional<std::string> scopeKey;
  // Compared as a whole, order included, to decide whether to send again after an update.
  TovikHeaderValues staticHeaders;
};

}  // namespace tovik::render
