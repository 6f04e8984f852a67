#pragma once

#include <memory>
#include <string>

namespace tovik::editor_ui {

// The studio's own texts in English and Russian; one member per text, a text with values a
// function of them.
class EditorLocalizations {
 public:
  virtual ~EditorLocalizations() = default;

  // "en" or "ru".
  const std::string& localeName() const { return localeName_; }

  // Code editor dialogs.
  virtual std::string fileSaveFailed() const = 0;
  virtual std::string codeEditorAutosaveFailed(const std::string& fileName, const std::string& error) const = 0;
  virtual std::string discardChanges() const = 0;
  virtual std::string cancel() const = 0;
  virtual std::string retry() const = 0;
  virtual std::string fileChangedExternally() const = 0;
  virtual std::string codeEditorFileChangedOnDisk(const std::string& fileName) const = 0;
  virtual std::string keepMyVersion() const = 0;
  virtual std::string reload() const = 0;

  // Go-to-line bar.
  virtual std::string goToLine() const = 0;
  virtual std::string goToLineOf(int lineCount) const = 0;

  // Search bar.
  virtual std::string search() const = 0;
  virtual std::string replace() const = 0;
  virtual std::string matchCase() const = 0;
  virtual std::string useRegularExpression() const = 0;
  virtual std::string noMatches() const = 0;
  virtual std::string regexError() const = 0;
  virtual std::string searchMatchOf(int current, int count) const = 0;

 protected:
  explicit EditorLocalizations(std::string localeName) : localeName_(std::move(localeName)) {}

 private:
  std::string localeName_;
};

class EditorLocalizationsEn : public EditorLocalizations {
 public:
  EditorLocalizationsEn() : EditorLocalizations("en") {}
  std::string fileSaveFailed() const override;
  std::string codeEditorAutosaveFailed(const std::string& fileName, const std::string& error) const override;
  std::string discardChanges() const override;
  std::string cancel() const override;
  std::string retry() const override;
  std::string fileChangedExternally() const override;
  std::string codeEditorFileChangedOnDisk(const std::string& fileName) const override;
  std::string keepMyVersion() const override;
  std::string reload() const override;
  std::string goToLine() const override;
  std::string goToLineOf(int lineCount) const override;
  std::string search() const override;
  std::string replace() const override;
  std::string matchCase() const override;
  std::string useRegularExpression() const override;
  std::string noMatches() const override;
  std::string regexError() const override;
  std::string searchMatchOf(int current, int count) const override;
};

class EditorLocalizationsRu : public EditorLocalizations {
 public:
  EditorLocalizationsRu() : EditorLocalizations("ru") {}
  std::string fileSaveFailed() const override;
  std::string codeEditorAutosaveFailed(const std::string& fileName, const std::string& error) const override;
  std::string discardChanges() const override;
  std::string cancel() const override;
  std::string retry() const override;
  std::string fileChangedExternally() const override;
  std::string codeEditorFileChangedOnDisk(const std::string& fileName) const override;
  std::string keepMyVersion() const override;
  std::string reload() const override;
  std::string goToLine() const override;
  std::string goToLineOf(int lineCount) const override;
  std::string search() const override;
  std::string replace() const override;
  std::string matchCase() const override;
  std::string useRegularExpression() const override;
  std::string noMatches() const override;
  std::string regexError() const override;
  std::string searchMatchOf(int current, int count) const override;
};

// The texts of a locale ("en", "ru", with or without a country part); throws
// std::invalid_argument for any other language.
std::shared_ptr<const EditorLocalizations> lookupEditorLocalizations(const std::string& locale);

}  // namespace tovik::editor_ui
