#!/usr/bin/env python3
"""Writes the sample figure, its clips, its weapon and its anim tree.

    make_figure.py <out-dir>

Files (names as the game composes them for the character code CC0010 and
the weapon code WAS010203):
    CC0010_SK_00.gltf   the figure: skeleton, sockets, skinned boxes, clips
    CC0010_AS_00.gltf   the same file, imported for its clips
    010203_SK_00.gltf   the weapon: a blade on two bones, socket "wepstart"
    FX_EVT.gltf         the face anim set FX_EVT: "Idle_01" turns the head
    CC0010_AT_00.t3d    the anim tree in the text form of objects: the body
                        tree under the event hub "EventAnimHub" (the game
                        side an idle switch "AnimNodeChangeByIdleType" of two
                        idles, the event side an empty aim "Offset") and the
                        face hub over both
    Body_AT_00.t3d      the body tree alone (engine nodes only)

    make_figure.py --battle <out-dir>

writes the battle fixtures instead (Tests/Fixtures/Figure):
    CC0010_AS_01.gltf   the figure with the hit reactions CC0010_F0101
                        (front), CC0010_F0102 (behind), CC0010_F0103 (side),
                        "idle", the swing CC0010_A0001 and the ragdoll
                        get-ups CC0010_F0021 (from face down) and
                        CC0010_F0022 (from the back)
    FACE_CC0010_A.gltf  face clip group A: Smile, Frown
    FACE_CC0010_B.gltf  face clip group B: Smile, Blink
    CC0010_AT_10.t3d    the battle tree: the timeline blend node under the
                        face hub, and the face part (core, cross-fade hub,
                        two face nodes)

    make_figure.py --cast <out-dir>

writes the battle cast (see CAST and WEAPONS): the figures dressed as the
party characters and the monsters, their motion sets, trees and ragdolls,
and the weapons of equipment_model, named as the battle composes them; the
party's mascot (see MASCOT_PARTS); and the props of the battle map TST_0000
(see PROPS).

Coordinates are the engine's (Z up, units as in the game); the glTF files
carry them unchanged. Buffers are embedded, so each file stands alone.
"""
import base64
import json
import math
import os
import struct
import sys

# name, parent, offset from the parent
FIGURE_BONES = [
    ("plan_trans", None, (0, 0, 0)),
    ("chara_center", "plan_trans", (0, 0, 90)),
    ("spine", "chara_center", (0, 0, 10)),
    ("spine1", "spine", (0, 0, 20)),
    ("neck", "spine1", (0, 0, 25)),
    ("head", "neck", (0, 0, 10)),
    ("RightShoulder", "spine1", (0, -10, 20)),
    ("RightArm", "RightShoulder", (0, -15, 0)),
    ("RightForeArm", "RightArm", (0, -25, 0)),
    ("RightHand", "RightForeArm", (0, -25, 0)),
    ("LeftShoulder", "spine1", (0, 10, 20)),
    ("LeftArm", "LeftShoulder", (0, 15, 0)),
    ("LeftForeArm", "LeftArm", (0, 25, 0)),
    ("LeftHand", "LeftForeArm", (0, 25, 0)),
    ("RightUpLeg", "chara_center", (0, -10, 0)),
    ("RightLeg", "RightUpLeg", (0, 0, -40)),
    ("RightFoot", "RightLeg", (0, 0, -40)),
    ("RightToeBase", "RightFoot", (10, 0, -8)),
    ("LeftUpLeg", "chara_center", (0, 10, 0)),
    ("LeftLeg", "LeftUpLeg", (0, 0, -40)),
    ("LeftFoot", "LeftLeg", (0, 0, -40)),
    ("LeftToeBase", "LeftFoot", (10, 0, -8)),
]
# socket, bone, offset
FIGURE_SOCKETS = [
    ("R_Wep", "RightHand", (0, -5, 0)),
    ("L_Wep", "LeftHand", (0, 5, 0)),
    ("R_Shield", "RightForeArm", (0, -10, 5)),
]
WEAPON_BONES = [("wep_root", None, (0, 0, 0)), ("wep_tip", "wep_root", (0, 0, 60))]
WEAPON_SOCKETS = [("wepstart", "wep_root", (0, 0, 5))]


def quat(axis, degrees):
    """x, y, z, w of a turn about a unit axis."""
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


Y = (0, 1, 0)
X = (1, 0, 0)
# clip: length, {bone: {"rotation"|"translation": [(time, value), ...]}}
CLIPS = {
    "idle": (2.0, {"spine": {"rotation": [(0, quat(Y, 0)), (1, quat(Y, 5)), (2, quat(Y, 0))]}}),
    "run": (0.8, {
        "chara_center": {"translation": [(0, (0, 0, 90)), (0.4, (0, 0, 93)), (0.8, (0, 0, 90))]},
        "spine": {"rotation": [(0, quat(Y, 10)), (0.8, quat(Y, 10))]},
        "LeftUpLeg": {"rotation": [(0, quat(Y, 30)), (0.4, quat(Y, -30)), (0.8, quat(Y, 30))]},
        "RightUpLeg": {"rotation": [(0, quat(Y, -30)), (0.4, quat(Y, 30)), (0.8, quat(Y, -30))]},
    }),
    "attack": (1.0, {"RightArm": {"rotation": [(0, quat(X, 0)), (0.4, quat(X, -90)), (1.0, quat(X, 0))]}}),
    "hit": (0.5, {"spine": {"rotation": [(0, quat(Y, 0)), (0.2, quat(Y, -20)), (0.5, quat(Y, 0))]}}),
    "death": (1.5, {"chara_center": {
        "translation": [(0, (0, 0, 90)), (1.5, (0, 0, 20))],
        "rotation": [(0, quat(Y, 0)), (1.5, quat(Y, 90))],
    }}),
}


# The skeleton's reference pose holds the arms straight out; standing, they
# hang at the sides, and a clip that does not move an upper arm holds it there.
ARMS_DOWN = {"RightArm": quat(X, 75), "LeftArm": quat(X, -75)}


def standing(clips):
    """The clips with the arms down wherever a clip does not turn them; the
    swing raises the right arm from its side."""
    out = {}
    for name, (length, tracks) in clips.items():
        tracks = {bone: dict(paths) for bone, paths in tracks.items()}
        for bone, rest in ARMS_DOWN.items():
            tracks.setdefault(bone, {}).setdefault("rotation", [(0, rest), (length, rest)])
        out[name] = (length, tracks)
    rest = ARMS_DOWN["RightArm"]
    length, tracks = out["attack"]
    tracks["RightArm"]["rotation"] = [(0, rest), (0.4, quat(X, -90)), (length, rest)]
    return out


STANDING_CLIPS = standing(CLIPS)


class Gltf:
    def __init__(self):
        self.data = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "make_figure.py"},
                    "buffers": [], "bufferViews": [], "accessors": [], "nodes": [],
                    "meshes": [], "skins": [], "animations": [], "scenes": [], "scene": 0}

    def accessor(self, fmt, kind, component, rows, target=None, bounds=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        for row in rows:
            self.data += struct.pack("<" + fmt, *row)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.doc["bufferViews"].append(view)
        acc = {"bufferView": len(self.doc["bufferViews"]) - 1, "componentType": component,
               "count": len(rows), "type": kind}
        if bounds:
            acc["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            acc["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def write(self, path):
        for key in [k for k, v in self.doc.items() if v == []]:
            del self.doc[key]  # glTF arrays are never empty
        self.doc["buffers"] = [{"byteLength": len(self.data), "uri": "data:application/octet-stream;base64,"
                                + base64.b64encode(bytes(self.data)).decode("ascii")}]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.doc, f, indent=1)
            f.write("\n")


def box(center, half, influences, hard_edges=False):
    """Eight corners and twelve triangles; each corner's (joints, weights). Smooth
    corners point away from the centre; with hard_edges each side has its own four
    corners facing the side's way, so a flat side lights evenly."""
    cx, cy, cz = center
    hx, hy, hz = half
    verts = []
    for i in range(8):
        p = (cx + (hx if i & 1 else -hx), cy + (hy if i & 2 else -hy), cz + (hz if i & 4 else -hz))
        n = (p[0] - cx, p[1] - cy, p[2] - cz)
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        verts.append((p, tuple(c / length for c in n), influences(i)))
    faces = [(0, 2, 1), (1, 2, 3), (4, 5, 6), (5, 7, 6), (0, 1, 4), (1, 5, 4),
             (2, 6, 3), (3, 6, 7), (0, 4, 2), (2, 4, 6), (1, 3, 5), (3, 7, 5)]
    if not hard_edges:
        return verts, faces
    # The sides in the order of faces, two triangles each: (axis, sign).
    sides = [(2, -1), (2, 1), (1, -1), (1, 1), (0, -1), (0, 1)]
    hard_verts, hard_faces = [], []
    for side, (axis, sign) in enumerate(sides):
        normal = tuple(float(sign) if a == axis else 0.0 for a in range(3))
        remap = {}
        for tri in faces[2 * side:2 * side + 2]:
            for i in tri:
                if i not in remap:
                    remap[i] = len(hard_verts)
                    hard_verts.append((verts[i][0], normal, verts[i][2]))
            hard_faces.append(tuple(remap[i] for i in tri))
    return hard_verts, hard_faces


def ellipsoid(center, half, influences, rings=10, segments=16):
    """A smooth ellipsoid of rings from top to bottom and segments round the
    Z axis; influences(i) of each corner as for box."""
    cx, cy, cz = center
    hx, hy, hz = half
    verts = []
    for r in range(rings + 1):
        theta = math.pi * r / rings
        for s in range(segments):
            phi = 2 * math.pi * s / segments
            d = (math.sin(theta) * math.cos(phi), math.sin(theta) * math.sin(phi), math.cos(theta))
            n = (d[0] / hx, d[1] / hy, d[2] / hz)
            length = math.sqrt(sum(c * c for c in n)) or 1.0
            verts.append(((cx + hx * d[0], cy + hy * d[1], cz + hz * d[2]), tuple(c / length for c in n),
                          influences(len(verts))))
    faces = []
    for r in range(rings):
        for s in range(segments):
            a, d = r * segments + s, r * segments + (s + 1) % segments
            b, c = a + segments, d + segments
            if r < rings - 1:
                faces.append((a, b, c))
            if r > 0:
                faces.append((a, c, d))
    return verts, faces


def skinned_model(bones, sockets, clips, parts, out_path, materials=None, hard_edges=False):
    """materials: (name, rgb) per material index; each part then carries its index.
    hard_edges: flat-sided boxes (see box)."""
    g = Gltf()
    index = {name: i for i, (name, _, _) in enumerate(bones)}
    world = {}
    for name, parent, offset in bones:
        base = world[parent] if parent else (0, 0, 0)
        world[name] = tuple(b + o for b, o in zip(base, offset))
    for name, parent, offset in bones:
        node = {"name": name, "translation": list(offset)}
        children = [index[n] for n, p, _ in bones if p == name]
        if children:
            node["children"] = children
        g.doc["nodes"].append(node)
    for socket, bone, offset in sockets:
        g.doc["nodes"].append({"name": "socket_" + socket, "translation": list(offset)})
        g.doc["nodes"][index[bone]].setdefault("children", []).append(len(g.doc["nodes"]) - 1)

    primitives = []
    groups = {}
    for part in parts(world, index):
        # A fifth element, when there is one, makes the part's corners in place of box.
        groups.setdefault(part[3] if materials else None, []).append(part[:3] + (part[4] if len(part) > 4 else None,))
    for material, group in groups.items():
        positions, normals, joints, weights, indices = [], [], [], [], []
        for center, half, influences, shape in group:
            verts, faces = shape(center, half, influences) if shape else box(center, half, influences, hard_edges)
            base = len(positions)
            for p, n, (j, w) in verts:
                positions.append(p)
                normals.append(n)
                joints.append(tuple(j) + (0,) * (4 - len(j)))
                weights.append(tuple(w) + (0.0,) * (4 - len(w)))
            for f in faces:
                indices.append(tuple(base + i for i in f))
        attributes = {
            "POSITION": g.accessor("3f", "VEC3", 5126, positions, 34962, bounds=True),
            "NORMAL": g.accessor("3f", "VEC3", 5126, normals, 34962),
            "JOINTS_0": g.accessor("4H", "VEC4", 5123, joints, 34962),
            "WEIGHTS_0": g.accessor("4f", "VEC4", 5126, weights, 34962),
        }
        flat = [(i,) for tri in indices for i in tri]
        primitive = {"attributes": attributes, "indices": g.accessor("H", "SCALAR", 5123, flat, 34963)}
        if material is not None:
            primitive["material"] = material
        primitives.append(primitive)
    if materials:
        g.doc["materials"] = [{"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(rgb) + [1.0]}}
                              for name, rgb in materials]
    g.doc["meshes"].append({"name": os.path.splitext(os.path.basename(out_path))[0],
                            "primitives": primitives})
    inverse_binds = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -world[n][0], -world[n][1], -world[n][2], 1)
                     for n, _, _ in bones]
    g.doc["skins"].append({"joints": list(range(len(bones))), "skeleton": 0,
                           "inverseBindMatrices": g.accessor("16f", "MAT4", 5126, inverse_binds)})
    g.doc["nodes"].append({"name": "mesh", "mesh": 0, "skin": 0})
    g.doc["scenes"].append({"nodes": [0, len(g.doc["nodes"]) - 1]})

    for clip, (length, tracks) in clips.items():
        anim = {"name": clip, "channels": [], "samplers": []}
        for bone, paths in tracks.items():
            for path, keys in paths.items():
                times = [(min(t, length),) for t, _ in keys]
                values = [tuple(v) for _, v in keys]
                fmt, kind = ("4f", "VEC4") if path == "rotation" else ("3f", "VEC3")
                anim["samplers"].append({"input": g.accessor("f", "SCALAR", 5126, times, bounds=True),
                                         "output": g.accessor(fmt, kind, 5126, values),
                                         "interpolation": "LINEAR"})
                anim["channels"].append({"sampler": len(anim["samplers"]) - 1,
                                         "target": {"node": index[bone], "path": path}})
        g.doc["animations"].append(anim)
    g.write(out_path)


def figure_parts(world, index, scale=1):
    parts = []
    for name in world:
        if name in ("plan_trans",):
            continue
        j = index[name]
        if name == "spine":
            # The lower corners are shared with chara_center.
            c = index["chara_center"]
            parts.append((world[name], (4 * scale, 6 * scale, 4 * scale),
                          lambda i, j=j, c=c: ([j], [1.0]) if i & 4 else ([c, j], [0.5, 0.5])))
        else:
            parts.append((world[name], (2 * scale, 2 * scale, 2 * scale), lambda i, j=j: ([j], [1.0])))
    return parts


def battle_figure_parts(world, index):
    """Thicker parts, so that a small picture of a battle shows the poses."""
    return figure_parts(world, index, scale=2.5)


def weapon_parts(world, index):
    root, tip = index["wep_root"], index["wep_tip"]
    return [((0, 0, 30), (1, 3, 30), lambda i: ([tip], [1.0]) if i & 4 else ([root], [1.0]))]


# The nodes both trees share: the run hub with its two clips, and the face
# node and the controls the tree's control lists name.
SKEL_CONTROL_LISTS = """    SkelControlLists=((BoneName="head",ControlHead=SkelControlLookAt'HeadLookAt'),(BoneName="LeftFoot",ControlHead=SkelControlFootPlacement'LeftFootIK'),(BoneName="RightFoot",ControlHead=SkelControlFootPlacement'RightFootIK'))
"""
RUN_NODES = """    Begin Object Class=AnimNodeBlendList Name=SpRunHub
        NodeName="SpRunHub"
        Children=((Name="Idle",Anim=AnimNodeSequence'Idle',Weight=1.000000),(Name="Run",Anim=AnimNodeSequence'Run',Weight=0.000000))
    End Object
    Begin Object Class=AnimNodeSequence Name=Idle
        NodeName="Idle"
        AnimSeqName="idle"
        bPlaying=True
        bLooping=True
    End Object
    Begin Object Class=AnimNodeSequence Name=Run
        NodeName="Run"
        AnimSeqName="run"
        bPlaying=True
        bLooping=True
    End Object
"""
CONTROL_NODES = """    Begin Object Class=AnimNodeFaceFX Name=FaceFX
        NodeName="FaceFX"
    End Object
    Begin Object Class=SkelControlLookAt Name=HeadLookAt
        ControlName="head"
        ControlStrength=0.000000
        StrengthTarget=0.000000
        BlendInTime=0.200000
        BlendOutTime=0.200000
    End Object
    Begin Object Class=SkelControlFootPlacement Name=LeftFootIK
        ControlName="LeftFoot_FOOT_IK"
        FootOffset=2.000000
        MaxUpAdjustment=20.000000
        MaxDownAdjustment=20.000000
    End Object
    Begin Object Class=SkelControlFootPlacement Name=RightFootIK
        ControlName="RightFoot_FOOT_IK"
        FootOffset=2.000000
        MaxUpAdjustment=20.000000
        MaxDownAdjustment=20.000000
    End Object
End Object
"""

ANIM_TREE = """Begin Object Class=AnimTree Name=CC0010_AT_00
    Children=((Name="Body",Anim=AnimNodeAimOffset'Offset',Weight=1.000000))
""" + SKEL_CONTROL_LISTS + """    Begin Object Class=AnimNodeAimOffset Name=Offset
        NodeName="Offset"
        Children=((Name="Input",Anim=AnimNodeAimOffset'EyeOffset',Weight=1.000000))
    End Object
    Begin Object Class=AnimNodeAimOffset Name=EyeOffset
        NodeName="EyeOffset"
        Children=((Name="Input",Anim=AnimNodeBlendPerBone'FaceAnimHub',Weight=1.000000))
    End Object
    Begin Object Class=AnimNodeBlendPerBone Name=FaceAnimHub
        NodeName="FaceAnimHub"
        BranchStartBoneName=("head")
        Children=((Name="Body",Anim=AnimNodeBlendList'SpRunHub',Weight=1.000000),(Name="Face",Anim=AnimNodeFaceFX'FaceFX',Weight=0.000000))
    End Object
""" + RUN_NODES + CONTROL_NODES


# The sample figure's tree: the body tree's nodes under the game's hubs.
# The event overlay puts its nodes under the event side's "Offset"; the face
# overlay under "FaceAnimHub"'s second child.
FIGURE_TREE = """Begin Object Class=AnimTree Name=CC0010_AT_00
    Children=((Name="Body",Anim=AnimNodeBlendPerBone'FaceAnimHub',Weight=1.000000))
""" + SKEL_CONTROL_LISTS + """    Begin Object Class=AnimNodeBlendPerBone Name=FaceAnimHub
        NodeName="FaceAnimHub"
        BranchStartBoneName=("head")
        Children=((Name="Body",Anim=AnimNodeQuorHub'EventAnimHub',Weight=1.000000),(Name="Face",Anim=AnimNodeFaceFX'FaceFX',Weight=0.000000))
    End Object
    Begin Object Class=AnimNodeQuorHub Name=EventAnimHub
        NodeName="EventAnimHub"
        Children=((Name="Game",Anim=AnimNodeChangeByIdleType'IdleType',Weight=1.000000),(Name="Event",Anim=AnimNodeAimOffset'EventOffset',Weight=0.000000))
    End Object
    Begin Object Class=AnimNodeChangeByIdleType Name=IdleType
        NodeName="AnimNodeChangeByIdleType"
        Children=((Name="Stand",Anim=AnimNodeAimOffset'Offset',Weight=1.000000),(Name="Rest",Anim=AnimNodeAimOffset'RestOffset',Weight=0.000000))
    End Object
    Begin Object Class=AnimNodeAimOffset Name=Offset
        NodeName="Offset"
        Children=((Name="Input",Anim=AnimNodeAimOffset'EyeOffset',Weight=1.000000))
    End Object
    Begin Object Class=AnimNodeAimOffset Name=EyeOffset
        NodeName="EyeOffset"
        Children=((Name="Input",Anim=AnimNodeBlendList'SpRunHub',Weight=1.000000))
    End Object
""" + RUN_NODES + """    Begin Object Class=AnimNodeAimOffset Name=RestOffset
        NodeName="Offset"
        Children=((Name="Input",Anim=AnimNodeSequence'RestIdle',Weight=1.000000))
    End Object
    Begin Object Class=AnimNodeSequence Name=RestIdle
        NodeName="RestIdle"
        AnimSeqName="idle"
        Rate=0.500000
        bPlaying=True
        bLooping=True
    End Object
    Begin Object Class=AnimNodeAimOffset Name=EventOffset
        NodeName="Offset"
        Children=((Name="Input",Weight=1.000000))
    End Object
""" + CONTROL_NODES
# The face anim set of the face overlay: its nodes start on "Idle_01".
FX_EVT_CLIPS = {
    "Idle_01": (1.0, {"head": {"rotation": [(0, quat(Y, 0)), (0.5, quat(Y, -25)), (1.0, quat(Y, 0))]}}),
}


Z = (0, 0, 1)
# The reactions bend the spine away from the blow; the face clips move the head.
REACTION_CLIPS = {
    "CC0010_F0101": (0.6, {"spine": {"rotation": [(0, quat(Y, 0)), (0.3, quat(Y, -25)), (0.6, quat(Y, 0))]}}),
    "CC0010_F0102": (0.6, {"spine": {"rotation": [(0, quat(Y, 0)), (0.3, quat(Y, 25)), (0.6, quat(Y, 0))]}}),
    "CC0010_F0103": (0.6, {"spine": {"rotation": [(0, quat(X, 0)), (0.3, quat(X, 25)), (0.6, quat(X, 0))]}}),
}
# The get-ups raise the body from lying (face down: bent forward, on the
# back: bent back) to standing.
GETUP_CLIPS = {
    "CC0010_F0021": (1.0, {"chara_center": {"rotation": [(0, quat(Y, 90)), (0.6, quat(Y, 30)), (1.0, quat(Y, 0))]}}),
    "CC0010_F0022": (1.2, {"chara_center": {"rotation": [(0, quat(Y, -90)), (0.7, quat(Y, -30)), (1.2, quat(Y, 0))]}}),
}
FACE_CLIPS_A = {
    "Smile": (1.0, {"head": {"rotation": [(0, quat(Y, 0)), (0.5, quat(Y, -10)), (1.0, quat(Y, 0))]}}),
    "Frown": (2.0, {"head": {"rotation": [(0, quat(Y, 0)), (1.0, quat(Y, 10)), (2.0, quat(Y, 0))]}}),
}
FACE_CLIPS_B = {
    "Smile": (1.0, {"head": {"rotation": [(0, quat(Z, 0)), (0.5, quat(Z, 10)), (1.0, quat(Z, 0))]}}),
    "Blink": (0.5, {"head": {"rotation": [(0, quat(X, 0)), (0.25, quat(X, 5)), (0.5, quat(X, 0))]}}),
}

BATTLE_TREE = """Begin Object Class=AnimTree Name=CC0010_AT_10
    Children=((Name="Body",Anim=AnimNodeBlendPerBone'FaceAnimHub',Weight=1.000000))
    Begin Object Class=AnimNodeBlendPerBone Name=FaceAnimHub
        NodeName="FaceAnimHub"
        BranchStartBoneName=("head")
        Children=((Name="Body",Anim=VFXAnimNodeBlend'VFXBlend',Weight=1.000000),(Name="Face",Anim=AnimNodeQuorHub'FaceAnimCore',Weight=0.000000))
    End Object
    Begin Object Class=VFXAnimNodeBlend Name=VFXBlend
        NodeName="VFXBlend"
        Children=((Name="Base",Anim=AnimNodeSequence'Idle',Weight=1.000000),(Name="TimelineA",Anim=AnimNodeSequence'TimelineA',Weight=0.000000),(Name="TimelineB",Anim=AnimNodeSequence'TimelineB',Weight=0.000000))
    End Object
    Begin Object Class=AnimNodeSequence Name=Idle
        NodeName="Idle"
        AnimSeqName="idle"
        bPlaying=True
        bLooping=True
    End Object
    Begin Object Class=AnimNodeSequence Name=TimelineA
        NodeName="TimelineA"
    End Object
    Begin Object Class=AnimNodeSequence Name=TimelineB
        NodeName="TimelineB"
    End Object
    Begin Object Class=AnimNodeQuorHub Name=FaceAnimCore
        NodeName="FaceAnimCore"
        Children=((Name="Fade",Anim=AnimNodeQuorHub'FaceCrossFade',Weight=1.000000))
    End Object
    Begin Object Class=AnimNodeQuorHub Name=FaceCrossFade
        NodeName="FaceCrossFade"
        Children=((Name="A",Anim=AnimNodeFaceFX'FaceA',Weight=1.000000),(Name="B",Anim=AnimNodeFaceFX'FaceB',Weight=0.000000))
    End Object
    Begin Object Class=AnimNodeFaceFX Name=FaceA
        NodeName="FaceA"
    End Object
    Begin Object Class=AnimNodeFaceFX Name=FaceB
        NodeName="FaceB"
    End Object
End Object
"""


def write_battle(out):
    # The base motion under the blend node, the attacker's swing named as the
    # game composes motion names (set "A", variant 0, number 1) and the
    # ragdoll get-ups.
    reactions = dict(REACTION_CLIPS, **GETUP_CLIPS, idle=CLIPS["idle"], CC0010_A0001=CLIPS["attack"])
    for name, clips in (("CC0010_AS_01", reactions), ("FACE_CC0010_A", FACE_CLIPS_A),
                        ("FACE_CC0010_B", FACE_CLIPS_B)):
        skinned_model(FIGURE_BONES, FIGURE_SOCKETS, clips, battle_figure_parts, os.path.join(out, name + ".gltf"))
    with open(os.path.join(out, "CC0010_AT_10.t3d"), "w", encoding="utf-8") as f:
        f.write(BATTLE_TREE)


# The battle cast: the figure's skeleton, clips and trees dressed as the party
# characters and the monsters of unit_characters. Each body part's box is
# scaled by its group's factors, so the figures differ in build; each has a
# body and a trim material of its own colour.
# code, motion family code, {group: (x, y, z) scale}, body colour, trim colour
CAST = [
    ("CA0100", "CA0000", {"torso": (1.0, 1.0, 1.0), "limb": (1.2, 1.2, 1.0), "head": (1.3, 1.3, 1.3)},
     (0.20, 0.35, 0.80), (0.90, 0.75, 0.20)),
    ("CB0200", "CB0000", {"torso": (0.8, 0.8, 1.0), "limb": (1.0, 1.0, 1.0), "head": (1.6, 1.6, 1.6)},
     (0.15, 0.60, 0.25), (0.85, 0.85, 0.80)),
    ("CC0010", "CC0010", {"torso": (1.0, 1.0, 1.0), "limb": (1.0, 1.0, 1.0), "head": (1.0, 1.0, 1.0)},
     (0.85, 0.80, 0.70), (0.55, 0.10, 0.15)),
    ("M10100", "M10100", {"torso": (1.8, 1.6, 1.3), "limb": (2.0, 2.0, 1.4), "head": (2.0, 2.2, 1.5)},
     (0.75, 0.15, 0.10), (0.25, 0.20, 0.15)),
    ("M20200", "M20200", {"torso": (2.6, 2.4, 1.6), "limb": (2.8, 2.8, 1.8), "head": (2.5, 2.5, 2.0)},
     (0.45, 0.15, 0.55), (0.10, 0.10, 0.10)),
]
LIMB_BONES = {"RightArm", "RightForeArm", "RightHand", "LeftArm", "LeftForeArm", "LeftHand",
              "RightUpLeg", "RightLeg", "RightFoot", "RightToeBase", "LeftUpLeg", "LeftLeg", "LeftFoot",
              "LeftToeBase"}
TRIM_BONES = {"head", "RightHand", "LeftHand", "RightFoot", "LeftFoot", "RightToeBase", "LeftToeBase"}


# Least half size of each group's boxes before its scale (a segment's box is
# at least this thick across the bone, and as long as the bone along it).
CAST_THICKNESS = {"torso": (11.0, 13.0, 5.0), "limb": (4.0, 4.0, 4.0), "head": (6.0, 6.0, 6.0)}
# The joints that end a chain carry a box of their own: half size, height above the joint.
CAST_ENDS = {"head": (8.0, 8.0), "RightHand": (4.0, 0.0), "LeftHand": (4.0, 0.0),
             "RightToeBase": (3.0, 0.0), "LeftToeBase": (3.0, 0.0)}


def cast_parts(scale):
    """A box over each segment from a joint to its child's, moved by that
    joint's bone, and a box on each joint that ends a chain; scaled per
    group (by the segment's child); material 0 body, 1 trim."""
    def parts(world, index):
        out = []
        for bone, parent, _ in FIGURE_BONES:
            if parent is None or bone == "chara_center":
                continue
            group = "head" if bone in ("head", "neck") else "limb" if bone in LIMB_BONES else "torso"
            a, b = world[parent], world[bone]
            centre = tuple((p + q) / 2 for p, q in zip(a, b))
            span = tuple(abs(q - p) / 2 for p, q in zip(a, b))
            half = tuple(max(s, t) * f for s, t, f in zip(span, CAST_THICKNESS[group], scale[group]))
            j = index[parent]
            out.append((centre, tuple(max(h, 1.0) for h in half), lambda i, j=j: ([j], [1.0]),
                        1 if parent in TRIM_BONES else 0))
        for bone, (size, lift) in CAST_ENDS.items():
            group = "head" if bone == "head" else "limb"
            b, j = world[bone], index[bone]
            half = tuple(size * f for f in scale[group])
            out.append(((b[0], b[1], b[2] + lift * scale[group][2]), half, lambda i, j=j: ([j], [1.0]), 1))
        return out
    return parts


# code, length, blade half-size, head box (centre, half) or None, blade and grip colours
WEAPONS = [
    ("WLA001", 70, (1.0, 3.0, 35.0), None, (0.85, 0.90, 0.95), (0.35, 0.20, 0.10)),
    ("WMB002", 45, (1.5, 1.5, 22.5), ((0, 8, 38), (2.0, 9.0, 7.0)), (0.55, 0.55, 0.60), (0.40, 0.25, 0.10)),
]


def weapon_model(length, blade, head):
    bones = [("wep_root", None, (0, 0, 0)), ("wep_tip", "wep_root", (0, 0, length))]

    def parts(world, index):
        root, tip = index["wep_root"], index["wep_tip"]
        skin = lambda i: ([tip], [1.0]) if i & 4 else ([root], [1.0])  # noqa: E731
        out = [((0, 0, blade[2]), blade, skin, 0), ((0, 0, -4), (2.0, 2.0, 4.0), lambda i: ([root], [1.0]), 1)]
        if head:
            out.append((head[0], head[1], lambda i: ([tip], [1.0]), 0))
        return out
    return bones, parts


def material_text(name, rgb, kind):
    return ("Begin Object Class=Material Name=%s\n"
            "    Begin Object Class=MaterialExpressionConstant3Vector Name=Colour\n"
            "        R=%f\n        G=%f\n        B=%f\n"
            "    End Object\n"
            "    DiffuseColor=(Expression=MaterialExpressionConstant3Vector'Colour')\n"
            "    VFXKind=%d\n"
            "    bUsedWithSkeletalMesh=1\n"
            "    Expressions=(MaterialExpressionConstant3Vector'Colour')\n"
            "End Object\n") % (name, rgb[0], rgb[1], rgb[2], kind)


def write_text(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def physics_text(name):
    """The figure's ragdoll (Content/Physics/Figure_Physics.t3d) under another name."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Physics", "Figure_Physics.t3d")
    with open(source, encoding="utf-8") as f:
        return f.read().replace("Name=Figure_Physics", "Name=" + name)


def write_cast(out):
    """Per figure: <code>_SK_00.gltf and .t3d (its materials), <family>_AS_00.gltf,
    <family>_AT_00.t3d, <code>_PH_00.t3d; the weapons
    <code>_SK_00.gltf and .t3d (blade variants A and B), <code>_Zw_00.gltf (the same
    weapon as the menus show it). CC0010 keeps the
    sample figure's motions and tree."""
    for code, family, scale, body, trim in CAST:
        names = ["%s_A_body" % code, "%s_A_trim" % code]
        skinned_model(FIGURE_BONES, FIGURE_SOCKETS, {}, cast_parts(scale),
                      os.path.join(out, code + "_SK_00.gltf"), list(zip(names, (body, trim))))
        write_text(os.path.join(out, code + "_SK_00.t3d"),
                   material_text(names[0], body, 1) + material_text(names[1], trim, 1))
        write_text(os.path.join(out, code + "_PH_00.t3d"), physics_text(code + "_PH_00"))
        if family == "CC0010":
            continue  # the sample figure's own motions and tree
        skinned_model(FIGURE_BONES, FIGURE_SOCKETS, STANDING_CLIPS, figure_parts,
                      os.path.join(out, family + "_AS_00.gltf"))
        write_text(os.path.join(out, family + "_AT_00.t3d"),
                   ANIM_TREE.replace("Name=CC0010_AT_00", "Name=%s_AT_00" % family))
    for code, length, blade, head, blade_rgb, grip_rgb in WEAPONS:
        bones, parts = weapon_model(length, blade, head)
        names = ["%s_A_blade" % code, "%s_A_grip" % code]
        # The battle's mesh and the menu's (the model view of the help), alike.
        for form in ("_SK_00", "_Zw_00"):
            skinned_model(bones, WEAPON_SOCKETS, {}, parts, os.path.join(out, code + form + ".gltf"),
                          list(zip(names, (blade_rgb, grip_rgb))))
        dark = tuple(c * 0.5 for c in blade_rgb)
        write_text(os.path.join(out, code + "_SK_00.t3d"),
                   material_text(names[0], blade_rgb, 0) + material_text(names[1], grip_rgb, 0)
                   + material_text("%s_B_blade" % code, dark, 0) + material_text("%s_B_grip" % code, grip_rgb, 0))


# The party's mascot (MO2010): a small round creature, some 47 units tall (a
# person stands some 170), on a skeleton of its own. Its motion set MO2010_AS_01
# goes with the mascot's tree (package MO2010_MOT_0), whose sequence plays "idle".
MASCOT_CODE = "MO2010"
MASCOT_BONES = [
    ("plan_trans", None, (0, 0, 0)),
    ("chara_center", "plan_trans", (0, 0, 16)),
    ("head", "chara_center", (0, 0, 17)),
    ("RightArm", "chara_center", (2, -12, 3)),
    ("LeftArm", "chara_center", (2, 12, 3)),
    ("RightFoot", "chara_center", (3, -7, -13)),
    ("LeftFoot", "chara_center", (3, 7, -13)),
    ("tail", "chara_center", (-13, 0, -7)),
]
# The idle: the body bobs, the head tilts, the arms swing a little and the tail wags.
MASCOT_CLIPS = {
    "idle": (2.0, {
        "chara_center": {"translation": [(0, (0, 0, 16)), (1, (0, 0, 17.5)), (2, (0, 0, 16))]},
        "head": {"rotation": [(0, quat(X, -6)), (1, quat(X, 6)), (2, quat(X, -6))]},
        "RightArm": {"rotation": [(0, quat(Y, -15)), (1, quat(Y, 15)), (2, quat(Y, -15))]},
        "LeftArm": {"rotation": [(0, quat(Y, 15)), (1, quat(Y, -15)), (2, quat(Y, 15))]},
        "tail": {"rotation": [(0, quat(Z, -20)), (1, quat(Z, 20)), (2, quat(Z, -20))]},
    }),
}
# name, colour: fur, paws and ear tips, eyes, belly and muzzle
MASCOT_MATERIALS = [("fur", (0.95, 0.70, 0.20)), ("trim", (0.55, 0.30, 0.12)), ("eye", (0.05, 0.05, 0.08)),
                    ("belly", (0.98, 0.92, 0.78))]
# bone, centre offset from the bone, half size, material index; the face looks along +X.
MASCOT_PARTS = [
    ("chara_center", (0, 0, 0), (12.0, 13.0, 13.0), 0),
    ("chara_center", (7.5, 0, -2), (5.0, 9.0, 9.0), 3),
    ("head", (0, 0, 0), (10.0, 11.0, 9.5), 0),
    ("head", (8.0, 0, -2.5), (3.5, 5.0, 3.5), 3),
    ("head", (11.0, 0, -1.5), (1.2, 1.6, 1.2), 1),
    ("head", (8.2, -4.0, 2.5), (1.8, 1.6, 2.4), 2),
    ("head", (8.2, 4.0, 2.5), (1.8, 1.6, 2.4), 2),
    ("head", (-1, -6.0, 8.5), (2.6, 2.6, 4.5), 0),
    ("head", (-1, 6.0, 8.5), (2.6, 2.6, 4.5), 0),
    ("head", (-1, -6.0, 12.0), (2.0, 2.0, 2.0), 1),
    ("head", (-1, 6.0, 12.0), (2.0, 2.0, 2.0), 1),
    ("RightArm", (1, -1.5, -3), (3.0, 3.0, 5.0), 0),
    ("LeftArm", (1, 1.5, -3), (3.0, 3.0, 5.0), 0),
    ("RightFoot", (1, 0, 0), (6.0, 4.0, 3.0), 1),
    ("LeftFoot", (1, 0, 0), (6.0, 4.0, 3.0), 1),
    ("tail", (-2, 0, 1), (3.5, 3.5, 3.5), 3),
]


# The tree its model is made with: the idle, looping.
MASCOT_TREE = """Begin Object Class=AnimTree Name=MO2010_AT_01
    Children=((Name="Body",Anim=AnimNodeSequence'Idle',Weight=1.000000))
    Begin Object Class=AnimNodeSequence Name=Idle
        NodeName="Idle"
        AnimSeqName="idle"
        bPlaying=True
        bLooping=True
    End Object
End Object
"""


def mascot_parts(world, index):
    """The mascot's ellipsoids, each moved by its own bone."""
    out = []
    for bone, offset, half, material in MASCOT_PARTS:
        j = index[bone]
        centre = tuple(w + o for w, o in zip(world[bone], offset))
        out.append((centre, half, lambda i, j=j: ([j], [1.0]), material, ellipsoid))
    return out


def write_mascot(out):
    """<code>_SK_00.gltf and .t3d (its materials), <code>_AS_01.gltf (its motions),
    <code>_AT_01.t3d (its tree)."""
    names = ["%s_A_%s" % (MASCOT_CODE, name) for name, _ in MASCOT_MATERIALS]
    materials = list(zip(names, (rgb for _, rgb in MASCOT_MATERIALS)))
    skinned_model(MASCOT_BONES, [], {}, mascot_parts, os.path.join(out, MASCOT_CODE + "_SK_00.gltf"), materials)
    skinned_model(MASCOT_BONES, [], MASCOT_CLIPS, mascot_parts, os.path.join(out, MASCOT_CODE + "_AS_01.gltf"),
                  materials)
    write_text(os.path.join(out, MASCOT_CODE + "_SK_00.t3d"),
               "".join(material_text(name, rgb, 1) for name, rgb in materials))
    write_text(os.path.join(out, MASCOT_CODE + "_AT_01.t3d"), MASCOT_TREE)


# The props of the battle map TST_0000 (package TST_0000_PROP): boxes on one
# bone, each (centre, half size, colour); the ground's top is at height 0.
PROPS = {
    "Ground": ([((0, 0, -5), (1600, 1600, 5))], (0.35, 0.45, 0.30)),
    "Crate": ([((0, 0, 30), (30, 30, 30))], (0.55, 0.40, 0.20)),
    "Pillar": ([((0, 0, 120), (25, 25, 120)), ((0, 0, 245), (40, 40, 5))], (0.60, 0.60, 0.65)),
}


def write_props(out):
    bones = [("root", None, (0, 0, 0))]
    text = ""
    for name, (boxes, rgb) in PROPS.items():
        material = "M_TST_0000_" + name
        parts = lambda world, index, boxes=boxes: [(c, h, lambda i: ([0], [1.0]), 0) for c, h in boxes]  # noqa: E731
        # Scenery has flat sides: the ground lights as one plane.
        skinned_model(bones, [], {}, parts, os.path.join(out, name + "_SK_00.gltf"), [(material, rgb)],
                      hard_edges=True)
        text += material_text(material, rgb, 2)
    write_text(os.path.join(out, "TST_0000_PROP.t3d"), text)


def main():
    if len(sys.argv) == 3 and sys.argv[1] in ("--battle", "--cast"):
        os.makedirs(sys.argv[2], exist_ok=True)
        if sys.argv[1] == "--battle":
            write_battle(sys.argv[2])
        else:
            write_cast(sys.argv[2])
            write_mascot(sys.argv[2])
            write_props(sys.argv[2])
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make_figure.py [--battle | --cast] <out-dir>")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name in ("CC0010_SK_00", "CC0010_AS_00"):
        skinned_model(FIGURE_BONES, FIGURE_SOCKETS, STANDING_CLIPS, figure_parts, os.path.join(out, name + ".gltf"))
    skinned_model(WEAPON_BONES, WEAPON_SOCKETS, {}, weapon_parts, os.path.join(out, "010203_SK_00.gltf"))
    skinned_model(FIGURE_BONES, FIGURE_SOCKETS, FX_EVT_CLIPS, figure_parts, os.path.join(out, "FX_EVT.gltf"))
    write_text(os.path.join(out, "CC0010_AT_00.t3d"), FIGURE_TREE)
    write_text(os.path.join(out, "Body_AT_00.t3d"), ANIM_TREE.replace("Name=CC0010_AT_00", "Name=Body_AT_00"))


if __name__ == "__main__":
    main()
