#!/usr/bin/env python3
"""Writes MENU_0040_00_JA.t3d, the party menu's UI scenes, from the scene
parts in PartyScenes/: each part names its scene on its first line
("// scene: ui_party_top_01") and holds objects of that scene. Several parts
may add to one scene; they join in file-name order, the scenes in the
package's order."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = os.path.join(HERE, 'PartyScenes')
OUT = os.path.join(HERE, 'MENU_0040_00_JA.t3d')
# The package's scenes in their order (the menu resources' list).
SCENES = ['ui_party_sort_01', 'ui_party_bg_01', 'ui_party_top_01', 'ui_party_goods_01', 'ui_party_member_01',
          'ui_mascot_01', 'ui_party_que_01', 'ui_party_unionboard_01', 'ui_party_unitinfo_02',
          'ui_party_unitinfo_01', 'ui_party_equip_01']


def main():
    by_scene = {}
    for name in sorted(os.listdir(PARTS)):
        if not name.endswith('.t3d'):
            continue
        lines = open(os.path.join(PARTS, name), encoding='utf-8').read().splitlines()
        if not lines or not lines[0].startswith('// scene: '):
            sys.exit('%s: the first line must name the scene ("// scene: <name>")' % name)
        scene = lines[0][len('// scene: '):].strip()
        if scene not in SCENES:
            sys.exit('%s: unknown scene %s' % (name, scene))
        body = [l if not l.strip() or l.startswith('    ') or l.startswith('//') else '    ' + l for l in lines[1:]]
        by_scene.setdefault(scene, []).append('    // from PartyScenes/%s' % name)
        by_scene[scene].extend(body)
    out = ['// The UI scenes of MENU_0040_00 (Japanese): the party menu\'s screens.',
           '// Written by MakePartyScenes.py from PartyScenes/; edit the parts there.']
    for scene in SCENES:
        if scene in by_scene:
            out.append('Begin Object Class=PellUIScene Name=%s' % scene)
            out.extend(by_scene[scene])
            out.append('End Object')
    tmp = OUT + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')
    os.replace(tmp, OUT)


if __name__ == '__main__':
    main()
