#!/usr/bin/env python3
"""Writes the guild adventure screen's pictures and effects (run from anywhere).

MENU_9100_10_INTER/ me1v_guild_01a / 02a / 03a 48 x 48, the guild emblems (plain guild,
                    guild of kind bit 1, guild of kind bit 2): a shield in steel, gold, violet
MENU_9100_02_JA/    me1x_questtab_icon06a (all), me1x_guildtab_icon01a (entered),
                    me1x_questtab_icon04a (cleared) 32 x 32: a dark plate with a white mark
MENU_1050_00_INTER/ tx_adv_glow 16 x 16 (a round white glow), tx_adv_marks 64 x 16 (four 16 x 16
                    marks: open ring, achieved star, cleared tick, new dot) and MENU_1050_00_INTER.t3d
                    with the glow material and the screen's effects: the decide and clear bursts
                    (which end), the achieved rows' loop, the tab hints and the achieved hint (looping)
"""
import os
import sys

sys.dont_write_bytecode = True
from MenuPng import write_png  # noqa: E402

ROOT = os.path.dirname(os.path.abspath(__file__))


def emblem(rgb):
    def pixel(x, y):
        cx = abs(x - 23.5)
        # A shield: straight sides down to row 28, then narrowing to a point.
        inside = 6 <= y < 42 and cx < (18 if y < 28 else 18 - (y - 28) * 1.2)
        if not inside:
            return (0, 0, 0, 0)
        edge = cx > 15 or y < 9
        return (*(tuple(min(255, c + 70) for c in rgb) if edge else rgb), 255)
    return pixel


def tab(kind):
    def pixel(x, y):
        plate = (40, 44, 60, 255)
        dx, dy = x - 15.5, y - 15.5
        if kind == "all":
            mark = abs(dx) < 9 and abs(dy) < 9 and (abs(dx) > 6 or abs(dy) > 6 or abs(dx - dy) < 1.5)
        elif kind == "entry":
            mark = 4 <= x <= 27 and y in range(8, 11) or 4 <= x <= 27 and y in range(15, 18) \
                or 4 <= x <= 19 and y in range(22, 25)
        else:
            mark = (abs(dy - 3) < 2 and -8 < dx < -1) or (abs(dy + dx - 2) < 2 and -2 < dx < 9)  # a tick
        return (250, 250, 250, 255) if mark else plate
    return pixel


def glow(x, y):
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    return (255, 255, 255, max(0, min(255, int(255 * (1 - d / 8)))))


def marks(x, y):
    kind, lx = divmod(x, 16)
    dx, dy = lx - 7.5, y - 7.5
    d = (dx * dx + dy * dy) ** 0.5
    if kind == 0:
        on, rgb = 4.5 < d < 7, (200, 200, 210)
    elif kind == 1:
        on, rgb = abs(dx) + abs(dy) < 7, (250, 200, 60)
    elif kind == 2:
        on, rgb = (abs(dy - 2 - dx) < 1.6 and -5 < dx < 0) or (abs(dy + dx - 1) < 1.6 and -1 < dx < 6), (90, 210, 120)
    else:
        on, rgb = d < 5, (240, 80, 70)
    return (*rgb, 255) if on else (0, 0, 0, 0)


def system(name, comment, count, interval, size, rgb, alpha, ending):
    """One glow sprite emitter; ending: it stops after 30 frames, else it loops."""
    n = name
    flags = "        EmitterFlags=40960\n        DurationFrames=30\n" if ending else ""
    return f"""// {comment}
Begin Object Class=VFXParticleSystem Name={n}
    Begin Object Class=VFXParticleSpriteEmitter Name={n}_Emitter
        EmitterName="Glow"
        Material=Material'M_AdvGlow'
        Begin Object Class=DistributionFloatConstant Name={n}_Count
            Constant={count:.6f}
        End Object
        ParticleCount=(Distribution=DistributionFloatConstant'{n}_Count')
        Begin Object Class=DistributionFloatConstant Name={n}_Interval
            Constant={interval:.6f}
        End Object
        SpawnInterval=(Distribution=DistributionFloatConstant'{n}_Interval')
{flags}        Begin Object Class=ParticleLODLevel Name={n}_LOD0
            Begin Object Class=VFXParticleModuleRequired Name={n}_Required
            End Object
            Begin Object Class=ParticleModuleLifetime Name={n}_Lifetime
                Begin Object Class=DistributionFloatConstant Name={n}_LifetimeValue
                    Constant=0.600000
                End Object
                Lifetime=(Distribution=DistributionFloatConstant'{n}_LifetimeValue')
            End Object
            Begin Object Class=ParticleModuleSize Name={n}_Size
                Begin Object Class=DistributionVectorConstant Name={n}_SizeValue
                    Constant=(X={size:.6f},Y={size:.6f},Z={size:.6f})
                End Object
                StartSize=(Distribution=DistributionVectorConstant'{n}_SizeValue')
            End Object
            Begin Object Class=ParticleModuleColorOverLife Name={n}_Colour
                Begin Object Class=DistributionVectorConstant Name={n}_ColourValue
                    Constant=(X={rgb[0]:.6f},Y={rgb[1]:.6f},Z={rgb[2]:.6f})
                End Object
                Begin Object Class=DistributionFloatConstantCurve Name={n}_AlphaCurve
                    ConstantCurve=(Points=((InVal=0.000000,OutVal={alpha[0]:.6f}),(InVal=0.500000,OutVal={alpha[1]:.6f}),(InVal=1.000000,OutVal=0.000000)))
                End Object
                ColorOverLife=(Distribution=DistributionVectorConstant'{n}_ColourValue')
                AlphaOverLife=(Distribution=DistributionFloatConstantCurve'{n}_AlphaCurve')
            End Object
            RequiredModule=VFXParticleModuleRequired'{n}_Required'
            Modules=(ParticleModuleLifetime'{n}_Lifetime',ParticleModuleSize'{n}_Size',ParticleModuleColorOverLife'{n}_Colour')
        End Object
        LODLevels=(ParticleLODLevel'{n}_LOD0')
    End Object
    Emitters=(VFXParticleSpriteEmitter'{n}_Emitter')
End Object
"""


MATERIAL = """// The guild adventure screen's effects, each one glow sprite over tx_adv_glow sized for the
// 1280 x 720 screen. Made by MakeGuildAdventureContent.py.
// The glow: the round texture in the particle's colour, added.
Begin Object Class=Material Name=M_AdvGlow
    Begin Object Class=MaterialExpressionTextureSample Name=M_AdvGlowShape
        Texture=Texture2D'tx_adv_glow'
    End Object
    Begin Object Class=MaterialExpressionVertexColor Name=M_AdvGlowTint
    End Object
    Begin Object Class=MaterialExpressionMultiply Name=M_AdvGlowColour
        A=(Expression=MaterialExpressionTextureSample'M_AdvGlowShape',Mask=1,MaskR=1,MaskG=1,MaskB=1)
        B=(Expression=MaterialExpressionVertexColor'M_AdvGlowTint',Mask=1,MaskR=1,MaskG=1,MaskB=1)
    End Object
    Begin Object Class=MaterialExpressionMultiply Name=M_AdvGlowAlpha
        A=(Expression=MaterialExpressionTextureSample'M_AdvGlowShape',Mask=1,MaskA=1)
        B=(Expression=MaterialExpressionVertexColor'M_AdvGlowTint',Mask=1,MaskA=1)
    End Object
    EmissiveColor=(Expression=MaterialExpressionMultiply'M_AdvGlowColour')
    Opacity=(Expression=MaterialExpressionMultiply'M_AdvGlowAlpha')
    BlendMode=3
    LightingModel=2
    TwoSided=1
    bUsedWithParticleSubUV=1
    Expressions=(MaterialExpressionTextureSample'M_AdvGlowShape',MaterialExpressionVertexColor'M_AdvGlowTint',MaterialExpressionMultiply'M_AdvGlowColour',MaterialExpressionMultiply'M_AdvGlowAlpha')
End Object
"""

SYSTEMS = [
    ("ui_adv_decide_001", "The decided row: a gold flash across the row that ends.", 3, 0.1, 240, (1.0, 0.85, 0.4), (1.0, 1.0), True),
    ("ui_adv_clear_001", "The detail panel's clear: a white burst that ends.", 4, 0.1, 200, (1.0, 1.0, 0.9), (1.0, 0.9), True),
    ("ui_adv_row_001", "An achieved row's mark: a gold pulse, looping.", 1, 0.5, 36, (1.0, 0.8, 0.3), (0.3, 1.0), False),
    ("ui_adv_hint_001", "The tab hints: a pale blue pulse, looping.", 1, 0.6, 28, (0.6, 0.8, 1.0), (0.3, 1.0), False),
    ("ui_adv_achieved_001", "The detail panel's achieved hint: a gold pulse, looping.", 1, 0.5, 40, (1.0, 0.8, 0.3), (0.3, 1.0), False),
]

if __name__ == "__main__":
    for n, rgb in enumerate([(120, 130, 150), (200, 160, 40), (130, 70, 170)], start=1):
        write_png("MENU_9100_10_INTER", "me1v_guild_%02da" % n, 48, 48, emblem(rgb))
    write_png("MENU_9100_02_JA", "me1x_questtab_icon06a", 32, 32, tab("all"))
    write_png("MENU_9100_02_JA", "me1x_guildtab_icon01a", 32, 32, tab("entry"))
    write_png("MENU_9100_02_JA", "me1x_questtab_icon04a", 32, 32, tab("clear"))
    write_png("MENU_1050_00_INTER", "tx_adv_glow", 16, 16, glow)
    write_png("MENU_1050_00_INTER", "tx_adv_marks", 64, 16, marks)
    with open(os.path.join(ROOT, "MENU_1050_00_INTER.t3d"), "w") as out:
        out.write(MATERIAL + "".join(system(*s) for s in SYSTEMS))
