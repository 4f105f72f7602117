/*
 * Loads clips, controllers and curves from JSON through AnimLibrary, and checks the parsed data,
 * the sharing of clips and the wording of refusals. Each test gets a temporary resource tree that
 * the fixture writes and later deletes, and opens a library on it. Loads return a result that
 * holds either a value or an error string, while curve parsing returns the error itself, empty on
 * success, and fills in a curve passed by the caller. Errors give the source name, then a JSON
 * pointer to the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimLibrary.hpp"
#include "engine/core/Log.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Set up and torn down around each test, so files that one test adds are gone before the next
// begins.
class AnimLibraryFixture : public ::testing::Test {
 protected:
  // The folder name carries the process id, so two test programs running side by side do not
  // delete each other's files.
  AnimLibraryFixture() : dir(fs::temp_directory_path() / ("coldsnap-anim-" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "assets/resources/Anim");
    Write("Anim/Idle", R"({"length": 1, "loop": true, "tracks": [
        {"bone": "Arm", "rotation": [[0, [0, 0, 0]], [0.5, [10, 0, 0]], [1, [0, 0, 0]]]}]})");
    // Both position keys are the same, so this track holds still. The event halfway through the
    // clip is what the loading test looks for.
    Write("Anim/Run", R"({"length": 0.5, "loop": true, "tracks": [
        {"bone": "Arm", "position": [[0, [0, 1, 0]], [0.5, [0, 1, 0]]], "interpolation": "linear"}],
        "events": [{"time": 0.25, "function": "Step"}]})");
    // Its key times go 0, 0.6, 0.4. The fall at index 2 is the fault that the broken clip case
    // expects to be named.
    Write("Anim/BadClip", R"({"length": 1, "tracks": [
        {"bone": "Arm", "rotation": [[0, [0, 0, 0]], [0.6, [1, 2, 3]], [0.4, [0, 0, 0]]]}]})");
  }
  ~AnimLibraryFixture() override {
    // With an error_code a failed delete is reported there and not thrown, so a leftover file
    // cannot end the run from inside a destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Adds the folder and the .json ending to a bare resource path. The folder must already exist;
  // the file is complete once the statement ends, as the temporary stream closes there.
  void Write(const std::string& resource, const std::string& text) {
    std::ofstream(dir / "assets/resources" / (resource + ".json")) << text;
  }

  fs::path dir;
};

// The good controller that the refusal cases start from. They reach into it by position, such as
// layers[0].transitions[2] for the one with a threshold, so its order is part of the tests.
constexpr const char* kGood = R"({
  "name": "Test",
  "parameters": [
    {"name": "Velocity", "type": "float", "default": 0.25, "comment": "0 idle .. 1 run"},
    {"name": "IsMoving", "type": "bool"},
    {"name": "Attack", "type": "trigger"},
    {"name": "Mode", "type": "int", "default": 2}
  ],
  "layers": [
    {"name": "Base",
     "states": [
       {"name": "Idle", "clip": "Anim/Idle"},
       {"name": "Move", "blend": {"parameter": "Velocity",
                                  "children": [{"threshold": 0, "clip": "Anim/Idle"}, {"threshold": 1, "clip": "Anim/Run"}]}}
     ],
     "transitions": [
       {"from": "Idle", "to": "Move", "duration": 0.2, "conditions": [{"parameter": "IsMoving", "mode": "if"}]},
       {"from": "AnyState", "to": "Idle", "conditions": [{"parameter": "Attack", "mode": "if"}]},
       {"from": "Move", "to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Velocity", "mode": "less", "threshold": 0.1}]}
     ]},
    {"name": "Arm", "weight": 0, "mask": ["Arm"], "states": [{"name": "Hold", "clip": "Anim/Idle"}]}
  ]
})";

TEST_F(AnimLibraryFixture, LoadsAControllerWithItsClipsAndCachesThem) {
  AnimLibrary lib(dir.string());
  // Written after the library is opened but before the load, which is when the file is read.
  Write("Anim/Test", kGood);
  auto r = lib.LoadController("Anim/Test");
  ASSERT_TRUE(r) << r.error;
  // A reference into the object that r holds, so r has to stay alive for the checks below.
  const AnimatorController& c = *r.value;
  ASSERT_EQ(c.parameters.size(), 4u);
  EXPECT_FLOAT_EQ(c.parameters[0].defaultFloat, 0.25f);
  EXPECT_EQ(c.parameters[3].defaultInt, 2);
  ASSERT_EQ(c.layers.size(), 2u);
  EXPECT_FLOAT_EQ(c.layers[1].defaultWeight, 0);
  const auto& t = c.layers[0].transitions;
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].from, AnimatorTransition::kAnyState);
  EXPECT_TRUE(t[2].hasExitTime);
  // Transition 2 is the one that leaves Move when Velocity drops under 0.1; it is also the one
  // that has an exit time.
  EXPECT_FLOAT_EQ(t[2].conditions[0].threshold, 0.1f);
  // One clip object however many states name it.
  EXPECT_EQ(c.layers[0].states[0].clip, c.layers[0].states[1].blend[0].clip);
  // Equal pointers show that the second call returned the cached controller and did not parse the
  // file again.
  EXPECT_EQ(lib.LoadController("Anim/Test").value, r.value);

  auto run = lib.LoadClip("Anim/Run");
  ASSERT_TRUE(run);
  ASSERT_EQ(run.value->Events().size(), 1u);
  EXPECT_EQ(run.value->Events()[0].function, "Step");
  // A smooth looping track: peak at its middle key, back at the start at the seam.
  auto idle = lib.LoadClip("Anim/Idle").value;
  const BoneTrack& arm = idle->Tracks()[0];
  EXPECT_NEAR(arm.euler[0].Evaluate(0.5f), 10, 1e-4f);
  // A quarter of the way round lies midway between the keys 0 and 10, so an even curve gives about
  // 5, with a degree either way for its tangents.
  EXPECT_NEAR(arm.euler[0].Evaluate(0.25f), 5, 1.0f);
}

TEST_F(AnimLibraryFixture, MalformedControllerIsRefusedWithThePointerToTheFault) {
  auto good = nlohmann::json::parse(kGood);
  // One fault for each case, with the piece of the message that identifies it. Most start with the
  // JSON pointer; the broken clip's begins at the bracket, because there the inner file and its
  // own pointer are what matter.
  struct Case { const char* what; std::function<void(nlohmann::json&)> edit; const char* message; } cases[] = {
      {"misspelt field", [](auto& j) { j["layers"][0]["tranistions"] = j["layers"][0]["transitions"]; },
       "/layers/0/tranistions: unknown field"},
      {"no layers", [](auto& j) { j.erase("layers"); }, "/layers: missing"},
      {"unknown target state", [](auto& j) { j["layers"][0]["transitions"][0]["to"] = "Rn"; },
       "/layers/0/transitions/0/to: no state \"Rn\" in this layer"},
      {"unknown parameter", [](auto& j) { j["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "Moving"; },
       "/layers/0/transitions/0/conditions/0/parameter: no parameter \"Moving\""},
      {"mode that does not fit the type", [](auto& j) { j["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "greater"; },
       "/layers/0/transitions/0/conditions/0/mode: \"greater\" does not apply to the parameter \"IsMoving\""},
      {"threshold missing", [](auto& j) { j["layers"][0]["transitions"][2]["conditions"][0].erase("threshold"); },
       "/layers/0/transitions/2/conditions/0/threshold: missing"},
      {"weight as text", [](auto& j) { j["layers"][1]["weight"] = "half"; }, "/layers/1/weight: must be a number"},
      {"missing clip file", [](auto& j) { j["layers"][0]["states"][0]["clip"] = "Anim/Nope"; },
       "/layers/0/states/0/clip: cannot load the clip \"Anim/Nope\""},
      {"a clip path leaving the resources", [](auto& j) { j["layers"][0]["states"][0]["clip"] = "../../etc/passwd"; },
       "/layers/0/states/0/clip: cannot load the clip \"../../etc/passwd\" (\"../../etc/passwd\": /: not a resource path)"},
      {"a broken clip names its own file and field", [](auto& j) { j["layers"][0]["states"][0]["clip"] = "Anim/BadClip"; },
       "(assets/resources/Anim/BadClip.json: /tracks/0/rotation/2/0: key times must rise)"},
      {"transition that would always fire", [](auto& j) { j["layers"][0]["transitions"][0].erase("conditions"); },
       "/layers/0/transitions/0: would fire at once and forever"},
      {"blend thresholds out of order", [](auto& j) { j["layers"][0]["states"][1]["blend"]["children"][1]["threshold"] = -1; },
       "/layers/0/states/1/blend/children/1/threshold: thresholds must rise"},
      {"duplicate parameter", [](auto& j) { j["parameters"][1]["name"] = "Velocity"; },
       "/parameters/1/name: \"Velocity\" is declared twice"},
      {"trigger default", [](auto& j) { j["parameters"][2]["default"] = true; }, "/parameters/2/default: a trigger has no default"},
  };
  for (const auto& k : cases) {
    AnimLibrary lib(dir.string());
    // A copy, so the faults do not pile up from case to case.
    nlohmann::json j = good;
    k.edit(j);
    LogCapture log;
    // The text goes first and the name for the messages second. Clips named in the text are still
    // loaded from the library's folder.
    auto r = lib.ParseController(j.dump(), "Enemy.json");
    EXPECT_FALSE(r) << k.what;
    // A search inside the error, since the source name stands before the pointer; the next check
    // pins that name to the very start.
    EXPECT_NE(r.error.find(k.message), std::string::npos) << k.what << ": " << r.error;
    EXPECT_EQ(r.error.rfind("Enemy.json: ", 0), 0u) << k.what << ": " << r.error;
    // The error handed to the caller must also reach the log, word for word.
    EXPECT_TRUE(log.Contains(r.error)) << k.what;
  }

  AnimLibrary lib(dir.string());
  auto notJson = lib.ParseController("{\"layers\": [", "Enemy.json");
  // Only the start of the message is fixed here, so the JSON parser's own details may follow it.
  EXPECT_NE(notJson.error.find("Enemy.json: /: not valid JSON"), std::string::npos) << notJson.error;
  auto missing = lib.LoadController("Anim/Absent");
  EXPECT_EQ(missing.error, "assets/resources/Anim/Absent.json: /: cannot be read");
}

TEST(AnimLibraryCurve, ParsesKeysTangentsAndWrapModes) {
  AnimationCurve c;
  auto j = nlohmann::json::parse(R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "postWrap": "pingPong"})");
  // An empty string means success, and only then is c worth reading.
  ASSERT_EQ(AnimLibrary::ParseCurve(j, "Bomb.json", "/movementCurve", c), "");
  EXPECT_NEAR(c.Evaluate(0.25f), 0.25f, 1e-5f);
  // The ping-pong wrap turns back at the last key: 1.25 is 0.25 past the end and reads as 0.75,
  // and on this straight line the value is the same number.
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);

  auto step = nlohmann::json::parse(R"({"keys": [[0, 2], [1, 5]], "interpolation": "step"})");
  // Parses into the curve already used above, so the new keys have to replace the old ones.
  ASSERT_EQ(AnimLibrary::ParseCurve(step, "Bomb.json", "/c", c), "");
  // At 0.9 the key at 1 has not been reached, so the value is still 2 and not something on the way
  // to 5.
  EXPECT_FLOAT_EQ(c.Evaluate(0.9f), 2);

  // Holds 7 before the failing parse, so that any write to it would show.
  AnimationCurve untouched = AnimationCurve::Constant(0, 1, 7);
  auto bad = nlohmann::json::parse(R"({"keys": [[0, 0], [1, "high"]]})");
  EXPECT_EQ(AnimLibrary::ParseCurve(bad, "Bomb.json", "/movementCurve", untouched),
            "Bomb.json: /movementCurve/keys/1/1: must be a number");
  // A refused parse must leave the caller's curve as it was, even though the first key was good
  // and only the second one failed.
  EXPECT_FLOAT_EQ(untouched.Evaluate(0.5f), 7);
}

}  // namespace
