// Damage numbers of a hit with their colour, the resist pop-up, and the damage
// and death events that maps' sequences listen to.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Pop-up colours: 0 damage to a monster, 1 damage to a player unit, 2 and 3
// recovery-type values from (or shown on) a player unit and a monster.
inline constexpr int32 POPUP_COLOR_COUNT = 4;

int32 UnitDamage_DispPopupDamage(int32 Caster, int32 Target, int32 Action, int32 AttackIndex, int32 HitLevel,
                                 int32 HitLevelMax, int32 CalcWork);
// The value to show for the hit, or -1 for none.
int32 UnitDamage_CalcPopUpDamage(int32 AttackIndex, int32 HitLevel, int32 HitLevelMax, int32 CalcWork);
int32 UnitDamage_CalcPopUpDamageColor(int32 Action, int32 Caster, int32 Target, int32 CalcWork);
// Shows Value on Unit; a colour outside 0-3 is reported and not shown.
int32 UnitDamage_RunNumberVorl(int32 Unit, int32 Colour, int32 Value, int32 bGround);
int32 UnitDamage_DispResistPopup(int32 Unit, int32 CalcWork);

int32 UnitDamage_SendEventMessageUnionDamaged(int32 Union);
int32 UnitDamage_SendEventMessageUnionDead(int32 Union);
int32 UnitDamage_SendEventMessageUnitDead(int32 Unit);
