/*
 * Builds two map widgets in code: BuildProgressionBar makes a ten-segment bar between two map
 * pictures, and BuildRoadMap a road with level nodes, milestones, a walking character and a
 * marker. Each creates its rects, adds the components and stores handles to the parts in a
 * handler, which it returns for the caller to drive. Creation order matters, as later siblings
 * draw over earlier ones, and node positions and road fill share the `kNodeFill` scale.
 */
#include "game/ui/map/MapLayout.hpp"

#include <cmath>
#include <string>

#include "engine/anim/AnimFormats.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/map/MapCharacter.hpp"
#include "game/ui/map/MapNode.hpp"
#include "game/ui/map/MapProgressionHandler.hpp"
#include "game/ui/map/MapProgressionHandler_B.hpp"
#include "game/ui/map/MapRoad.hpp"
#include "game/ui/map/ProgressionBarColor.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::Vec2;
using namespace ui_style;

namespace {

constexpr const char* kLocationDot = "\xEF\x8F\x85";
constexpr const char* kUser = "\xEF\x80\x87";
constexpr const char* kLock = "\xEF\x80\xA3";

// Positions count from the middle of the parent, and `pivot` names the point of the image that
// lands there. Raycasts are off so that decoration takes no taps.
Image& Plain(RectTransform& parent, const char* name, Vec2 size, Vec2 pos, const Sprite& sprite, Color color,
             Vec2 pivot = {0.5f, 0.5f}) {
  Image& img = engine::UiBuilder::CreateImage(parent, name, sprite, color);
  img.Rect().Place({0.5f, 0.5f}, size, pos, pivot);
  img.SetRaycastTarget(false);
  return img;
}

Sprite Outlined(float radius, float outline = 5) { return Sprite::RoundedRect(radius).WithOutline(outline, kInk); }

// A map picture: sky over a skyline, one per map block, each its own colours.
Sprite MapSky(Color top, Color bottom) { return Chunky(28).WithGradient(top, bottom); }

// A skyline of rooftops and a water tower, in the ink of the picture it stands on.
void Skyline(RectTransform& picture, Vec2 size, Color ink) {
  const float w = size.x, h = size.y;
  const struct {
    float x, width, height;
  } blocks[] = {{-0.38f, 0.2f, 0.34f}, {-0.17f, 0.18f, 0.5f}, {0.02f, 0.16f, 0.28f}, {0.2f, 0.2f, 0.44f}, {0.38f, 0.16f, 0.3f}};
  // The base of each block sits 6 above the bottom edge. In a 150 × 150 picture the first block is
  // 30 × 51 and centred at (-57, -43.5), so it starts at -69, which is -75 + 6.
  for (const auto& b : blocks)
    Plain(picture, "Roof", {w * b.width, h * b.height}, {w * b.x, -h * 0.5f + h * b.height * 0.5f + 6},
          Sprite::RoundedRect(4), ink);
  // Centred 6 above the middle, the tower's foot meets the roof of the fourth block at any picture
  // height: for h = 150 both are at -3.
  Plain(picture, "Tower", {w * 0.1f, h * 0.12f}, {w * 0.2f, -h * 0.5f + h * 0.5f + 6}, Sprite::RoundedRect(6), ink);
  // Both sides come from the height, so the moon stays round on a wide picture: 60 × 60 for 1000 ×
  // 300.
  Plain(picture, "Moon", {h * 0.2f, h * 0.2f}, {w * 0.28f, h * 0.26f}, Sprite::Circle(), Color{1, 1, 1, 0.75f});
}

// ---- the character ---------------------------------------------------------------------------
struct Look {
  // `coat` also paints the arms and `hat` the scarf; the milestone badges reuse `coat` for their
  // icon.
  Color coat, trousers, hat, skin;
};

// Arms, scarf and head hang under the body, and the face and hat under the head, so moving a
// parent carries its parts along. The body is made after the legs and covers their tops.
engine::Animator& Figure(RectTransform& parent, const char* name, const Look& look) {
  // 80 × 120, feet at the bottom middle (the pivot): the anchored position is where it stands.
  RectTransform& root = engine::UiBuilder::CreateRect(parent, name);
  root.Place({0.5f, 0.5f}, {80, 120}, {0, 0}, {0.5f, 0});
  Plain(root, "Shadow", {64, 16}, {0, -58}, Sprite::Circle(), Color{0, 0, 0, 0.3f});
  // Pivoted at the top, so a leg swings from the hip. From -18 it reaches down 40 to -58, level
  // with the middle of the shadow and 2 above the root's lower edge.
  Plain(root, "LegL", {17, 40}, {-10, -18}, Outlined(8, 4), look.trousers, {0.5f, 1});
  Plain(root, "LegR", {17, 40}, {10, -18}, Outlined(8, 4), look.trousers, {0.5f, 1});
  Image& body = Plain(root, "Body", {50, 50}, {0, -26}, Outlined(16), look.coat, {0.5f, 0});
  Plain(body.Rect(), "ArmL", {15, 36}, {-28, 18}, Outlined(7, 4), look.coat, {0.5f, 1});
  Plain(body.Rect(), "ArmR", {15, 36}, {28, 18}, Outlined(7, 4), look.coat, {0.5f, 1});
  Plain(body.Rect(), "Scarf", {54, 12}, {0, 20}, Sprite::RoundedRect(6), look.hat);
  Image& head = Plain(body.Rect(), "Head", {44, 44}, {0, 22}, Sprite::Circle().WithOutline(4, kInk), look.skin, {0.5f, 0});
  Plain(head.Rect(), "EyeL", {7, 9}, {-8, 0}, Sprite::Circle(), kInk);
  Plain(head.Rect(), "EyeR", {7, 9}, {8, 0}, Sprite::Circle(), kInk);
  Plain(head.Rect(), "Hat", {48, 22}, {0, 14}, Outlined(10, 4), look.hat);
  Plain(head.Rect(), "Bobble", {16, 16}, {0, 28}, Sprite::Circle().WithOutline(3, kInk), Color::White());
  auto& animator = root.GetGameObject().AddComponent<engine::Animator>();
  engine::GameObject& figure = root.GetGameObject();
  // A missing asset store is logged, while a missing controller passes silently; either way the
  // animator is returned, without a controller.
  if (auto* assets = figure.GetScene().GetRuntime().Find<engine::Assets>()) {
    if (auto controller = assets->LoadShared<engine::AnimatorController>("Anim/MapCharacter"))
      animator.SetController(*controller);
  } else {
    engine::Log::Warning("MapLayout: no asset store; the map character stands still");
  }
  return animator;
}

// ---- a node --------------------------------------------------------------------------------
struct NodeLook {
  Handle<RectTransform> parent;
  Handle<Text> number;
  Handle<Image> boss;
};

// Builds one appearance of a node with both a number and a boss mark in it; the returned handles
// give the node access to each.
NodeLook LevelLook(RectTransform& node, const char* name, float diameter, Color fill, Color numberColor, float textSize,
                   Color skullColor) {
  RectTransform& r = engine::UiBuilder::CreateRect(node, name);
  r.Place({0.5f, 0.5f}, {diameter, diameter});
  Plain(r, "Disc", {diameter, diameter}, {0, 0}, Sprite::Circle().WithOutline(7, kInk).WithShadow({0, -8}, 6), fill);
  RectTransform& label = engine::UiBuilder::CreateRect(r, "Number");
  label.Place({0.5f, 0.5f}, {diameter, diameter});
  Text& number = Label(label, "Text", "1", textSize, numberColor);
  // The boss mark: a skull on the look's own disc, red where the boss is still ahead.
  Image& boss = Plain(r, "Boss", {diameter * 0.8f, diameter * 0.8f}, {0, 0}, Sprite::Circle(), Color{0, 0, 0, 0});
  Icon(boss.Rect(), kSkull, textSize * 0.9f, skullColor);
  return {Handle<RectTransform>(&r), Handle<Text>(&number), Handle<Image>(&boss)};
}

// `k` indexes `kNodeX` and `kNodeFill` unchecked, so both tables need an entry for each node, 0 to
// 9 here.
MapNode& LevelNode(RectTransform& road, int k) {
  RectTransform& r = engine::UiBuilder::CreateRect(road, "Node" + std::to_string(k));
  r.Place({0.5f, 0.5f}, {110, 110},
          {MapLayout::kNodeX[k], MapLayout::kRoadBottom + MapLayout::kRoadHeight * MapLayout::kNodeFill[k]});
  auto& node = r.GetGameObject().AddComponent<MapNode>();
  node._indicatorOffset = 175;  // over the character's head
  NodeLook done = LevelLook(r, "Completed", 84, kIce, Color::White(), 46, Color::White());
  NodeLook ahead = LevelLook(r, "Unreached", 74, kNavyLight, Color{0.75f, 0.8f, 0.95f, 1}, 40, kRed);
  NodeLook now = LevelLook(r, "Current", 104, kGold, Color::White(), 56, Color::White());
  node._completedParent = done.parent;
  node._txtLevelNumberCompleted = done.number;
  node._imgBossCompleted = done.boss;
  node._unreachedParent = ahead.parent;
  node._txtLevelNumberUnreached = ahead.number;
  node._imgBossUnreached = ahead.boss;
  node._currentParent = now.parent;
  node._txtLevelNumberCurrent = now.number;
  node._imgBossCurrent = now.boss;
  RectTransform& point = engine::UiBuilder::CreateRect(r, "CharacterRoadPoint");
  point.Place({0.5f, 0.5f}, {10, 10}, {0, 28});
  node._characterRoadPosition = Handle<RectTransform>(&point);
  node.CloseAll();
  return node;
}

// Only the unreached character look is assigned here; the level-number and boss handles of this
// MapNode stay as constructed.
MapNode& Milestone(RectTransform& road, int m, Vec2 at, Color coat) {
  RectTransform& r = engine::UiBuilder::CreateRect(road, "Milestone" + std::to_string(m));
  r.Place({0.5f, 0.5f}, {96, 96}, at);
  auto& node = r.GetGameObject().AddComponent<MapNode>();
  RectTransform& look = engine::UiBuilder::CreateRect(r, "CharacterUnreached");
  look.Place({0.5f, 0.5f}, {96, 96});
  Image& badge = Plain(look, "Badge", {90, 90}, {0, 0}, Sprite::Circle().WithOutline(6, kInk).WithShadow({0, -6}, 6),
                       Color{0.2f, 0.26f, 0.45f, 1});
  Icon(badge.Rect(), kUser, 50, coat);
  Image& lock = Plain(look, "Lock", {44, 44}, {30, -30}, Sprite::Circle().WithOutline(4, kInk), kGold);
  Icon(lock.Rect(), kLock, 24, kInk);
  node._characterUnreachedParent = Handle<RectTransform>(&look);
  node.CloseAll();
  return node;
}

}  // namespace

MapProgressionHandler& MapLayout::BuildProgressionBar(RectTransform& parent, Vec2 position) {
  RectTransform& root = engine::UiBuilder::CreateRect(parent, "MapProgression");
  root.Place({0.5f, 0.5f}, {1000, 170}, position);
  root.GetGameObject().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);  // taps reach the menu
  auto& handler = root.GetGameObject().AddComponent<MapProgressionHandler>();
  handler._mapSprites = {
      MapSky(Color::FromHex(0xbdf0ff), Color::FromHex(0x4cc9f0)), MapSky(Color::FromHex(0xffe08a), Color::FromHex(0xff7b25)),
      MapSky(Color::FromHex(0xc8f7c5), Color::FromHex(0x3fae5a)), MapSky(Color::FromHex(0xf7c5e8), Color::FromHex(0xb04fc0)),
      MapSky(Color::FromHex(0xfff3b0), Color::FromHex(0xe0a526)), MapSky(Color::FromHex(0xc5d3f7), Color::FromHex(0x3f5bd1)),
      MapSky(Color::FromHex(0xffc9c9), Color::FromHex(0xd64550))};
  Image& track = Plain(root, "Track", {680, 74}, {0, 0}, Chunky(37), Color{0.07f, 0.1f, 0.2f, 0.75f});
  // Centres run from -279 to -279 + 62 × 9 = 279, so the row is symmetric, with gaps of 62 - 58 =
  // 4. Segments enter the handler's list from left to right.
  for (int i = 0; i < 10; ++i) {
    Image& segment = Plain(track.Rect(), "Segment", {58, 46}, {-279.0f + 62.0f * i, 0}, Sprite::RoundedRect(14), Color::White());
    auto& color = segment.GetGameObject().AddComponent<ProgressionBarColor>();
    color._image = Handle<Image>(&segment);
    color._passiveColor = Color{0.3f, 0.36f, 0.55f, 1};
    color._completedColor = kIce;
    color._inProgressColor = kGold;
    handler._progressionBarColors.emplace_back(&color);
  }
  for (int next = 0; next < 2; ++next) {
    const Vec2 size{150, 150};
    Image& picture = Box(root, next ? "NextMap" : "CurrentMap", size, {next ? 420.0f : -420.0f, 0}, handler._mapSprites[0],
                         Color::White());
    picture.SetRaycastTarget(false);
    Skyline(picture.Rect(), size, Color{0.07f, 0.1f, 0.2f, 0.55f});
    (next ? handler._nextMapImage : handler._currentMapImage) = Handle<Image>(&picture);
  }
  return handler;
}

MapProgressionHandler_B& MapLayout::BuildRoadMap(RectTransform& parent, Vec2 position) {
  RectTransform& root = engine::UiBuilder::CreateRect(parent, "RoadMap");
  root.Place({0.5f, 0.5f}, {1040, 620}, position);
  root.GetGameObject().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);  // taps reach the menu
  auto& handler = root.GetGameObject().AddComponent<MapProgressionHandler_B>();
  // Backgrounds, names and colours are parallel lists for two maps. Entry 0 is also what the
  // background and the name label are built with, so these should be changed together.
  handler._mapBackgrounds = {Chunky(60).WithGradient(Color::FromHex(0xd8f6ff), Color::FromHex(0x6cc4e8)),
                             Chunky(60).WithGradient(Color::FromHex(0xffd9b0), Color::FromHex(0x8a5bc4))};
  handler._mapNames = {"ICE HARBOR", "FROST CITY"};
  handler._mapColors = {kIce, kGold};
  Image& background = Box(root, "Background", {1040, 620}, {0, 0}, handler._mapBackgrounds[0], Color::White());
  background.SetRaycastTarget(false);
  handler._imgMapBackground = Handle<Image>(&background);
  RectTransform& map = background.Rect();
  // The painted map: far rooftops along the top, a few snow drifts, both in the picture's ink.
  RectTransform& far = engine::UiBuilder::CreateRect(map, "FarRoofs");
  far.Place({0.5f, 0.5f}, {1000, 300}, {0, 150});
  Skyline(far, {1000, 300}, Color{0.07f, 0.1f, 0.2f, 0.14f});
  for (Vec2 drift : {Vec2{-420, -200}, Vec2{240, -240}, Vec2{-200, 120}, Vec2{420, 60}})
    Plain(map, "Drift", {170, 60}, drift, Sprite::RoundedRect(30), Color{1, 1, 1, 0.35f});
  Image& namePill = Plain(map, "MapName", {330, 64}, {-330, 262}, Sprite::RoundedRect(32), Color{0.07f, 0.1f, 0.2f, 0.6f});
  handler._txtMapName = Handle<Text>(&Label(namePill.Rect(), "Text", "ICE HARBOR", 40, kIce));

  // The road: a dark bed and, over it, the ice that fills it up to the current level.
  RectTransform& road = engine::UiBuilder::CreateRect(map, "Road");
  road.Place({0.5f, 0.5f}, {1040, 620});
  auto& roadFill = road.GetGameObject().AddComponent<MapRoad>();
  // This image has alpha 0 and serves to hold the fill amount. Its rect runs from `kRoadBottom` up
  // by `kRoadHeight` and fills from the bottom, so an amount of 0.5 ends at `kRoadBottom +
  // kRoadHeight * 0.5`, just where a node with a `kNodeFill` of 0.5 would lie.
  Image& fill = Plain(road, "RoadFill", {10, kRoadHeight}, {0, kRoadBottom + kRoadHeight * 0.5f}, Sprite::Rect(), Color{0, 0, 0, 0});
  fill.SetFillMethod(Image::FillMethod::Vertical);
  fill.SetFillOrigin(Image::FillOrigin::Bottom);
  fill.SetFillAmount(0);
  handler._roadImageFill = Handle<Image>(&fill);
  // The handler and the road refer to the same image, so a fill set through one is visible through
  // the other.
  roadFill._fill = Handle<Image>(&fill);
  // Must match the placement in LevelNode, or the road would miss its nodes.
  auto nodeAt = [](int k) { return Vec2{kNodeX[k], kRoadBottom + kRoadHeight * kNodeFill[k]}; };
  // All beds are made before the first strip of ice; piece by piece, the next bed would cover the
  // end of the ice before it at each node.
  for (int layer = 0; layer < 2; ++layer) {
    for (int k = 0; k < 9; ++k) {
      const Vec2 a = nodeAt(k), b = nodeAt(k + 1), d = b - a;
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      const float width = layer ? 30.0f : 52.0f;
      // The extra `width` lets each end reach half a width past its node, where the rounded caps
      // of neighbouring pieces overlap and close the bend. For nodes 200 apart the bed is 252 long
      // and the ice 230.
      Image& piece = Plain(road, layer ? "Ice" : "Bed", {length + width, width}, (a + b) * 0.5f,
                           layer ? Sprite::RoundedRect(15) : Sprite::RoundedRect(26).WithOutline(5, kInk),
                           layer ? Color::FromHex(0xe8fbff) : Color{0.2f, 0.24f, 0.36f, 1});
      // Turns the piece's own x axis from node k towards node k + 1. The left end therefore lies
      // at node k even when the road runs left: (-100, 100) gives 135°.
      piece.GetTransform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265f});
      if (layer) {
        // Filling from the left grows the ice from node k towards k + 1. The piece is stored with
        // the fill values of both nodes, the stretch of road it spans.
        piece.SetFillMethod(Image::FillMethod::Horizontal);
        piece.SetFillOrigin(Image::FillOrigin::Left);
        piece.SetFillAmount(0);
        roadFill._pieces.push_back({Handle<Image>(&piece), kNodeFill[k], kNodeFill[k + 1]});
      } else {
        // Dashes down the middle of the bed.
        for (float t = -0.3f; t <= 0.31f; t += 0.3f)
          Plain(piece.Rect(), "Dash", {length * 0.12f, 6}, {length * t, 0}, Sprite::RoundedRect(3), Color{1, 1, 1, 0.25f});
      }
    }
  }
  // Added after the road pieces to draw over them; a node's place in the list equals its `k`.
  for (int k = 0; k < 10; ++k) handler._levelNodes.emplace_back(&LevelNode(road, k));
  // The order is shared: look i becomes animator i, the one MapCharacter::Show(i) turns on, and
  // milestone m takes its colour from look m + 1. Look 0 has no milestone, which is why four looks
  // go with three milestones.
  const Look looks[] = {{kIce, kNavy, kRed, Color::FromHex(0xffd7b5)},
                        {kFire, Color::FromHex(0x5a2a1a), kGold, Color::FromHex(0xf1c27d)},
                        {kGreen, Color::FromHex(0x24452c), Color::White(), Color::FromHex(0xe0ac69)},
                        {Color::FromHex(0xb04fc0), Color::FromHex(0x2a1d4a), kIce, Color::FromHex(0xffe0c4)}};
  const Vec2 milestones[] = {{450, -10}, {-450, 100}, {420, 180}};
  for (int m = 0; m < 3; ++m) handler._characterNodes.emplace_back(&Milestone(road, m, milestones[m], looks[m + 1].coat));

  // The walker is the rect that moves; the four figures are its children, placed at its middle by
  // their feet, so switching looks leaves the position alone.
  RectTransform& walker = engine::UiBuilder::CreateRect(road, "MapCharacter");
  walker.Place({0.5f, 0.5f}, {80, 120}, {0, 0});
  auto& character = walker.GetGameObject().AddComponent<MapCharacter>();
  character._rectTransform = Handle<RectTransform>(&walker);
  character._movementSpeed = 160;  // a step of the road in about 1.5 s
  character._stoppingDistance = 0.1f;
  for (int i = 0; i < 4; ++i) character._animators.emplace_back(&Figure(walker, ("Look" + std::to_string(i)).c_str(), looks[i]));
  handler._mapCharacter = Handle<MapCharacter>(&character);

  RectTransform& marker = engine::UiBuilder::CreateRect(road, "Marker");
  marker.Place({0.5f, 0.5f}, {90, 90}, {0, 0});
  Text& pin = Icon(marker, kLocationDot, 72, kGold);
  pin.SetOutline(8, kInk);
  pin.SetRaycastTarget(false);
  handler._roadMapIndicator = Handle<RectTransform>(&marker);
  return handler;
}

}  // namespace coldsnap
