#pragma once

#include <any>
#include <map>
#include <string>

#include "quillon/views/inherited_view.h"

namespace tovik::app {

// What the router matched for one route page: path parameters, query parameters, the extra object.
class RouteDataScope : public quillon::InheritedView {
 public:
  RouteDataScope(std::map<std::string, std::string> pathParameters, std::any extra,
                 std::map<std::string, std::string> queryParameters, quillon::ViewRef child)
      : InheritedView(std::move(child)),
        pathParameters(std::move(pathParameters)),
        extra(std::move(extra)),
        queryParameters(std::move(queryParameters)) {}
  std::map<std::string, std::string> pathParameters;
  std::any extra;
  std::map<std::string, std::string> queryParameters;
  bool updateShouldNotify(const InheritedView& oldView) const override;
  static const RouteDataScope* of(quillon::BuildContext& context);
};

}  // namespace tovik::app
