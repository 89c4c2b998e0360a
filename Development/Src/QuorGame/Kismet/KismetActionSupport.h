// Small helpers the game's Kismet actions share: link setup, linked actors,
// linked variables written, the first player's controller and the loading
// cover's progress. Internal to
// the Kismet library.
#pragma once

#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/World.h"

#include <initializer_list>

// Input and output links by name; the outputs are fired by the code.
inline void KismetAction_SetCodeLinks(USequenceOp* Op, std::initializer_list<const TCHAR*> Inputs,
                                      std::initializer_list<const TCHAR*> Outputs)
{
    Op->SetLinkNames(Inputs, Outputs);
    Op->bAutoActivateOutputLinks = false;
}

// Adds a variable link named Desc.
inline void KismetAction_AddVarLink(USequenceOp* Op, const TCHAR* Desc)
{
    Op->VariableLinks.push_back(FSeqVarLink{{}, FString(Desc)});
}

// The first actor of the object link Desc, or null.
inline AActor* KismetAction_LinkedActor(const USequenceOp* Op, const TCHAR* Desc)
{
    TArray<UObject**> Refs;
    Op->GetObjectVars(Refs, Desc);
    for (UObject** Ref : Refs)
        if (AActor* Actor = Cast<AActor>(*Ref))
            return Actor;
    return nullptr;
}

// Writes Value into every int variable of the link Desc.
inline void KismetAction_WriteIntVars(const USequenceOp& Op, const TCHAR* Desc, int32 Value)
{
    TArray<int32*> Values;
    Op.GetIntVars(Values, Desc);
    for (int32* V : Values)
        *V = Value;
}

// Writes Value into every float variable of the link Desc.
inline void KismetAction_WriteFloatVars(const USequenceOp& Op, const TCHAR* Desc, float Value)
{
    TArray<float*> Values;
    Op.GetFloatVars(Values, Desc);
    for (float* V : Values)
        *V = Value;
}

// The first player's controller, or null without a world.
inline APlayerController* KismetAction_FirstPlayerController()
{
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}

// The loading cover's progress through its link, 0 without one.
inline float KismetAction_NowLoadingRate()
{
    const auto& Fn = QuorSeqAction_GetLinks().NowLoadingGetRate;
    return Fn ? Fn() : 0.0f;
}
