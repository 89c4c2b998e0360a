// A 6 s cinematic of 20 tracks played frame by frame through the interp
// action (director with two cuts, fade and event tracks on the director
// group; two cameras and nine figures on move tracks, three of them also
// shown and hidden; slow motion, map colour and event keys on a group
// without an actor), against a plain loop that evaluates the same curves
// and key lists from flat records.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/MatineeTestKit.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
constexpr float CinematicSeconds = 6.0f;
// At this step the cinematic takes about 360 frames before it loops.
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int32 NumFigures = 9;
constexpr int32 NumToggled = 3;
// Three tracks on the director group, two camera moves, nine figure moves, three toggles and three
// on the effects group. The constructor and the plain loop both check their own track count
// against this.
constexpr int32 NumTracks = 3 + 2 + NumFigures + NumToggled + 3;
static_assert(NumTracks == 20);

// A move curve through four places over the cinematic, turning as it goes.
void FillMove(UInterpTrackMove* Move, int32 Seed)
{
    const float S = float(Seed);
    for (int32 K = 0; K < 4; ++K)
    {
        const float T = float(K) * 2.0f;
        Move->PosTrack.AddPoint(T, FVector(100.0f * S + 40.0f * K, 30.0f * K - 20.0f * S, 10.0f * (K % 2)),
                                CIM_CurveAuto);
        Move->EulerTrack.AddPoint(T, FVector(0.0f, 5.0f * K, 30.0f * K + S), CIM_CurveAuto);
    }
    // Automatic tangents depend on the neighbouring points, so they are set once all four are in.
    Move->PosTrack.AutoSetTangents(Move->LinCurveTension);
    Move->EulerTrack.AutoSetTangents(Move->AngCurveTension);
}

// Builds the world and the sequence, starts the interp action in its constructor and undoes it all
// in the destructor. The hooks it installs point back into this object, so it must stay at one
// address while they are set. The benchmarks may step it only when bReady is true.
struct FCinematic
{
    UWorld* World = nullptr;
    USequence* Sequence = nullptr;
    USeqAct_Interp* Interp = nullptr;
    UInterpData* Data = nullptr;
    TArray<AActor*> Cameras;
    TArray<AActor*> Figures;
    FMatineeTestVFXHook Hook;
    float FadeAmount = 0.0f;
    int32 EventCount = 0;
    bool bReady = false;

    // Needs Data to exist. The name given here is also what Bind uses for the variable link and
    // what the director's cuts use to name a camera group.
    UInterpGroup* AddGroup(const TCHAR* Name, UClass* Class = UInterpGroup::StaticClass())
    {
        UInterpGroup* G = ConstructObject<UInterpGroup>(Class, Data, FName(Name));
        G->GroupName = FName(Name);
        Data->InterpGroups.push_back(G);
        return G;
    }
    template <class T> T* AddTrack(UInterpGroup* G)
    {
        T* Track = ConstructObject<T>(G);
        G->InterpTracks.push_back(Track);
        return Track;
    }
    // Ties an actor to a group through a variable link whose description equals the group's name.
    // The link is added when the action has none by that name, and its index is then the last one.
    void Bind(UInterpGroup* G, AActor* Actor)
    {
        auto* Var = ConstructObject<USeqVar_Object>(Sequence);
        Var->ObjValue = Actor;
        Sequence->SequenceObjects.push_back(Var);
        const FString Desc = G->GroupName.ToString();
        int32 Idx = Interp->FindVariableLink(*Desc);
        if (Idx == INDEX_NONE)
        {
            Interp->VariableLinks.push_back(FSeqVarLink{{}, Desc});
            Idx = int32(Interp->VariableLinks.size()) - 1;
        }
        Interp->VariableLinks[size_t(Idx)].LinkedVariables.push_back(Var);
    }

    FCinematic()
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        // The map is loaded from disk, so a small folder tree with an actorless map is written for
        // it first.
        const std::filesystem::path Root = std::filesystem::temp_directory_path() / "MatineePlaybackBench";
        std::filesystem::create_directories(Root / "Binaries");
        std::filesystem::create_directories(Root / "QuorGame/Maps");
        // The unnamed stream closes at the end of the statement, so the map is complete before
        // LoadMap reads it.
        std::ofstream(Root / "QuorGame/Maps/BNC_0000.umap") << "// no actors\n";
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        FString Error;
        World = UWorld::LoadMap(TEXT("BNC_0000"), Error);
        // The base directory is changed for the load alone. This and the removal of the folder
        // come before the world is tested, so a failed load cleans up as well.
        GFileManager->SetBaseDir(FString());
        std::filesystem::remove_all(Root);
        // Leaves Interp null and bReady false. The destructor tests Interp for that, and the
        // benchmarks skip with an error.
        if (!World || !World->GetWorldInfo())
            return;
        World->AddToRoot();
        GWorld = World;
        World->GetWorldInfo()->bBegunPlay = true;
        if (!World->GetPlayerController(0))
            World->SpawnActor<APlayerController>();
        SetVFXHook(&Hook);
        // Captures this object, which is why the destructor puts an empty set of hooks back.
        GetInterpFadeHooks().SetFade = [this](float Amount, const FLinearColor&) { FadeAmount = Amount; };

        Sequence = ConstructObject<USequence>(World->GetPersistentLevel());
        World->GetPersistentLevel()->GameSequence = Sequence;
        Interp = ConstructObject<USeqAct_Interp>(Sequence);
        Sequence->SequenceObjects.push_back(Interp);
        Data = ConstructObject<UInterpData>(Sequence);
        Data->InterpLength = CinematicSeconds;
        Sequence->SequenceObjects.push_back(Data);
        // Relies on a new action coming with a link described as "Data"; the curve data is
        // attached through it.
        Interp->VariableLinks[size_t(Interp->FindVariableLink(TEXT("Data")))].LinkedVariables.push_back(Data);

        // Director: two cuts, a fade in and out, two beats.
        UInterpGroup* Director = AddGroup(TEXT("Director"), UInterpGroupDirector::StaticClass());
        auto* Cuts = AddTrack<UInterpTrackDirector>(Director);
        // The cut names must match the two camera groups made below. CamA is shown from 0 s, CamB
        // from 2.5 s and CamA again from 4.5 s.
        Cuts->CutTrack = {{0.0f, FName(TEXT("CamA"))}, {2.5f, FName(TEXT("CamB"))}, {4.5f, FName(TEXT("CamA"))}};
        auto* Fade = AddTrack<UInterpTrackFade>(Director);
        for (const auto& [T, V] : {std::pair{0.0f, 1.0f}, {0.5f, 0.0f}, {5.5f, 0.0f}, {6.0f, 1.0f}})
            Fade->AddCurvePoint(T, V, CIM_Linear);
        auto* Beats = AddTrack<UInterpTrackEvent>(Director);
        Beats->EventTrack = {{1.0f, FName(TEXT("Beat"))}, {3.0f, FName(TEXT("Beat"))}, {5.0f, FName(TEXT("Beat"))}};

        for (const TCHAR* Name : {TEXT("CamA"), TEXT("CamB")})
        {
            UInterpGroup* G = AddGroup(Name);
            auto* Move = AddTrack<UInterpTrackMove>(G);
            // True for the first camera only, as Cameras is still empty then. The plain loop reads
            // this flag to add the same look-ahead.
            Move->bLookAhead = Cameras.empty();
            // Seeds 20 and 21 keep the cameras' curves apart from those of the figures, which use
            // 0 to 8.
            FillMove(Move, int32(Cameras.size()) + 20);
            AActor* Camera = World->SpawnActor<ACameraActor>();
            Cameras.push_back(Camera);
            Bind(G, Camera);
        }
        for (int32 I = 0; I < NumFigures; ++I)
        {
            const FString Name = FString::Printf(TEXT("Figure%d"), I);
            UInterpGroup* G = AddGroup(*Name);
            FillMove(AddTrack<UInterpTrackMove>(G), I);
            if (I < NumToggled)
            {
                auto* Toggle = AddTrack<UInterpTrackQuorToggleHidden>(G);
                // Each figure is hidden for half a second, one second later than the figure before
                // it: figure 2 hides at 3.5 s and shows again at 4 s.
                Toggle->ToggleKeys = {{0.0f, QTH_Show}, {1.5f + I, QTH_Hide}, {2.0f + I, QTH_Show}};
            }
            AActor* Figure = World->SpawnActor<AActor>();
            Figures.push_back(Figure);
            Bind(G, Figure);
        }
        // This group is never bound to an actor; its tracks act without one.
        UInterpGroup* Effects = AddGroup(TEXT("Effects"));
        auto* Slomo = AddTrack<UInterpTrackQuorVFXSlomo>(Effects);
        for (const auto& [T, V] : {std::pair{0.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.25f}, {4.0f, 1.0f}})
            Slomo->AddCurvePoint(T, V, CIM_CurveAuto);
        auto* Colour = AddTrack<UInterpTrackVfxMapColor>(Effects);
        Colour->AddCurvePoint(0.0f, FVector(1.0f, 1.0f, 1.0f), CIM_CurveAuto);
        Colour->AddCurvePoint(3.0f, FVector(0.6f, 0.7f, 1.0f), CIM_CurveAuto);
        Colour->AddCurvePoint(6.0f, FVector(1.0f, 1.0f, 1.0f), CIM_CurveAuto);
        auto* Cues = AddTrack<UInterpTrackEvent>(Effects);
        Cues->EventTrack = {{0.5f, FName(TEXT("Cue"))}, {2.5f, FName(TEXT("Cue"))}, {4.5f, FName(TEXT("Cue"))}};

        // The descriptions of these two links equal the event names on the tracks. ClearImpulses
        // counts and clears the impulses found on the action's output links.
        Interp->OutputLinks.push_back(FSeqOpOutputLink{});
        Interp->OutputLinks.back().LinkDesc = TEXT("Beat");
        Interp->OutputLinks.push_back(FSeqOpOutputLink{});
        Interp->OutputLinks.back().LinkDesc = TEXT("Cue");

        // Looping lets the benchmark step for as many iterations as it likes without the cinematic
        // coming to an end.
        Interp->bLooping = true;
        // Groups, tracks, bindings and output links must all be in place by now, because the
        // instances counted below are made from them.
        Interp->InitInterp();
        Interp->Play();
        int32 Tracks = 0;
        for (UInterpGroupInst* Inst : Interp->GroupInst)
            Tracks += int32(Inst->TrackInst.size());
        // A track without an instance would make the two benchmarks compare unequal work, so the
        // scene counts as ready only with all 20.
        bReady = Tracks == NumTracks;
    }
    ~FCinematic()
    {
        // The action ends while its world and hooks are still there. The hooks are reset next,
        // then the world is unrooted, and the object system shuts down last.
        if (Interp)
            Interp->TermInterp();
        GetInterpFadeHooks() = FInterpFadeHooks();
        SetVFXHook(nullptr);
        GWorld = nullptr;
        if (World)
            World->RemoveFromRoot();
        UObject::StaticExit();
    }
    // Clears the impulses the event keys gave (the sequence would work them off).
    void ClearImpulses()
    {
        for (FSeqOpOutputLink& L : Interp->OutputLinks)
        {
            // Counts links rather than keys: two events on the same link within one frame add one.
            EventCount += L.bHasImpulse ? 1 : 0;
            L.bHasImpulse = false;
        }
    }
};

// Both benchmarks use this one instance, so the plain loop reads the very curves the action plays.
// It is built on first use and destroyed at program exit.
FCinematic& Cinematic()
{
    static FCinematic C;
    return C;
}

void BM_MatineeCinematicFrame(benchmark::State& State)
{
    FCinematic& C = Cinematic();
    if (!C.bReady)
    {
        State.SkipWithError("the benchmark cinematic did not start with its 20 track instances");
        return;
    }
    for (auto _ : State)
    {
        C.Interp->StepInterp(FrameSeconds);
        // Runs after every step, so impulses do not last into the next frame.
        C.ClearImpulses();
    }
    benchmark::DoNotOptimize(C.FadeAmount);
    State.SetItemsProcessed(int64_t(State.iterations()) * NumTracks);
}
BENCHMARK(BM_MatineeCinematicFrame)->Unit(benchmark::kMicrosecond);

// The same curves and keys from flat records: the place of each moved
// actor, the view target, the fade, slow motion and map colour, the visibility
// keys and the event keys passed since the last frame.
void BM_PlainCurveLoop(benchmark::State& State)
{
    FCinematic& C = Cinematic();
    if (!C.bReady)
    {
        State.SkipWithError("the benchmark cinematic did not start with its 20 track instances");
        return;
    }
    // Points at the track's own curves instead of copying them. Location keeps the last place,
    // which is passed to the next evaluation as its default.
    struct FMoveRecord
    {
        const FInterpCurveVector* Pos;
        const FInterpCurveVector* Euler;
        float Ahead;
        FVector Location;
        FRotator Rotation;
    };
    struct FToggleRecord
    {
        const TArray<FQuorToggleHiddenKey>* Keys;
        bool bHidden;
    };
    TArray<FMoveRecord> Moves;
    TArray<FToggleRecord> Toggles;
    TArray<const TArray<FEventTrackKey>*> Events;
    const TArray<FDirectorTrackCut>* Cuts = nullptr;
    const FInterpCurveFloat* Fade = nullptr;
    const FInterpCurveFloat* Slomo = nullptr;
    const FInterpCurveVector* Colour = nullptr;
    // Sorting the tracks by type happens once, before the timed loop, which then needs no casts
    // and no groups.
    for (UInterpGroup* G : C.Data->InterpGroups)
        for (UInterpTrack* T : G->InterpTracks)
        {
            if (auto* M = Cast<UInterpTrackMove>(T))
                Moves.push_back({&M->PosTrack, &M->EulerTrack, M->bLookAhead ? InterpMoveLookAheadSeconds : 0.0f,
                                 FVector(), FRotator()});
            else if (auto* H = Cast<UInterpTrackQuorToggleHidden>(T))
                Toggles.push_back({&H->ToggleKeys, false});
            else if (auto* E = Cast<UInterpTrackEvent>(T))
                Events.push_back(&E->EventTrack);
            else if (auto* D = Cast<UInterpTrackDirector>(T))
                Cuts = &D->CutTrack;
            else if (auto* F = Cast<UInterpTrackFade>(T))
                Fade = &F->FloatTrack;
            else if (auto* S = Cast<UInterpTrackQuorVFXSlomo>(T))
                Slomo = &S->FloatTrack;
            else if (auto* V = Cast<UInterpTrackVfxMapColor>(T))
                Colour = &V->VectorTrack;
        }
    // The 4 stands for the cuts, fade, slow motion and colour tracks, which are held as single
    // pointers: 11 moves + 3 toggles + 2 event lists + 4 = 20.
    if (int32(Moves.size() + Toggles.size() + Events.size()) + 4 != NumTracks || !Cuts || !Fade || !Slomo || !Colour)
    {
        State.SkipWithError("the flat records do not hold the cinematic's 20 tracks");
        return;
    }
    float Position = 0.0f;
    // Below zero, so that a key at time 0 would pass the "later than Last" test.
    float Last = -1.0f;
    int32 ViewCut = INDEX_NONE;
    float FadeAmount = 0.0f, Scale = 1.0f;
    FVector MapColour;
    int32 Fired = 0;
    auto Evaluate = [&](float T)
    {
        for (FMoveRecord& R : Moves)
        {
            // The look-ahead stops at the end of the cinematic instead of wrapping round to the
            // start.
            const float S = std::min(T + R.Ahead, CinematicSeconds);
            R.Location = R.Pos->Eval(S, R.Location);
            const FVector E = R.Euler->Eval(S, FVector());
            // Degrees become 65536 units per turn, so 90 degrees are 16384. The curve's Y, Z and X
            // fill the rotator in that order.
            R.Rotation = FRotator(int32(E.Y * (65536.0f / 360.0f)), int32(E.Z * (65536.0f / 360.0f)),
                                  int32(E.X * (65536.0f / 360.0f)));
        }
        // The last cut at or before T. At 3 s the first later cut is number 2, so the result is 1,
        // CamB. A time before the first cut would give -1.
        ViewCut = int32(std::upper_bound(Cuts->begin(), Cuts->end(), T,
                                         [](float V, const FDirectorTrackCut& K) { return V < K.Time; }) -
                        Cuts->begin()) -
                  1;
        FadeAmount = std::clamp(Fade->Eval(T, 0.0f), 0.0f, 1.0f);
        Scale = Slomo->Eval(T, 1.0f);
        MapColour = Colour->Eval(T, FVector(1.0f, 1.0f, 1.0f));
        for (FToggleRecord& R : Toggles)
        {
            const auto It = std::upper_bound(R.Keys->begin(), R.Keys->end(), T,
                                             [](float V, const FQuorToggleHiddenKey& K) { return V < K.Time; });
            // Hidden before the first key, and after it as the last key passed says. Figure 0 is
            // hidden at 1.7 s by its key at 1.5 s and shown again from 2 s.
            R.bHidden = It == R.Keys->begin() || (It - 1)->Action != QTH_Show;
        }
        for (const TArray<FEventTrackKey>* Keys : Events)
            for (const FEventTrackKey& K : *Keys)
                Fired += K.Time > Last && K.Time <= T ? 1 : 0;
        Last = T;
    };
    for (auto _ : State)
    {
        Position += FrameSeconds;
        // On passing the end the remainder is carried over, so 6.01 becomes 0.01. Such a frame
        // evaluates twice, at 0 and at the new position, and the first call sets Last to 0 for the
        // second.
        if (Position >= CinematicSeconds)
        {
            Position = std::fmod(Position, CinematicSeconds);
            Last = -1.0f;
            Evaluate(0.0f);
        }
        Evaluate(Position);
        // Every result is marked as used, so the compiler cannot drop the evaluation of a track.
        benchmark::DoNotOptimize(Moves.data());
        benchmark::DoNotOptimize(Toggles.data());
        benchmark::DoNotOptimize(ViewCut);
        benchmark::DoNotOptimize(FadeAmount);
        benchmark::DoNotOptimize(Scale);
        benchmark::DoNotOptimize(MapColour);
        benchmark::DoNotOptimize(Fired);
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * NumTracks);
}
BENCHMARK(BM_PlainCurveLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The two names must match the benchmark functions above, and their order is the order of the
    // times the callback gets: the action first, the plain loop second.
    return RunRatioMain(argc, argv, "BM_MatineeCinematicFrame", "BM_PlainCurveLoop",
                        [&](double Frame, double Plain)
                        {
                            std::printf("%d-track cinematic: interp action frame %.2f us, plain curve loop "
                                        "%.2f us; action / plain = %.2f\n",
                                        NumTracks, Frame, Plain, Frame / Plain);
                        });
}
