/*
 * Turns the attributes of an element into default HTTP headers, split by whether they can change
 * later. Fixed texts and evaluated expressions are checked here and become the static headers,
 * while attributes bound to variables are passed on as subscriptions. The resulting widget does
 * the sending and applies the same name and value check again, which is how subscribed values get
 * theirs.
 */
#include "render/builders/widgets/data/tovik_http_headers_builder.h"

#include <cctype>

#include "language/expression/tovik_expression_context.h"
#include "render/builders/widgets/data/tovik_http_headers_widget.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {
namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// above 127 can yield.
bool isTokenCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  for (char allowed : std::string("!#$%&'*+-.^_`|~")) {
    if (c == static_cast<unsigned char>(allowed)) return true;
  }
  return false;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i]))) return false;
  }
  return true;
}

}  // namespace

// Names match `Host` in any letter case, so `hOsT` is refused too. `X-Trace` passes, while `X
// Trace` fails on the space. A missing value is allowed and is sent as an empty text later.
bool TovikHttpHeadersBuilder::isAllowedHeader(const std::string& name, const std::optional<std::string>& value) {
  if (name.empty() || equalsIgnoringCase(name, "Host")) return false;
  for (char c : name) {
    if (!isTokenCharacter(static_cast<unsigned char>(c))) return false;
  }
  if (value) {
    for (char c : *value) {
      if (c == '\r' || c == '\n' || c == '\0') return false;
    }
  }
  return true;
}

// With the memo empty, the next send passes every header to the host again, even unchanged ones.
void TovikHttpHeadersBuilder::forgetSentHeaders() { TovikHttpHeadersWidget::sentHeaders().clear(); }

quillon::ViewRef TovikHttpHeadersBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  TovikHeaderValues staticHeaders;
  for (const auto& [name, raw] : params->attributes().entries()) {
    std::optional<std::string> value;
    if (raw.isText()) {
      value = raw.asText();
    } else if (auto expression = raw.objectAs<language::TovikExpressionContext>()) {
      const language::TovikValue result = expression->evaluate();
      // An expression without a result keeps its header, with no value, instead of dropping it.
      if (!result.isNone()) value = language::tovikTextForm(result);
    } else {
      // Neither text nor expression: not a static header.
      continue;
    }
    if (!isAllowedHeader(name, value)) {
      // A refused header is reported and skipped; the remaining attributes are still processed.
      params->reportCoercion(name, raw, "HttpHeader");
      continue;
    }
    staticHeaders.emplace_back(name, std::move(value));
  }
  TovikSubscriptions subscriptions;
  for (auto& [name, variable] : params->getSubscriptions()) subscriptions[name] = variable;
  return std::make_shared<TovikHttpHeadersWidget>(std::move(subscriptions), child, headers_, params->scopeKey(),
                                                  std::move(staticHeaders), params->getWidgetKey());
}

const TovikParamTable* TovikHttpHeadersBuilder::paramTable() const {
  static const TovikParamTable table{
      "Sets default headers of the documents' HTTP requests: every attribute is one header; attributes holding a "
      "variable follow it.",
      {},
      {{std::nullopt, false}},
      true};
  return &table;
}

}  // namespace tovik::render
