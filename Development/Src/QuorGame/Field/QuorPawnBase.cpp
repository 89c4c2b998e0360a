#include "Development/Src/QuorGame/Field/QuorPawnBase.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorPawnBase)

void AQuorPawnBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AQuorPawnBase, UnitIndex, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, CharacterId, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, WeaponType, CPF_None);
    VDK_PROPERTY(AQuorPawnBase, MeshAlpha, CPF_None);
}
