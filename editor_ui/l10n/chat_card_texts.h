#pragma once

// The texts of the chat's cards on which the agent waits for the person: the consent to a project
// or git act, the plan to approve and the clarifying questions, in the studio's language.

#include <string>

namespace tovik::editor_ui {

// One act's heading, approve label and approved line.
struct ConsentActTexts {
  std::string heading;
  std::string approve;
  std::string done;
};

struct ChatCardTexts {
  ConsentActTexts create;
  ConsentActTexts download;
  ConsentActTexts push;
  ConsentActTexts pull;
  ConsentActTexts clone;
  ConsentActTexts open;
  // "Name: <name>", then " · template: <template>" when one was chosen.
  std::string consentName;
  std::string consentTemplate;
  std::string consentCancelled;
  std::string consentCancel;
  // The shell command's card: its question, the folder line's word and its three answers.
  std::string shellHeading;
  std::string shellIn;
  std::string shellAllowOnce;
  std::string shellAllowAlways;
  std::string shellDecline;
  std::string shellAllowed;
  std::string shellDeclined;

  std::string planHeading;
  std::string planCreatingProject;
  std::string planStarting;
  std::string planRefining;
  std::string planNeedsText;
  std::string planCreateProject;
  std::string planStart;
  std::string planRefine;
  std::string planFieldHint;
  // What a heading whose only word is "Tasks" becomes in the Russian studio.
  std::string planTasksHeading;

  std::string clarificationAnswered;
  std::string clarificationDone;
  std::string clarificationFieldHint;
  std::string clarificationSend;
  std::string clarificationSendAnswers;
};

class EditorLocalizations;

// English without a scope's texts.
[[nodiscard]] const ChatCardTexts& chatCardTexts(const EditorLocalizations* texts);

}  // namespace tovik::editor_ui
