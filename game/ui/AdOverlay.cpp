/*
 * Builds one full-screen canvas and reuses it for rewarded advertisements, interstitials and the
 * consent page. Each Show call ends what is on screen, stores its callback, resets the state and
 * activates the object; Update then adds up the watched time and Refresh turns it into the status
 * line. Close, which the button and a new Show call both use, hides the object and answers the
 * stored callback. Each Show call empties the callback slot it does not use, so one Close answers
 * one request.
 */
#include "game/ui/AdOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace coldsnap {

AdOverlay& AdOverlay::Create(engine::Runtime& runtime) {
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(runtime.PersistentScene(), "AdOverlay", 1000);
  engine::GameObject& root = canvas.GetGameObject();
  AdOverlay& overlay = root.AddComponent<AdOverlay>();
  // The backdrop takes every touch, so nothing behind the advertisement reacts.
  engine::Image& back = engine::UiBuilder::CreateImage(canvas.Rect(), "Backdrop", engine::Sprite::Rect(),
                                                       engine::Color::FromHex(0x0b1020));
  back.Rect().Stretch();
  engine::Image& card = engine::UiBuilder::CreateImage(
      back.Rect(), "Card", engine::Sprite::RoundedRect(60).WithOutline(8, engine::Color::FromHex(0x111a33)),
      engine::Color::FromHex(0x2e4482));
  card.Rect().Place({0.5f, 0.5f}, {900, 700});
  engine::Text& title = engine::UiBuilder::CreateText(card.Rect(), "Title", "ADVERTISEMENT", 90);
  title.Rect().Place({0.5f, 1}, {860, 150}, {0, -130});
  title.SetOutline(10, engine::Color::FromHex(0x111a33));
  engine::Text& status = engine::UiBuilder::CreateText(card.Rect(), "Status", "", 64);
  status.Rect().Place({0.5f, 0.5f}, {860, 200}, {0, -60});
  status.SetOutline(8, engine::Color::FromHex(0x111a33));
  engine::Button& close = engine::UiBuilder::CreateButton(
      back.Rect(), "Close", engine::Sprite::Circle().WithOutline(6, engine::Color::FromHex(0x111a33)),
      engine::Color::FromHex(0xef476f));
  // Parented to the backdrop rather than the card, so it sits in the corner of the screen; the
  // negative offsets bring it inward.
  close.Rect().Place({1, 1}, {140, 140}, {-100, -100});
  engine::Text& x = engine::UiBuilder::CreateText(close.Rect(), "Icon", "\xEF\x80\x8D", 72);
  // The label's text is an icon glyph, so it needs the icon font.
  x.SetFont(engine::FontLibrary::Icons());
  overlay._title = engine::Handle<engine::Text>(&title);
  overlay._status = engine::Handle<engine::Text>(&status);
  overlay._closeButton = engine::Handle<engine::Button>(&close);
  close.OnClick().Subscribe(overlay, [&overlay] { overlay.Close(); });
  root.SetActive(false);
  return overlay;
}

void AdOverlay::ShowRewarded(const std::string& source, std::function<void(bool)> done) {
  if (_showing) Close();  // one advertisement at a time: the earlier one ends unrewarded
  _rewardedDone = std::move(done);
  _interstitialDone = {};
  _rewarded = true;
  _consent = false;
  _watched = 0;
  _showing = true;
  if (engine::Text* t = _title.Get()) t->SetText("ADVERTISEMENT");
  (void)source;
  GetGameObject().SetActive(true);
  Refresh();
}

void AdOverlay::ShowInterstitial(const std::string& source, std::function<void()> done) {
  // Close must come before the fields are written: it answers the earlier request from that
  // request's own callback and _watched, which the lines below replace.
  if (_showing) Close();
  _interstitialDone = std::move(done);
  _rewardedDone = {};
  _rewarded = false;
  _consent = false;
  _watched = 0;
  _showing = true;
  if (engine::Text* t = _title.Get()) t->SetText("ADVERTISEMENT");
  (void)source;
  GetGameObject().SetActive(true);
  Refresh();
}

void AdOverlay::ShowConsent(int pageNumber, std::function<void()> done) {
  if (_showing) Close();
  // The consent page shares the interstitial's callback slot, as neither has a result to report.
  _interstitialDone = std::move(done);
  _rewardedDone = {};
  _rewarded = false;
  _consent = true;
  _watched = 0;
  _showing = true;
  if (engine::Text* t = _title.Get()) t->SetText("PRIVACY");
  // Written once here, because Refresh leaves the status alone while _consent is set.
  if (engine::Text* t = _status.Get())
    t->SetText("YOUR DATA, YOUR CHOICE\nPAGE " + std::to_string(pageNumber) + " - TAP X WHEN DONE");
  GetGameObject().SetActive(true);
}

void AdOverlay::Update() {
  if (!_showing) return;
  _watched += GetTime().UnscaledDeltaTime();
  Refresh();
}

void AdOverlay::Refresh() {
  engine::Text* status = _status.Get();
  if (!status) return;
  if (_consent) return;
  if (!_rewarded) {
    status->SetText("TAP X TO CLOSE");
    return;
  }
  // Rounded up, so the count never shows 0: with 0.8 s watched, 4.2 s are left and the text says
  // 5; at 0.3 s left it says 1.
  const float left = kRewardSeconds - _watched;
  status->SetText(left > 0 ? "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left))) : "REWARD EARNED!");
}

void AdOverlay::Close() {
  if (!_showing) return;
  // Cleared before the callbacks run, so that a Show call made inside one does not close again.
  _showing = false;
  GetGameObject().SetActive(false);
  // The callbacks are taken first: they may open the next advertisement.
  auto rewarded = std::move(_rewardedDone);
  auto interstitial = std::move(_interstitialDone);
  // A moved-from std::function has an unspecified value, hence the explicit reset. It has to
  // precede the calls below, or it would wipe the callback of an advertisement opened by one of
  // them.
  _rewardedDone = {};
  _interstitialDone = {};
  // The result is worked out before the callback body runs, so a Show call inside it can reset
  // _watched without changing the answer: 4.9 s gives false, 5.0 s gives true.
  if (rewarded) rewarded(_watched >= kRewardSeconds);
  if (interstitial) interstitial();
}

}  // namespace coldsnap
