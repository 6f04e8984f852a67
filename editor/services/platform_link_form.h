#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "editor_ui/l10n/editor_localizations.h"
#include "project/slugs/slug.h"

namespace tovik::editor {

// The create-project form of the platform link dialog: the name and slug fields, whether the
// slug was typed by hand, and the free slug offered after a conflict. Texts in either language.
class PlatformLinkForm {
 public:
  struct Request {
    std::string name, slug;
  };

  explicit PlatformLinkForm(bool russian = false)
      : texts_(editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en")) {}

  // While the slug was not edited, every change of the name rewrites it.
  void typeName(std::string name);
  void typeSlug(std::string slug);
  void takeSuggestion();
  // Opening the form fills the empty fields from the project's folder name; not an edit.
  void open(const std::optional<std::string>& folderName);
  // The trimmed name and slug to create, or the error to show.
  std::variant<Request, std::string> request();
  // After a platform error answer with this code.
  void failed(const std::optional<std::string>& code);

  const std::string& name() const { return name_; }
  const std::string& slug() const { return slug_; }
  const std::optional<std::string>& suggestion() const { return suggestion_; }
  const std::optional<std::string>& error() const { return error_; }
  void setError(std::optional<std::string> error) { error_ = std::move(error); }
  // The slug field's error while its text is not empty and the trimmed text has an issue.
  std::optional<std::string> slugFieldError() const;
  // "Address: …" once the trimmed slug is valid.
  std::optional<std::string> addressNote() const;
  std::string issueText(project::SlugIssue issue) const;

 private:
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_;
  std::string name_, slug_;
  bool slugEdited_ = false;
  std::optional<std::string> suggestion_, error_;
};

}  // namespace tovik::editor
