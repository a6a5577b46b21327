/*
 * Runs admob_mannager in a test engine and checks which ad bridge calls it makes and in what
 * order. The recorder writes each bridge call, and each error that ends an operation, as a line in
 * recorder.events, so most tests compare that whole list. The first frame starts the controller,
 * so its ids and any planned failure must be set before run_frame. Later operations go through
 * call() by name, or directly through admob_mannager::Instance.
 */
#include "ads/admob_mannager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scene/ad_bridge.hpp"
#include "support/engine_fixture.hpp"

namespace {

using Lines = std::vector<std::string>;

class AdManagerTest : public testing_support::EngineFixture {
 protected:
  // The ids are set after the controller is made but before a frame runs, in time for the init
  // call that start makes with them.
  admob_mannager& ad_manager(const std::string& id, std::string banner, std::string interstitial) {
    auto& ads = controller<admob_mannager>("admob_mannager", id);
    ads.banner_id = std::move(banner);
    ads.Instant_id = std::move(interstitial);
    return ads;
  }
  // Runs the start frame and then drops its init and load lines, so that a test's expected list
  // holds only what its own operations cause.
  admob_mannager& started_ad_manager() {
    auto& ads = ad_manager("ads", "banner-unit", "interstitial-unit");
    engine.run_frame();
    recorder.events.clear();
    return ads;
  }
};

TEST_F(AdManagerTest, StartRegistersInitialisesThenLoadsAndSurvivesASceneChange) {
  auto& ads = ad_manager("ads", "banner-unit", "interstitial-unit");
  // A plain node for contrast: the scene change removes it, while the ad manager's node stays.
  node("menu");
  engine.run_frame();
  EXPECT_EQ(recorder.events,
            (Lines{"ads: init \"banner-unit\" \"interstitial-unit\"", "ads: load"}));
  ASSERT_TRUE(admob_mannager::Instance.is_set());
  EXPECT_EQ(admob_mannager::Instance.get().get(), &ads);

  recorder.events.clear();
  engine.change_scene();
  EXPECT_FALSE(engine.scene().find("menu"));
  EXPECT_TRUE(engine.scene().find("ads"));
  ASSERT_EQ(engine.controllers().size(), 1u);
  EXPECT_EQ(engine.controllers().front().get(), &ads);
  EXPECT_EQ(admob_mannager::Instance.get().get(), &ads);
  engine.run_frame();
  EXPECT_EQ(recorder.events, Lines{}) << "not started again";
}

TEST_F(AdManagerTest, PassesEmptyIdentifiersThrough) {
  ad_manager("ads", "", "");
  engine.run_frame();
  EXPECT_EQ(recorder.events, (Lines{"ads: init \"\" \"\"", "ads: load"}));
}

struct OperationCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  bool interstitial_ready;
  Lines calls;
  Lines events;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

// AdManagerTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring that base in twice.
class AdOperations : public AdManagerTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(AdOperations, MakeTheirBridgeCallsInOrder) {
  const OperationCase& c = GetParam();
  auto& ads = started_ad_manager();
  recorder.interstitial_ready = c.interstitial_ready;
  for (const auto& operation : c.calls) call(ads, operation);
  EXPECT_EQ(recorder.events, c.events);
}

const std::string banner = "ads: banner 320x50 at 8 margin 5 \"defaultBanner\"";

// ShowInstantiate loads before it asks whether an ad is ready, on every call, so two calls give
// two loads. ShowVideo asks without loading. Either one shows the ad only after a yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdOperations,
    ::testing::Values(
        OperationCase{"Banner", false, {"Showbanner"}, {banner}},
        OperationCase{"BannerTwice", false, {"Showbanner", "Showbanner"}, {banner, banner}},
        OperationCase{"InterstitialReady",
                      true,
                      {"ShowInstantiate"},
                      {"ads: load", "ads: ready? yes", "ads: show"}},
        OperationCase{
            "InterstitialNotReady", false, {"ShowInstantiate"}, {"ads: load", "ads: ready? no"}},
        OperationCase{"InterstitialTwiceReady",
                      true,
                      {"ShowInstantiate", "ShowInstantiate"},
                      {"ads: load", "ads: ready? yes", "ads: show", "ads: load", "ads: ready? yes",
                       "ads: show"}},
        OperationCase{"VideoReady", true, {"ShowVideo"}, {"ads: ready? yes", "ads: show"}},
        OperationCase{"VideoNotReady", false, {"ShowVideo"}, {"ads: ready? no"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdManagerTest, BridgeFailureEndsTheOperationAtThatCall) {
  auto& ads = started_ad_manager();
  // With an ad ready, the missing "ready?" line after the first call can only come from the failed
  // load.
  recorder.interstitial_ready = true;
  // The failure is used up by one load: the first ShowInstantiate logs its load and then the
  // error, and the second runs through to "ads: show".
  recorder.fail_next.insert("load");
  call(ads, "ShowInstantiate");
  call(ads, "ShowInstantiate");
  EXPECT_EQ(recorder.events,
            (Lines{"ads: load", "error: admob_mannager.ShowInstantiate: ad bridge failure in load",
                   "ads: load", "ads: ready? yes", "ads: show"}));
}

// Start registers Instance and keeps the node before it calls init, so a failure there costs only
// the load that would have followed.
TEST_F(AdManagerTest, FailedInitialisationLeavesItRegisteredAndKeptButSkipsTheFirstLoad) {
  auto& ads = ad_manager("ads", "banner-unit", "interstitial-unit");
  recorder.fail_next.insert("init");
  engine.run_frame();
  EXPECT_EQ(recorder.events, (Lines{"ads: init \"banner-unit\" \"interstitial-unit\"",
                                    "error: admob_mannager.start: ad bridge failure in init"}));
  ASSERT_TRUE(admob_mannager::Instance.is_set());
  EXPECT_EQ(admob_mannager::Instance.get().get(), &ads);

  engine.change_scene();
  ASSERT_TRUE(admob_mannager::Instance.is_set()) << "its node was kept before the bridge failed";
  recorder.events.clear();
  recorder.interstitial_ready = true;
  // Called through Instance and not through call(), which shows that the registered object still
  // works after the scene change.
  admob_mannager::Instance.get()->Showbanner();
  admob_mannager::Instance.get()->ShowInstantiate();
  EXPECT_EQ(recorder.events, (Lines{banner, "ads: load", "ads: ready? yes", "ads: show"}));
}

TEST_F(AdManagerTest, TheLaterOfTwoAdManagersIsRegistered) {
  auto& first = ad_manager("first", "banner-1", "interstitial-1");
  engine.run_frame();
  auto& second = ad_manager("second", "banner-2", "interstitial-2");
  // A frame for each manager makes the order of the two starts certain, so "second" is the one
  // that registers last.
  engine.run_frame();
  EXPECT_EQ(recorder.events, (Lines{"ads: init \"banner-1\" \"interstitial-1\"", "ads: load",
                                    "ads: init \"banner-2\" \"interstitial-2\"", "ads: load"}));
  EXPECT_EQ(admob_mannager::Instance.get().get(), &second);
  engine.change_scene();
  EXPECT_EQ(engine.controllers().size(), 2u) << "the first stays alive, unregistered";
  EXPECT_EQ(engine.find_controller("first"), &first);
}

TEST_F(AdManagerTest, ObtainsTheBridgeAnewForEachCall) {
  auto& ads = started_ad_manager();
  call(ads, "ShowVideo");
  testing_support::Recorder later;
  // Replaces the bridge factory while the manager is already running. A manager that held on to
  // its first bridge would log both ShowVideo calls in recorder and none in later.
  scene::install_ad_bridge(
      [&later] { return std::make_unique<testing_support::RecordingBridge>(later); });
  call(ads, "ShowVideo");
  EXPECT_EQ(recorder.events, (Lines{"ads: ready? no"}));
  EXPECT_EQ(later.events, (Lines{"ads: ready? no"}));
}

}  // namespace
