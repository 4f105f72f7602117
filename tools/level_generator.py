#!/usr/bin/env python3
"""Writes the rooftop level templates of the 70-level cycle.

    python3 tools/level_generator.py [--out DIR]

The numbers 1 to 30 carry the suffix "_B", 31 to 70 none; the bonus level and its chopper
template (Levels/BonusChopper) are written too. The hand-made numbers in KEEP are left
as they are. Every level is drawn from one fixed seed, so a run rewrites the same files; tune a
level by editing the tables below, never the written JSON (it is overwritten).

Difficulty rises through the cycle (position p = 0 .. 1 over the numbers 1 .. 70):
  fight stages 1 -> 4, enemies per stage 1-2 -> 4, start delays from number 9, start paths from
  number 20, pushable crates from number 12, barrels from number 18; every fifth number is a boss
  level whose last fight stage holds the boss. End stages cycle through the helicopter exit, the
  timed finish (_forceToFinish) and the short walk (MoveStartPointEndFinish). Each level gets a
  lighting look (time of day, weather) and every enemy a skin and a weapon of its template's.

Balance: the ground enemies run at the player at the speed their stage hands out (3.7 m/s alone,
3.0 for two, 2.5 for more) and must be frozen before they strike. Each stage is placed with a small
model of a player who holds the beam on the enemy soonest to strike (see simulate()): distances and
start delays are pushed out until that player keeps a margin -- the least time any enemy is from
striking -- of MARGIN_EARLY seconds (and more for newcomers) on the first levels, falling towards
MARGIN_LATE. From CURVE_FROM on the stages are also pulled in while the margin holds, and the margin
follows a curve over each five levels with the boss level its dip (see CYCLE_TARGET).
`--check-levels` then proves every level with the real built-in player, an idle one and the
human-like players.

Enemies: the ground enemy templates (Enemies/Enemy, Enemies/Boss), the bomb thrower
(Enemies/RangedEnemy) and the jet-pack flyer (Enemies/FlyingEnemy), each with an EnemyStartSetup
beside it for the start delay, the path (ground enemies) and the look. Throwers come in from number
FIRST_THROWER, flyers from FIRST_FLYER, then more of both through the cycle (see stage_kinds()).
A thrower stands on the roof ahead and lobs a bomb every few seconds: each bomb must be frozen in
flight. A flyer comes down out of the sky beside the building and, once about 2 m above the roof, is
within its reach of the player: it strikes half a second later. The model plays them as
deadlines. A level with a flyer is flagged (_isFlyingEnemyLevel: the longer pause between stages).
"""
import argparse
import json
import math
import os
import random

def resource(path):
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "assets", "resources", path + ".json")) as f:
        return json.load(f)


SEED = 20261223
ENEMY_TEMPLATE = "Enemies/Enemy"
BOSS_TEMPLATE = "Enemies/Boss"
THROWER_TEMPLATE = "Enemies/RangedEnemy"
FLYER_TEMPLATE = "Enemies/FlyingEnemy"
TEMPLATES = {"enemy": ENEMY_TEMPLATE, "boss": BOSS_TEMPLATE, "thrower": THROWER_TEMPLATE, "flyer": FLYER_TEMPLATE}
FIRST_THROWER, FIRST_FLYER = 7, 9  # level numbers of the first of each kind
# Numbers whose stages the flyer draw would mix into fights the built-in player does not yet win
# (a ground enemy strikes while the beam is on a flyer far off to the side); they keep ground
# enemies in those places until the player and the balance are tuned for it.
NO_FLYERS = {20, 36, 43, 47, 53, 55, 69, 70}
KEEP = {4, 5}  # hand-made layouts; their enemies are placed by the balance below
STAGE_SPACING = 22.0    # metres along +Z between two start points
ROOF_HALF_WIDTH = 7.0

# Rooftop looks: (roof surface, parapet, accent) colours, RGBA 0..1.
PALETTES = [
    ((0.78, 0.76, 0.72), (0.62, 0.36, 0.28), (0.35, 0.55, 0.75)),   # concrete and brick
    ((0.70, 0.72, 0.76), (0.48, 0.50, 0.56), (0.90, 0.62, 0.20)),   # grey slate, orange vents
    ((0.82, 0.78, 0.66), (0.72, 0.58, 0.40), (0.30, 0.62, 0.45)),   # sandstone
    ((0.58, 0.60, 0.64), (0.30, 0.32, 0.38), (0.85, 0.30, 0.28)),   # dark tar, red pipes
    ((0.86, 0.84, 0.82), (0.55, 0.68, 0.78), (0.95, 0.80, 0.30)),   # white roof, blue trim
    ((0.66, 0.56, 0.50), (0.50, 0.30, 0.26), (0.40, 0.40, 0.46)),   # old brick
    ((0.74, 0.80, 0.74), (0.42, 0.56, 0.46), (0.80, 0.50, 0.65)),   # green-tinted
]
SKYLINE = [(0.62, 0.70, 0.82), (0.70, 0.74, 0.84), (0.56, 0.64, 0.78), (0.76, 0.78, 0.86)]
LOOKS = ["Noon", "Morning", "LateAfternoon", "Overcast"]  # SceneLightingManager's; boss levels at "Dusk"

# ---- balance model ---------------------------------------------------------------------------
# Seconds of beam per body part (assets/resources/Enemies/*FreezeDuration.json).
FREEZE = {"enemy": 5.0, "boss": 8.0,
          "thrower": resource("Enemies/RangedFreezeDuration")["value"],
          "flyer": resource("Enemies/FlyingFreezeDuration")["value"]}
STOP = {"enemy": 1.6, "boss": 2.2}        # the templates' stoppingDistance
MIN_SPEED = 0.3
# Seconds of margin the model player keeps. The built-in player does better than the model (its
# beam also catches enemies behind its target), so it keeps about 3 s more than these.
MARGIN_EARLY, MARGIN_LATE = 1.5, 0.3
# A newcomer needs time to find the first enemies and learn that holding freezes them: tried by
# people, level 1 was lost when its enemy arrived 5.7 s after the tap. The first levels keep this
# much more margin, fading out by NEWCOMER_UNTIL.
NEWCOMER_MARGIN, NEWCOMER_UNTIL = 4.0, 11
# Tried by people in the window, level 1's runner froze only after about 10 s of unbroken beam; at
# 7.8 s it looked iced all over, was let go and thawed. On the first NEWCOMER_FREEZE_UNTIL levels
# every enemy freezes in NEWCOMER_FREEZE of its template's time (a runner in about 4 s), growing
# back to the whole time by NEWCOMER_UNTIL (freeze_scale()).
NEWCOMER_FREEZE, NEWCOMER_FREEZE_UNTIL = 0.4, 3
# The later levels' curve. From CURVE_FROM on every stage is placed as tight as its margin allows
# (pulled in again while it holds, see place_stage), and the margin shapes how often the standard
# human-like player wins: highest right after a boss level, lower towards the next, the boss level
# the dip (CYCLE_TARGET: seeds of 20 it should win, by the level's place among five; 0 is the boss
# level). Below zero the model player is struck that many seconds before it is done: the human-like
# players freeze faster than the model does (the 0.5 m beam takes neighbouring parts and enemies).
# The human-like player's wins fall from all to none over about a second of margin, and not always
# in step with it (the placements move in half-metre steps), so each level's margin was found by
# --check-levels (COLDSNAP_CHECK_HUMANS=standard) over margins 0.3 to -3.5 s: LEVEL_MARGIN is the one
# whose wins came nearest the level's target without the perfect player losing or the idle one
# winning (on a tie the easier one). A boss level mostly keeps -0.5 s before its boss (all but
# always won) and about -5 s on the boss's own stage, which then carries the dip: the boss is met
# alone, the same fight each time, so the boss stages' margins lie within half a second of each
# other (BOSS_MARGIN; where margins won alike, one inside that plateau rather than at its edge).
# Re-find the tables when the play changes.
CURVE_FROM = 11
CYCLE_TARGET = {1: 20, 2: 19, 3: 18, 4: 17, 0: 15}
BOSS_MARGIN = {  # number: (margin before the boss, margin on the boss's stage)
    15: (-0.5, -5.125), 20: (-2.5, -2.5), 25: (-2.0, -2.0), 30: (-0.5, -5.0), 35: (-0.5, -5.25),
    40: (-0.5, -5.0), 45: (-3.0, -3.0), 50: (-0.5, -5.5), 55: (-0.5, -5.0), 60: (-1.0, -5.0),
    65: (-0.5, -5.25), 70: (-0.5, -5.25),
}
LEVEL_MARGIN = {
    11: -0.5, 12: -1.0, 13: 0.3, 14: -0.5, 16: 0.3, 17: -0.5, 18: 0.3, 19: 0.3,
    21: 0.3, 22: 0.3, 23: 0.3, 24: -1.0, 26: 0.3, 27: -1.0, 28: -1.5, 29: 0.3,
    31: 0.3, 32: -1.75, 33: -1.0, 34: -1.75, 36: 0.3, 37: -1.75, 38: 0.3, 39: 0.3,
    41: 0.3, 42: 0.3, 43: 0.3, 44: -1.0, 46: 0.3, 47: -1.5, 48: 0.3, 49: -2.0,
    51: 0.3, 52: -1.0, 53: 0.3, 54: -1.75, 56: 0.3, 57: 0.3, 58: 0.3, 59: -3.0,
    61: 0.3, 62: 0.3, 63: 0.3, 64: -0.5, 66: -0.5, 67: -1.5, 68: 0.3, 69: 0.3,
}
NEAREST = {"enemy": 10.0, "boss": 10.0, "thrower": 10.0}  # metres: no enemy starts closer
FIRST_SWING, SWING = 0.9, 0.7             # seconds to bring the beam onto the first / next enemy
SWITCH = 1.0                              # the beam stays unless another is this much sooner
MAX_DISTANCE = 34.0                       # metres ahead of the start point an enemy may start
DT = 1.0 / 30


def handler_fields(template, kind):
    return next(b["fields"] for b in resource(template)["behaviours"] if b["type"] == kind)


def smooth_curve(keys):
    """The engine's curve with smooth (Catmull-Rom) tangents and flat ends, as a function."""
    ts, vs = [k[0] for k in keys], [k[1] for k in keys]
    tangents = []
    for i in range(len(keys)):
        if i == 0 or i == len(keys) - 1:
            tangents.append(0.0)
        else:
            tangents.append((vs[i + 1] - vs[i - 1]) / (ts[i + 1] - ts[i - 1]))

    def at(t):
        if t <= ts[0]:
            return vs[0]
        if t >= ts[-1]:
            return vs[-1]
        i = max(j for j in range(len(ts) - 1) if ts[j] <= t)
        h = ts[i + 1] - ts[i]
        u = (t - ts[i]) / h
        h00, h10, h01, h11 = 2 * u ** 3 - 3 * u ** 2 + 1, u ** 3 - 2 * u ** 2 + u, -2 * u ** 3 + 3 * u ** 2, u ** 3 - u ** 2
        return h00 * vs[i] + h10 * h * tangents[i] + h01 * vs[i + 1] + h11 * h * tangents[i + 1]
    return at


_THROWER = handler_fields(THROWER_TEMPLATE, "RangedEnemyHandler")
_BOMB = handler_fields("Enemies/Bomb", "RangedProjectile")
_FLYER = handler_fields(FLYER_TEMPLATE, "FlyingEnemyHandler")
THROW_COOLDOWN = _THROWER["_attackCooldown"]
BOMB_SPEED = _BOMB["bulletSpeed"]
BOMB_ARMED_AFTER = 1.0      # its colliders come on a second after the throw
BOMB_BEAM = 0.4 + 0.1       # seconds of beam to stop it, and a frame or two to be sure
FLYER_REACH = _FLYER["stoppingDistance"]
FLYER_RISE_SPEED = _FLYER["_moveToUpSpeed"]
FLYER_RISE = smooth_curve(_FLYER["_moveToUpGraph"]["keys"])
FLYER_STRIKE_HEIGHT = 2.2            # metres above the roof at which a flyer coming down is within reach
FLYER_DISTANCE = (FLYER_REACH ** 2 - FLYER_STRIKE_HEIGHT ** 2) ** 0.5  # horizontal metres from the player
FLYER_STRIKE = 0.5                   # seconds from its attack to the player's death


def flyer_strike_after():
    """Seconds of rising from the end of its start delay to the player's death."""
    t, dt = 0.0, 1.0 / 60
    while t * FLYER_RISE_SPEED <= 1.0:
        y = FLYER_RISE(t * FLYER_RISE_SPEED)
        if (FLYER_DISTANCE ** 2 + y ** 2) ** 0.5 <= FLYER_REACH:
            return t + FLYER_STRIKE
        t += dt
    return t + FLYER_STRIKE


FLYER_STRIKES_AFTER = flyer_strike_after()


def bomb_flight(distance):
    """Seconds a bomb flies from a thrower `distance` metres ahead (its hand above its shoulder to
    the player's chest)."""
    return ((distance - 0.35) ** 2 + 0.55 ** 2) ** 0.5 / BOMB_SPEED


def stage_speed(count):
    return 3.7 if count == 1 else 3.0 if count == 2 else 2.5


def frozen_share(kind, beam, scale=1.0):
    """Average freeze (0..1) after `beam` seconds of beam on the torso. The torso beam covers every
    part but the head; a ground enemy crawls once half frozen and the head comes under the beam
    too, so it is done after about 1.5 x the part time (measured: 7.5 s for 5 s parts). The boss
    never crawls: its head only freezes by the spread once a part is full, 2 x the part time.
    Measured with a 0.3 m beam; the player's 0.5 m beam takes a whole ground enemy from the torso
    (5.1 s), so the model is on the safe side for it and exact for the boss. `scale`: the
    placement's _freezeScale."""
    t = FREEZE[kind] * scale
    if kind == "enemy":
        if beam <= 1.1 * t:
            return 0.85 * beam / t
        return min(1.0, 0.935 + 0.065 * (beam - 1.1 * t) / (0.4 * t))
    if beam <= t:
        return 5.0 / 6.0 * beam / t
    return min(1.0, 5.0 / 6.0 + (beam - t) / t / 6.0)


def done_after(kind, scale=1.0):
    """Seconds of beam on its torso that freeze one enemy of `kind` completely. The thrower and the
    flyer freeze part by part once the beam is on: the torso beam takes the body and limbs at once,
    then the head by the spread (measured: 2 x the part time)."""
    if kind == "bomb":
        return BOMB_BEAM
    if kind == "enemy":
        return 1.5 * FREEZE["enemy"] * scale
    if kind == "flyer":
        # Measured: the beam loses a flyer now and then as it sways far off to the side.
        return 2.0 * FREEZE[kind] * scale + 2.0
    return 2.0 * FREEZE[kind] * scale + (0.2 if kind == "thrower" else 0.0)


def simulate(enemies, speed, scale=1.0):
    """Plays one stage as the built-in player does and returns (margin, seconds): the least time any
    threat was from striking, and how long the stage lasted. A threat that strikes does not end the
    stage: it waits at the player until it is frozen, and the margin goes below zero by as long as
    it waited (how much too late the model player was).
    `enemies`: dicts with "kind" and "delay" (s); a ground enemy ("enemy", "boss") with "way"
    (metres to walk before striking), a thrower with "distance" (metres to the player; it lobs a
    bomb every THROW_COOLDOWN s from its delay on until it is frozen, each one a threat of its own),
    a flyer (it strikes FLYER_STRIKES_AFTER s after its delay). `scale`: the enemies' _freezeScale."""
    state = [{"left": e.get("way", 0.0), "beam": 0.0, "frozen": False, **e} for e in enemies]
    t, target, swing, margin = 0.0, None, FIRST_SWING, 1e9

    def current_speed(e):
        return MIN_SPEED + (1 - frozen_share(e["kind"], e["beam"], scale)) * (speed - MIN_SPEED)

    def eta(e):
        kind = e["kind"]
        if kind == "flyer":
            return e["delay"] + FLYER_STRIKES_AFTER - t
        if kind == "bomb":
            return e["strike"] - t
        if kind == "thrower":
            # Its next bomb strikes one flight after it leaves the hand.
            return e["next"] + bomb_flight(e["distance"]) - t
        return max(0.0, e["delay"] - t) + max(0.0, e["left"]) / max(MIN_SPEED, current_speed(e))

    for e in state:
        if e["kind"] == "thrower":
            e["next"] = e["delay"] + THROW_COOLDOWN + DT
    while t < 400:
        open_ones = [e for e in state if not e["frozen"]]
        if not open_ones:
            return margin, t
        # A bomb cannot be frozen before its colliders come on.
        aimable = [e for e in open_ones if e["kind"] != "bomb" or t >= e["armed"]] or open_ones
        best = min(aimable, key=lambda e: eta(e) - (SWITCH if e is target else 0))
        if best is not target:
            if target is not None:
                swing = SWING
            target = best
        if swing > 0:
            swing -= DT
        elif target["kind"] != "bomb" or t >= target["armed"]:
            target["beam"] += DT
            if target["beam"] >= done_after(target["kind"], scale if target["kind"] != "bomb" else 1.0):
                target["frozen"] = True
        for e in list(open_ones):
            if e["frozen"]:
                continue
            kind = e["kind"]
            if kind == "thrower":
                if t >= e["next"]:
                    flight = bomb_flight(e["distance"])
                    state.append({"kind": "bomb", "frozen": False, "beam": 0.0, "armed": t + BOMB_ARMED_AFTER,
                                  "strike": t + flight, "delay": 0.0})
                    e["next"] = t + THROW_COOLDOWN + DT
                continue
            if kind in ("flyer", "bomb"):
                margin = min(margin, eta(e))
                continue
            if t < e["delay"]:
                continue
            if e["left"] > 0:
                e["left"] -= current_speed(e) * DT
            if e["left"] <= 0:
                e["left"] = 0.0
                e.setdefault("struck", t)
                margin = min(margin, e["struck"] - t)
            else:
                margin = min(margin, e["left"] / current_speed(e))
        t += DT
    return min(margin, -t), t


def way_of(start, path, stop):
    """Metres from `start` along `path` (points) and then straight at the player (origin of the stage)."""
    points = [start] + list(path)
    length = sum(((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5 for a, b in zip(points, points[1:]))
    end = points[-1]
    return length + (end[0] ** 2 + end[2] ** 2) ** 0.5 - stop


def freeze_scale(number):
    """The placements' _freezeScale: a newcomer's enemies freeze in well under half the time, and
    the time grows back to the templates' by NEWCOMER_UNTIL."""
    if number <= NEWCOMER_FREEZE_UNTIL:
        return NEWCOMER_FREEZE
    share = min(1.0, (number - NEWCOMER_FREEZE_UNTIL) / (NEWCOMER_UNTIL - NEWCOMER_FREEZE_UNTIL))
    return NEWCOMER_FREEZE + (1.0 - NEWCOMER_FREEZE) * share


def margin_for(p, number=NEWCOMER_UNTIL, boss_stage=False):
    if number >= CURVE_FROM:
        return curve_margin(number, boss_stage)
    newcomer = NEWCOMER_MARGIN * max(0.0, (NEWCOMER_UNTIL - number) / (NEWCOMER_UNTIL - 1))
    return MARGIN_EARLY + (MARGIN_LATE - MARGIN_EARLY) * p + newcomer


def curve_margin(number, boss_stage=False):
    """The model's margin on a later level's stage (see CYCLE_TARGET)."""
    if number % 5 == 0:
        return BOSS_MARGIN[number][1 if boss_stage else 0]
    return LEVEL_MARGIN[number]


def pulled_in(c, pushable):
    """`c` one step closer (a lone or first ground enemy, a thrower) or sooner (the rest); None when
    it can come no nearer. Flyers keep their delays: their place is fixed by their reach, and a
    flyer that comes down early draws the beam off the ground enemies."""
    if c["kind"] == "flyer":
        return None
    if pushable and c["z"] > NEAREST[c["kind"]]:
        z = max(NEAREST[c["kind"]], c["z"] - 0.5)
        path = [(px, 0, z - dz) for (px, _, _), dz in zip(c["path"], (3.0, 6.0))] if c["path"] else []
        return {**c, "z": z, "path": path}
    if c["delay"] > 0:
        return {**c, "delay": round(max(0.0, c["delay"] - 0.25), 2)}
    return None


def threat_of(o):
    """The model's view of one placement (relative to the stage's start point)."""
    kind = o["kind"]
    if kind in ("enemy", "boss"):
        return {"way": way_of((o["x"], 0, o["z"]), o["path"], STOP[kind]), "delay": o["delay"], "kind": kind}
    return {"distance": (o["x"] ** 2 + o["z"] ** 2) ** 0.5, "delay": o["delay"], "kind": kind}


def place_stage(rng, number, kinds, rng_new=None):
    """Positions (relative to the start point), paths and delays of one fight stage's enemies, one
    per entry of `kinds`, that keep the model player's margin. Ground enemies are drawn from `rng`
    as they always were; throwers and flyers from `rng_new`. Returns (placements, margin, seconds)."""
    p = difficulty(number)
    want = margin_for(p, number, "boss" in kinds)
    count = len(kinds)
    speed = stage_speed(count)
    placed = []
    ground = [k for k in kinds if k in ("enemy", "boss")]
    for e, kind in enumerate(kinds):
        if kind in ("enemy", "boss"):
            g = ground.index(kind) if kind == "boss" else sum(1 for k in kinds[:e] if k == "enemy")
            n = len(ground)
            x = 0.0 if n == 1 else -3.5 + 7.0 * g / (n - 1)
            x += rng.uniform(-0.4, 0.4)
            z = rng.uniform(16, 22)
            path = []
            if number >= 20 and g > 0 and kind != "boss" and rng.random() < 0.25 + 0.4 * p:
                # In from the side: out from behind the clutter, across the roof, then the chase.
                side = rng.choice([-1, 1])
                x = side * (ROOF_HALF_WIDTH - 1.0)
                z = rng.uniform(18, 26)
                path = [(side * 2.0, 0, z - 3.0), (-side * 2.0, 0, z - 6.0)]
            delay = 0.0
            if number > 8 and g > 0:
                delay = round(rng.uniform(0, 1.5 * p), 2)
        elif kind == "thrower":
            # On the roof ahead, clear of the ground enemies' lanes' middle.
            x = rng_new.uniform(-4.5, 4.5)
            z = rng_new.uniform(13, 17)
            path = []
            delay = round(rng_new.uniform(0, 1.0), 2)
            if number == FIRST_THROWER:
                # Met alone the first time, it stands a while: a person can freeze it (about 6 s
                # of beam) before its first bomb leaves the hand.
                delay = 3.0
        else:
            # Beside the building, out past the parapet, far enough to be within reach only once
            # it has come down close to the roof's level.
            side = rng_new.choice([-1, 1])
            x = side * rng_new.uniform(7.9, 8.9)
            z = (FLYER_DISTANCE ** 2 - x ** 2) ** 0.5
            path = []
            delay = round(rng_new.uniform(8.0, 11.0), 2)
        candidate = {"x": x, "z": z, "path": path, "delay": delay, "kind": kind}

        def trial(c):
            return simulate([threat_of(o) for o in placed + [c]], speed, freeze_scale(number))

        result = trial(candidate)
        # A lone ground enemy (or the first) is pushed back, a thrower too, up to the roof's end;
        # the others (and flyers, whose place is fixed by their reach) wait longer, until the
        # margin holds.
        while result[0] < want:
            far = MAX_DISTANCE if kind in ("enemy", "boss") else 20.0
            pushable = kind == "thrower" or (kind in ("enemy", "boss") and (e == 0 or not placed))
            if pushable and candidate["z"] < far:
                candidate["z"] = min(far, candidate["z"] + 0.5)
                if candidate["path"]:
                    candidate["path"] = [(px, 0, candidate["z"] - dz) for (px, _, _), dz in zip(candidate["path"], (3.0, 6.0))]
            elif candidate["delay"] < 60:
                candidate["delay"] = round(candidate["delay"] + 0.25, 2)
            else:
                break
            result = trial(candidate)
        if number >= CURVE_FROM:
            # The later levels are as tight as their place in the curve asks: pulled in again while
            # the margin holds.
            pushable = kind == "thrower" or (kind in ("enemy", "boss") and (e == 0 or not placed))
            while (closer := pulled_in(candidate, pushable)) is not None:
                tried = trial(closer)
                if tried[0] < want:
                    break
                candidate, result = closer, tried
        placed.append(candidate)
    margin, seconds = simulate([threat_of(o) for o in placed], speed, freeze_scale(number))
    return placed, margin, seconds


def enemy_looks():
    """The skin and weapon object names of the ground enemy template, to give each enemy its own."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "assets", "resources", "Enemies", "Enemy.json")) as f:
        root = json.load(f)
    skins, weapons = [], []

    def walk(n):
        for c in n.get("children", []):
            if n.get("name") == "Skins":
                skins.append(c["name"])
            if n.get("name") == "Weapons":
                weapons.append(c["name"])
            walk(c)
    walk(root)
    return skins, weapons


SKINS, WEAPONS = enemy_looks()

ENEMY_COLOURS = [(0.80, 0.25, 0.22), (0.25, 0.45, 0.80), (0.30, 0.62, 0.32), (0.85, 0.62, 0.18),
                 (0.55, 0.30, 0.65), (0.35, 0.35, 0.38)]


def rgba(c, a=1.0):
    return [round(c[0], 3), round(c[1], 3), round(c[2], 3), a]


def r3(v):
    return [round(float(x), 3) for x in v]


def node(name, position=None, rotation=None, scale=None, behaviours=None, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    t = {}
    if position is not None:
        t["position"] = r3(position)
    if rotation is not None:
        t["rotation"] = r3(rotation)
    if scale is not None:
        t["scale"] = r3(scale)
    if t:
        n["transform"] = t
    if behaviours:
        n["behaviours"] = behaviours
    if children:
        n["children"] = children
    return n


def look(shape, colour, name="Look", position=(0, 0, 0), scale=(1, 1, 1), rotation=None, solid=False):
    """`solid`: scenery the pieces of a shattered statue land on (drawn only; nothing else meets it)."""
    shapes = {"box": 0, "sphere": 1, "cylinder": 2, "capsule": 3, "cone": 4}
    fields = {"shape": shapes[shape], "color": rgba(colour)}
    if solid:
        fields["solid"] = True
    return node(name, position, rotation, scale, [{"type": "PropLook", "fields": fields}])


def shade(c, f):
    return tuple(min(1.0, max(0.0, x * f)) for x in c)


def rooftop(rng, z0, palette, index, reach=None):
    """The roof slab under one stage with its parapets and clutter; visual, its solid parts only for
    shatter debris to land on. `reach`: metres
    ahead of the start point the slab must cover (the last stage's far enemies stand on it)."""
    roof, parapet, accent = palette
    end = max(STAGE_SPACING - 1, (reach or 0) + 3)
    length = end + 3
    zc = z0 - 3 + length / 2
    parts = [
        # Roof colours are authored darker than they read: the lit top faces come out near white.
        look("box", shade(roof, 0.62), "Roof", (0, -0.25, zc), (2 * ROOF_HALF_WIDTH, 0.5, length), solid=True),
        look("box", shade(roof, 0.8), "Building", (0, -12.5, zc), (2 * ROOF_HALF_WIDTH - 0.4, 24, length - 0.4)),
        look("box", parapet, "ParapetLeft", (-ROOF_HALF_WIDTH + 0.2, 0.45, zc), (0.4, 0.9, length), solid=True),
        look("box", parapet, "ParapetRight", (ROOF_HALF_WIDTH - 0.2, 0.45, zc), (0.4, 0.9, length), solid=True),
    ]
    kinds = ["ac", "vent", "ac", "pipe", "antenna", "tower", "skylight"]
    for k in range(rng.randint(3, 6)):
        kind = rng.choice(kinds)
        side = rng.choice([-1, 1])
        x = side * rng.uniform(3.6, ROOF_HALF_WIDTH - 1.2)
        z = z0 + rng.uniform(1.0, STAGE_SPACING - 4)
        name = f"{kind.capitalize()}_{k + 1}"
        if kind == "ac":
            w, h, d = rng.uniform(1.2, 2.2), rng.uniform(0.8, 1.4), rng.uniform(1.0, 1.8)
            parts.append(node(name, (x, 0, z), children=[
                look("box", shade(roof, 1.1), "Body", (0, h / 2, 0), (w, h, d), solid=True),
                look("cylinder", shade(accent, 0.7), "Fan", (0, h + 0.05, 0), (w * 0.6, 0.1, w * 0.6))]))
        elif kind == "vent":
            parts.append(node(name, (x, 0, z), children=[
                look("cylinder", accent, "Pipe", (0, 0.6, 0), (0.5, 1.2, 0.5)),
                look("cone", shade(accent, 0.8), "Cap", (0, 1.35, 0), (0.8, 0.35, 0.8))]))
        elif kind == "pipe":
            parts.append(look("cylinder", accent, name, (x, 0.35, z), (0.35, 2.5, 0.35), rotation=(90, 0, 0)))
        elif kind == "antenna":
            parts.append(node(name, (x, 0, z), children=[
                look("cylinder", (0.6, 0.6, 0.62), "Mast", (0, 2.0, 0), (0.12, 4.0, 0.12)),
                look("sphere", (0.95, 0.2, 0.2), "Light", (0, 4.1, 0), (0.25, 0.25, 0.25))]))
        elif kind == "tower":
            parts.append(node(name, (side * (ROOF_HALF_WIDTH - 2.0), 0, z), children=[
                look("box", (0.35, 0.3, 0.28), "Legs", (0, 1.0, 0), (1.8, 2.0, 1.8), solid=True),
                look("cylinder", shade(parapet, 1.2), "Tank", (0, 3.0, 0), (2.4, 2.2, 2.4)),
                look("cone", shade(parapet, 0.8), "Roof", (0, 4.5, 0), (2.6, 0.9, 2.6))]))
        else:
            parts.append(look("box", (0.55, 0.75, 0.9), name, (x, 0.2, z), (1.6, 0.4, 1.2), solid=True))
    # Skyline blocks beside and beyond the roof, far enough not to hide the enemies.
    for k in range(rng.randint(4, 7)):
        side = rng.choice([-1, 1])
        w, h = rng.uniform(5, 10), rng.uniform(8, 30)
        x = side * rng.uniform(16, 40)
        z = z0 + rng.uniform(0, STAGE_SPACING) + (30 if index == 0 else 0)
        parts.append(look("box", rng.choice(SKYLINE), f"Skyline_{k + 1}", (x, h / 2 - 24, z), (w, h, w)))
    return node("Rooftop", children=parts)


def enemy(rng, name, position, start_delay, kind="enemy", path_ref=None, origin=(0, 0, 0), freeze=1.0):
    rotation = (0, 180, 0)
    if kind in ("thrower", "flyer"):
        # Facing the stage's start point: a thrower never turns, a flyer turns as it rises.
        rotation = (0, round(math.degrees(math.atan2(origin[0] - position[0], origin[2] - position[2])), 1), 0)
    fields = {"_startDelay": round(start_delay, 2)}
    if freeze != 1.0:
        fields["_freezeScale"] = round(freeze, 3)
    if path_ref:
        fields["_startWalkPath"] = path_ref
    if kind != "boss":  # the boss wears its one skin and weapon
        fields["_skin"] = rng.choice(SKINS)
    if kind in ("enemy", "flyer"):  # a thrower's weapon is its bag of bombs
        fields["_weapon"] = rng.choice(WEAPONS)
    return node(name, position, rotation, template=TEMPLATES[kind],
                behaviours=[{"type": "EnemyStartSetup", "fields": fields}])


def path_node(name, points):
    return node(name, behaviours=[{"type": "SimplePath"}],
                children=[node(f"Point_{i + 1}", pt) for i, pt in enumerate(points)])


NAMES = {"enemy": "Enemy", "thrower": "Thrower", "flyer": "Flyer"}


def stage_enemies(rng, number, stage_name, z0, kinds, xs=None, rng_new=None):
    """The enemy nodes (and their path nodes) of one fight stage, balanced; and the model's verdict."""
    placed, margin, seconds = place_stage(rng, number, kinds, rng_new)
    nodes = []
    counters = {}
    for c in placed:
        kind = c["kind"]
        counters[kind] = counters.get(kind, 0) + 1
        name = "Boss" if kind == "boss" else f"{NAMES[kind]}_{counters[kind]}"
        ground = kind in ("enemy", "boss")
        g = sum(1 for o in placed[:placed.index(c)] if o["kind"] in ("enemy", "boss"))
        x = xs[g] if ground and xs is not None and g < len(xs) and not c["path"] else c["x"]
        ref = None
        if c["path"]:
            ref = f"{stage_name}/Path_{name}"
            nodes.append(path_node(f"Path_{name}", [(px, py, pz + z0) for px, py, pz in c["path"]]))
        y = FLYER_RISE(0) if kind == "flyer" else 0
        if ground:
            rng.choice(ENEMY_COLOURS)  # an old draw, kept so the seeded levels stay as balanced
        nodes.append(enemy(rng if ground else rng_new, name, (x, y, z0 + c["z"]), c["delay"], kind, ref, (0, 0, z0),
                           freeze_scale(number)))
    far = max(c["z"] for c in placed if c["kind"] != "flyer") if any(c["kind"] != "flyer" for c in placed) else 0
    return nodes, margin, seconds, far


def stage_kinds(rng_new, number, index, fights, count, boss):
    """Which kind each enemy of a fight stage is. The boss stands alone; throwers join from number
    FIRST_THROWER (alone, to meet them), flyers from FIRST_FLYER (beside a ground enemy), then both
    take some of the later stages' places, more as the cycle goes on. Every stage keeps one enemy
    that stands as a statue (a flyer bursts by itself), so the destroy phase has one to shatter."""
    if boss:
        return ["boss"]
    if number < FIRST_THROWER:
        return ["enemy"] * count
    if number == FIRST_THROWER:
        return ["thrower"]
    if number == FIRST_FLYER:
        return (["enemy"] * max(1, count - 1) + ["flyer"]) if index == fights - 1 else ["enemy"] * count
    p = difficulty(number)
    kinds = ["enemy"] * count
    throwers = flyers = 0
    for slot in range(count):
        roll = rng_new.random()
        if roll < 0.22 + 0.2 * p and throwers < 1 and (slot > 0 or count == 1):
            kinds[slot] = "thrower"
            throwers += 1
        elif roll > 1 - (0.2 + 0.2 * p) and number > FIRST_FLYER and flyers < 2 and slot > 0 and number not in NO_FLYERS:
            kinds[slot] = "flyer"
            flyers += 1
    return kinds


def difficulty(number):
    return (number - 1) / 69.0


def fight_stage_count(number, rng):
    p = difficulty(number)
    if number <= 8:
        return 1
    return min(4, 1 + int(p * 3.2 + rng.random() * 0.9))


def end_kind(number):
    return ["heli", "force", "heli", "walk"][number % 4]


def build_level(number):
    rng = random.Random(SEED * 100 + number)
    rng_new = random.Random(SEED * 100 + number + 13)  # throwers and flyers: the old draws stay as they were
    p = difficulty(number)
    boss_level = number % 5 == 0
    palette = PALETTES[(number * 3 + rng.randrange(len(PALETTES))) % len(PALETTES)]
    stages = []
    fights = fight_stage_count(number, rng)
    report = []
    flying = False
    for s in range(fights):
        z0 = s * STAGE_SPACING
        last = s == fights - 1
        boss = boss_level and last
        count = 1 if boss else (rng.randint(1, 2) if number <= 8 else rng.randint(2, 2 if p < 0.25 else 3))
        stage_name = f"Stage_{s + 1}"
        kinds = stage_kinds(rng_new, number, s, fights, count, boss)
        flying = flying or "flyer" in kinds
        enemies, margin, seconds, far = stage_enemies(rng, number, stage_name, z0, kinds, rng_new=rng_new)
        report.append((margin, seconds))
        children = [node("StartStagePoint", (0, 0, z0), behaviours=[{"type": "StartStagePoint"}]),
                    rooftop(rng, z0, palette, s, far if last else None)] + enemies
        if number >= 12 and rng.random() < 0.3 + 0.5 * p:
            children.append(node("Crate", (rng.choice([-1, 1]) * rng.uniform(2, 4), 0, z0 + rng.uniform(5, 8)),
                                 template="Props/PushableCrate"))
        if number >= 18 and rng.random() < 0.25 + 0.5 * p:
            children.append(node("Barrel", (rng.choice([-1, 1]) * rng.uniform(1.5, 3.5), 0, z0 + rng.uniform(8, 11)),
                                 template="Props/Barrel"))
        stages.append(node(stage_name, behaviours=[{"type": "Stage", "fields": {"RunToNextStage": True}}],
                           children=children))
    # The end stage: where the player shatters the statues of the last fight stage.
    z_end = fights * STAGE_SPACING
    kind = end_kind(number)
    fields = {"_isItEndStage": True}
    if kind == "force":
        fields["_forceToFinish"] = True
    elif kind == "walk":
        fields["MoveStartPointEndFinish"] = True
    # The player stays at the last fight stage through the destroy phase; the end stage's start
    # point is where the walk or the helicopter path leads.
    end_children = [node("StartStagePoint", (0, 0, z_end - STAGE_SPACING + 4), behaviours=[{"type": "StartStagePoint"}]),
                    node("EndStagePoint", (0, 0, z_end - STAGE_SPACING + 10), behaviours=[{"type": "EndStagePoint"}])]
    if kind == "heli":
        end_children.append(node("HeliStage", (rng.choice([-3, 3]), 0, z_end - STAGE_SPACING + 14),
                                 template="Heli/Helicopter", behaviours=[{"type": "HeliStage", "fields": {
                                     "_helicopter": "EndStage/HeliStage/Helicopter",
                                     "_movePoint": "EndStage/HeliStage/MovePoint",
                                     "_startStagePoint": "EndStage/StartStagePoint",
                                     "_endStagePoint": "EndStage/EndStagePoint",
                                     "_playerLookPoint": "EndStage/HeliStage/LookPoint",
                                     "_stickLadder": "EndStage/HeliStage/Helicopter/Ladder"}}]))
    stages.append(node("EndStage", behaviours=[{"type": "Stage", "fields": fields}], children=end_children))
    name = f"Level_{number}_B" if number <= 30 else f"Level_{number}"
    level_fields = {}
    if boss_level:
        level_fields["_isBossLevel"] = True
    if flying:
        level_fields["_isFlyingEnemyLevel"] = True
    root = {"name": name, "inject": True,
            "behaviours": [{"type": "Level", "fields": level_fields}, lighting_look(number, rng)],
            "children": stages}
    return name, root, report


def lighting_look(number, rng):
    look = "Dusk" if number % 5 == 0 else LOOKS[(number + rng.randrange(2)) % len(LOOKS)]
    return {"type": "LevelLightingLook", "fields": {"_look": look}}


CHOPPER_LOOKS = [  # body, trim: police blue, news red, rescue yellow
    ((0.20, 0.35, 0.75), (0.92, 0.92, 0.95)),
    ((0.82, 0.18, 0.16), (0.95, 0.85, 0.30)),
    ((0.95, 0.75, 0.15), (0.25, 0.25, 0.28)),
]


def piece(name, shape, colour, position, scale):
    """A chopper piece: kinematic until the chopper breaks apart, with a collider a bullet can hit."""
    n = look(shape, colour, name, position, scale)
    n["layer"] = 10
    n["behaviours"] += [{"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 1}},
                        {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]
    return n


def bonus_chopper():
    """The bonus level's helicopter: three looks, an air-drop crate under it; it flies along its
    own forward, which the root's rotation turns to +X (across the view)."""
    looks = []
    for i, (body, trim) in enumerate(CHOPPER_LOOKS):
        pieces = [piece("Body", "capsule", body, (0, 0, 0), (1.3, 1.1, 2.2)),
                  piece("Nose", "sphere", (0.55, 0.80, 0.95), (0, 0.1, 1.0), (0.9, 0.8, 0.9)),
                  piece("Tail", "box", body, (0, 0.2, -2.0), (0.3, 0.3, 2.4)),
                  piece("Fin", "box", trim, (0, 0.6, -3.1), (0.1, 0.9, 0.5)),
                  piece("Rotor", "box", (0.2, 0.2, 0.22), (0, 0.8, 0), (4.2 if i != 1 else 3.4, 0.06, 0.3)),
                  piece("Skids", "box", trim, (0, -0.8, 0), (1.2, 0.1, 1.8))]
        names = [p["name"] for p in pieces]
        looks.append(node(f"Look_{i}", active=False, children=pieces, behaviours=[
            {"type": "BonusChopperParts", "fields": {"_rbs": [f"Look_{i}/{n}" for n in names]}}]))
    drop = node("AirDrop", (0, -1.9, 0), layer=10, behaviours=[
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 2}},
        {"type": "BoxCollider", "fields": {"size": [0.9, 0.9, 0.9]}}],
        children=[look("box", (0.62, 0.45, 0.25), "Crate", (0, 0, 0), (0.9, 0.9, 0.9)),
                  look("box", (0.85, 0.15, 0.15), "Band", (0, 0, 0), (0.95, 0.2, 0.95)),
                  look("cylinder", (0.3, 0.3, 0.3), "Rope", (0, 0.9, 0), (0.05, 0.9, 0.05))])
    return {"name": "BonusChopper", "tag": "Enemy", "layer": 10, "inject": True,
            "transform": {"rotation": [0, 90, 0]},
            "behaviours": [{"type": "BonusChopperHandler", "fields": {
                "_isImportantForStage": False,
                "_chopperTypes": [f"Look_{i}" for i in range(len(CHOPPER_LOOKS))],
                "_bonusChopperParts": [f"Look_{i}" for i in range(len(CHOPPER_LOOKS))],
                "_airDropRb": "AirDrop", "_movementSpeed": 6, "_explosionForceAmount": 4}}],
            "children": looks + [drop]}


def bonus_level():
    rng = random.Random(SEED * 100)
    stage = node("Stage_1", behaviours=[
        {"type": "Stage", "fields": {"RunToNextStage": False, "BonusLevelStage": "Stage_1"}},
        {"type": "BonusLevelStage", "fields": {
            "_spawnLeftPoint": "Stage_1/SpawnLeft", "_spawnRightPoint": "Stage_1/SpawnRight",
            "_bonusChopperPrefab": "Levels/BonusChopper", "_spawnRate": 1, "_spawnOffsetYThreshold": 1.5,
            "_stageDuration": 30}}],
        children=[node("StartStagePoint", (0, 0, 0), behaviours=[{"type": "StartStagePoint"}]),
                  node("SpawnLeft", (-18, 6, 22)), node("SpawnRight", (-12, 6, 22)),
                  rooftop(rng, 0, PALETTES[4], 0)])
    end = node("EndStage", behaviours=[{"type": "Stage", "fields": {"_isItEndStage": True, "_forceToFinish": True}}],
               children=[node("StartStagePoint", (0, 0, 0), behaviours=[{"type": "StartStagePoint"}]),
                         node("EndStagePoint", (0, 0, 6), behaviours=[{"type": "EndStagePoint"}])])
    return {"name": "Level_Bonus", "inject": True, "behaviours": [{"type": "Level", "fields": {"_isBonusLevel": True}}],
            "children": [stage, end]}


def write(path, root):
    with open(path, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")


def dress_hand_made(root, number):
    """Adds a rooftop under every stage of a hand-made level that has none. True when it changed."""
    rng = random.Random(SEED * 100 + number)
    palette = PALETTES[(number * 3 + rng.randrange(len(PALETTES))) % len(PALETTES)]
    changed = False
    for index, stage in enumerate(root.get("children", [])):
        kids = stage.setdefault("children", [])
        if any(k.get("name") == "Rooftop" for k in kids):
            continue
        start = next((k for k in kids if k.get("name") == "StartStagePoint"), None)
        if start is None:
            continue
        z0 = start.get("transform", {}).get("position", [0, 0, 0])[2]
        kids.insert(1, rooftop(rng, z0, palette, index))
        changed = True
    return changed


def is_enemy_node(n):
    return n.get("template") in TEMPLATES.values()


def arm_hand_made(root, number):
    """Gives a hand-made level balanced enemies: each fight stage keeps its number of enemies and
    their sides, and gets real enemies placed and delayed by the balance model, the boss on the last
    fight stage of a boss level; the root gets its lighting look. Returns the model's report."""
    rng = random.Random(SEED * 100 + number + 7)
    stages = root.get("children", [])
    fights = [st for st in stages if not any(b.get("fields", {}).get("_isItEndStage") for b in st.get("behaviours", []))]
    boss_level = any(b.get("fields", {}).get("_isBossLevel") for b in root.get("behaviours", []))
    report = []
    for index, stage in enumerate(fights):
        kids = stage.get("children", [])
        old = [k for k in kids if is_enemy_node(k)]
        if not old:
            continue
        start = next((k for k in kids if k.get("name") == "StartStagePoint"), None)
        z0 = start.get("transform", {}).get("position", [0, 0, 0])[2] if start else 0
        boss = boss_level and index == len(fights) - 1
        count = 1 if boss else len(old)
        xs = [k.get("transform", {}).get("position", [0, 0, 0])[0] for k in old][:count]
        enemies, margin, seconds, _ = stage_enemies(rng, number, stage["name"], z0, ["boss"] if boss else ["enemy"] * count, xs)
        report.append((margin, seconds))
        at = kids.index(old[0])
        kept = [k for k in kids if not is_enemy_node(k) and not k.get("name", "").startswith("Path_")]
        stage["children"] = kept[:at] + enemies + kept[at:]
    behaviours = [b for b in root.get("behaviours", []) if b.get("type") != "LevelLightingLook"]
    root["behaviours"] = behaviours + [lighting_look(number, rng)]
    return report


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "assets", "resources", "Levels", "AllLevels", "Roof")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out)
    ap.add_argument("--report", action="store_true", help="print the balance model's margin per stage")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = 0
    reports = {}
    for number in range(1, 71):
        if number in KEEP:
            # Hand-made levels keep their layout; they get rooftops under their stages and their
            # enemies from the balance.
            path = os.path.join(args.out, f"Level_{number}_B.json")
            if os.path.exists(path):
                with open(path) as f:
                    root = json.load(f)
                dress_hand_made(root, number)
                reports[number] = arm_hand_made(root, number)
                write(path, root)
                written += 1
            continue
        name, root, report = build_level(number)
        reports[number] = report
        write(os.path.join(args.out, name + ".json"), root)
        written += 1
    if args.report:
        total = 0.0
        for number, report in sorted(reports.items()):
            margins = " ".join(f"{m:4.1f}" for m, _ in report)
            seconds = sum(t for _, t in report)
            total += seconds
            print(f"level {number:2d}: margin {margins:<20} fights {seconds:5.1f} s")
        print(f"model: {total:.0f} s of fighting over the cycle")
    write(os.path.join(args.out, "Level_Bonus.json"), bonus_level())
    write(os.path.join(args.out, "..", "..", "BonusChopper.json"), bonus_chopper())
    written += 2
    print(f"level_generator: wrote {written} templates to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
