/*
 * Keeps the text of a two-field form and turns it into either a request or an error message.
 * Typing a name derives the slug until slugEdited_ is set by typeSlug or takeSuggestion. request()
 * checks the trimmed fields; when the platform then refuses, failed() records the reason and,
 * after a conflict, a suggestion that takeSuggestion can move into the slug.
 */
#include "editor/services/platform_link_form.h"

namespace tovik::editor {
namespace {

std::string trimmedField(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string PlatformLinkForm::issueText(project::SlugIssue issue) const {
  switch (issue) {
    case project::SlugIssue::empty:
      return texts_->linkSlugAndNameNeeded();
    case project::SlugIssue::tooShort:
      return texts_->linkSlugTooShort();
    case project::SlugIssue::tooLong:
      return texts_->linkSlugTooLong();
    case project::SlugIssue::badCharacters:
      return texts_->linkSlugBadCharacters();
    case project::SlugIssue::badEdges:
      return texts_->linkSlugBadEdges();
    // Leaves the switch for the return below, which also gives a value outside the enum a text.
    case project::SlugIssue::reserved:
      break;
  }
  return texts_->linkSlugReserved();
}

void PlatformLinkForm::typeName(std::string name) {
  name_ = std::move(name);
  // The name is stored as typed; trimming it in place would swallow the space a user types between
  // two words.
  if (!slugEdited_) slug_ = project::slugifyProject(trimmedField(name_));
}

void PlatformLinkForm::typeSlug(std::string slug) {
  slug_ = std::move(slug);
  slugEdited_ = true;
  suggestion_.reset();
}

void PlatformLinkForm::takeSuggestion() {
  if (!suggestion_) return;
  slug_ = *suggestion_;
  slugEdited_ = true;
  suggestion_.reset();
  error_.reset();
}

void PlatformLinkForm::open(const std::optional<std::string>& folderName) {
  if (!folderName || folderName->empty()) return;
  if (name_.empty()) name_ = *folderName;
  // slugEdited_ stays false here, so the next typeName still replaces this slug.
  if (slug_.empty()) slug_ = project::slugFromDirectoryName(*folderName);
}

std::variant<PlatformLinkForm::Request, std::string> PlatformLinkForm::request() {
  Request made{trimmedField(name_), trimmedField(slug_)};
  std::optional<std::string> problem;
  // An empty name is reported before the slug is looked at.
  if (made.name.empty())
    problem = issueText(project::SlugIssue::empty);
  else if (const auto issue = project::validateProjectSlug(made.slug))
    problem = issueText(*issue);
  if (problem) {
    error_ = problem;
    return *problem;
  }
  error_.reset();
  suggestion_.reset();
  return made;
}

void PlatformLinkForm::failed(const std::optional<std::string>& code) {
  suggestion_.reset();
  // An absent code equals neither literal and ends in the general failure text.
  if (code == "slug_conflict") {
    error_ = texts_->linkSlugTaken();
    suggestion_ = project::nextSlug(trimmedField(slug_));
  } else if (code == "reserved_slug") {
    error_ = texts_->linkSlugReserved();
  } else {
    error_ = texts_->linkCreateFailed();
  }
}

std::optional<std::string> PlatformLinkForm::slugFieldError() const {
  if (slug_.empty()) return std::nullopt;
  const auto issue = project::validateProjectSlug(trimmedField(slug_));
  return issue ? std::optional(issueText(*issue)) : std::nullopt;
}

std::optional<std::string> PlatformLinkForm::addressNote() const {
  const std::string slug = trimmedField(slug_);
  if (project::validateProjectSlug(slug)) return std::nullopt;
  return texts_->linkAddressNote(slug);
}

}  // namespace tovik::editor
