#!/usr/bin/env python3
"""Writes the physics fixture level (ground, two walls meeting in a corner, a
step and a volume, with physical materials) and the figure's physics asset,
both in the text form of objects.

    make_fixture_level.py [content folder]   (default: the Content folder above this script)
"""
import os
import sys

MATERIALS = [  # name, friction, restitution
    ("PM_Grass", 0.9, 0.1),
    ("PM_Stone", 0.6, 0.3),
    ("PM_Wood", 0.7, 0.2),
]


BOX_FACES = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]


def box(x0, y0, z0, x1, y1, z1):
    """Corners and outward-wound triangles of an axis-aligned box."""
    v = [(x, y, z) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    tris = []
    for a, b, c, d in BOX_FACES:
        tris += [(a, b, c), (a, c, d)]
    return v, tris


def brush_polys(vertices):
    """A box's faces as brush polygons, wound so their normals face out."""
    def vec(p):
        return "(X=%g,Y=%g,Z=%g)" % p
    return "(" + ",".join("(Vertices=(" + ",".join(vec(vertices[i]) for i in f) + "))" for f in BOX_FACES) + ")"


def floats(values):
    return "(" + ",".join("%g" % f for f in values) + ")"


def ints(values):
    return "(" + ",".join(str(i) for i in values) + ")"


def mesh_actor(name, vertices, triangles, materials):
    """A level-geometry actor with triangle collision; materials: one slot per triangle."""
    slots = sorted(set(materials), key=materials.index)
    lines = [
        "Begin Object Class=Actor Name=%s" % name,
        "    Begin Object Class=StaticMeshCollisionComponent Name=CollisionMesh",
        "        Vertices=" + floats([c for v in vertices for c in v]),
        "        Indices=" + ints([i for t in triangles for i in t]),
        "        TriangleMaterials=" + ints([slots.index(m) for m in materials]),
        "        Materials=(" + ",".join("PhysicalMaterial'LevelMaterials.%s'" % m for m in slots) + ")",
        "    End Object",
        "    CollisionComponent=StaticMeshCollisionComponent'%s.CollisionMesh'" % name,
        "    bWorldGeometry=True",
        "    bCollideActors=True",
        "    bBlockActors=True",
        "End Object",
    ]
    return lines


def level():
    out = ["// Physics fixture level: written by Content/Tools/make_fixture_level.py.",
           "Begin Object Class=Actor Name=LevelMaterials"]
    for name, friction, restitution in MATERIALS:
        out += ["    Begin Object Class=PhysicalMaterial Name=%s" % name,
                "        Friction=%g" % friction,
                "        Restitution=%g" % restitution,
                "    End Object"]
    out.append("End Object")

    # Ground at z 0: grass for x < 0 (triangles 0, 1), stone for x >= 0 (2, 3).
    ground = [(-1000, -1000, 0), (0, -1000, 0), (0, 1000, 0), (-1000, 1000, 0), (1000, -1000, 0), (1000, 1000, 0)]
    out += mesh_actor("Ground", ground, [(0, 1, 2), (0, 2, 3), (1, 4, 5), (1, 5, 2)],
                      ["PM_Grass", "PM_Grass", "PM_Stone", "PM_Stone"])
    # Two walls meeting at the inner corner (400, 400).
    v, t = box(400, -600, 0, 440, 440, 300)
    out += mesh_actor("WallEast", v, t, ["PM_Stone"] * len(t))
    v, t = box(-600, 400, 0, 400, 440, 300)
    out += mesh_actor("WallNorth", v, t, ["PM_Stone"] * len(t))
    # A step 20 high.
    v, t = box(-300, -100, 0, -200, 100, 20)
    out += mesh_actor("Step", v, t, ["PM_Wood"] * len(t))
    # A volume: a box brush that collides but does not block.
    v, _ = box(-700, -100, 0, -500, 100, 200)
    out += ["Begin Object Class=Volume Name=FixtureVolume",
            "    BrushPolys=" + brush_polys(v),
            "    Begin Object Class=BrushComponent Name=Brush",
            "    End Object",
            "    CollisionComponent=BrushComponent'FixtureVolume.Brush'",
            "    bCollideActors=True",
            "End Object"]
    return out


# The figure's bodies: bone, capsule radius, straight length, centre along the
# bone's X axis, mass. Joints: child bone, parent bone, swing and twist limits (degrees).
BODIES = [
    ("chara_center", 14, 10, 0, 12),
    ("spine", 13, 16, 12, 10),
    ("head", 10, 4, 10, 4),
    ("LeftUpLeg", 7, 24, 20, 5),
    ("LeftLeg", 6, 24, 20, 4),
    ("RightUpLeg", 7, 24, 20, 5),
    ("RightLeg", 6, 24, 20, 4),
    ("LeftArm", 5, 20, 15, 2),
    ("RightArm", 5, 20, 15, 2),
]
JOINTS = [
    ("spine", "chara_center", 20, 20, 15),
    ("head", "spine", 30, 30, 30),
    ("LeftUpLeg", "chara_center", 45, 30, 10),
    ("LeftLeg", "LeftUpLeg", 60, 5, 5),
    ("RightUpLeg", "chara_center", 45, 30, 10),
    ("RightLeg", "RightUpLeg", 60, 5, 5),
    ("LeftArm", "spine", 70, 70, 20),
    ("RightArm", "spine", 70, 70, 20),
]


def physics_asset():
    bodies = ",".join('(BoneName="%s",Radius=%g,Length=%g,CenterX=%g,Mass=%g)' % b for b in BODIES)
    joints = ",".join('(JointName="%s",ConstraintBone1="%s",ConstraintBone2="%s",'
                      'Swing1LimitAngle=%g,Swing2LimitAngle=%g,TwistLimitAngle=%g)' % ((j[0],) + j) for j in JOINTS)
    return ["// The figure's ragdoll: written by Content/Tools/make_fixture_level.py.",
            "Begin Object Class=PhysicsAsset Name=Figure_Physics",
            "    BodySetup=(" + bodies + ")",
            "    ConstraintSetup=(" + joints + ")",
            "End Object"]


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, path)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    write(os.path.join(content, "Maps", "PhysicsFixture.umap"), level())
    write(os.path.join(content, "Physics", "Figure_Physics.t3d"), physics_asset())


if __name__ == "__main__":
    main()
