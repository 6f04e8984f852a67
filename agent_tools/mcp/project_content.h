#pragma once

// A project's documents as the agent tools and the issue fixes see them: every ".tovik" file
// outside the tool folders, with the editor's text where the editor holds one, and writes that
// go into the editor first and otherwise to disk, never outside the project.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::agent_tools {

class TovikContentProvider;

// Project-relative path with "/" to text, in listing order.
using ProjectDocuments = std::vector<std::pair<std::string, std::string>>;

// "\" turned into "/", a leading "./" and a trailing ".tovik" removed.
std::string tovikStem(std::string_view path);

// The provider's text, else the file as UTF-8; none when it cannot be read as such.
base::Future<std::optional<std::string>> readTovikFile(std::shared_ptr<TovikContentProvider> provider,
                                                       std::string path);

// Every document of the project: the provider's tree when there is a provider (as it gives the
// paths; an empty tree lists nothing), else a walk below the root; tooling paths left out.
base::Future<std::vector<std::string>> projectContentFiles(std::shared_ptr<TovikContentProvider> provider,
                                                           std::string root);
// The same of a tree already taken (none: the walk); reads only the disk, so any thread may call it.
std::vector<std::string> projectContentFilesIn(const std::optional<std::vector<std::string>>& tree,
                                               const std::string& root);

// Every document with its text (documents that cannot be read are skipped).
base::Future<ProjectDocuments> loadProjectContents(std::shared_ptr<TovikContentProvider> provider, std::string root);

// The documents by stem ("\\" as "/", without "./" and ".tovik"), made once for the loaders of
// many analyses; read-only once made, so any thread may read it.
struct ProjectStems {
  std::shared_ptr<const ProjectDocuments> documents;
  // Each stem once, in the order of its first document, with the index of its last document.
  std::vector<std::pair<std::string, std::size_t>> order;
  // A stem's place in `order`.
  std::unordered_map<std::string, std::size_t> placeOf;
};
std::shared_ptr<const ProjectStems> projectStems(std::shared_ptr<const ProjectDocuments> documents);

// Finds an import among the documents by stem (exact, or as the end of a longer path; a later
// document of the same stem wins), else reads the path as written below the root.
language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectDocuments> documents, std::string root,
                                                std::shared_ptr<TovikContentProvider> provider = nullptr);
language::TovikImportLoader projectImportLoader(std::shared_ptr<const ProjectStems> stems, std::string root,
                                                std::shared_ptr<TovikContentProvider> provider = nullptr);

// Offers the text to the editor, else replaces the file atomically. `relativePath` must stay
// inside `root` (a refusal fails with base::FileError and writes nothing).
base::Future<void> writeTovikFile(std::shared_ptr<TovikContentProvider> provider, std::string root,
                                  std::string relativePath, std::string text);

}  // namespace tovik::agent_tools
