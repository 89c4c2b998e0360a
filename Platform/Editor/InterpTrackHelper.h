// Matinee track helpers: the editor asks a track's helper before and after
// it makes a track or a key, so that the track's kind can refuse or fill in
// the new track or key. A track names its helper's class by a path
// "UnrealEd.<Class>" (the editor package's classes).
#pragma once

#include "Platform/Core/Object/Class.h"

class AActor;
class UInterpGroup;
class UInterpGroupInst;
class UInterpTrack;
class USeqAct_Interp;

// What the open Matinee editor works on: its action and its active group.
struct FInterpEditorContext
{
    USeqAct_Interp* Interp = nullptr;
    UInterpGroup* ActiveGroup = nullptr;
};

// The open Matinee editor's context; null while none is open (the editor
// sets it while it is open).
extern FInterpEditorContext* GInterpEditorContext;

class UInterpTrackHelper : public UObject
{
    DECLARE_CLASS(UInterpTrackHelper, UObject, CLASS_None, Editor)

public:
    // The actor of the active group's first group instance in the open
    // Matinee action; null when there is no open editor, no active group or
    // no instance of it.
    virtual AActor* GetGroupActor() const;
    // Before a track of the helper's kind is made: false cancels it.
    virtual bool ValidateNewTrack(UClass* /*TrackClass*/, bool /*bDuplicating*/) const { return true; }
    virtual void InitNewTrack(UInterpTrack* /*Track*/, bool /*bDuplicating*/, int32 /*TrackIndex*/) const {}
    // Before a key is added to Track at KeyTime: false adds no key.
    virtual bool ValidateNewKey(UInterpTrack* /*Track*/, float /*KeyTime*/) const { return true; }
    virtual void InitNewKey(UInterpTrack* /*Track*/, int32 /*KeyIndex*/) const {}
};

// The group instance of Group in Interp (the first one); null when none.
UInterpGroupInst* FindFirstGroupInstOf(USeqAct_Interp* Interp, UInterpGroup* Group);

// The helper the track names (its class default object); null when the
// track names none or its class is not a registered helper class.
UInterpTrackHelper* FindInterpTrackHelper(const UInterpTrack* Track);
