// Building the battle parameters of a summoned unit: a party character
// computed at its summoner's parameter levels, or a monster at its summoner's
// battle level (1-99), with the formation corrections of Formation and Slot.
//
// Every operation returns -1 unless it says otherwise; a unit outside the
// record or a row outside its sheet is reported and nothing is built.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 BattleUnit_MakeParam_SummonPc(int32 Unit, int32 Character, int32 Summoner, int32 Formation, int32 Slot);
int32 BattleUnit_MakeParam_SummonMons(int32 Unit, int32 Monster, int32 Summoner, int32 Formation, int32 Slot);

// Summoned is the character's t_unit_param row, SummonerRow the summoner's.
int32 BattleUnit_MakeParam_SummonPc_BaseParam(int32 Unit, int32 Summoned, int32 SummonerRow);
// Base value of kind 0-5 at the summoner's level of that kind.
int32 BattleUnit_MakeParam_SummonPc_CalcBaseParam(int32 Summoned, int32 SummonerRow, int32 Kind);
int32 BattleUnit_MakeParam_SummonPc_CalcBaseApCharge(int32 Unit, int32 Summoned, int32 SummonerRow);
int32 BattleUnit_MakeParam_SummonPc_CalcBaseAttrDef(int32 Summoned, int32 Type);
int32 BattleUnit_MakeParam_SummonPc_CalcBaseAtkTypeDef(int32 Summoned, int32 Type);
// The character's start equipment, when its unit_battle_pc row exists.
int32 BattleUnit_MakeParam_SummonPc_BaseEqParam(int32 Unit, int32 Summoned);
// The slot steps take the character's unit_battle_pc row.
int32 BattleUnit_MakeParam_SummonPc_BaseEqParam_MainSlot(int32 Unit, int32 PcRow);
int32 BattleUnit_MakeParam_SummonPc_BaseEqParam_SubSlot(int32 Unit, int32 PcRow);
int32 BattleUnit_MakeParam_SummonPc_BaseEqParam_SubWeapon(int32 Unit, int32 PcRow);
int32 BattleUnit_MakeParam_SummonPc_BaseEqParam_Shield(int32 Unit, int32 PcRow);
int32 BattleUnit_MakeParam_SummonPcJinParam(int32 Unit, int32 Summoned, int32 SummonerRow, int32 Formation,
                                            int32 Slot);
int32 BattleUnit_MakeParam_SummonPcJinParam_CalcParam(int32 Unit, int32 Summoned, int32 SummonerRow,
                                                      int32 Kind, int32 Formation, int32 Slot);
int32 BattleUnit_MakeParam_SummonPcJinParam_CalcApCharge(int32 Unit, int32 Summoned, int32 SummonerRow);
int32 BattleUnit_MakeParam_SummonPcJinParam_CalcAttrDef(int32 Unit, int32 Summoned, int32 Type);
int32 BattleUnit_MakeParam_SummonPcJinParam_CalcTypeDef(int32 Unit, int32 Summoned, int32 Type);
