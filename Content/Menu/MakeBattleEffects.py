#!/usr/bin/env python3
"""Writes MENU_1030_00_INTER.t3d and MENU_1030_01_JA.t3d (run from anywhere).

The battle HUD's effects: each a particle system of one glow sprite emitter
over the package's tx_btl_glow texture (M_BtlGlow, added). A looping effect
spawns its sprites for as long as it lives (signals, marks, icons); a
one-shot effect spawns its burst at once and ends (pop-ups, flashes,
closing effects). The table below gives per effect its colour, sprite
size, life, count and spawn interval.

MENU_1030_00_INTER also holds the tension gauge's pieces: instances of
M_BtlTile (a texture times "Color", blended) over the textures this script
writes into MENU_1030_00_INTER/:
  tx_btl_gauge_filled  32 x 8   warm bar, brighter along its top rows
  tx_btl_gauge_empty   32 x 8   dark bar with a lighter rim
  tx_btl_gauge_mark    8 x 16   white end mark, its middle columns solid
"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
import MenuPng  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

LOOP, ONCE = "loop", "once"

# name: (kind, (r, g, b), size, life, count, interval)
INTER = [
    # The situation signal's direction signals 1-3 (looping).
    ("ui_btl_direction_001", LOOP, (0.4, 0.7, 1.0), 40, 0.8, 1, 0.4),
    ("ui_btl_direction_011", LOOP, (1.0, 0.4, 0.3), 40, 0.8, 1, 0.4),
    ("ui_btl_direction_021", LOOP, (1.0, 0.9, 0.3), 40, 0.8, 1, 0.4),
    # The situation signals' second set, one per row of icon_btl_situation.
    ("ui_btl_situation_301", LOOP, (1.0, 0.8, 0.3), 24, 1.0, 1, 0.5),
    ("ui_btl_situation_302", LOOP, (1.0, 0.4, 0.8), 24, 1.0, 1, 0.5),
    ("ui_btl_situation_303", LOOP, (1.0, 0.3, 0.2), 24, 1.0, 1, 0.5),
    # Union and unit status signals, the big status signal, the death signal.
    ("ui_btl_union_status_002", LOOP, (0.6, 0.6, 0.7), 32, 1.0, 1, 0.5),
    ("ui_btl_union_status_102", LOOP, (1.0, 0.2, 0.2), 64, 1.2, 1, 0.6),
    ("ui_btl_situation_101", LOOP, (1.0, 0.9, 0.5), 32, 1.0, 1, 0.5),
    ("ui_btl_situation_201", LOOP, (0.5, 0.9, 1.0), 32, 1.0, 1, 0.5),
    ("ui_btl_unit_death_001", LOOP, (0.6, 0.1, 0.1), 28, 1.0, 1, 0.5),
    # The bad statuses' signals named by union_status and unit_status.
    ("ui_btl_union_status_201", LOOP, (0.8, 0.4, 1.0), 28, 1.0, 1, 0.5),
    ("ui_btl_union_status_202", LOOP, (1.0, 1.0, 0.3), 28, 1.0, 1, 0.5),
    ("ui_btl_union_status_203", LOOP, (0.4, 0.6, 1.0), 28, 1.0, 1, 0.5),
    ("ui_btl_union_status_204", LOOP, (1.0, 0.5, 0.9), 28, 1.0, 1, 0.5),
    ("ui_btl_union_status_205", LOOP, (0.7, 0.7, 0.7), 28, 1.0, 1, 0.5),
    ("ui_btl_unit_status_201", LOOP, (0.8, 0.4, 1.0), 20, 1.0, 1, 0.5),
    ("ui_btl_unit_status_202", LOOP, (1.0, 1.0, 0.3), 20, 1.0, 1, 0.5),
    ("ui_btl_unit_status_203", LOOP, (0.4, 0.6, 1.0), 20, 1.0, 1, 0.5),
    ("ui_btl_unit_status_204", LOOP, (1.0, 0.5, 0.9), 20, 1.0, 1, 0.5),
    # Hits over an action-order face, kinds 0-2.
    ("ui_btl_special_control_201", ONCE, (1.0, 1.0, 1.0), 48, 0.4, 1, 0.1),
    ("ui_btl_special_control_202", ONCE, (1.0, 0.6, 0.2), 48, 0.4, 1, 0.1),
    ("ui_btl_special_control_203", ONCE, (0.4, 0.8, 1.0), 48, 0.4, 1, 0.1),
    # The chain window: appearing, counting up and closing by 1-4 digits.
    ("ui_btl_chain_appear_001", ONCE, (1.0, 0.9, 0.5), 64, 0.5, 1, 0.1),
    ("ui_btl_chain_count_001", ONCE, (1.0, 0.9, 0.4), 32, 0.3, 1, 0.1),
    ("ui_btl_chain_count_002", ONCE, (1.0, 0.9, 0.4), 48, 0.3, 1, 0.1),
    ("ui_btl_chain_count_003", ONCE, (1.0, 0.9, 0.4), 64, 0.3, 1, 0.1),
    ("ui_btl_chain_count_004", ONCE, (1.0, 0.9, 0.4), 80, 0.3, 1, 0.1),
    ("ui_btl_chain_close_001", ONCE, (1.0, 0.6, 0.2), 48, 0.6, 2, 0.1),
    ("ui_btl_chain_close_002", ONCE, (1.0, 0.6, 0.2), 64, 0.6, 2, 0.1),
    ("ui_btl_chain_close_003", ONCE, (1.0, 0.6, 0.2), 80, 0.6, 2, 0.1),
    ("ui_btl_chain_close_004", ONCE, (1.0, 0.6, 0.2), 96, 0.6, 2, 0.1),
    # The total tension gauge: the icon on the bar, bursts on a rise and a fall.
    ("ui_vfx_moraleicon_001", LOOP, (1.0, 0.8, 0.4), 24, 0.8, 1, 0.4),
    ("ui_vfx_moraleicon_002", ONCE, (1.0, 0.5, 0.1), 48, 0.5, 3, 0.1),
    ("ui_vfx_moraleicon_003", ONCE, (0.3, 0.6, 1.0), 48, 0.5, 3, 0.1),
    # The link-number pop-up.
    ("ui_btl_linknum_001", ONCE, (1.0, 1.0, 0.6), 64, 1.0, 1, 0.1),
    # The critical trigger's rings and flashes.
    ("ui_btl_trigger_timing_001", LOOP, (0.5, 0.9, 1.0), 56, 0.6, 1, 0.3),
    ("ui_btl_trigger_timing_002", LOOP, (0.8, 0.9, 1.0), 72, 1.0, 1, 0.5),
    ("ui_btl_trigger_timing_004", ONCE, (1.0, 1.0, 0.8), 56, 0.4, 1, 0.1),
    ("ui_btl_success_001", ONCE, (1.0, 0.9, 0.4), 64, 0.5, 1, 0.1),
    ("ui_btl_success_002", ONCE, (1.0, 0.3, 0.3), 48, 0.4, 1, 0.1),
]

LOCAL = [
    # The big situation signals, one per row of icon_btl_situation.
    ("ui_btl_situation_001", LOOP, (1.0, 0.8, 0.3), 96, 1.2, 1, 0.6),
    ("ui_btl_situation_002", LOOP, (1.0, 0.4, 0.8), 96, 1.2, 1, 0.6),
    ("ui_btl_situation_003", LOOP, (1.0, 0.3, 0.2), 96, 1.2, 1, 0.6),
    # The active union window's critical-trigger effects: the prompt, then the two verdicts.
    ("ui_btl_union_status_001", ONCE, (0.6, 0.9, 1.0), 96, 0.6, 1, 0.1),
    ("ui_btl_union_status_002", ONCE, (1.0, 0.9, 0.4), 112, 0.6, 1, 0.1),
    ("ui_btl_union_status_003", ONCE, (0.7, 0.7, 0.8), 80, 0.6, 1, 0.1),
    # The union status signals of the battle menu's list.
    ("ui_btl_union_status_004", LOOP, (1.0, 0.7, 0.3), 32, 1.0, 1, 0.5),
    ("ui_btl_union_status_014", LOOP, (0.3, 0.7, 1.0), 32, 1.0, 1, 0.5),
    ("ui_btl_union_status_104", LOOP, (1.0, 0.3, 0.3), 48, 1.0, 1, 0.5),
    ("ui_btl_union_status_114", LOOP, (0.3, 0.3, 1.0), 48, 1.0, 1, 0.5),
    # The action-order row's special events: the face effects, the name flashes.
    ("ui_btl_special_control_001", LOOP, (1.0, 0.9, 0.3), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_011", LOOP, (1.0, 0.9, 0.3), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_002", LOOP, (0.4, 1.0, 0.5), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_012", LOOP, (0.4, 1.0, 0.5), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_003", LOOP, (1.0, 0.4, 0.3), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_004", LOOP, (0.5, 0.7, 1.0), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_014", LOOP, (0.5, 0.7, 1.0), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_005", LOOP, (1.0, 0.5, 1.0), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_015", LOOP, (1.0, 0.5, 1.0), 40, 0.8, 1, 0.4),
    ("ui_btl_special_control_021", LOOP, (0.9, 0.9, 0.9), 40, 0.8, 1, 0.4),
    ("ui_btl_name_flash_001", ONCE, (1.0, 1.0, 0.8), 64, 0.5, 1, 0.1),
    ("ui_btl_name_flash_002", ONCE, (1.0, 0.7, 0.5), 64, 0.5, 1, 0.1),
    # The critical trigger's verdicts.
    ("ui_btl_tooearly_001", ONCE, (0.5, 0.7, 1.0), 80, 0.8, 1, 0.1),
    ("ui_btl_perfect_001", ONCE, (1.0, 0.9, 0.3), 96, 0.8, 1, 0.1),
    ("ui_btl_toolate_001", ONCE, (1.0, 0.5, 0.3), 80, 0.8, 1, 0.1),
    ("ui_btl_miss_001", ONCE, (0.6, 0.6, 0.6), 80, 0.8, 1, 0.1),
]

# One-shot: the first spawn at once, the emitter ends after its frames.
ONE_SHOT_FLAGS = 0x8000 | 0x2000

MATERIAL = """// The battle HUD's glow: the round texture in the particle's colour, added.
Begin Object Class=Material Name=M_BtlGlow
    Begin Object Class=MaterialExpressionTextureSample Name=M_BtlGlowShape
        Texture=Texture2D'tx_btl_glow'
    End Object
    Begin Object Class=MaterialExpressionVertexColor Name=M_BtlGlowTint
    End Object
    Begin Object Class=MaterialExpressionMultiply Name=M_BtlGlowColour
        A=(Expression=MaterialExpressionTextureSample'M_BtlGlowShape',Mask=1,MaskR=1,MaskG=1,MaskB=1)
        B=(Expression=MaterialExpressionVertexColor'M_BtlGlowTint',Mask=1,MaskR=1,MaskG=1,MaskB=1)
    End Object
    Begin Object Class=MaterialExpressionMultiply Name=M_BtlGlowAlpha
        A=(Expression=MaterialExpressionTextureSample'M_BtlGlowShape',Mask=1,MaskA=1)
        B=(Expression=MaterialExpressionVertexColor'M_BtlGlowTint',Mask=1,MaskA=1)
    End Object
    EmissiveColor=(Expression=MaterialExpressionMultiply'M_BtlGlowColour')
    Opacity=(Expression=MaterialExpressionMultiply'M_BtlGlowAlpha')
    BlendMode=3
    LightingModel=2
    TwoSided=1
    Expressions=(MaterialExpressionTextureSample'M_BtlGlowShape',MaterialExpressionVertexColor'M_BtlGlowTint',MaterialExpressionMultiply'M_BtlGlowColour',MaterialExpressionMultiply'M_BtlGlowAlpha')
End Object
"""


def f(v):
    return "%.6f" % v


def system(name, kind, rgb, size, life, count, interval):
    n = name
    once = kind == ONCE
    lines = [
        "// %s: %s." % (n, "one burst" if once else "looping"),
        "Begin Object Class=VFXParticleSystem Name=%s" % n,
        "    Begin Object Class=VFXParticleSpriteEmitter Name=%s_Emitter" % n,
        '        EmitterName="Glow"',
        "        Material=Material'M_BtlGlow'",
        "        Begin Object Class=DistributionFloatConstant Name=%s_Count" % n,
        "            Constant=%s" % f(count),
        "        End Object",
        "        ParticleCount=(Distribution=DistributionFloatConstant'%s_Count')" % n,
        "        Begin Object Class=DistributionFloatConstant Name=%s_Interval" % n,
        "            Constant=%s" % f(interval),
        "        End Object",
        "        SpawnInterval=(Distribution=DistributionFloatConstant'%s_Interval')" % n,
    ]
    if once:
        lines += ["        EmitterFlags=%d" % ONE_SHOT_FLAGS, "        DurationFrames=%d" % max(1, round(life * 30))]
    lines += [
        "        Begin Object Class=ParticleLODLevel Name=%s_LOD0" % n,
        "            Begin Object Class=VFXParticleModuleRequired Name=%s_Required" % n,
        "            End Object",
        "            Begin Object Class=ParticleModuleLifetime Name=%s_Lifetime" % n,
        "                Begin Object Class=DistributionFloatConstant Name=%s_LifetimeValue" % n,
        "                    Constant=%s" % f(life),
        "                End Object",
        "                Lifetime=(Distribution=DistributionFloatConstant'%s_LifetimeValue')" % n,
        "            End Object",
        "            Begin Object Class=ParticleModuleSize Name=%s_Size" % n,
        "                Begin Object Class=DistributionVectorConstant Name=%s_SizeValue" % n,
        "                    Constant=(X=%s,Y=%s,Z=%s)" % (f(size), f(size), f(size)),
        "                End Object",
        "                StartSize=(Distribution=DistributionVectorConstant'%s_SizeValue')" % n,
        "            End Object",
        "            Begin Object Class=ParticleModuleColorOverLife Name=%s_Colour" % n,
        "                Begin Object Class=DistributionVectorConstant Name=%s_ColourValue" % n,
        "                    Constant=(X=%s,Y=%s,Z=%s)" % tuple(f(c) for c in rgb),
        "                End Object",
        "                Begin Object Class=DistributionFloatConstantCurve Name=%s_AlphaCurve" % n,
        "                    ConstantCurve=(Points=((InVal=0.000000,OutVal=%s),(InVal=0.500000,OutVal=1.000000),"
        "(InVal=1.000000,OutVal=0.000000)))" % ("1.000000" if once else "0.000000"),
        "                End Object",
        "                ColorOverLife=(Distribution=DistributionVectorConstant'%s_ColourValue')" % n,
        "                AlphaOverLife=(Distribution=DistributionFloatConstantCurve'%s_AlphaCurve')" % n,
        "            End Object",
        "            RequiredModule=VFXParticleModuleRequired'%s_Required'" % n,
        "            Modules=(ParticleModuleLifetime'%s_Lifetime',ParticleModuleSize'%s_Size',"
        "ParticleModuleColorOverLife'%s_Colour')" % (n, n, n),
        "        End Object",
        "        LODLevels=(ParticleLODLevel'%s_LOD0')" % n,
        "    End Object",
        "    Emitters=(VFXParticleSpriteEmitter'%s_Emitter')" % n,
        "End Object",
    ]
    return "\n".join(lines) + "\n"


def write(package, title, effects, extra=""):
    names = [e[0] for e in effects]
    assert len(names) == len(set(names)), package
    text = "// %s. Written by MakeBattleEffects.py.\n" % title + MATERIAL + "".join(system(*e) for e in effects) + extra
    with open(os.path.join(HERE, package + ".t3d"), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


TILE = """// The tension gauge's pieces: a texture times the instance's "Color", blended.
Begin Object Class=Material Name=M_BtlTile
    Begin Object Class=MaterialExpressionTextureSampleParameter2D Name=M_BtlTileTexture
        ParameterName="Texture"
        Texture=Texture2D'tx_btl_gauge_filled'
    End Object
    Begin Object Class=MaterialExpressionVectorParameter Name=M_BtlTileColor
        ParameterName="Color"
        DefaultR=1.000000
        DefaultG=1.000000
        DefaultB=1.000000
        DefaultA=1.000000
    End Object
    Begin Object Class=MaterialExpressionMultiply Name=M_BtlTileRGB
        A=(Expression=MaterialExpressionTextureSampleParameter2D'M_BtlTileTexture',Mask=1,MaskR=1,MaskG=1,MaskB=1)
        B=(Expression=MaterialExpressionVectorParameter'M_BtlTileColor',Mask=1,MaskR=1,MaskG=1,MaskB=1)
    End Object
    Begin Object Class=MaterialExpressionMultiply Name=M_BtlTileAlpha
        A=(Expression=MaterialExpressionTextureSampleParameter2D'M_BtlTileTexture',Mask=1,MaskA=1)
        B=(Expression=MaterialExpressionVectorParameter'M_BtlTileColor',Mask=1,MaskA=1)
    End Object
    EmissiveColor=(Expression=MaterialExpressionMultiply'M_BtlTileRGB')
    Opacity=(Expression=MaterialExpressionMultiply'M_BtlTileAlpha')
    BlendMode=2
    LightingModel=2
    TwoSided=1
    Expressions=(MaterialExpressionTextureSampleParameter2D'M_BtlTileTexture',MaterialExpressionVectorParameter'M_BtlTileColor',MaterialExpressionMultiply'M_BtlTileRGB',MaterialExpressionMultiply'M_BtlTileAlpha')
End Object
"""

# instance: (texture, (r, g, b, a), what it is)
GAUGE = [
    ("mi_btl_gauge_filled", "tx_btl_gauge_filled", (1.0, 1.0, 1.0, 1.0), "the filled part of the bar"),
    ("mi_btl_gauge_empty", "tx_btl_gauge_empty", (1.0, 1.0, 1.0, 1.0), "the empty part of the bar"),
    ("mi_btl_gauge_mark_low", "tx_btl_gauge_mark", (0.5, 0.7, 1.0, 1.0), "the low end's mark"),
    ("mi_btl_gauge_mark_high", "tx_btl_gauge_mark", (1.0, 0.5, 0.3, 1.0), "the high end's mark"),
]


def gauge_textures():
    def filled(x, y):
        return (255, max(0, 200 - 14 * y), 40 + 4 * x, 255)

    def empty(x, y):
        rim = y in (0, 7) or x in (0, 31)
        return (90, 90, 110, 255) if rim else (30, 30, 40, 220)

    def mark(x, y):
        return (255, 255, 255, 255) if 2 <= x <= 5 else (255, 255, 255, 96)

    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_gauge_filled", 32, 8, filled)
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_gauge_empty", 32, 8, empty)
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_gauge_mark", 8, 16, mark)


def gauge_instances():
    out = TILE
    for name, texture, (r, g, b, a), what in GAUGE:
        out += "\n".join([
            "// The tension gauge: %s." % what,
            "Begin Object Class=MaterialInstanceConstant Name=%s" % name,
            "    Parent=Material'M_BtlTile'",
            '    VectorParameterValues=((ParameterName="Color",R=%s,G=%s,B=%s,A=%s))' % (f(r), f(g), f(b), f(a)),
            '    TextureParameterValues=((ParameterName="Texture",ParameterValue=Texture2D\'%s\'))' % texture,
            "End Object",
        ]) + "\n"
    return out


if __name__ == "__main__":
    gauge_textures()
    write("MENU_1030_00_INTER", "The battle HUD's effects and the tension gauge's pieces", INTER, gauge_instances())
    write("MENU_1030_01_JA", "The battle HUD's localised effects (signals, verdicts)", LOCAL)
