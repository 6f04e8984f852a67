#pragma once

// A project's documents as the agent tools and the issue fixes see them: every ".tovik" file
// outside the tool folders, with the editor's text where the editor holds one, and writes that go
// into the editor first and otherwise to disk, never outside the project.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {

class EditorContentProvider;

// Project-relative path with "/" to text, in the order the file tree lists them.
using ProjectDocuments = std::vector<std::pair<std::string, std::string>>;

// "\" turned into "/", a leading "./" and a trailing ".tovik" removed.
std::string tovikStem(std::string_view path);

// Every ".tovik" document under `root` (links that lead out are left out). A file that cannot be
// read fails the whole load.
base::Future<ProjectDocuments> loadProjectContents(std::shared_ptr<EditorContentProvider> provider, std::string root);

// Finds an import among the documents by stem (exact, or as the end of a longer path, with the
// import's leading "./" and "../" steps dropped), else reads it below the root.
language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectDocuments> documents, std::string root);

// Offers the text to the editor, else replaces the file atomically. `relativePath` must stay
// inside `root` (a refusal fails with base::FileError and writes nothing).
base::Future<void> writeTovikFile(std::shared_ptr<EditorContentProvider> provider, std::string root,
                                  std::string relativePath, std::string text);

}  // namespace tovik::editor
