// The MotionBuilder track file: an XML document (Shift_JIS unless it
// declares otherwise) that names the characters of a scene and the
// animation sequences each plays from which time.
//
//   <quortrack>
//     <actor name="Figure" SkeletalMesh="Pkg.Mesh" AnimSet="Pkg.Set" PhysicsAsset="Pkg.Physics">
//       <seq name="Walk" start="0.5"/> ...
//     </actor> ...
//   </quortrack>
//
// Every attribute may be left out: an actor without a name makes a group
// named None, an asset reference without "." (or one to an object that does
// not load) gives no asset, a "seq" without a name adds no key and one
// without a start plays from 0. An asset reference splits at its first ".":
// the package before it, the object's path after it.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

class USeqAct_Interp;

// One "actor" of a track file.
struct FMotionTrackActor
{
    struct FSeq
    {
        FString Name; // empty: adds no key
        float Start = 0.0f;
    };
    FString Name;
    FString SkeletalMesh, AnimSet, PhysicsAsset; // "Package.Object" or empty
    TArray<FSeq> Seqs;
};

// Reads a track file's bytes into OutActors. False with OutError naming the
// line and the fault for a document that does not read, a root other than
// "quortrack" or a start time that is not a finite number.
bool ReadMotionTrackText(std::string_view Bytes, TArray<FMotionTrackActor>& OutActors, FString& OutError);
bool ReadMotionTrackFile(const FString& Path, TArray<FMotionTrackActor>& OutActors, FString& OutError);

// Imports the file into Interp, the open Matinee action, in one undo step
// "ImportMotionBuilderTrack": per actor a skeletal mesh actor at the origin
// of the editor world (its mesh, animation set and physics asset), a group
// of Interp's data named after it (made unique with a counter) with one
// animation-control track holding a key per sequence, the group's instance
// in Interp, and an object variable of the actor in Interp's sequence linked
// to the group's variable link. A file that does not read, or an action
// without data or a sequence, changes nothing: false with OutError.
bool ImportMotionBuilderTrack(const FString& Path, USeqAct_Interp* Interp, FString& OutError);
// The same from actors already read.
bool ImportMotionBuilderTrackActors(const TArray<FMotionTrackActor>& Actors, USeqAct_Interp* Interp,
                                    FString& OutError);
