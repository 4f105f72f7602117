#!/usr/bin/env python3
"""Writes the enemy templates under assets/resources/Enemies/: the ground enemy (Enemy.json), the
boss (Boss.json), the bomb thrower (RangedEnemy.json) with its bomb (Bomb.json) and the jet-pack
flyer (FlyingEnemy.json), their freeze durations, and the thrower's shattered bomb bag
(Props/ShatteredBombBag.json).

The rig mirrors engine/anim/RigBuilder's humanoid; the shell boxes mirror the Fat body of
game/enemies/looks/HumanoidLook so the ice covers every skin. Run from the repository root."""
import json

BONES = [  # name, parent, offset
    ("Hips", None, [0, 0.95, 0]), ("Spine", "Hips", [0, 0.12, 0]), ("Spine1", "Spine", [0, 0.18, 0]),
    ("Neck", "Spine1", [0, 0.22, 0]), ("Head", "Neck", [0, 0.1, 0])]
for side, x in (("Left", -1), ("Right", 1)):
    BONES += [(side + "Shoulder", "Spine1", [0.07 * x, 0.17, 0]), (side + "Arm", side + "Shoulder", [0.13 * x, 0, 0]),
              (side + "ForeArm", side + "Arm", [0, -0.28, 0]), (side + "Hand", side + "ForeArm", [0, -0.25, 0]),
              (side + "UpLeg", "Hips", [0.1 * x, -0.04, 0]), (side + "Leg", side + "UpLeg", [0, -0.44, 0]),
              (side + "Foot", side + "Leg", [0, -0.43, 0])]

# Fat body boxes (centre, size) in bone space, grown a little so the ice sits over the clothes.
BOX = {"Hips": ([0, -0.01, 0], [0.442, 0.18, 0.297]), "Spine": ([0, 0.09, 0.036], [0.416, 0.21, 0.336]),
       "Spine1": ([0, 0.11, 0], [0.546, 0.26, 0.324]), "Neck": ([0, 0.05, 0], [0.12, 0.1, 0.12]),
       "Head": ([0, 0.14, 0.01], [0.27, 0.28, 0.27])}
for s in ("Left", "Right"):
    BOX.update({s + "Arm": ([0, -0.14, 0], [0.144, 0.3, 0.144]), s + "ForeArm": ([0, -0.125, 0], [0.126, 0.26, 0.126]),
                s + "Hand": ([0, -0.07, 0.005], [0.1, 0.14, 0.07]), s + "UpLeg": ([0, -0.22, 0], [0.204, 0.46, 0.204]),
                s + "Leg": ([0, -0.215, 0], [0.168, 0.45, 0.168]), s + "Foot": ([0, -0.03, 0.05], [0.13, 0.09, 0.27])})
# A shell at full freeze is the box grown by GROW; its look (the "Frost" child) starts as a coat just
# over the box (SURFACE of the full size) and thickens outwards as the shell's scale grows.
GROW = 1.2
SURFACE = round(1.02 / GROW, 4)

# Body part: enum value, the bone its collider sits on, the bones its shells cover.
PARTS = [("Head", 0, "Head", ["Head"]), ("RightArm", 1, "RightArm", ["RightArm", "RightForeArm", "RightHand"]),
         ("LeftArm", 2, "LeftArm", ["LeftArm", "LeftForeArm", "LeftHand"]),
         ("UpperBody", 3, "Spine", ["Hips", "Spine", "Spine1", "Neck"]),
         ("RightLeg", 4, "RightUpLeg", ["RightUpLeg", "RightLeg", "RightFoot"]),
         ("LeftLeg", 5, "LeftUpLeg", ["LeftUpLeg", "LeftLeg", "LeftFoot"])]

SKINS = ["tovinRus8", "tovinUsa2", "tovinUsa8", "tovinChi2", "tovinChi3", "tovinRus1", "tovinChi4", "tovinChi10",
         "tovinRus5", "tovinRus2", "tovinUsa1", "tovinJap8", "tovinUk8", "tovinJap2", "tovinChi6"]
WEAPONS = ["Hammer", "HeavyAxe", "Shovel", "Axe", "ChoppingKnife", "RamboKnife", "Bar", "Machete", "Baseball"]
ENEMY_LAYER, ICE_LAYER = 10, 11
KINEMATIC = {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "constraints": 126}}


def rnd(v):
    return [round(c, 4) for c in v]


def bone_path(name):
    chain = []
    while name:
        chain.append("mixamorig:" + name)
        name = next(p for n, p, _ in BONES if n == name)
    return "/".join(reversed(chain))


def rig():
    """The humanoid bones with the six body parts and their ice shells: (bone nodes, part paths)."""
    nodes = {n: {"name": "mixamorig:" + n, "transform": {"position": o}, "children": []} for n, _, o in BONES}
    for n, p, _ in BONES:
        if p:
            nodes[p]["children"].append(nodes[n])
    parts = []
    for name, enum, bone, covers in PARTS:
        ices = []
        for b in covers:
            c, s = BOX[b]
            nodes[b]["children"].append({
                "name": "Ice", "layer": ICE_LAYER, "transform": {"position": c, "scale": rnd([v * GROW for v in s])},
                "behaviours": [KINEMATIC, {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                               {"type": "BodyIce", "fields": {"_throwForceAmount": 6}}],
                "children": [{"name": "Frost", "layer": ICE_LAYER, "behaviours": [
                    {"type": "MeshRenderer"}, {"type": "IceLook", "fields": {"_surface": SURFACE}}]}]})
            ices.append(bone_path(b) + "/Ice")
        c, s = BOX[bone]
        nodes[bone]["children"].append({
            "name": name, "layer": ENEMY_LAYER,
            "behaviours": [{"type": "EnemyBodyPart", "fields": {"bodyPartEnum": enum, "bodyIces": ices}}, KINEMATIC,
                           {"type": "BoxCollider", "fields": {"center": c, "size": rnd([v * 1.1 for v in s])}}]})
        parts.append(bone_path(bone) + "/" + name)
    return nodes, parts


def bone_height(name):
    """The bone's height over the enemy's feet in the rest pose."""
    height = 0
    while name:
        height += next(o[1] for n, _, o in BONES if n == name)
        name = next(p for n, p, _ in BONES if n == name)
    return height


def frozen_marker(height):
    """The frozen-progress marker, `height` over the feet in the rest pose; it keeps that distance
    over the head as the body runs, crawls or falls."""
    over_head = [0, round(height - bone_height("Head"), 4), 0]
    return {"name": "FrozenMarker", "active": False, "transform": {"position": [0, height, 0]},
            "behaviours": [{"type": "AutoRotate", "fields": {"_direction": [0, 140, 0]}},
                           {"type": "FollowTarget", "fields": {"_targetTransform": bone_path("Head"), "_offset": over_head}}],
            "children": [
                {"name": "Progress", "transform": {"scale": [0.55, 0.55, 0.55]},
                 "behaviours": [{"type": "MeshRenderer"}, {"type": "IceLook", "fields": {"_shape": "Ring"}}]},
                {"name": "Crystal", "transform": {"scale": [0.3, 0.3, 0.3]},
                 "behaviours": [{"type": "MeshRenderer"}, {"type": "IceLook", "fields": {"_shape": "Crystal"}}]}]}


def skin_set(default="tovinUsa2"):
    nodes = [{"name": s, "active": s == default, "behaviours": [
        {"type": "SkinClass", "fields": {"skinTypeSO": "Skins/" + s}}, {"type": "SkinLook"}]} for s in SKINS]
    return {"name": "Skins", "children": nodes}, ["Skins/" + s for s in SKINS]


def weapon_set(default="Axe"):
    node = {"name": "Weapons", "transform": {"rotation": [38, 12, 0], "scale": [1.3, 1.3, 1.3]}, "children": [
        {"name": w, "active": w == default, "behaviours": [
            {"type": "WeaponClass", "fields": {"_weaponType_SO": "Weapons/" + w}}, {"type": "WeaponLook"}]}
        for w in WEAPONS]}
    return node, [bone_path("RightHand") + "/Weapons/" + w for w in WEAPONS]


def build(boss):
    nodes, parts = rig()
    hand = nodes["RightHand"]
    skins, weapons = [], []
    if boss:
        hand["children"].append({"name": "BossWeapon", "transform": {"rotation": [38, 12, 0], "scale": [1.3, 1.3, 1.3]},
                                 "behaviours": [{"type": "WeaponClass", "fields": {"_weaponType_SO": "Weapons/HeavyAxe"}},
                                                {"type": "WeaponLook"}]})
        skin_nodes = [{"name": "tovinUk8", "behaviours": [
            {"type": "SkinClass", "fields": {"skinTypeSO": "Skins/tovinUk8"}}, {"type": "SkinLook"}]}]
        skins = ["Skins/tovinUk8"]
    else:
        node, weapons = weapon_set()
        hand["children"].append(node)
        skin_node, skins = skin_set()
        skin_nodes = skin_node["children"]

    handler = {"_isImportantForStage": True, "_enemyBodyParts": parts, "_isBoss": boss,
               "freezingDuration": "Enemies/BossFreezeDuration" if boss else "Enemies/EnemyFreezeDuration",
               "stoppingDistance": 2.2 if boss else 1.6, "prefBodyParticle": "Props/ShatteredBody_Fat" if boss else "Props/ShatteredBody", "_frozenObject": "FrozenMarker",
               "_frozenObjectMeshRenderer": "FrozenMarker/Progress", "_startDelay": 0}
    if boss:
        handler["_bossWeapon"] = bone_path("RightHand") + "/BossWeapon"
    behaviours = [{"type": "EnemyHandler", "fields": handler},
                  {"type": "EnemySkinSelector", "fields": {"_allSkins": skins}}]
    if not boss:
        behaviours.append({"type": "EnemyWeaponSelector", "fields": {"_allWeapons": weapons}})
    behaviours += [{"type": "Animator", "fields": {"controller": "Anim/Enemy"}},
                   {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}]
    return {
        "name": "Boss" if boss else "Enemy", "tag": "Enemy", "layer": ENEMY_LAYER, "inject": True,
        "transform": {"scale": [1.45, 1.45, 1.45]} if boss else {},
        "behaviours": behaviours,
        "children": [nodes["Hips"], {"name": "Skins", "children": skin_nodes}, frozen_marker(2.2)]}


# ---- looks made of primitives (PropLook shapes: 0 box, 1 sphere, 2 cylinder, 3 capsule, 4 cone) ----

def prop(name, shape, colour, position, scale, rotation=None, emission=None, shader=0):
    fields = {"shape": shape, "color": colour, "shader": shader, "material": "Prop"}
    if emission:
        fields["emission"] = emission
    t = {"position": position, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t, "behaviours": [{"type": "PropLook", "fields": fields}]}


BOMB_BLACK = [0.12, 0.12, 0.14, 1]
FUSE = [0.78, 0.66, 0.42, 1]
SPARK = [1.0, 0.78, 0.3, 1]


def sparks(name, position, rate, speed, size, lifetime, colour_end, shape_angle=35, loop=True,
           colour_start=(1, 0.95, 0.7, 1)):
    """A looping burst of glowing particles (the fuse's sparks, the jet's flame)."""
    return {"name": name, "transform": {"position": position}, "behaviours": [{"type": "ParticleSystem", "fields": {
        "main": {"loop": loop, "playOnAwake": True, "space": 1, "duration": 1, "startLifetimeMin": lifetime[0],
                 "startLifetimeMax": lifetime[1], "startSpeedMin": speed[0], "startSpeedMax": speed[1],
                 "startSizeMin": size[0], "startSizeMax": size[1], "startColor": [1.0, 0.85, 0.4, 1.0], "maxParticles": 64},
        "emission": {"rateOverTime": rate},
        "shape": {"shape": 2, "angle": shape_angle, "radius": 0.03},
        "overLifetime": {"sizeStart": 1, "sizeEnd": 0.2, "colorStart": list(colour_start), "colorEnd": colour_end},
        "blend": 1}}]}


def bomb_look(scale=1.0):
    """A round black bomb with a band, a fuse and its burning tip, about 0.36 m across."""
    k = scale
    return [prop("Shell", 1, BOMB_BLACK, [0, 0, 0], [0.36 * k] * 3),
            prop("Band", 2, [0.3, 0.3, 0.34, 1], [0, 0, 0], [0.37 * k, 0.06 * k, 0.37 * k]),
            prop("Cap", 2, [0.35, 0.35, 0.38, 1], [0, 0.18 * k, 0], [0.1 * k, 0.05 * k, 0.1 * k]),
            prop("Fuse", 2, FUSE, [0.02 * k, 0.25 * k, 0], [0.025 * k, 0.1 * k, 0.025 * k], rotation=[0, 0, -20]),
            prop("Tip", 1, SPARK, [0.04 * k, 0.31 * k, 0], [0.05 * k] * 3, emission=[1.0, 0.55, 0.1, 1], shader=1)]


def bomb():
    """The thrower's bomb: a kinematic ball that the flight moves, a solid collider for the beam and
    the roof, a wider trigger that finds the player, and three ice shells that grow to 2.5 times
    their authored scale."""
    shells = []
    for i, rot in enumerate(([0, 0, 0], [35, 45, 0], [0, 30, 50])):
        shells.append({"name": "Ice%d" % i, "layer": ICE_LAYER, "transform": {"rotation": rot, "scale": [0.2, 0.2, 0.2]},
                       "behaviours": [{"type": "BodyIce"}, {"type": "MeshRenderer"}, {"type": "IceLook"}]})
    return {
        "name": "Bomb", "tag": "Enemy", "layer": ENEMY_LAYER, "inject": True,
        "behaviours": [
            {"type": "RangedProjectile", "fields": {
                "_isImportantForStage": True, "_hittableType": 0, "freezingDuration": 0.5, "bulletSpeed": 5,
                "rotationSpeed": 150, "movementCurveMultiplier": 10, "randomForceAtFreezed": 0.4,
                # Height of the arc over the flight, in tens of metres: up about 2.4 m, then down to
                # the player's chest from the thrower's hand (about 0.4 m lower).
                "movementCurve": {"keys": [[0, 0], [0.45, 0.24], [1, -0.04]]},
                "vfxOnBomb": "Look/Sparks", "fizzSound": "."}},
            {"type": "IFreezePieceStickable"},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 0.5, "drag": 0.3}},
            {"type": "SphereCollider", "fields": {"radius": 0.2}},
            {"type": "SphereCollider", "fields": {"radius": 0.45, "isTrigger": True}},
            {"type": "AudioSource", "fields": {"clip": "BombFizz", "volume": 0.35, "loop": True, "playOnAwake": True, "spatial": True, "priority": 1}}],
        "children": [{"name": "Look", "children": bomb_look() + [
            sparks("Sparks", [0.04, 0.32, 0], 40, [0.4, 1.4], [0.03, 0.07], [0.15, 0.35], [1, 0.3, 0.05, 0])]}] + shells}


def shattered_bag():
    pieces = []
    for i, (pos, scale, colour) in enumerate((([0, 0.1, 0], [0.2, 0.18, 0.14], [0.45, 0.32, 0.2, 1]),
                                              ([0.08, 0.2, 0], [0.14, 0.14, 0.14], BOMB_BLACK),
                                              ([-0.08, 0.2, 0], [0.14, 0.14, 0.14], BOMB_BLACK),
                                              ([0, -0.05, 0.05], [0.18, 0.1, 0.12], [0.72, 0.9, 1.0, 0.85]))):
        shape = 1 if colour is BOMB_BLACK else 0
        material = "Ice" if colour[3] < 1 else "Prop"
        pieces.append({"name": "Piece%d" % i, "transform": {"position": pos, "scale": scale},
                       "behaviours": [{"type": "PropLook", "fields": {"shape": shape, "color": colour,
                                                                     "shader": 2 if material == "Ice" else 0, "material": material}},
                                      {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 0.4, "constraints": 0}},
                                      {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}, {"type": "BodyPiece"}]})
    return {"name": "ShatteredBombBag", "behaviours": [{"type": "BodyParticle", "fields": {"explosionForce": 200, "explosionRadius": 2}}],
            "children": pieces}


def ranged():
    """The bomb thrower: the ground enemy's rig and skins, a bag of bombs on its back (its weapon),
    the shoot point above its right shoulder where each bomb appears."""
    nodes, parts = rig()
    bag = {"name": "BombBag", "transform": {"position": [0, 0.08, -0.22]}, "children": [
        prop("Bag", 0, [0.45, 0.32, 0.2, 1], [0, 0, 0], [0.34, 0.36, 0.2]),
        prop("Flap", 0, [0.36, 0.25, 0.15, 1], [0, 0.17, 0.02], [0.35, 0.06, 0.22]),
        prop("Strap", 0, [0.3, 0.22, 0.14, 1], [0, 0.05, 0.2], [0.06, 0.5, 0.04], rotation=[0, 0, 30]),
        {"name": "Bomb1", "transform": {"position": [-0.08, 0.24, 0], "scale": [0.6, 0.6, 0.6]}, "children": bomb_look()},
        {"name": "Bomb2", "transform": {"position": [0.09, 0.22, 0.02], "scale": [0.55, 0.55, 0.55]}, "children": bomb_look()}]}
    nodes["Spine1"]["children"].append(bag)
    skin_node, skins = skin_set("tovinRus5")
    handler = {"_isImportantForStage": True, "_enemyBodyParts": parts, "prefBodyParticle": "Props/ShatteredBody",
               "prefWeaponParticle": "Props/ShatteredBombBag", "freezingDuration": "Enemies/RangedFreezeDuration",
               "_frozenObject": "FrozenMarker", "_frozenObjectMeshRenderer": "FrozenMarker/Progress",
               "_attackCooldown": 3.5, "_projectilePrefab": "Enemies/Bomb", "_shootPoint": "ShootPoint",
               "_vfxPoint": "ShootPoint", "_weaponObj": bone_path("Spine1") + "/BombBag", "_startDelay": 0,
               "_throwSound": "ShootPoint"}
    return {
        "name": "RangedEnemy", "tag": "Enemy", "layer": ENEMY_LAYER, "inject": True,
        "behaviours": [{"type": "RangedEnemyHandler", "fields": handler},
                       {"type": "EnemySkinSelector", "fields": {"_allSkins": skins}},
                       {"type": "Animator", "fields": {"controller": "Anim/RangedEnemy"}},
                       {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}],
        "children": [nodes["Hips"], skin_node, frozen_marker(2.2),
                     {"name": "ShootPoint", "transform": {"position": [0.3, 1.95, 0.35]},
                      "behaviours": [{"type": "AudioSource", "fields": {"clip": "BombThrow", "volume": 0.6, "spatial": True, "priority": 2}}]}]}


def jet_pack():
    grey, red = [0.62, 0.64, 0.68, 1], [0.8, 0.22, 0.16, 1]
    children = [prop("Frame", 0, [0.25, 0.25, 0.28, 1], [0, 0.02, 0.02], [0.3, 0.34, 0.06])]
    for x in (-0.1, 0.1):
        side = "L" if x < 0 else "R"
        children += [prop("Tank" + side, 2, grey, [x, 0.02, -0.06], [0.14, 0.42, 0.14]),
                     prop("Top" + side, 1, red, [x, 0.23, -0.06], [0.14, 0.1, 0.14]),
                     prop("Nozzle" + side, 4, [0.2, 0.2, 0.22, 1], [x, -0.24, -0.06], [0.11, 0.1, 0.11], rotation=[180, 0, 0]),
                     prop("Glow" + side, 4, [1.0, 0.55, 0.1, 1], [x, -0.42, -0.06], [0.13, 0.3, 0.13], rotation=[180, 0, 0],
                          emission=[1.0, 0.45, 0.05, 1], shader=1),
                     dict(sparks("Flame" + side, [x, -0.32, -0.06], 110, [3.0, 5.0], [0.12, 0.24], [0.12, 0.3],
                                 [0.7, 0.1, 0.0, 0], shape_angle=10, colour_start=(1, 0.5, 0.08, 1)),
                          transform={"position": [x, -0.32, -0.06], "rotation": [90, 0, 0]})]
    return {"name": "JetPack", "transform": {"position": [0, 0.06, -0.2]}, "children": children,
            "behaviours": [{"type": "AudioSource", "fields": {"clip": "JetPack", "volume": 0.3, "loop": True, "playOnAwake": True, "spatial": True, "priority": 1}}]}


def flying():
    """The flyer: the ground enemy's rig, skins and weapons, a jet pack with two flames. Its height
    curve is in local metres over the stage (the generator places it at the curve's first height)."""
    nodes, parts = rig()
    nodes["Spine1"]["children"].append(jet_pack())
    node, weapons = weapon_set("Machete")
    nodes["RightHand"]["children"].append(node)
    skin_node, skins = skin_set("tovinChi3")
    handler = {"_isImportantForStage": True, "_hittableType": 0, "_enemyBodyParts": parts,
               "freezingDuration": "Enemies/FlyingFreezeDuration", "_frozenObject": "FrozenMarker",
               "_frozenObjectMeshRenderer": "FrozenMarker/Progress", "stoppingDistance": FLYER_REACH,
               "_jetPackObj": bone_path("Spine1") + "/JetPack", "_startDelay": 0, "_moveToUpSpeed": FLYER_RISE_SPEED,
               "_moveXSpeed": 2.4, "_moveXOffset": 0.012, "_moveToUpGraph": {"keys": FLYER_RISE}}
    return {
        "name": "FlyingEnemy", "tag": "Enemy", "layer": ENEMY_LAYER, "inject": True,
        "behaviours": [{"type": "FlyingEnemyHandler", "fields": handler},
                       {"type": "EnemySkinSelector", "fields": {"_allSkins": skins}},
                       {"type": "EnemyWeaponSelector", "fields": {"_allWeapons": weapons}},
                       {"type": "Animator", "fields": {"controller": "Anim/FlyingEnemy"}},
                       {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}],
        "children": [nodes["Hips"], skin_node, frozen_marker(2.2)]}


# The flyer's reach and rise (the level generator reads them from the written template).
FLYER_REACH = 13.0
FLYER_RISE_SPEED = 0.25  # the flight in takes 4 s
# In from above, not from below the roof: anything below the roof's edge is hidden from the player
# by the parapet, and the reach (measured to the player's feet) would be met as it passed the
# roof's level. It comes down from the sky ahead and to the side, sways, and strikes once it is
# low enough (the generator places it so that is about 2 m above the roof).
FLYER_RISE = [[0, 7.0], [0.6, 3.2], [1, 1.6]]


def write(path, root):
    with open(path, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")


for boss, path in ((False, "Enemy"), (True, "Boss")):
    write("assets/resources/Enemies/%s.json" % path, build(boss))
write("assets/resources/Enemies/RangedEnemy.json", ranged())
write("assets/resources/Enemies/Bomb.json", bomb())
write("assets/resources/Enemies/FlyingEnemy.json", flying())
write("assets/resources/Props/ShatteredBombBag.json", shattered_bag())
for path, value in (("EnemyFreezeDuration", 5), ("BossFreezeDuration", 8), ("RangedFreezeDuration", 3),
                    ("FlyingFreezeDuration", 0.8)):
    with open("assets/resources/Enemies/%s.json" % path, "w") as f:
        f.write(json.dumps({"value": value}) + "\n")
