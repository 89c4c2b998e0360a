// The small cinematic the Matinee tests edit: a 6 s interp action with a loop
// section from 1 s to 5 s and one group "Figure" of four tracks (face keys
// Talk.Hello at 1 s and Talk.Smile at 3.5 s, one node-control key at 2 s,
// the animation "Walk" at 0.5 s, movement keys at 0, 2.5 and 5 s along X).
#pragma once

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Platform/Engine/InterpTracks.h"

struct FMatineeCinematic
{
    USeqAct_Interp* Interp = nullptr;
    UInterpData* Data = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpTrackQuorPlayFaceFx* Face = nullptr;
    UInterpTrackAnimNodeCtrlInt* NodeCtrl = nullptr;
    UInterpTrackAnimControl* Anim = nullptr;
    UInterpTrackMove* Move = nullptr;
};

// The action made in Outer (the transient package when null).
inline FMatineeCinematic MakeMatineeCinematic(UObject* Outer = nullptr)
{
    FMatineeCinematic C;
    C.Interp = Outer ? ConstructObject<USeqAct_Interp>(Outer) : ConstructObject<USeqAct_Interp>();
    C.Data = ConstructObject<UInterpData>(C.Interp);
    C.Data->InterpLength = 6.0f;
    C.Data->EdSectionStart = 1.0f;
    C.Data->EdSectionEnd = 5.0f;
    C.Group = ConstructObject<UInterpGroup>(C.Data);
    C.Group->GroupName = FName(TEXT("Figure"));
    C.Face = ConstructObject<UInterpTrackQuorPlayFaceFx>(C.Group);
    C.Face->FaceFxKeys.resize(2);
    C.Face->FaceFxKeys[0].Time = 1.0f;
    C.Face->FaceFxKeys[1].Time = 3.5f;
    for (FQuorFaceFxKey& Key : C.Face->FaceFxKeys)
        Key.GroupName = FName(TEXT("Talk"));
    C.Face->FaceFxKeys[0].AnimName = FName(TEXT("Hello"));
    C.Face->FaceFxKeys[1].AnimName = FName(TEXT("Smile"));
    C.NodeCtrl = ConstructObject<UInterpTrackAnimNodeCtrlInt>(C.Group);
    C.NodeCtrl->Keys.resize(1);
    C.NodeCtrl->Keys[0].Time = 2.0f;
    C.NodeCtrl->Keys[0].Duration = 2.0f;
    C.NodeCtrl->Keys[0].BlendTime = 0.5f;
    C.Anim = ConstructObject<UInterpTrackAnimControl>(C.Group);
    C.Anim->AnimSeqs.resize(1);
    C.Anim->AnimSeqs[0].StartTime = 0.5f;
    C.Anim->AnimSeqs[0].AnimSeqName = FName(TEXT("Walk"));
    C.Move = ConstructObject<UInterpTrackMove>(C.Group);
    for (float Time : {0.0f, 2.5f, 5.0f})
    {
        C.Move->PosTrack.AddPoint(Time, FVector(Time * 100.0f, 0.0f, 0.0f), CIM_Linear);
        C.Move->EulerTrack.AddPoint(Time, FVector(), CIM_Linear);
    }
    C.Group->InterpTracks = {C.Face, C.NodeCtrl, C.Anim, C.Move};
    C.Data->InterpGroups = {C.Group};
    C.Interp->VariableLinks[0].LinkedVariables.push_back(C.Data);
    return C;
}
