/*
 * Declares the view that carries a document's subscribed variables to the state that fills them
 * from the route. The variables are shared with whoever else holds them, so a value written by the
 * state is seen there too.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quillon/views/stateful_view.h"

namespace tovik::language {
// Declared only by name, as the header holds nothing but shared pointers to it.
class TovikSubscribeVariable;
}

namespace tovik::app {

using TovikRouteDataBinding = std::pair<std::string, std::shared_ptr<language::TovikSubscribeVariable>>;

// Copies what the enclosing route matched into document variables: path parameters by name,
// and the extra object, route path, fullscreen flag and query parameters into their slots.
class TovikRouteDataWidget : public quillon::StatefulView {
 public:
  // The four slots have the same type, so swapped arguments would still compile: the order is
  // extra, path, fullscreen, query.
  TovikRouteDataWidget(std::vector<TovikRouteDataBinding> bindings, std::shared_ptr<language::TovikSubscribeVariable> extra,
                       std::shared_ptr<language::TovikSubscribeVariable> path,
                       std::shared_ptr<language::TovikSubscribeVariable> fullscreen,
                       std::shared_ptr<language::TovikSubscribeVariable> query, quillon::ViewRef child,
                       quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        bindings(std::move(bindings)),
        extra(std::move(extra)),
        path(std::move(path)),
        fullscreen(std::move(fullscreen)),
        query(std::move(query)),
        child(std::move(child)) {}

  // The first part of each pair is the name of a path parameter; an entry with a null variable is
  // skipped.
  std::vector<TovikRouteDataBinding> bindings;
  // This slot and the next three may be null, which means that nothing is stored for them.
  std::shared_ptr<language::TovikSubscribeVariable> extra;
  std::shared_ptr<language::TovikSubscribeVariable> path;
  std::shared_ptr<language::TovikSubscribeVariable> fullscreen;
  std::shared_ptr<language::TovikSubscribeVariable> query;
  // May be null, in which case an empty box is shown.
  quillon::ViewRef child;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikRouteDataWidget"; }
};

}  // namespace tovik::app
