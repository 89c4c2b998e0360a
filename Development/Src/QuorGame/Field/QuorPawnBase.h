// The battle pawn base.
//
// Least form until the pawn subsystem is built: the class and the fields
// the timeline's blend nodes and components read (the unit, the weapon
// type that picks a weapon branch, the mesh alpha effects fade with).
#pragma once

#include "Platform/Engine/Pawn.h"

class AQuorPawnBase : public AGamePawn
{
    DECLARE_CLASS(AQuorPawnBase, AGamePawn, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    int32 UnitIndex = -1;
    int32 CharacterId = -1;
    int32 WeaponType = -1;
    float MeshAlpha = 1.0f;
};
