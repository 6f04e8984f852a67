#include "preview_engine/native_host/plugin_task_ledger.h"

#include <gtest/gtest.h>

#include <string>

namespace tovik::preview_engine {
namespace plugin_task_ledger_test {

// What a plug-in's task carries: its runs are counted where it can be seen.
struct Carried {
  std::string* log;
  char name;
  PluginTaskLedger* handInAgain = nullptr;
  static void run(void* context) {
    auto* carried = static_cast<Carried*>(context);
    *carried->log += carried->name;
    if (carried->handInAgain) carried->handInAgain->add(&Carried::run, context);
  }
};

TEST(PluginTaskLedgerTest, EachTaskRunsOnceWhereverItIsReachedFirst) {
  std::string log;
  Carried a{&log, 'a'}, b{&log, 'b'}, c{&log, 'c'};
  PluginTaskLedger ledger;
  const uint64_t first = ledger.add(&Carried::run, &a);
  ledger.add(&Carried::run, &b);
  const uint64_t third = ledger.add(&Carried::run, &c);
  ledger.run(third);
  ledger.run(third);
  EXPECT_EQ(log, "c");
  ledger.runAll();
  EXPECT_EQ(log, "cab") << "the loop never got to a and b: they run at the end, oldest first";
  ledger.run(first);
  ledger.runAll();
  EXPECT_EQ(log, "cab");
}

TEST(PluginTaskLedgerTest, TasksHandedInAtTheEndRunTooButCannotHoldItForever) {
  std::string log;
  PluginTaskLedger ledger;
  Carried forever{&log, 'f', &ledger};
  ledger.add(&Carried::run, &forever);
  ledger.runAll();
  EXPECT_EQ(log.size(), 100u);
}

}  // namespace plugin_task_ledger_test
}  // namespace tovik::preview_engine
