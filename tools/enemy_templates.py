#!/usr/bin/env python3
"""Writes the ground enemy templates (assets/resources/Enemies/Enemy.json and Boss.json).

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


def build(boss):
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
        hand["children"].append({"name": "Weapons", "transform": {"rotation": [38, 12, 0], "scale": [1.3, 1.3, 1.3]}, "children": [
            {"name": w, "active": w == "Axe", "behaviours": [
                {"type": "WeaponClass", "fields": {"_weaponType_SO": "Weapons/" + w}}, {"type": "WeaponLook"}]}
            for w in WEAPONS]})
        weapons = [bone_path("RightHand") + "/Weapons/" + w for w in WEAPONS]
        skin_nodes = [{"name": s, "active": s == "tovinUsa2", "behaviours": [
            {"type": "SkinClass", "fields": {"skinTypeSO": "Skins/" + s}}, {"type": "SkinLook"}]} for s in SKINS]
        skins = ["Skins/" + s for s in SKINS]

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
        "children": [nodes["Hips"], {"name": "Skins", "children": skin_nodes},
                     {"name": "FrozenMarker", "active": False, "transform": {"position": [0, 2.2, 0]},
                      "behaviours": [{"type": "AutoRotate", "fields": {"_direction": [0, 140, 0]}}],
                      "children": [
                          {"name": "Progress", "transform": {"scale": [0.55, 0.55, 0.55]},
                           "behaviours": [{"type": "MeshRenderer"}, {"type": "IceLook", "fields": {"_shape": "Ring"}}]},
                          {"name": "Crystal", "transform": {"scale": [0.3, 0.3, 0.3]},
                           "behaviours": [{"type": "MeshRenderer"}, {"type": "IceLook", "fields": {"_shape": "Crystal"}}]}]}]}


for boss, path in ((False, "Enemy"), (True, "Boss")):
    with open("assets/resources/Enemies/%s.json" % path, "w") as f:
        json.dump(build(boss), f, indent=1)
        f.write("\n")
for path, value in (("EnemyFreezeDuration", 5), ("BossFreezeDuration", 8)):
    with open("assets/resources/Enemies/%s.json" % path, "w") as f:
        f.write(json.dumps({"value": value}) + "\n")
