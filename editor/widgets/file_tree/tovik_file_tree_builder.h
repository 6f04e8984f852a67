#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;

// "FileTree": a file tree over `rootPath` (none, or an empty text, shows the open-folder
// prompt), listing the files `filter` lets through, and telling the document which file was
// chosen and which folder was opened through it.
class TovikFileTreeBuilder : public render::TovikWidgetBuilder {
 public:
  TovikFileTreeBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState)
      : TovikWidgetBuilder("FileTree"), fileSystem_(std::move(fileSystem)), projectState_(projectState) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  EditorProjectState& projectState_;
};

}  // namespace tovik::editor
