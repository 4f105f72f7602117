/*
 * Loads animation clips, controllers, a hand template and curves from JSON through the asset
 * store, and checks both what comes out and how bad input is refused. The fixture writes a small
 * resource tree to a temporary folder, and each store is pointed at that folder as its root. Tests
 * add controllers as files or edit a good one in memory, then compare fields, object identity,
 * cache counts and error text. An error names its source first, then gives a JSON pointer to the
 * fault. Files have to be written before the load that reads them, since a successful load is
 * cached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimFieldCodecs.hpp"
#include "engine/anim/AnimFormats.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so the tree is written afresh every time and a
// clip rewritten by one test does not reach the next.
class AnimFormatsFixture : public ::testing::Test {
 protected:
  // The process id keeps test programs that run at the same time out of each other's folders.
  AnimFormatsFixture() : dir(fs::temp_directory_path() / ("coldsnap-anim-" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "assets/resources/Anim");
    // No interpolation is named here, so this track gets the default smooth curve. Its first and
    // last keys are equal, so the loop closes without a jump.
    Write("Anim/Idle", R"({"length": 1, "loop": true, "tracks": [
        {"bone": "Arm", "rotation": [[0, [0, 0, 0]], [0.5, [10, 0, 0]], [1, [0, 0, 0]]]}]})");
    Write("Anim/Run", R"({"length": 0.5, "loop": true, "tracks": [
        {"bone": "Arm", "position": [[0, [0, 1, 0]], [0.5, [0, 1, 0]]], "interpolation": "linear"}],
        "events": [{"time": 0.25, "function": "Step"}]})");
    // Broken on purpose: the third key, at 0.4, comes after one at 0.6. The refusal points at
    // /tracks/0/rotation/2/0, which is the first track, its key with index 2, and the first number
    // in it, the time.
    Write("Anim/BadClip", R"({"length": 1, "tracks": [
        {"bone": "Arm", "rotation": [[0, [0, 0, 0]], [0.6, [1, 2, 3]], [0.4, [0, 0, 0]]]}]})");
  }
  ~AnimFormatsFixture() override {
    // The error_code overload reports a file error instead of throwing, which matters in a
    // destructor, where an escaping exception would end the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Takes the resource path without its extension and replaces a file already there. The stream is
  // a temporary, closed at the end of the statement, so the text is on disk before the next line
  // runs. It does not create folders.
  void Write(const std::string& resource, const std::string& text) {
    std::ofstream(dir / "assets/resources" / (resource + ".json")) << text;
  }

  fs::path dir;
};

// A valid controller with all four parameter types, a plain and a blended state, a transition from
// any state, one with an exit time, and a masked layer. The refusal cases below edit it by index,
// so reordering its entries changes what they break.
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

TEST_F(AnimFormatsFixture, LoadsAControllerWithItsClipsAndCachesThem) {
  Assets assets(dir.string());
  Write("Anim/Test", kGood);
  auto r = assets.LoadShared<AnimatorController>("Anim/Test");
  ASSERT_TRUE(r) << r.Error();
  const AnimatorController& c = **r;
  ASSERT_EQ(c.parameters.size(), 4u);
  EXPECT_FLOAT_EQ(c.parameters[0].defaultFloat, 0.25f);
  EXPECT_EQ(c.parameters[3].defaultInt, 2);
  ASSERT_EQ(c.layers.size(), 2u);
  EXPECT_FLOAT_EQ(c.layers[1].defaultWeight, 0);
  const auto& t = c.layers[0].transitions;
  ASSERT_EQ(t.size(), 3u);
  // "AnyState" is not one of the layer's states; it is read into a reserved value instead of a
  // state index.
  EXPECT_EQ(t[1].from, AnimatorTransition::kAnyState);
  EXPECT_TRUE(t[2].hasExitTime);
  EXPECT_FLOAT_EQ(t[2].conditions[0].threshold, 0.1f);
  // One clip object however many states name it, and the store's own.
  EXPECT_EQ(c.layers[0].states[0].clip, c.layers[0].states[1].blend[0].clip);
  // Comparing the shared pointers compares addresses, so a second load must return the very same
  // object and not an equal copy.
  EXPECT_EQ(*assets.LoadShared<AnimatorController>("Anim/Test"), *r);
  EXPECT_EQ(*assets.LoadShared<AnimationClip>("Anim/Idle"), c.layers[0].states[0].clip);
  // The controller and its two clips, Idle and Run. Run is already counted here, before the test
  // asks for it by itself, because the blend loaded it.
  EXPECT_EQ(assets.CachedCount(), 3u);

  auto run = assets.LoadShared<AnimationClip>("Anim/Run");
  ASSERT_TRUE(run);
  ASSERT_EQ((*run)->Events().size(), 1u);
  EXPECT_EQ((*run)->Events()[0].function, "Step");
  // A smooth looping track: peak at its middle key, back at the start at the seam.
  auto idle = *assets.LoadShared<AnimationClip>("Anim/Idle");
  const BoneTrack& arm = idle->Tracks()[0];
  // euler[0] is the x angle, the first number of each rotation key.
  EXPECT_NEAR(arm.euler[0].Evaluate(0.5f), 10, 1e-4f);
  // Halfway in time to the peak, an even ease gives about 5; the wide tolerance leaves room for
  // the shape of the curve.
  EXPECT_NEAR(arm.euler[0].Evaluate(0.25f), 5, 1.0f);
}

TEST_F(AnimFormatsFixture, MalformedControllerIsRefusedWithThePointerToTheFault) {
  auto good = nlohmann::json::parse(kGood);
  // Each edit makes one fault in a good controller, and message is the part of the error that must
  // appear. The misspelt field is added beside the correct one, so the unknown name is the only
  // thing wrong.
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
       "/layers/0/states/0/clip: cannot load the clip \"../../etc/passwd\" (assets/resources/../../etc/passwd.json: /: "
       "invalid resource path '../../etc/passwd')"},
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
    // A new store for each case, so the cache count at the end speaks for this load alone.
    Assets assets(dir.string());
    nlohmann::json j = good;
    k.edit(j);
    LogCapture log;
    // The first argument is only a name for the messages; the text comes from memory.
    auto r = assets.ParseShared<AnimatorController>("Enemy.json", j.dump());
    EXPECT_FALSE(r) << k.what;
    EXPECT_NE(r.Error().find(k.message), std::string::npos) << k.what << ": " << r.Error();
    // rfind with position 0 can match only at the start, so this checks that the error begins with
    // the source name.
    EXPECT_EQ(r.Error().rfind("Enemy.json: ", 0), 0u) << k.what << ": " << r.Error();
    EXPECT_TRUE(log.Contains(r.Error())) << k.what;
    // The count takes in clips as well, so one read on the way to the fault must not stay behind
    // either.
    EXPECT_EQ(assets.CachedCount(), 0u) << k.what << ": a refused load leaves nothing cached";
  }

  Assets assets(dir.string());
  LogCapture log;
  auto notJson = assets.ParseShared<AnimatorController>("Enemy.json", "{\"layers\": [");
  EXPECT_EQ(notJson.Error().rfind("Enemy.json: /: malformed JSON", 0), 0u) << notJson.Error();
  auto missing = assets.LoadShared<AnimatorController>("Anim/Absent");
  EXPECT_EQ(missing.Error(), "assets/resources/Anim/Absent.json: /: no resource 'Anim/Absent' (cannot open the file)");
  // This load has to come first: it caches Run as a clip, and the next request for the same path
  // as a controller is then refused because of its type.
  auto asClip = assets.LoadShared<AnimationClip>("Anim/Run");
  ASSERT_TRUE(asClip) << asClip.Error();
  auto asController = assets.LoadShared<AnimatorController>("Anim/Run");
  EXPECT_EQ(asController.Error(),
            "assets/resources/Anim/Run.json: /: already loaded as a resource of another type, asked for as a resource");

  // A controller refused for its broken clip loads once the clip is mended: nothing of it was kept.
  Write("Anim/Test", R"({"layers": [{"name": "Base", "states": [{"name": "S", "clip": "Anim/BadClip"}]}]})");
  EXPECT_FALSE(assets.LoadShared<AnimatorController>("Anim/Test"));
  Write("Anim/BadClip", R"({"length": 1, "tracks": [{"bone": "Arm", "rotation": [[0, [0, 0, 0]], [1, [1, 2, 3]]]}]})");
  EXPECT_TRUE(assets.LoadShared<AnimatorController>("Anim/Test"));
}

// The same resource path under two roots: each store reads its own, and so does a template it loads.
TEST_F(AnimFormatsFixture, ATemplateTakesItsControllerFromItsOwnStore) {
  // Shares its path with the game's own controller but has a different name inside, which tells
  // the two apart below.
  Write("Anim/Hands", R"({"name": "OtherHands", "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Anim/Idle"}]}]})");
  // The fixture made only the Anim folder, and opening a file for writing does not create a
  // missing one.
  fs::create_directories(dir / "assets/resources/Hands");
  Write("Hands/Hand", R"({"name": "Hand", "behaviours": [{"type": "Animator", "fields": {"controller": "Anim/Hands"}}]})");
  Assets other(dir.string());
  Assets game;  // the game's data
  // With equal roots both stores would read the same file and the checks below would prove
  // nothing.
  ASSERT_NE(other.Root(), game.Root());

  auto hand = other.LoadTemplate("Hands/Hand");
  ASSERT_TRUE(hand) << hand.Error();
  Runtime rt;
  GameObject& spawned = (*hand)->Spawn(rt.ActiveScene());
  ASSERT_NE(spawned.GetComponent<Animator>()->Controller(), nullptr);
  EXPECT_EQ(spawned.GetComponent<Animator>()->Controller()->name, "OtherHands");
  // Same address, not just the same name: the template took its controller from the cache of the
  // store that loaded it. This has to be asked before Clear(), while that entry is still there.
  EXPECT_EQ(spawned.GetComponent<Animator>()->Controller(), other.LoadShared<AnimatorController>("Anim/Hands")->get());

  auto gameHands = game.LoadShared<AnimatorController>("Anim/Hands");
  ASSERT_TRUE(gameHands) << gameHands.Error();
  EXPECT_EQ((*gameHands)->name, "Hands");

  // Clear() empties the store; what an animator holds stays whole.
  other.Clear();
  EXPECT_EQ(other.CachedCount(), 0u);
  // The controller and the clip inside it must outlive their cache entries, which takes shared
  // ownership all the way down.
  EXPECT_EQ(spawned.GetComponent<Animator>()->Controller()->layers[0].states[0].clip->Name(), "Idle");
}

TEST(AnimCurve, ParsesKeysTangentsAndWrapModes) {
  // The null store will do because a curve names no other resource; the file name is there for the
  // error text.
  LoadContext ctx(nullptr, "Bomb.json");
  auto j = nlohmann::json::parse(R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "postWrap": "pingPong"})");
  auto c = ParseCurve(j, ctx, "/movementCurve");
  ASSERT_TRUE(c) << c.Error();
  EXPECT_NEAR(c->Evaluate(0.25f), 0.25f, 1e-5f);
  // Past the last key the curve runs backwards, so 1.25 reads the same as 2 - 1.25 = 0.75. The
  // tangents of 1 make the curve a straight line, so the value equals the time.
  EXPECT_NEAR(c->Evaluate(1.25f), 0.75f, 1e-5f);

  auto step = ParseCurve(nlohmann::json::parse(R"({"keys": [[0, 2], [1, 5]], "interpolation": "step"})"), ctx, "/c");
  ASSERT_TRUE(step) << step.Error();
  // A step curve holds the value of the key behind it, here 2, until the key at 1 is reached.
  EXPECT_FLOAT_EQ(step->Evaluate(0.9f), 2);

  auto bad = ParseCurve(nlohmann::json::parse(R"({"keys": [[0, 0], [1, "high"]]})"), ctx, "/movementCurve");
  // The pointer starts with the path handed in by the caller, then names the second key and its
  // second number, the value.
  EXPECT_EQ(bad.Error(), "Bomb.json: /movementCurve/keys/1/1: must be a number");
}

}  // namespace
