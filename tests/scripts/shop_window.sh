#!/usr/bin/env bash
# The shop and the settings in the real X11 window (Xvfb), driven by real pointer events at real
# screen positions (xdotool): open the shop with the cart, switch to the fire tab, select the Blaze
# skin, buy it, go back, open the settings with the gear, switch sound off, go back. The stored
# record must then hold the purchase, the equipped skin and the sound switch. The window's context
# comes through EGL; without EGL, through GLX.
# Screen positions are the layout's, for the 540x960 window (half the 1080x1920 canvas).
# Usage: shop_window.sh path/to/coldsnap
set -u
BIN=${1:?usage: shop_window.sh path/to/coldsnap}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./dev installs it)" >&2; exit 1; }
done
TMP=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$TMP/d/coldsnap.log" ] && tail -20 "$TMP/d/coldsnap.log" >&2; exit 1; }

# Xvfb picks a free display and writes its number on fd 3: no race, no fixed display.
exec 3>"$TMP/display"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=":$(head -1 "$TMP/display")"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# A player with 600 gold and the skins a fresh record owns.
mkdir -p "$TMP/d"
cat >"$TMP/d/preferences.json" <<'JSON'
{"format": 1, "values": {"_levelIndex": {"int": 0}, "user_data": {"text":
"{\"Gold\":600,\"IceUpgradeLevelId\":0,\"FireUpgradeLevelId\":0,\"IceUpgradeRewardedProgress\":{},\"FireUpgradeRewardedProgress\":{},\"BoughtShopFireSkins\":[0],\"BoughtShopIceSkins\":[0],\"EquippedShopIceSkin\":0,\"EquippedShopFireSkin\":0,\"HasUpgradeTutorialRevealed\":false,\"RewardedSkinProgressCounter\":0,\"Haptic\":true,\"Sound\":true,\"HasFirstMasterSkillCollected\":false,\"RewardedFireGloveIndex\":0,\"RewardedIceGloveIndex\":0,\"RewardedSelectedCharacterIndex\":0,\"HasLastLevelFailed\":false}"}}}
JSON

"$BIN" --window 540x960 --data-dir "$TMP/d" >"$TMP/game.out" 2>&1 &
GAME_PID=$!
for _ in $(seq 300); do
  grep -q "GameManager => gameplay scene started" "$TMP/d/coldsnap.log" 2>/dev/null && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(tail -5 "$TMP/game.out")"
  sleep 0.1
done
grep -q "GameManager => gameplay scene started" "$TMP/d/coldsnap.log" || fail "the main menu never came up"
WID=$(xdotool search --sync --onlyvisible --name '^Coldsnap$' | head -1)
[ -n "$WID" ] || fail "no Coldsnap window"
eval "$(xdotool getwindowgeometry --shell "$WID")"  # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 540 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, not 540x960"
sleep 3  # the shop button slides in (a busy machine draws few frames a second)

# A click at window pixel (x, y): the pointer moves there on the screen, presses and releases.
click() {
  xdotool mousemove --sync $((X + $1)) $((Y + $2))
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.6
}
record() { grep -o '"text": *"{.*}"' "$TMP/d/preferences.json" | sed 's/\\"/"/g'; }
wait_for() {  # wait_for PATTERN WHAT: the stored record matches within 5 s
  for _ in $(seq 50); do record | grep -q "$1" && return 0; sleep 0.1; done
  fail "$2 (record: $(record))"
}
wait_log() {  # wait_log COUNT LINE WHAT: the log holds LINE at least COUNT times within 5 s
  for _ in $(seq 50); do [ "$(grep -c "$2" "$TMP/d/coldsnap.log")" -ge "$1" ] && return 0; sleep 0.1; done
  fail "$3"
}

click 482 140   # the cart (top right)
wait_log 1 "CrossPromoController => Hide cross promo!" "the shop did not open"
click 387 470   # the fire tab
click 209 572   # the second fire skin (Blaze, 500)
click 270 840   # buy
wait_for '"EquippedShopFireSkin":1' "the purchase was not equipped and stored"
click 57 75     # back
click 57 140    # the gear (top left)
click 165 355   # the sound switch
wait_for '"Sound":false' "the sound switch was not stored"
click 57 75     # back
sleep 0.5

R=$(record)
echo "$R" | grep -q '"Gold":100' || fail "600 - 500 should leave 100 gold: $R"
echo "$R" | grep -q '"BoughtShopFireSkins":\[0,1\]' || fail "Blaze should be owned: $R"
grep -q "shop_buy_fire_item" "$TMP/d/events.jsonl" || fail "no purchase event"
wait_log 3 "Show cross promo!" "the main menu did not come back after shop and settings"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(tail -5 "$TMP/game.out")"
grep -q "drawable, .* through EGL" "$TMP/d/coldsnap.log" || fail "the window's context did not come through EGL"

# Without EGL (its library missing) the window comes through GLX and draws the same splash.
SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 "$BIN" --screenshot "$TMP/glx.png" --after 0 --data-dir "$TMP/g" \
  >"$TMP/glx.out" 2>&1 || fail "GLX run: exit code $?: $(tail -5 "$TMP/glx.out")"
grep -q "trying GLX" "$TMP/g/coldsnap.log" && grep -q "drawable, .* through GLX" "$TMP/g/coldsnap.log" ||
  fail "the window did not fall back to GLX: $(grep Window: "$TMP/g/coldsnap.log")"
python3 "$(dirname "$0")/png_check.py" "$TMP/glx.png" "0,0,1,0.1=sky:0.9" >&2 || fail "GLX run: the splash is not drawn"
echo "shop window run passed"
