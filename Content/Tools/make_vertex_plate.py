#!/usr/bin/env python3
"""Writes the vertex picking plate: a glTF static mesh of 12 vertices.

    make_vertex_plate.py <out-file>    (Content/Effects/Meshes/SM_VertexPlate.gltf)

The plate lies on the floor facing up, in front of the vertex set
preview's camera (which looks down +X): 4 columns along Y (-225, -75, 75,
225) by 3 rows along X (100, 0, -100), vertex i at column i % 4 and row
i // 4, so vertex 0 is the far left one seen from the camera. 6 quads, 12
triangles.
"""
import base64
import json
import struct
import sys

COLUMNS = [-225.0, -75.0, 75.0, 225.0]
ROWS = [100.0, 0.0, -100.0]


def build():
    positions = [(x, y, 0.0) for x in ROWS for y in COLUMNS]
    normals = [(0.0, 0.0, 1.0)] * len(positions)
    indices = []
    for r in range(len(ROWS) - 1):
        for c in range(len(COLUMNS) - 1):
            a = r * len(COLUMNS) + c
            b, d, e = a + 1, a + len(COLUMNS), a + len(COLUMNS) + 1
            indices += [a, d, b, b, d, e]
    data = b"".join(struct.pack("<3f", *p) for p in positions)
    data += b"".join(struct.pack("<3f", *n) for n in normals)
    data += b"".join(struct.pack("<H", i) for i in indices)
    count = len(positions)
    return {
        "asset": {"version": "2.0", "generator": "make_vertex_plate.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": "SM_VertexPlate"}],
        "meshes": [{"name": "SM_VertexPlate",
                    "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": 12 * count, "target": 34962},
            {"buffer": 0, "byteOffset": 12 * count, "byteLength": 12 * count, "target": 34962},
            {"buffer": 0, "byteOffset": 24 * count, "byteLength": 2 * len(indices), "target": 34963},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [min(ROWS), min(COLUMNS), 0.0], "max": [max(ROWS), max(COLUMNS), 0.0]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5123, "count": len(indices), "type": "SCALAR"},
        ],
    }


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w") as f:
        json.dump(build(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
