#!/usr/bin/env python3
"""Writes the sample camera scene: an ASCII FBX and its clip list.

    make_cameras.py <out-dir>

Files:
    CAM_SAMPLE_00.fbx    two cameras and a target, animated over 6 s at 30
                         frames a second (FBX axes: Y up, units as in the game)
    CAM_SAMPLE_00.clips  the clips, "camera start end" a line: CamA from 0 to
                         3 s, CamB from 3 to 6 s

CamA (field of view 60) slides along X from (-400, 150, 600) to
(400, 150, 600) and looks at CamA_Target, which sits at the origin.
CamB (field of view 45) stands at (0, 200, -800) and turns about Y from 0 to
90 degrees, its rotation keys at 0, 3 and 6 s. Curves are linear.
"""
import os
import sys

NAME = "CAM_SAMPLE_00"
KTIME_PER_SECOND = 46186158000
LINEAR = 0x00000004  # the FBX key attribute flag of linear interpolation

# name: (attribute kind, translation, rotation, field of view)
MODELS = [
    ("CamA", "Camera", (-400.0, 150.0, 600.0), (0.0, 0.0, 0.0), 60.0),
    ("CamA_Target", "Null", (0.0, 0.0, 0.0), (0.0, 0.0, 0.0), None),
    ("CamB", "Camera", (0.0, 200.0, -800.0), (0.0, 0.0, 0.0), 45.0),
]
# (model, property, axis values per key time): one curve node per property.
ANIMATION = [
    ("CamA", "Lcl Translation", [(0.0, (-400.0, 150.0, 600.0)), (6.0, (400.0, 150.0, 600.0))]),
    ("CamB", "Lcl Rotation", [(0.0, (0.0, 0.0, 0.0)), (3.0, (0.0, 45.0, 0.0)), (6.0, (0.0, 90.0, 0.0))]),
]
CLIPS = [("CamA", 0.0, 3.0), ("CamB", 3.0, 6.0)]
DURATION = 6.0


def number(v):
    return ("%.6f" % v).rstrip("0").rstrip(".") if v != int(v) else str(int(v))


def vec(v):
    return ",".join(number(x) for x in v)


def ktime(seconds):
    return int(round(seconds * KTIME_PER_SECOND))


def write_fbx(path):
    ids = iter(range(1000, 100000))
    objects, connections = [], []
    model_ids = {}
    for name, kind, t, r, fov in MODELS:
        mid = next(ids)
        model_ids[name] = mid
        objects.append(f'''\tModel: {mid}, "Model::{name}", "{kind}" {{
\t\tVersion: 232
\t\tProperties70:  {{
\t\t\tP: "RotationActive", "bool", "", "",1
\t\t\tP: "Lcl Translation", "Lcl Translation", "", "A",{vec(t)}
\t\t\tP: "Lcl Rotation", "Lcl Rotation", "", "A",{vec(r)}
\t\t\tP: "Lcl Scaling", "Lcl Scaling", "", "A",1,1,1
\t\t}}
\t\tShading: T
\t\tCulling: "CullingOff"
\t}}''')
        connections.append(f'\tC: "OO",{mid},0')
        aid = next(ids)
        if kind == "Camera":
            objects.append(f'''\tNodeAttribute: {aid}, "NodeAttribute::{name}", "Camera" {{
\t\tProperties70:  {{
\t\t\tP: "FieldOfView", "FieldOfView", "", "A",{number(fov)}
\t\t\tP: "NearPlane", "double", "Number", "",10
\t\t\tP: "FarPlane", "double", "Number", "",40000
\t\t}}
\t\tTypeFlags: "Camera"
\t\tGeometryVersion: 124
\t\tPosition: 0,0,0
\t\tUp: 0,1,0
\t\tLookAt: 1,0,0
\t\tShowInfoOnMoving: 1
\t\tShowAudio: 0
\t\tAudioColor: 0,1,0
\t\tCameraOrthoZoom: 1
\t}}''')
        else:
            objects.append(f'''\tNodeAttribute: {aid}, "NodeAttribute::{name}", "Null" {{
\t\tTypeFlags: "Null"
\t}}''')
        connections.append(f'\tC: "OO",{aid},{mid}')

    stack, layer = next(ids), next(ids)
    objects.append(f'''\tAnimationStack: {stack}, "AnimStack::Take 001", "" {{
\t\tProperties70:  {{
\t\t\tP: "LocalStart", "KTime", "Time", "",0
\t\t\tP: "LocalStop", "KTime", "Time", "",{ktime(DURATION)}
\t\t\tP: "ReferenceStart", "KTime", "Time", "",0
\t\t\tP: "ReferenceStop", "KTime", "Time", "",{ktime(DURATION)}
\t\t}}
\t}}''')
    objects.append(f'\tAnimationLayer: {layer}, "AnimLayer::BaseLayer", "" {{\n\t}}')
    connections.append(f'\tC: "OO",{layer},{stack}')
    for model, prop, keys in ANIMATION:
        node = next(ids)
        short = {"Lcl Translation": "T", "Lcl Rotation": "R", "Lcl Scaling": "S"}[prop]
        first = keys[0][1]
        objects.append(f'''\tAnimationCurveNode: {node}, "AnimCurveNode::{short}", "" {{
\t\tProperties70:  {{
\t\t\tP: "d|X", "Number", "", "A",{number(first[0])}
\t\t\tP: "d|Y", "Number", "", "A",{number(first[1])}
\t\t\tP: "d|Z", "Number", "", "A",{number(first[2])}
\t\t}}
\t}}''')
        connections.append(f'\tC: "OO",{node},{layer}')
        connections.append(f'\tC: "OP",{node},{model_ids[model]}, "{prop}"')
        for axis, letter in enumerate("XYZ"):
            curve = next(ids)
            times = ",".join(str(ktime(t)) for t, _ in keys)
            values = ",".join(number(v[axis]) for _, v in keys)
            n = len(keys)
            objects.append(f'''\tAnimationCurve: {curve}, "AnimCurve::", "" {{
\t\tDefault: {number(first[axis])}
\t\tKeyVer: 4008
\t\tKeyTime: *{n} {{
\t\t\ta: {times}
\t\t}}
\t\tKeyValueFloat: *{n} {{
\t\t\ta: {values}
\t\t}}
\t\tKeyAttrFlags: *1 {{
\t\t\ta: {LINEAR}
\t\t}}
\t\tKeyAttrDataFloat: *4 {{
\t\t\ta: 0,0,0,0
\t\t}}
\t\tKeyAttrRefCount: *1 {{
\t\t\ta: {n}
\t\t}}
\t}}''')
            connections.append(f'\tC: "OP",{curve},{node}, "d|{letter}"')

    text = f'''; FBX 7.4.0 project file
; Written by Content/Tools/make_cameras.py
; ----------------------------------------------------

FBXHeaderExtension:  {{
\tFBXHeaderVersion: 1003
\tFBXVersion: 7400
\tCreator: "make_cameras.py"
}}
GlobalSettings:  {{
\tVersion: 1000
\tProperties70:  {{
\t\tP: "UpAxis", "int", "Integer", "",1
\t\tP: "UpAxisSign", "int", "Integer", "",1
\t\tP: "FrontAxis", "int", "Integer", "",2
\t\tP: "FrontAxisSign", "int", "Integer", "",1
\t\tP: "CoordAxis", "int", "Integer", "",0
\t\tP: "CoordAxisSign", "int", "Integer", "",1
\t\tP: "UnitScaleFactor", "double", "Number", "",1
\t\tP: "TimeMode", "enum", "", "",6
\t\tP: "TimeSpanStart", "KTime", "Time", "",0
\t\tP: "TimeSpanStop", "KTime", "Time", "",{ktime(DURATION)}
\t\tP: "CustomFrameRate", "double", "Number", "",-1
\t}}
}}

Objects:  {{
{chr(10).join(objects)}
}}

Connections:  {{
{chr(10).join(connections)}
}}
'''
    with open(path, "w", newline="\n") as f:
        f.write(text)


def write_clips(path):
    with open(path, "w", newline="\n") as f:
        f.write("# camera start end (seconds)\n")
        for camera, start, end in CLIPS:
            f.write(f"{camera} {number(start)} {number(end)}\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_fbx(os.path.join(out, NAME + ".fbx"))
    write_clips(os.path.join(out, NAME + ".clips"))


if __name__ == "__main__":
    main()
