#include "app/views/default_tovik_view_factory.h"

#include "app/views/tovik_view_widget.h"

namespace tovik::app {

quillon::ViewRef DefaultTovikViewFactory::buildView(const std::string& path) {
  return quillon::makeView<TovikViewWidget>(path);
}

}  // namespace tovik::app
