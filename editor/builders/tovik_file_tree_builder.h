#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;

// "FileTree": the open project's file tree, following the project the editor has open.
class TovikFileTreeBuilder : public render::TovikWidgetBuilder {
 public:
  TovikFileTreeBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState)
      : TovikWidgetBuilder("FileTree"), fileSystem_(std::move(fileSystem)), projectState_(projectState) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  EditorProjectState& projectState_;
};

}  // namespace tovik::editor
