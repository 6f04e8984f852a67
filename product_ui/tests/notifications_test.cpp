#include <gtest/gtest.h>

#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/notifications_controller.h"

namespace tovik::product_ui {
namespace {

struct Counted {
  int told = 0;
  quillon::ListenerHandle handle;
  explicit Counted(quillon::ChangeNotifier& notifier) : handle(notifier.addListener([this] { ++told; })) {}
};

TEST(NotificationsTest, APostReplacesTheSameIdAtTheFrontUnread) {
  NotificationsController notifications;
  for (int i = 0; i < 10; ++i) notifications.post("n" + std::to_string(i), "title");
  notifications.markAllRead();
  notifications.post("n3", "again", "body", "set-theme:light");
  ASSERT_EQ(notifications.items().size(), 10u);
  EXPECT_EQ(notifications.items().front().id, "n3");
  EXPECT_EQ(notifications.items().front().title, "again");
  EXPECT_FALSE(notifications.items().front().read);
  EXPECT_EQ(notifications.unread(), 1);
  notifications.post("n10", "eleventh");
  EXPECT_EQ(notifications.items().size(), 11u);
  EXPECT_EQ(notifications.items().front().id, "n10");
}

TEST(NotificationsTest, ItemsAreACopyAndMarksTellOnlyOnChange) {
  NotificationsController notifications;
  notifications.post("a", "A");
  const std::vector<AppNotification> before = notifications.items();
  notifications.post("b", "B");
  EXPECT_EQ(before.size(), 1u);

  Counted counted(notifications);
  notifications.markRead("a");
  notifications.markRead("a");
  notifications.markRead("nobody");
  EXPECT_EQ(counted.told, 1);
  notifications.markAllRead();
  notifications.markAllRead();
  EXPECT_EQ(counted.told, 2);
  EXPECT_EQ(notifications.unread(), 0);
}

TEST(HomeConversationTest, OpenCloseAndVisibilityTellOnlyOnChange) {
  HomeConversationController conversation;
  Counted counted(conversation);
  conversation.close();
  conversation.open("c1", "make a shop");
  conversation.open("c1", "make a shop");
  conversation.open("c1", "make a cafe");
  EXPECT_EQ(conversation.prompt(), "make a cafe");
  conversation.setHomeVisible(false);
  conversation.setHomeVisible(true);
  conversation.close();
  EXPECT_FALSE(conversation.id());
  EXPECT_EQ(conversation.prompt(), "");
  EXPECT_EQ(counted.told, 4);
}

}  // namespace
}  // namespace tovik::product_ui
