#include "console/shared_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "console/screen_frame.h"

namespace vx {
namespace {

// Records what the handler was asked, and reads one key of its own the way
// the glossary or the quit box does.
class RecordingKeys : public SharedKeys {
 public:
  explicit RecordingKeys(Console& con) : con_(con) {}
  SharedKeyResult Handle(int key, KeyPlace place) override {
    log.push_back("handle " + std::to_string(key) + (place == KeyPlace::kMenus ? " menus" : " topic"));
    const int inner = con_.ReadKey();
    log.push_back("inner " + std::to_string(inner));
    return key == key::kF10 && inner == 'y' ? SharedKeyResult::kQuit : SharedKeyResult::kHandled;
  }
  std::vector<std::string> log;

 private:
  Console& con_;
};

struct SharedKeysTest : ::testing::Test {
  SharedKeysTest() { con.SetSharedKeys(&keys); }
  SharedKeyScope Scope(KeyPlace place) {
    SharedKeyScope scope;
    scope.place = place;
    scope.glossary = true;
    scope.quit = true;
    scope.before = [this] { keys.log.push_back("before"); };
    scope.after = [this](int key) { keys.log.push_back("after " + std::to_string(key)); };
    return scope;
  }
  HeadlessPlatform platform;
  Console con{platform};
  RecordingKeys keys{con};
};

TEST_F(SharedKeysTest, OrdinaryKeysWithoutAScope) {
  platform.PushKeys({key::kF1, key::kF10});
  EXPECT_EQ(con.ReadKey(), key::kF1);
  EXPECT_EQ(con.ReadKey(), key::kF10);
  EXPECT_TRUE(keys.log.empty());
}

// Inside the handler F1 is an ordinary key again: the glossary reads it.
TEST_F(SharedKeysTest, AScopeHandsF1AndF10ToTheHandlerAndReadsOn) {
  const SharedKeyScope scope = Scope(KeyPlace::kTopic);
  const SharedKeysLive live(con, scope);
  platform.PushKeys({key::kF1, key::kF1, key::kF10, 'n', 'x'});
  EXPECT_EQ(con.ReadKey(), 'x');
  EXPECT_EQ(keys.log, (std::vector<std::string>{"before", "handle 187 topic", "inner 187", "after 187", "before",
                                                "handle 196 topic", "inner 110", "after 196"}));
}

TEST_F(SharedKeysTest, AQuitConfirmedInTheMenusReturnsItsKey) {
  const SharedKeyScope scope = Scope(KeyPlace::kMenus);
  const SharedKeysLive live(con, scope);
  platform.PushKeys({key::kF10, 'y'});
  EXPECT_EQ(con.ReadKey(), key::kF10);
  EXPECT_EQ(keys.log, (std::vector<std::string>{"before", "handle 196 menus", "inner 121"}));
}

TEST_F(SharedKeysTest, OnlyTheLiveKeysAreTakenAndTheGuardPutsBackTheScopeBefore) {
  SharedKeyScope glossary_only = Scope(KeyPlace::kTopic);
  glossary_only.quit = false;
  const SharedKeyScope both = Scope(KeyPlace::kMenus);
  {
    const SharedKeysLive outer(con, both);
    {
      const SharedKeysLive inner(con, glossary_only);
      platform.PushKeys({key::kF10});
      EXPECT_EQ(con.ReadKey(), key::kF10);
    }
    platform.PushKeys({key::kF10, 'n', 'x'});
    EXPECT_EQ(con.ReadKey(), 'x');
  }
  platform.PushKeys({key::kF1});
  EXPECT_EQ(con.ReadKey(), key::kF1);
  EXPECT_EQ(keys.log, (std::vector<std::string>{"before", "handle 196 menus", "inner 110", "after 196"}));
}

// A screen takes the shared keys its help line names, unless its row says
// it shows them without taking them.
TEST(HelpLineKeys, TheSharedKeysEachHelpLineTakes) {
  const struct {
    HelpLineId id;
    bool glossary, quit;
  } cases[] = {
      {HelpLineId::kMenu, true, true},          {HelpLineId::kPage, true, true},
      {HelpLineId::kOpening1, false, false},    {HelpLineId::kOpening2, false, false},
      {HelpLineId::kGlossary, false, false},    {HelpLineId::kColorSetup, false, false},
      {HelpLineId::kTestSelection, false, false}, {HelpLineId::kTestChoice, false, false},
      {HelpLineId::kTestTyped, false, false},   {HelpLineId::kTestResult, false, false},
      {HelpLineId::kTestMessage, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    const SharedKeyScope scope = SharedKeysOf(c.id, KeyPlace::kTopic);
    EXPECT_EQ(scope.glossary, c.glossary);
    EXPECT_EQ(scope.quit, c.quit);
  }
  // The colour setup's line shows both keys all the same.
  EXPECT_TRUE(HelpLineNames(HelpLineId::kColorSetup, key::kF1));
  EXPECT_TRUE(HelpLineNames(HelpLineId::kColorSetup, key::kF10));
  EXPECT_TRUE(HelpLineNames(HelpLineId::kPage, key::kPgDn));
  EXPECT_FALSE(HelpLineNames(HelpLineId::kGlossary, key::kF1));
}

}  // namespace
}  // namespace vx
