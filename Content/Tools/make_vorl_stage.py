#!/usr/bin/env python3
"""Writes the Vorl editor's stage floor: a flat square ground plate as glTF.

    make_vorl_stage.py <out-dir>

File:
    bttl_bg.gltf   (buffer embedded) a plate 2000 x 2000 units at z = 0,
                   centred on the origin, facing up (+Z), cut into 8 x 8
                   squares so that the stage view shows its grid of vertices
                   lit evenly. One material, "StageFloor".

The editor imports it into the package EditorVorlResources as the static
mesh bttl_bg; the battle characters stand on it at z = 0.
"""
import base64
import json
import os
import struct
import sys

HALF = 1000.0
CELLS = 8


def plate():
    positions, normals, uvs, indices = [], [], [], []
    step = 2.0 * HALF / CELLS
    for j in range(CELLS + 1):
        for i in range(CELLS + 1):
            positions.append((-HALF + i * step, -HALF + j * step, 0.0))
            normals.append((0.0, 0.0, 1.0))
            uvs.append((i / CELLS, j / CELLS))
    row = CELLS + 1
    for j in range(CELLS):
        for i in range(CELLS):
            a = j * row + i
            b, c, d = a + 1, a + row, a + row + 1
            # Counter-clockwise seen from above.
            indices += [a, b, d, a, d, c]
    return positions, normals, uvs, indices


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    positions, normals, uvs, indices = plate()
    blob = b"".join(struct.pack("<3f", *p) for p in positions)
    normal_offset = len(blob)
    blob += b"".join(struct.pack("<3f", *n) for n in normals)
    uv_offset = len(blob)
    blob += b"".join(struct.pack("<2f", *t) for t in uvs)
    index_offset = len(blob)
    blob += b"".join(struct.pack("<I", i) for i in indices)
    count = len(positions)
    doc = {
        "asset": {"version": "2.0", "generator": "make_vorl_stage.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "bttl_bg", "mesh": 0}],
        "materials": [{"name": "StageFloor"}],
        "meshes": [{"name": "bttl_bg", "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
            "indices": 3, "material": 0}]}],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": normal_offset, "target": 34962},
            {"buffer": 0, "byteOffset": normal_offset, "byteLength": uv_offset - normal_offset, "target": 34962},
            {"buffer": 0, "byteOffset": uv_offset, "byteLength": index_offset - uv_offset, "target": 34962},
            {"buffer": 0, "byteOffset": index_offset, "byteLength": len(blob) - index_offset, "target": 34963},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [-HALF, -HALF, 0.0], "max": [HALF, HALF, 0.0]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
        ],
    }
    with open(os.path.join(out, "bttl_bg.gltf"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)


if __name__ == "__main__":
    main()
