/*
 * Drives BundleChoice::bundleLocation against a fake platform that records every call as text and
 * holds a crash counter, log lines, a clock and scheduled tasks. A choice reads the counter, looks
 * for the stored bundle and its size, and reads its stamp and the binary's version. It then either
 * keeps the stored bundle, counting the launch and scheduling a reset ten seconds later, or falls
 * back to the shipped bundle, removing the stored one after a stamp mismatch or a crash loop. The
 * tests fix each outcome's exact call order, the counter at its extremes, the stamp comparison and
 * several launches in a row.
 */
#include "app/bundle_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "support/fake_bundle_choice_platform.h"

namespace quillstep {
namespace {

using foundation::NSNumber;
using foundation::NSString;
using ::testing::ElementsAre;
using testing::FakeBundleChoicePlatform;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// The fallback line names the trimmed stamp, then the binary's version; the fake's version is
// 1.4.0, as the expected lines show.
std::string mismatchLine(const std::string& stamp, const std::string& version) {
  return "[OTA] Active bundle stamp " + stamp + " does not match binary " + version +
         ". Falling back.";
}
const std::string kStableLine = "[OTA] App stable \u2014 crash counter reset";

class BundleChoiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeBundleChoicePlatform> platform = std::make_shared<FakeBundleChoicePlatform>();
  BundleChoice choice{platform};

  std::string choose() {
    auto location = choice.bundleLocation();
    return location ? location->path() : "(absent)";
  }
};

// The calls every outcome makes before it decides, in order.
const std::vector<std::string> kUpToTheStamp = {
    "integerForKey ota_consecutive_crashes",
    "URLsForDirectoryInDomains 9 1",
    std::string("fileExistsAtPath ") + FakeBundleChoicePlatform::kStoredBundle,
    std::string("attributesOfItemAtPath ") + FakeBundleChoicePlatform::kStoredBundle,
    std::string("readText ") + FakeBundleChoicePlatform::kStamp,
    "infoDictionary",
};
std::vector<std::string> upToTheStampThen(std::vector<std::string> rest) {
  // Copies the shared prefix and appends the calls specific to one outcome.
  auto calls = kUpToTheStamp;
  calls.insert(calls.end(), rest.begin(), rest.end());
  return calls;
}

TEST_F(BundleChoiceTest, StoredBundleCountsTheLaunchAndResetsTenSecondsLater) {
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kStoredBundle);
  // From the fake's starting counter, the launch writes 1 and schedules one reset ten seconds out.
  EXPECT_EQ(platform->calls, upToTheStampThen({"setIntegerForKey 1 ota_consecutive_crashes",
                                               "dispatchAfterMainQueue 10000ms"}));
  EXPECT_THAT(platform->logLines, IsEmpty());
  EXPECT_EQ(platform->counter(), 1);

  // The reset fires exactly at ten seconds: one nanosecond earlier the counter is unchanged.
  platform->advanceClock(10s - 1ns);
  EXPECT_EQ(platform->counter(), 1) << "the reset ran early";
  platform->advanceClock(1ns);
  EXPECT_EQ(platform->counter(), 0);
  EXPECT_THAT(platform->logLines, ElementsAre(kStableLine));
}

// Nothing cancels a scheduled reset: it runs even when the choice and everyone who
// asked for it have let go of the platform.
TEST(BundleChoiceResetTest, RunsAfterEveryOtherOwnerOfThePlatformLetGo) {
  auto platform = std::make_shared<FakeBundleChoicePlatform>();
  const std::weak_ptr<FakeBundleChoicePlatform> watched = platform;
  // The temporary choice is destroyed at the end of this statement; after the reset below, only
  // the scheduled task can keep the platform alive.
  BundleChoice(platform).bundleLocation();
  platform.reset();

  const auto pending = watched.lock();
  ASSERT_TRUE(pending) << "the pending reset does not keep what it needs";
  pending->advanceClock(10s);
  EXPECT_EQ(pending->counter(), 0);
  EXPECT_THAT(pending->logLines, ElementsAre(kStableLine));
}

TEST_F(BundleChoiceTest, MismatchLogsRemovesAndKeepsTheCounter) {
  // A counter under three with a differing stamp: the choice logs, removes the active item, then
  // looks up the shipped bundle, and neither counts the launch nor schedules a reset.
  platform->storedCounter = 5;
  platform->stampText = "1.3.9";
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kShippedBundle);
  EXPECT_EQ(platform->calls,
            upToTheStampThen({"NSLog " + mismatchLine("1.3.9", "1.4.0"),
                              std::string("removeItemAtURL ") + FakeBundleChoicePlatform::kActive,
                              "URLForResourceWithExtension main jsbundle"}));
  EXPECT_EQ(platform->counter(), 5);
  EXPECT_EQ(platform->pendingTasks(), 0u);
}

TEST_F(BundleChoiceTest, CrashLoopLogsTheCountRemovesThenZeroesTheCounter) {
  // The whole prefix runs first, so the stamp and version are read even when the counter alone
  // decides; the counter is zeroed after the removal.
  platform->storedCounter = 7;
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kShippedBundle);
  EXPECT_EQ(platform->calls,
            upToTheStampThen({"NSLog [OTA] Crash loop detected (7 crashes). Deleting OTA bundle.",
                              std::string("removeItemAtURL ") + FakeBundleChoicePlatform::kActive,
                              "setIntegerForKey 0 ota_consecutive_crashes",
                              "URLForResourceWithExtension main jsbundle"}));
  EXPECT_EQ(platform->pendingTasks(), 0u);
}

// The quiet fallbacks read neither the stamp nor the information dictionary, and
// change nothing.
TEST_F(BundleChoiceTest, PlainFallbacksTouchNothing) {
  struct Case {
    const char* name;
    std::function<void(FakeBundleChoicePlatform&)> arrange;
    // How many prefix calls happen before the shipped lookup: 2 stops after the documents folder
    // lookup, 3 after the existence check, 4 after reading the attributes.
    std::size_t callsBeforeTheShippedLookup;
  };
  // Only a positive size stored as an unsigned integer number accepts the bundle. Zero, a missing
  // size, text, a boolean, a real and any signed number, even 9, all fall back.
  const std::vector<Case> cases = {
      {"no documents folder", [](auto& p) { p.hasDocumentsFolder = false; }, 2},
      {"no stored bundle, stamp present", [](auto& p) { p.bundleExists = false; }, 3},
      {"attributes unreadable", [](auto& p) { p.bundleAttributes = nullptr; }, 4},
      {"size 0",
       [](auto& p) {
         p.bundleAttributes = p.attributesWithSize(NSNumber::numberWithUnsignedLongLong(0));
       },
       4},
      {"no size", [](auto& p) { p.bundleAttributes = p.attributesWithSize(nullptr); }, 4},
      {"size as text",
       [](auto& p) { p.bundleAttributes = p.attributesWithSize(std::make_shared<NSString>("9")); },
       4},
      {"size as boolean",
       [](auto& p) { p.bundleAttributes = p.attributesWithSize(NSNumber::numberWithBool(true)); },
       4},
      {"size as real",
       [](auto& p) { p.bundleAttributes = p.attributesWithSize(NSNumber::numberWithDouble(12.0)); },
       4},
      {"negative size",
       [](auto& p) { p.bundleAttributes = p.attributesWithSize(NSNumber::numberWithLongLong(-1)); },
       4},
      {"size as a signed number",
       [](auto& p) { p.bundleAttributes = p.attributesWithSize(NSNumber::numberWithLongLong(9)); },
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = std::make_shared<FakeBundleChoicePlatform>();
    // A counter of 2 would be counted up if the bundle were chosen, so an unchanged 2 shows
    // nothing was written.
    p->storedCounter = 2;
    c.arrange(*p);
    auto location = BundleChoice(p).bundleLocation();
    ASSERT_TRUE(location);
    EXPECT_EQ(location->path(), FakeBundleChoicePlatform::kShippedBundle);
    std::vector<std::string> expected(kUpToTheStamp.begin(),
                                      kUpToTheStamp.begin() + c.callsBeforeTheShippedLookup);
    expected.push_back("URLForResourceWithExtension main jsbundle");
    EXPECT_EQ(p->calls, expected);
    EXPECT_THAT(p->logLines, IsEmpty());
    EXPECT_EQ(p->counter(), 2);
    EXPECT_FALSE(p->activeRemoved);
    EXPECT_EQ(p->pendingTasks(), 0u);
  }
}

TEST_F(BundleChoiceTest, StampAgainstVersion) {
  struct Case {
    std::optional<std::string> stamp;
    foundation::id version;               // null: no version in the information dictionary
    std::optional<std::string> mismatch;  // the log line, or none when the stamp matches
  };
  auto text = [](const char* s) { return std::make_shared<NSString>(s); };
  // Whitespace and line breaks, Unicode ones included, are trimmed on both sides, and composed and
  // decomposed accents compare equal. Case, extra text, a missing part of the version and
  // invisible non-space characters make a mismatch.
  const std::vector<Case> cases = {
      {"1.4.0", text("1.4.0"), std::nullopt},
      {"1.4.0\n", text("1.4.0"), std::nullopt},
      {"  1.4.0  ", text("1.4.0"), std::nullopt},
      {"\t1.4.0\r\n\v\f", text("1.4.0"), std::nullopt},
      {"\u00851.4.0\u2028\u2029", text("1.4.0"), std::nullopt},
      {"\u00a0\u30001.4.0\u2003", text("1.4.0"), std::nullopt},
      {"1.4.0", text(" 1.4.0\n"), std::nullopt},
      {"caf\u00e9", text("cafe\u0301"), std::nullopt},
      {"1.4.0-RC", text("1.4.0-rc"), mismatchLine("1.4.0-RC", "1.4.0-rc")},
      {"1.4", text("1.4.0"), mismatchLine("1.4", "1.4.0")},
      {"v1.4.0", text("1.4.0"), mismatchLine("v1.4.0", "1.4.0")},
      {"1.4.0 beta", text("1.4.0"), mismatchLine("1.4.0 beta", "1.4.0")},
      {"\ufeff1.4.0", text("1.4.0"), mismatchLine("\ufeff1.4.0", "1.4.0")},
      {"1.4.0\u200b", text("1.4.0"), mismatchLine("1.4.0\u200b", "1.4.0")},
      {std::nullopt, text("1.4.0"), mismatchLine("(none)", "1.4.0")},
      {"  \n\t ", text("1.4.0"), mismatchLine("", "1.4.0")},
      {"1.4.0", nullptr, mismatchLine("1.4.0", "(unknown)")},
      {"1.4.0", NSNumber::numberWithDouble(1.4), mismatchLine("1.4.0", "(unknown)")},
      {std::nullopt, nullptr, mismatchLine("(none)", "(unknown)")},
      {"%@ %d %n", text("1.4.0"), mismatchLine("%@ %d %n", "1.4.0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp.value_or("(no stamp file)"));
    auto p = std::make_shared<FakeBundleChoicePlatform>();
    p->stampText = c.stamp;
    p->info = FakeBundleChoicePlatform::infoWithVersion(c.version);
    auto location = BundleChoice(p).bundleLocation();
    ASSERT_TRUE(location);
    if (c.mismatch) {
      EXPECT_EQ(location->path(), FakeBundleChoicePlatform::kShippedBundle);
      // The expected line holds the stamp as plain text, so the last case checks that format
      // directives are logged literally.
      EXPECT_THAT(p->logLines, ElementsAre(*c.mismatch));
      EXPECT_TRUE(p->activeRemoved);
    } else {
      EXPECT_EQ(location->path(), FakeBundleChoicePlatform::kStoredBundle);
      EXPECT_THAT(p->logLines, IsEmpty());
      EXPECT_FALSE(p->activeRemoved);
    }
  }
}

TEST_F(BundleChoiceTest, NoInformationDictionaryIsAnUnknownVersion) {
  // Without an information dictionary the version is unknown, so even the default stamp
  // mismatches.
  platform->info = nullptr;
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kShippedBundle);
  EXPECT_THAT(platform->logLines, ElementsAre(mismatchLine("1.4.0", "(unknown)")));
}

TEST_F(BundleChoiceTest, CounterValues) {
  struct Case {
    std::optional<std::int64_t> before;
    bool stored;
    std::int64_t after;
  };
  // The prior count decides. Below 3, negatives and the minimum included, the stored bundle is
  // chosen and the count rises by one. From 3 up, the maximum included, the choice falls back and
  // zeroes the count, so the maximum is never incremented.
  const std::vector<Case> cases = {
      {std::nullopt, true, 1},          {0, true, 1},  {2, true, 3},          {-5, true, -4},
      {LLONG_MIN, true, LLONG_MIN + 1}, {3, false, 0}, {LLONG_MAX, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
    auto p = std::make_shared<FakeBundleChoicePlatform>();
    p->storedCounter = c.before;
    auto location = BundleChoice(p).bundleLocation();
    ASSERT_TRUE(location);
    EXPECT_EQ(location->path(), c.stored ? FakeBundleChoicePlatform::kStoredBundle
                                         : FakeBundleChoicePlatform::kShippedBundle);
    EXPECT_EQ(p->counter(), c.after);
    // Only a chosen stored bundle leaves a reset pending.
    EXPECT_EQ(p->pendingTasks(), c.stored ? 1u : 0u);
    if (!c.stored) {
      EXPECT_THAT(p->logLines,
                  ElementsAre("[OTA] Crash loop detected (" + std::to_string(*c.before) +
                              " crashes). Deleting OTA bundle."));
    }
  }
}

TEST_F(BundleChoiceTest, FailedRemovalChangesNothingElse) {
  // A failed removal still zeroes the counter in a crash loop and still returns the shipped
  // bundle.
  platform->removalFails = true;
  platform->storedCounter = 3;
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kShippedBundle);
  EXPECT_EQ(platform->counter(), 0);

  auto mismatch = std::make_shared<FakeBundleChoicePlatform>();
  mismatch->removalFails = true;
  mismatch->stampText = "2.0";
  auto location = BundleChoice(mismatch).bundleLocation();
  ASSERT_TRUE(location);
  EXPECT_EQ(location->path(), FakeBundleChoicePlatform::kShippedBundle);
  // A mismatch still logs exactly one line.
  EXPECT_EQ(mismatch->logLines.size(), 1u);
}

TEST_F(BundleChoiceTest, WithoutTheShippedBundleOnlyTheStoredOutcomeHasALocation) {
  // One arrangement per fallback path: no folder, no stored bundle, a stamp mismatch and a crash
  // loop.
  const std::vector<std::function<void(FakeBundleChoicePlatform&)>> notStored = {
      [](auto& p) { p.hasDocumentsFolder = false; },
      [](auto& p) { p.bundleExists = false; },
      [](auto& p) { p.stampText = "0.9"; },
      [](auto& p) { p.storedCounter = 3; },
  };
  for (const auto& arrange : notStored) {
    auto p = std::make_shared<FakeBundleChoicePlatform>();
    p->hasShippedBundle = false;
    arrange(*p);
    EXPECT_EQ(BundleChoice(p).bundleLocation(), nullptr);
  }
  // The stored outcome never looks up the shipped bundle, so it still has a location.
  platform->hasShippedBundle = false;
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kStoredBundle);
}

TEST_F(BundleChoiceTest, EveryCallRunsTheWholeChoiceAndEachResetZeroes) {
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kStoredBundle);
  // Halfway through the first reset's wait, a second choice counts again, to 2, and schedules its
  // own reset at fifteen seconds.
  platform->advanceClock(5s);
  EXPECT_EQ(choose(), FakeBundleChoicePlatform::kStoredBundle);
  EXPECT_EQ(platform->counter(), 2);
  EXPECT_EQ(platform->pendingTasks(), 2u);

  platform->advanceClock(5s);  // the first reset, at ten seconds
  EXPECT_EQ(platform->counter(), 0);
  platform->storedCounter = 1;  // whatever it holds, the second reset zeroes it
  platform->advanceClock(5s);
  EXPECT_EQ(platform->counter(), 0);
  EXPECT_THAT(platform->logLines, ElementsAre(kStableLine, kStableLine));
}

// Successive launches, each ending before its reset, until the guard removes the
// stored bundle; the launch after that finds nothing to choose.
TEST_F(BundleChoiceTest, ThreeEarlyEndsInARowThenTheGuardRemovesTheBundle) {
  std::vector<std::string> outcomes;
  // Launches 1 to 3 count to 1, 2 and 3 and keep the stored bundle. Launch 4 reads 3, a crash
  // loop, so it removes the bundle and zeroes the counter. Launch 5 finds no stored bundle and
  // falls back quietly, leaving 0.
  for (int launch = 1; launch <= 5; ++launch) {
    auto location = BundleChoice(platform).bundleLocation();
    outcomes.push_back(location ? location->path() : "(absent)");
    platform = platform->nextLaunch();  // the process ends before its reset runs
  }
  EXPECT_EQ(platform->counter(), 0);
  EXPECT_TRUE(platform->activeRemoved);
  EXPECT_THAT(
      outcomes,
      ElementsAre(FakeBundleChoicePlatform::kStoredBundle, FakeBundleChoicePlatform::kStoredBundle,
                  FakeBundleChoicePlatform::kStoredBundle, FakeBundleChoicePlatform::kShippedBundle,
                  FakeBundleChoicePlatform::kShippedBundle));
}

}  // namespace
}  // namespace quillstep
