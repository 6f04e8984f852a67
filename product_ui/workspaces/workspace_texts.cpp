#include "product_ui/workspaces/workspace_texts.h"

namespace tovik::product_ui {
namespace {

struct WorkspaceTexts {
  const char* english;
  const char* russian;
};

WorkspaceTexts errorTexts(platform::WorkspaceError error) {
  using platform::WorkspaceError;
  switch (error) {
    case WorkspaceError::nameTaken:
      return {"That address is already taken — pick another", "Этот адрес уже занят — выберите другой"};
    case WorkspaceError::nameInvalid:
      return {"The platform refused the name or the address", "Платформа не приняла имя или адрес"};
    case WorkspaceError::signedOut:
      return {"Sign in first", "Сначала войдите в аккаунт"};
    case WorkspaceError::forbidden:
      return {"Not enough rights for this", "Недостаточно прав для этого действия"};
    case WorkspaceError::rateLimited:
      return {"Too often — wait a moment", "Слишком часто — подождите немного"};
    case WorkspaceError::billingOwnerProtected:
      return {"This member pays for the organisation. Transfer ownership first, then change their role",
              "Этот участник платит за организацию. Сначала передайте владение, потом меняйте его роль"};
    case WorkspaceError::transferAnswered:
      return {"This offer has already been answered. Refresh the list.",
              "На это предложение уже ответили. Обновите список."};
    case WorkspaceError::transferStale:
      return {"The workspace changed while the offer was waiting. Refresh the list and offer again.",
              "Пока предложение ждало, состав воркспейса изменился. Обновите список и предложите заново."};
    case WorkspaceError::transferAlreadyOffered:
      return {"Ownership is already offered to someone. Revoke the previous offer first.",
              "Владение уже кому-то предложено. Сначала отзовите прежнее предложение."};
    case WorkspaceError::transferToSelf:
      return {"You already own this workspace.", "Вы и так владелец этого воркспейса."};
    case WorkspaceError::platformUnreachable:
      return {"The platform is unreachable — check the connection",
              "Платформа недоступна — проверьте соединение"};
    case WorkspaceError::unknown:
      break;
  }
  return {"Something went wrong — please try again", "Что-то пошло не так — попробуйте ещё раз"};
}

WorkspaceTexts issueTexts(platform::WorkspaceSlugIssue issue) {
  using platform::WorkspaceSlugIssue;
  switch (issue) {
    case WorkspaceSlugIssue::empty:
      return {"Enter an address", "Укажите адрес"};
    case WorkspaceSlugIssue::tooShort:
      return {"The address is shorter than three characters", "Адрес короче трёх символов"};
    case WorkspaceSlugIssue::tooLong:
      return {"The address is longer than 63 characters", "Адрес длиннее 63 символов"};
    case WorkspaceSlugIssue::badCharacters:
      return {"Latin letters, digits and dashes only", "Только латиница, цифры и дефис"};
    case WorkspaceSlugIssue::badEdges:
      break;
  }
  return {"The address cannot start or end with a dash", "Адрес не может начинаться или кончаться дефисом"};
}

}  // namespace

std::string workspaceErrorText(bool russian, platform::WorkspaceError error) {
  const WorkspaceTexts texts = errorTexts(error);
  return russian ? texts.russian : texts.english;
}

std::string workspaceSlugIssueText(bool russian, platform::WorkspaceSlugIssue issue) {
  const WorkspaceTexts texts = issueTexts(issue);
  return russian ? texts.russian : texts.english;
}

}  // namespace tovik::product_ui
