#pragma once

#include <memory>
#include <string>

#include "app/logging/logger_mixin.h"
#include "app/views/sequential_bloc.h"
#include "app/views/tovik_view_state.h"
#include "language/elements/tovik_root_element.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::app {

// Loads, parses and warms one document of the interface project for its view path.
class TovikViewBloc : public SequentialBloc<LoadTovikViewEvent, TovikViewState>, public LoggerMixin<TovikViewBloc> {
 public:
  // Queues the first load.
  static std::shared_ptr<TovikViewBloc> create(std::shared_ptr<TovikViewBloc> parent, std::string path,
                                               render::TovikViewLoader viewLoader);
  TovikViewBloc(std::shared_ptr<TovikViewBloc> parent, std::string path, render::TovikViewLoader viewLoader);

  const std::string& path() const { return path_; }
  const language::TovikRootElementPtr& rootElement() const { return root_; }
  const std::shared_ptr<TovikViewBloc>& parent() const { return parent_; }

  // The loader a new bloc takes: the development one, else the content runtime's, else none.
  static render::TovikViewLoader chooseViewLoader();
  // Reads the document from the renderer's content bundle under the interface documents folder.
  static base::Future<std::optional<std::string>> loadFromAssetsFallback(std::string path);

 protected:
  base::Future<void> mapEventToState(LoadTovikViewEvent event, Emit emit) override;

 private:
  base::Future<std::optional<std::string>> loadText(const std::string& path);
  base::Future<void> load(Emit emit);

  std::shared_ptr<TovikViewBloc> parent_;
  std::string path_;
  language::TovikRootElementPtr root_;
  render::TovikViewLoader viewLoader_;
  int loadCount_ = 0;
};

}  // namespace tovik::app
