// MotionBuilder track files (".track" XML) from bytes, read and imported
// into an open Matinee sequence as the Matinee editor does: what reads makes
// one group per actor with its keys in time order, and its undo leaves the
// sequence as it was; what is refused names its fault and changes nothing.
// Seeds: the sample track, the attribute cases one by one, the encodings
// and malformed files.
#include "Development/Src/QuorEditor/MotionTrack/MotionTrackImport.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/World.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>
#include <string_view>

namespace
{
struct FTrackScene
{
    UEditorEngine* Editor = nullptr;
    UWorld* World = nullptr;
    USequence* Sequence = nullptr;
    USeqAct_Interp* Interp = nullptr;
    UInterpData* Data = nullptr;
};

FTrackScene& _Scene()
{
    static FTrackScene Scene = []
    {
        Fuzz_QuietLog();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        FTrackScene S;
        S.Editor = ConstructObject<UEditorEngine>();
        S.Editor->AddToRoot();
        S.Editor->Init();
        S.Editor->NewMap();
        S.World = S.Editor->GetEditorWorld();
        S.Sequence = ConstructObject<USequence>(S.World, NAME_None, RF_Transactional);
        S.Sequence->AddToRoot();
        S.Interp = ConstructObject<USeqAct_Interp>(S.Sequence, NAME_None, RF_Transactional);
        S.Data = ConstructObject<UInterpData>(S.Sequence, NAME_None, RF_Transactional);
        S.Interp->VariableLinks[0].LinkedVariables.push_back(S.Data);
        S.Sequence->SequenceObjects = {S.Interp, S.Data};
        S.Sequence->InitializeSequence();
        return S;
    }();
    return Scene;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FTrackScene& S = _Scene();
    const size_t ActorsBefore = S.World->GetActors().size();
    const size_t ObjectsBefore = S.Sequence->SequenceObjects.size();

    TArray<FMotionTrackActor> Actors;
    FString Error;
    if (!ReadMotionTrackText(std::string_view(reinterpret_cast<const char*>(Data), Size), Actors, Error))
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused file names no fault");
        FUZZ_CHECK(Actors.empty(), "a refused file handed actors back");
        return 0;
    }
    size_t Keys = 0;
    for (const FMotionTrackActor& Actor : Actors)
        for (const FMotionTrackActor::FSeq& Seq : Actor.Seqs)
        {
            FUZZ_CHECK(std::isfinite(Seq.Start), "a start time is not finite");
            Keys += FName(Seq.Name).IsNone() ? 0 : 1;
        }

    FUZZ_CHECK(ImportMotionBuilderTrackActors(Actors, S.Interp, Error), "a file that reads was not imported");
    FUZZ_CHECK(S.Data->InterpGroups.size() == Actors.size(), "not one group per actor");
    FUZZ_CHECK(S.Interp->GroupInst.size() == Actors.size(), "not one group instance per actor");
    FUZZ_CHECK(S.World->GetActors().size() == ActorsBefore + Actors.size(), "not one actor per character");
    size_t Made = 0;
    for (const UInterpGroup* Group : S.Data->InterpGroups)
    {
        FUZZ_CHECK(Group->InterpTracks.size() == 1, "a group without its one track");
        const auto* Track = Cast<UInterpTrackAnimControl>(Group->InterpTracks[0]);
        FUZZ_CHECK(Track, "the track is not an animation control");
        for (size_t K = 1; K < Track->AnimSeqs.size(); ++K)
            FUZZ_CHECK(Track->AnimSeqs[K - 1].StartTime <= Track->AnimSeqs[K].StartTime,
                       "keys out of time order");
        Made += Track->AnimSeqs.size();
        for (const UInterpGroup* Other : S.Data->InterpGroups)
            FUZZ_CHECK(Other == Group || !Other->GroupName.ToString().Equals(Group->GroupName.ToString()),
                       "two groups of one name");
    }
    FUZZ_CHECK(Made == Keys, "not one key per named sequence");

    if (!Actors.empty())
        FUZZ_CHECK(S.Editor->Undo(), "the import left no undo step");
    FUZZ_CHECK(S.Data->InterpGroups.empty() && S.Interp->GroupInst.empty() &&
                   S.World->GetActors().size() == ActorsBefore &&
                   S.Sequence->SequenceObjects.size() == ObjectsBefore && S.Interp->VariableLinks.size() == 1,
               "the undo left part of the import");
    S.Editor->Trans->Reset(TEXT("next input"));
    UObject::CollectGarbage();
    return 0;
}
