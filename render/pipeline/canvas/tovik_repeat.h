/*
 * Bundles what a repeat node of a canvas tree carries: parameters with a count, reactive values,
 * an argument scope and the template nodes. All of it is handed over at construction and read back
 * through const accessors. The node itself neither works out the count nor subscribes to anything.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "language/expression/tovik_argument_scope.h"
#include "render/pipeline/canvas/tovik_canvas_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

struct TovikRepeatData {
  TovikParamsPtr params;
  // Not derived from params here: it stays 0 unless the creator sets it.
  std::int64_t count = 0;
};

// A `*Repeat` node: repeats its template nodes, filling `index` and `count` into its argument
// scope, and listens to the reactive values its template reads.
class TovikRepeat : public TovikCanvasComponent {
 public:
  // The arguments are taken by value and moved on, so a caller that moves its vectors in avoids
  // copying them.
  TovikRepeat(TovikRepeatData data, std::vector<TovikListenablePtr> dependencies,
              std::shared_ptr<language::TovikArgumentScope> scope, std::vector<TovikCanvasComponentPtr> templateNodes)
      : data_(std::move(data)),
        dependencies_(std::move(dependencies)),
        scope_(std::move(scope)),
        templateNodes_(std::move(templateNodes)) {}

  const TovikRepeatData& data() const { return data_; }
  const std::vector<TovikListenablePtr>& dependencies() const { return dependencies_; }
  // Only the pointer is const. The scope behind it can be changed, and every holder of it sees the
  // change.
  const std::shared_ptr<language::TovikArgumentScope>& scope() const { return scope_; }
  const std::vector<TovikCanvasComponentPtr>& templateNodes() const { return templateNodes_; }
  std::string typeName() const override { return "TovikRepeat"; }

 private:
  TovikRepeatData data_;
  std::vector<TovikListenablePtr> dependencies_;
  std::shared_ptr<language::TovikArgumentScope> scope_;
  std::vector<TovikCanvasComponentPtr> templateNodes_;
};

}  // namespace tovik::render
