// What the help pages hold alike: the value pages' change arrows, and the
// weapon and shield model pages' shown item and two model slots.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Platform/Core/CoreTypes.h"

class UObject;
class UParticleSystemComponent;

// What Function answers for Args; Otherwise, quietly, when it is not
// registered.
template <class... A> int32 PellHelp_CallOr(FBattleFunctionRef& Function, int32 Otherwise, A... Args)
{
    int32 Result = Otherwise;
    return Function.Call(Result, Args...) ? Result : Otherwise;
}

// The up and down change arrows of a value page, entry I beside value I.
struct FPellHelpArrows
{
    // Each arrow made, ups first, for the collector.
    void AddArrowReferences(TArray<UObject*>& Out) const;
    // Every arrow hidden.
    void HideArrows();
    // Every arrow released and both lists emptied.
    void ReleaseArrows();

    TArray<UParticleSystemComponent*> m_UpArrows;
    TArray<UParticleSystemComponent*> m_DownArrows;
};

struct FPellHelpModelSlots
{
    // Both preloads pending (neither handle -1).
    bool AreBothModelsLoading() const { return m_PreloadHandles[0] != -1 && m_PreloadHandles[1] != -1; }

    int32 ShownItem = -1;
    // Slots A (0) and B (1).
    // Preload handles: -1 none, -2 ready.
    int32 m_PreloadHandles[2] = {-1, -1};
    // Menu model indexes, -1 none.
    int32 m_Models[2] = {-1, -1};
    // equipment_model rows, -1 none.
    int32 m_ModelRows[2] = {-1, -1};
    uint8 m_Variations[2] = {0, 0};
    // define_eqbind_effect rows, -1 none.
    int32 m_EffectRows[2] = {-1, -1};
};
