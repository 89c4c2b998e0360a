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
and the command window's and the result counters' pieces:
  tx_btl_command_00-03 32 x 32  command icons (attack, lock-up break, all unions, guard)
  tx_btl_command_frame 32 x 32  the icon's square frame
  tx_btl_command_cursor 64 x 16 the cursor row's bar, bright at its left end
  tx_btl_command_lock  32 x 32  the lock overlay's diagonal stripes
  tx_btl_command_mark  32 x 32  the union mark's disc with a rim
  tx_btl_result_plate  64 x 16  a counter's plate, fading out to the right
and the battle navigation map's pieces:
  tx_btl_navi_back     128 x 128 the radar behind the icons (mi_btl_navi_back)
  me1v_btl_naviicon31a 16 x 16  a trail segment of the attack line, a soft dot
MENU_1030_01_JA/ gets the counters' labels, 480 x 48 (drawn at 240 x 24),
rasterised as the title menu's labels are (MakeTitleTextures.py):
  tx_btl_result_turn ターン, tx_btl_result_defeat 撃破数,
  tx_btl_result_rank ランク, tx_btl_result_chain チェイン,
  tx_btl_result_defeat_unit 体 (after the defeat count), 48 x 48 (drawn at 24 x 24)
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
    # The command confirm dialog's glow behind its caption.
    ("ui_btl_command_confirm_001", LOOP, (1.0, 0.85, 0.4), 96, 1.2, 1, 0.6),
    # A special growth line's burst.
    ("ui_btl_growth_001", ONCE, (1.0, 0.95, 0.5), 48, 0.8, 1, 0.1),
    # The battle reward list's rows: a captured monster, a reward the hero took, a reward a member claims,
    # and the chain bonus landing on the money row and on an item row.
    ("ui_btl_result_021", LOOP, (1.0, 0.55, 0.3), 40, 1.0, 1, 0.5),
    ("ui_btl_result_022", LOOP, (0.6, 0.6, 0.7), 40, 1.0, 1, 0.5),
    ("ui_btl_result_023", LOOP, (1.0, 0.4, 0.3), 40, 1.0, 1, 0.5),
    ("ui_btl_result_011", ONCE, (1.0, 0.9, 0.3), 48, 0.5, 2, 0.1),
    ("ui_btl_result_012", ONCE, (0.5, 0.9, 1.0), 48, 0.5, 2, 0.1),
    # The battle navigation map: a union's icon, its lock-up look, a reinforcement marker, the attack
    # signal, and an icon stuck to the edge (white: the map tints them by union type).
    ("me1v_btl_naviicon01a_v101_vfx01", LOOP, (1.0, 1.0, 1.0), 28, 1.0, 2, 0.25),
    ("me1v_btl_naviicon11a_v101_vfx01", LOOP, (1.0, 1.0, 1.0), 36, 0.8, 2, 0.2),
    ("me1v_btl_naviicon21a_v001_vfx01", LOOP, (1.0, 1.0, 1.0), 28, 0.8, 1, 0.4),
    ("me1v_btl_naviicon03a_v001_vfx02", LOOP, (1.0, 1.0, 1.0), 44, 0.8, 1, 0.4),
    ("me1v_btl_naviicon02a_v101_vfx01", LOOP, (1.0, 1.0, 1.0), 18, 1.0, 2, 0.25),
    # The reward item list's category tab: the left and right arrows.
    ("ui_menu_tab_arrow_001", LOOP, (1.0, 0.9, 0.5), 20, 0.8, 1, 0.4),
    ("ui_menu_tab_arrow_002", LOOP, (1.0, 0.9, 0.5), 20, 0.8, 1, 0.4),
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
    bUsedWithParticleSubUV=1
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

# The command window's material widgets (the window sets their "Color") and the counters' plate.
PIECES = [
    ("mi_btl_command_cursor", "tx_btl_command_cursor", (1.0, 1.0, 1.0, 1.0), "the command window's cursor bar"),
    ("mi_btl_command_lock", "tx_btl_command_lock", (1.0, 1.0, 1.0, 1.0), "a locked command's overlay"),
    ("mi_btl_command_union_mark", "tx_btl_command_mark", (1.0, 1.0, 1.0, 1.0), "a command's union mark"),
    # One plate per counter: the counters fade on their own, and an instance draws in the colour set last.
    ("mi_btl_result_turn", "tx_btl_result_plate", (1.0, 1.0, 1.0, 1.0), "the turn counter's plate"),
    ("mi_btl_result_defeat", "tx_btl_result_plate", (1.0, 1.0, 1.0, 1.0), "the defeat counter's plate"),
    ("mi_btl_result_rank", "tx_btl_result_plate", (1.0, 1.0, 1.0, 1.0), "the rank counter's plate"),
    ("mi_btl_result_chain", "tx_btl_result_plate", (1.0, 1.0, 1.0, 1.0), "the chain counter's plate"),
    ("mi_btl_navi_back", "tx_btl_navi_back", (1.0, 1.0, 1.0, 1.0), "the navigation map's radar"),
]

RESULT_LABELS = {
    "tx_btl_result_turn": "ターン",
    "tx_btl_result_defeat": "撃破数",
    "tx_btl_result_rank": "ランク",
    "tx_btl_result_chain": "チェイン",
}
# Labels of one glyph, cut to 48 x 48 (drawn at 24 x 24).
RESULT_MARKS = {
    "tx_btl_result_defeat_unit": "体",
}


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


def piece_textures():
    def icon(shape):
        def pixel(x, y):
            cx, cy = x - 15.5, y - 15.5
            inside = {
                # a blade from bottom left to top right with a cross guard
                0: abs(cx + cy) <= 2.0 and -12 <= cx <= 12 or abs(cx - cy + 12) <= 1.5 and abs(cx + 6) <= 5,
                # a chain link cut through
                1: 7 <= (cx * cx + cy * cy) ** 0.5 <= 11 and abs(cx - cy) > 3 or abs(cx - cy) <= 1.5 and abs(cx) <= 12,
                # three arrow heads side by side
                2: any(abs(cy) <= 8 - abs(cx - c) * 2 and abs(cx - c) <= 4 for c in (-9, 0, 9)),
                # a shield
                3: abs(cx) <= 10 and -11 <= cy <= 2 or cy > 2 and abs(cx) <= 10 - (cy - 2) * 1.1,
            }[shape]
            return (255, 255, 255, 255) if inside else (0, 0, 0, 0)
        return pixel

    def frame(x, y):
        rim = x in (0, 1, 30, 31) or y in (0, 1, 30, 31)
        return (255, 220, 120, 255) if rim else (20, 24, 40, 160)

    def cursor(x, y):
        return (255, 255, 255, max(24, 150 - 2 * x) if 1 <= y <= 14 else 40)

    def lock(x, y):
        return (40, 40, 50, 200) if (x + y) % 8 < 4 else (90, 90, 100, 120)

    def mark(x, y):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        return (255, 255, 255, 255) if d <= 13 else (255, 255, 255, 0)

    def plate(x, y):
        rim = y in (0, 15)
        return (255, 220, 140, 255 - 3 * x) if rim else (20, 26, 44, 230 - 3 * x)

    for kind in range(4):
        MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_command_%02d" % kind, 32, 32, icon(kind))
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_command_frame", 32, 32, frame)
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_command_cursor", 64, 16, cursor)
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_command_lock", 32, 32, lock)
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_command_mark", 32, 32, mark)
    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_result_plate", 64, 16, plate)

    def radar(x, y):
        # A dark square with a rim, two rings and a cross through the middle.
        cx, cy = x - 63.5, y - 63.5
        d = (cx * cx + cy * cy) ** 0.5
        if x in (0, 1, 126, 127) or y in (0, 1, 126, 127):
            return (150, 190, 230, 255)
        if abs(d - 60) < 0.8 or abs(d - 30) < 0.8 or abs(cx) < 0.6 or abs(cy) < 0.6:
            return (90, 130, 170, 200)
        return (12, 22, 36, 200)

    def trail(x, y):
        d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
        return (255, 240, 180, max(0, min(255, int(255 * (1.0 - d / 7.5)))))

    MenuPng.write_png("MENU_1030_00_INTER", "tx_btl_navi_back", 128, 128, radar)
    MenuPng.write_png("MENU_1030_00_INTER", "me1v_btl_naviicon31a", 16, 16, trail)


def result_labels():
    import MakeTitleTextures as Title
    ft, face = Title.open_face()
    for name, text in RESULT_LABELS.items():
        MenuPng.write_png("MENU_1030_01_JA", name, Title.WIDTH, Title.HEIGHT,
                          Title.label_pixel(Title.coverage(ft, face, text)))
    # The label's glyph starts 16 texels in (the label margin): cut from 8 to 56.
    for name, text in RESULT_MARKS.items():
        pixel = Title.label_pixel(Title.coverage(ft, face, text))
        MenuPng.write_png("MENU_1030_01_JA", name, Title.HEIGHT, Title.HEIGHT, lambda x, y: pixel(x + 8, y))


def gauge_instances():
    out = TILE
    for name, texture, (r, g, b, a), what in GAUGE + PIECES:
        out += "\n".join([
            "// The %s: %s." % ("tension gauge" if name.startswith("mi_btl_gauge") else "battle windows", what),
            "Begin Object Class=MaterialInstanceConstant Name=%s" % name,
            "    Parent=Material'M_BtlTile'",
            '    VectorParameterValues=((ParameterName="Color",R=%s,G=%s,B=%s,A=%s))' % (f(r), f(g), f(b), f(a)),
            '    TextureParameterValues=((ParameterName="Texture",ParameterValue=Texture2D\'%s\'))' % texture,
            "End Object",
        ]) + "\n"
    return out


if __name__ == "__main__":
    gauge_textures()
    piece_textures()
    result_labels()
    write("MENU_1030_00_INTER", "The battle HUD's effects and the tension gauge's pieces", INTER, gauge_instances())
    write("MENU_1030_01_JA", "The battle HUD's localised effects (signals, verdicts)", LOCAL)
