#pragma once

#include <memory>
#include <string>

#include "quillon/views/inherited_view.h"
#include "quillon/views/stateful_view.h"

namespace tovik::app {

class TovikViewBloc;

// Shows the document of one view path of the interface project, loaded by its own bloc.
class TovikViewWidget : public quillon::StatefulView {
 public:
  explicit TovikViewWidget(std::string path, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), path(std::move(path)) {}
  std::string path;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikViewWidget"; }
};

// Hands the nearest view's bloc to the views below it, so nested views parse under its root.
class TovikViewBlocScope : public quillon::InheritedView {
 public:
  TovikViewBlocScope(std::shared_ptr<TovikViewBloc> bloc, quillon::ViewRef child)
      : InheritedView(std::move(child)), bloc(std::move(bloc)) {}
  std::shared_ptr<TovikViewBloc> bloc;
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const TovikViewBlocScope&>(oldView).bloc != bloc;
  }
  static std::shared_ptr<TovikViewBloc> maybeOf(quillon::BuildContext& context);
};

}  // namespace tovik::app
