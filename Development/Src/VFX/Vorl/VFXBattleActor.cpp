/*
 * Plays a battle turn from the rows of the sequence sheet: Tick waits for the running timeline,
 * takes up the next row, runs its lead-in stages over as many frames as they need, starts the main
 * timeline and finally closes the list. The sheets are shared, writable state, so finished rows
 * are marked there and unit positions written back. Game code is reached through a table of
 * optional callbacks, where an unset one counts as a zero answer. A second, independent part runs
 * idle commands from their own sheet, one slot per row, and is cut short for units that a sequence
 * row needs.
 */
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"

#include "Development/Src/VFX/Vorl/VFXViewHiding.h"

#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceKinds.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_CLASS(AVFXBattleActor)

namespace
{
constexpr const TCHAR* SequenceSheet = TEXT("t_battle_sequence_list");
constexpr const TCHAR* MainWorkSheet = TEXT("t_battle_mainwork");
constexpr const TCHAR* IdleSheet = TEXT("t_battle_idle_list");
constexpr const TCHAR* UnitBattleSheet = TEXT("t_unit_battle");
constexpr const TCHAR* ActionSheet = TEXT("battle_action_data");
constexpr const TCHAR* EffectNameSheet = TEXT("define_effect_name");

constexpr int32 IdleRowBytes = 124;
constexpr int32 UnitRowBytes = 110 * 4;
// Byte 82 of an action's row: the radius (in 100s) of the units its play hides.
constexpr int32 ActionHideRadiusByte = 82;
// The resident wait counts a frame of 1/30 s.
constexpr float ResidentWaitStep = 1.0f / 30.0f;
// Resident requests looked back over when a sequence entry's is tested.
constexpr int32 ResidentRequestSpan = 15;
// "EX" timelines whose two digits name an action that needs no arts-skill sets.
constexpr int32 NoArtsSkillDigits[] = {24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 45};

// Actions whose hiding centres on a fixed point of the map.
struct FFixedHidePoint
{
    // First and Last are both inside the range, so action 2588 matches the entry 2587 to 2590 and
    // centres on X 9500, Y 2000. The height is not part of the entry and stays that of the caster.
    int32 First, Last;
    float X, Y;
};
constexpr FFixedHidePoint FixedHidePoints[] = {
    {2587, 2590, 9500.0f, 2000.0f}, {2609, 2612, 9500.0f, 2000.0f}, {2599, 2604, -250.0f, 0.0f},
    {2145, 2147, -250.0f, 0.0f},    {30, 30, -250.0f, 0.0f},        {2156, 2158, -1445.9f, 1723.8f},
    {2135, 2135, -963.9f, 1149.2f}, {28, 28, -2348.9f, 855.7f},
};

// Approach points: reach below this looks for blockers; turns tried on a blocked map.
constexpr float BlockerReachLimit = 2100.0f;
// Together with the first placement, 15 retries of 4096 units test 16 headings, 22.5 degrees
// apart. A sixteenth retry would add up to 65536 and come back to the first heading.
constexpr int32 ApproachRetries = 15;
constexpr int32 ApproachRetryTurn = 4096;

// The const is cast away because rows are edited in place: cut rows, main work words and unit
// words are written straight into the sheet, and later readers of the sheet see them. Callers must
// expect null.
uint8* _RowBytes(const TCHAR* Sheet, int32 Row, int32 MinBytes)
{
    return const_cast<uint8*>(VorlSheet_RowBytes(Sheet, Row, MinBytes));
}

// Sheet words are little-endian and go through the byte-order helpers. A null row reads as -1,
// which the many "is it at least 0" tests take for an unset field, so callers can read optional
// fields without checking the row first.
int32 _Word(const int32* Row, int32 N)
{
    return Row ? int32(appLoadLittle32(reinterpret_cast<const uint8*>(Row + N))) : -1;
}

void _SetWord(int32* Row, int32 N, int32 Value)
{
    if (Row)
        appStoreLittle32(reinterpret_cast<uint8*>(Row + N), uint32(Value));
}

// Idle rows are addressed by byte offset rather than by word number: offset 104 is word 26.
// Offsets must be multiples of 4, or the division picks the word that contains them.
int32 _IdleField(const int32* Row, int32 Offset)
{
    return _Word(Row, Offset / 4);
}

int32* _SequenceRow(int32 Row)
{
    return reinterpret_cast<int32*>(_RowBytes(SequenceSheet, Row, FQuorSceneRecord::Words * 4));
}

// The row is requested with just enough bytes to hold the word, so word 3 asks for 16. Word 3
// mirrors CurrentIndex, and word 2 is set to the number of rows left when the list is cut.
void _SetMainWork(int32 Word, int32 Value)
{
    _SetWord(reinterpret_cast<int32*>(_RowBytes(MainWorkSheet, 0, (Word + 1) * 4)), Word, Value);
}

int32 _MainWork(int32 Word)
{
    return _Word(reinterpret_cast<int32*>(_RowBytes(MainWorkSheet, 0, (Word + 1) * 4)), Word);
}

// Does nothing for actors that are not pawns and for pawns without a unit index, so callers can
// pass whatever actor a request holds.
void _SetUnitWord(const AActor* Pawn, int32 Word, int32 Value)
{
    const auto* P = Cast<AQuorPawnBase>(Pawn);
    if (P && P->UnitIndex >= 0)
        _SetWord(reinterpret_cast<int32*>(_RowBytes(UnitBattleSheet, P->UnitIndex, UnitRowBytes)), Word,
                 Value);
}

AQuorPawnBase* _UnitPawn(int32 Unit)
{
    AQuorBattle* Host = Unit >= 0 ? FVFXVorlManager::GetQuorBattle() : nullptr;
    return Host ? Host->GetUnitPawn(Unit) : nullptr;
}

FVorlBattleActorLinks& L()
{
    return GetBattleActorLinks();
}

// Calls a callback if it is set and otherwise returns a zero value of its type. An unset
// IsStopRequesting therefore means "no stop" and an unset IsAreaBlocked means "free". A new
// callback should be phrased so that false, 0 or null is a harmless answer.
template <class R, class... A, class... V> R _Ask(const std::function<R(A...)>& Slot, V... Values)
{
    if (Slot)
        return Slot(Values...);
    if constexpr (!std::is_void_v<R>)
        return R{};
}

void _StopCameraTracks()
{
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        Global->StopAllVorl();
}

void _ShowUnits(int32 Group)
{
    if (FVorlBattleHostView* Host = FVFXVorlManager::GetBattleHostView())
        Host->ShowFadeGroup(Group, GetVorlViewTuning().VorlCompassShowUnitAlpha);
}

void _SetLod(int32 Mode)
{
    if (FVorlBattleHostView* Host = FVFXVorlManager::GetBattleHostView())
        Host->SetLodAndShadowMode(Mode);
}

// A null play counts as finished. Tick relies on this for an absent Companion, and the idle code
// for an absent second play.
bool _IsFinished(const UVFXVorlComponent* Play)
{
    return !Play || Play->IsStopped() || Play->IsFinished(nullptr);
}

// The holder is cleared before the play is ended, so nothing reached from EndVorl can find the old
// pointer in it, and a second call on the same holder does nothing.
void _End(UVFXVorlComponent*& Play)
{
    if (UVFXVorlComponent* P = std::exchange(Play, nullptr))
        FVFXVorlManager::EndVorl(P);
}

// The moved mark, unless the battle camera is at rest.
void _MarkMoved(AActor* Pawn)
{
    if (!VorlBattle_IsCameraAtRest())
        Pawn->ActorFlags |= ACTORBATTLE_MovedByTimeline;
}

// The answer is false just for names that start with "EX" and two digits from the table: "EX24"
// needs no sets, while "EX26", "EX2" and names with other beginnings do.
bool _NeedsArtsSkillSets(const FString& Name)
{
    if (!Name.StartsWith(TEXT("EX")) || Name.Len() < 4)
        return true;
    const TCHAR A = Name[2], B = Name[3];
    if (A < '0' || A > '9' || B < '0' || B > '9')
        return true;
    const int32 Digits = int32(A - '0') * 10 + int32(B - '0');
    return std::find(std::begin(NoArtsSkillDigits), std::end(NoArtsSkillDigits), Digits) ==
           std::end(NoArtsSkillDigits);
}

// The signed 16-bit difference of two angles.
int32 _AngleDiff(int32 A, int32 B)
{
    // Going through 16 bits wraps the difference to the short way round: 0x0100 minus 0xFF00 gives
    // +512, not -65024. A difference of exactly half a turn comes out as -32768.
    return int32(int16(uint16(uint32(A) - uint32(B))));
}

void _SetYaw(AActor* Pawn, int32 Yaw)
{
    FRotator R = Pawn->Rotation;
    R.Yaw = Yaw & 0xFFFF;
    Pawn->SetRotation(R);
}
} // namespace

FVorlBattleActorLinks& GetBattleActorLinks()
{
    static FVorlBattleActorLinks Links;
    return Links;
}

// False only in the editor while no game is running there. In that state timelines are previewed
// without most of the callbacks, hiding and stages.
bool VorlBattle_IsGameMode()
{
    return !GIsEditor || GIsGame;
}

// Converts a direction to angle units, rounded, with values up to 32768 on either side of zero:
// (0, 1) gives 16384 and (0, 0) gives 0. The result is not masked, so callers mask it or take a
// wrapped difference before comparing it with a rotation.
int32 VorlBattle_YawOf(float X, float Y)
{
    return int32(std::lround(std::atan2(Y, X) * 65535.0 / (2.0 * std::numbers::pi)));
}

// Tests exactly the state that VorlBattle_ResetCameraState leaves behind, so the two must change
// together. Without a battle camera the answer is true, and then pawns do not receive the moved
// mark.
bool VorlBattle_IsCameraAtRest()
{
    const FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera();
    if (!Camera)
        return true;
    const FVorlCameraState& S = Camera->State;
    return !S.Current && S.BlendWeight == 0.0f && S.TransitionTime == 0.0f && S.bForceSnap;
}

// A group of 0 or more is also queued in the show list of the camera state; a negative one resets
// the camera and queues nothing.
void VorlBattle_ResetCameraState(int32 Group)
{
    FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera();
    if (!Camera)
        return;
    FVorlCameraState& S = Camera->State;
    S.Current = nullptr;
    S.BlendWeight = S.TransitionTime = 0.0f;
    S.bForceSnap = true;
    if (Group >= 0)
        S.ShowList.push_back(Group);
}

void VorlBattle_FaceTarget(AActor* Caster, AActor* Target)
{
    if (!Caster || !Target)
        return;
    // The yaw from target to caster, turned by half a circle, is the yaw from caster to target.
    // With the caster at (0, 0) and the target at (100, 0), YawOf(-100, 0) is 32768, and taking
    // off 0x8000 leaves 0.
    const int32 Yaw =
        (VorlBattle_YawOf(Caster->Location.X - Target->Location.X, Caster->Location.Y - Target->Location.Y) -
         0x8000) &
        0xFFFF;
    _SetUnitWord(Caster, 105, Yaw);
    // If the saved rotation already faces the target, the whole saved rotation is restored, pitch
    // and roll included, and no moved mark is set. Otherwise the saved yaw is changed as well, so
    // a later return to the saved rotation keeps the new facing. Unit word 105 is written in both
    // cases.
    if ((Caster->SavedRotation.Yaw & 0xFFFF) == Yaw)
    {
        Caster->SetRotation(Caster->SavedRotation);
        return;
    }
    _MarkMoved(Caster);
    Caster->SavedRotation.Yaw = Yaw;
    _SetYaw(Caster, Yaw);
}

// ---------------------------------------------------------------------------
// Object

void AVFXBattleActor::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The garbage collector learns of these raw pointers only through this list. A new member that
    // holds a component has to be added here, or the component may be collected while it is still
    // in use.
    Super::AddReferencedObjects(Out);
    for (const TArray<UVFXVorlComponent*>* List : {&CurrentVorls, &StageVorls, &PendingVorls})
        for (UVFXVorlComponent* Play : *List)
            if (Play)
                Out.push_back(Play);
    for (UParticleSystemComponent* Effect : KeptParticles)
        if (Effect)
            Out.push_back(Effect);
    for (const FVorlIdleSlot& Slot : IdleSlots)
        for (UVFXVorlComponent* Play : {Slot.Main, Slot.Second})
            if (Play)
                Out.push_back(Play);
    for (UVFXVorlComponent* Play : {TurnVorl, Current, Companion, Reserved})
        if (Play)
            Out.push_back(Play);
}

// Drops the references without ending the plays, and leaves Current and the idle slots alone.
// CurrentIndex is kept too, but with no entries left CurrentRow returns null.
void AVFXBattleActor::ClearLists()
{
    CurrentVorls.clear();
    StageVorls.clear();
    KeptParticles.clear();
    PendingVorls.clear();
    PlayRequests.clear();
}

void AVFXBattleActor::FinishDestroy()
{
    _End(Current);
    Companion = Reserved = nullptr;
    ReservedHandle = 0;
    PlayRequests.clear();
    IdleSlots.clear();
    Super::FinishDestroy();
}

// Null before the list starts and past its end. _Word turns that null into -1, so the row's kind
// can be read without another check.
const int32* AVFXBattleActor::CurrentRow() const
{
    return CurrentIndex >= 0 && CurrentIndex < int32(PlayRequests.size())
               ? PlayRequests[size_t(CurrentIndex)].SequenceCommand
               : nullptr;
}

// ---------------------------------------------------------------------------
// The list

void AVFXBattleActor::ResetSequence(int32 Index)
{
    // Makes the given row start from nothing: no stage counts as begun, and the flags let
    // TakeUpRow take the row and run its first-action step again. The entries are not rebuilt
    // here, so a caller that changed the sheet must do that itself.
    CurrentIndex = Index;
    _SetMainWork(3, Index);
    std::fill(std::begin(StageHandles), std::end(StageHandles), VSTAGE_NotStarted);
    PreStageHandle = VSTAGE_NotStarted;
    ReservedHandle = 0;
    RowPace = 0.2f;
    BattleState.Flags &= ~VBATTLE_AbortRow;
    BattleState.Flags |= VBATTLE_ListReset | VBATTLE_FirstAction | VBATTLE_AdvanceAllowed;
}

// Keeps the first two different unions in order of appearance and ignores later ones: 4, 4, 7, 9
// leaves 4 and 7. A negative value marks a free place, which is why the start values -1 and -2
// both work.
void AVFXBattleActor::NoteActingUnion(int32 Union)
{
    if (FirstActingUnion < 0)
        FirstActingUnion = Union;
    else if (Union != FirstActingUnion && SecondActingUnion < 0)
        SecondActingUnion = Union;
}

// Creates one entry per sheet row up to the first empty row, so that an entry's index is also its
// row number. The vector is refilled, so pointers and references to earlier entries are invalid
// afterwards. CurrentIndex must be set before the call.
void AVFXBattleActor::BuildSequenceEntries()
{
    const int32 Rows = VorlSheet_RowCount(SequenceSheet);
    PlayRequests.clear();
    PlayRequests.reserve(size_t(std::max(Rows, 0)));
    FirstActingUnion = -1;
    SecondActingUnion = -2;
    for (int32 Index = 0; Index < Rows; ++Index)
    {
        int32* Row = _SequenceRow(Index);
        if (!Row || _Word(Row, 0) == BTLSEQ_CMDTYPE_EMPTY)
            break;
        FVorlPlayParam Entry;
        // Rows already passed get an entry with nothing but the row pointer. They must stay in the
        // list to keep indices and rows aligned, but their pawns and timeline names are not looked
        // up again.
        if (Index >= CurrentIndex)
        {
            const int32 Kind = _Word(Row, 0);
            if (Kind == BTLSEQ_CMDTYPE_SINGLE)
            {
                for (int32 Word : {3, 5})
                    if (const int32 Unit = _Word(Row, Word); Unit >= 0)
                        NoteActingUnion(Unit / QUOR_UNITS_PER_UNION);
                AQuorPawnBase* Caster = _UnitPawn(_Word(Row, 3));
                Entry.Caster = Caster;
                Entry.Target = _UnitPawn(_Word(Row, 5));
                Entry.SeqIdx = Index;
                Entry.ActionIdx = _Word(Row, 4);
                Entry.ArtsSkillId = VorlBattle_GetActionMotionId(Entry.ActionIdx) * 10;
                Entry.vfxReaction = uint8(_Word(Row, 14));
                if (_Word(Row, 15) & 1)
                    Entry.PlayFlags |= VORLPLAY_CounterSucceeded;
                Entry.HitLevel = uint8(_Word(Row, 19));
                // Bit 0 of the result says that the timeline needs resident data. RunUnitAction
                // then holds the row back until that data is ready or the wait is given up.
                if (BuildBattleVorlName(false, Caster, Entry.ActionIdx, Entry.VorlName) & 1)
                    Entry.PlayFlags |= VORLPLAY_NeedsResident;
            }
            else if (Kind == BTLSEQ_CMDTYPE_MESSAGE)
                Entry.Caster = _Ask(L().FindSceneActor, _Word(Row, 3));
        }
        Entry.SequenceCommand = Row;
        PlayRequests.push_back(Entry);
    }
    SequenceEntryCount = int32(PlayRequests.size());
}

void AVFXBattleActor::StartCommandSequence()
{
    // The reset comes first because BuildSequenceEntries fills in only rows from CurrentIndex on.
    // With an old index, the rows before it would be left without caster, target and name.
    ResetSequence(0);
    BuildSequenceEntries();
}

void AVFXBattleActor::AdvanceSequence()
{
    const int32 Count = int32(PlayRequests.size());
    if (CurrentIndex >= 0 && CurrentIndex < Count)
    {
        FVorlPlayParam& Entry = PlayRequests[size_t(CurrentIndex)];
        // The kind is read before the row is overwritten with CUT, since both the release of
        // resources and the end callback depend on it. The mark goes into the sheet, so a later
        // rebuild sees the row as done, and rows that were already cut are not reported a second
        // time.
        const int32 Kind = _Word(Entry.SequenceCommand, 0);
        if (Kind == BTLSEQ_CMDTYPE_SINGLE)
            ReleaseEntryResources(Entry);
        _SetWord(Entry.SequenceCommand, 0, BTLSEQ_CMDTYPE_CUT);
        if (Kind != BTLSEQ_CMDTYPE_CUT && Kind != BTLSEQ_CMDTYPE_EMPTY)
            _Ask(L().EndCallback, CurrentIndex, Count);
    }
    ++CurrentIndex;
    _SetMainWork(3, CurrentIndex);
    std::fill(std::begin(StageHandles), std::end(StageHandles), VSTAGE_NotStarted);
    PreStageHandle = VSTAGE_NotStarted;
    ReservedHandle = 0;
    RowPace = 1.0f;
    BattleState.Flags &= ~(VBATTLE_Preparing | VBATTLE_AbortRow);
    BattleState.Flags |= VBATTLE_ListReset | VBATTLE_FirstAction | VBATTLE_AdvanceAllowed;
    // Past the last row, the play that just ended its row is handed to TurnVorl, which TurnEnd
    // ends later. Tick therefore has to clear Current after this call and not before it. HoldTimer
    // delays EndOfList by one second.
    if (CurrentIndex >= Count)
    {
        TurnVorl = Current;
        HoldTimer = 1.0f;
        if (VorlBattle_IsGameMode())
            _Ask(L().ResetUnitPawnsAfterTurn);
    }
}

void AVFXBattleActor::SetBackCommand(int32 Row)
{
    const int32 Rows = VorlSheet_RowCount(SequenceSheet);
    int32 End = -1;
    for (int32 I = 0; I < Rows && End < 0; ++I)
        if (_Word(_SequenceRow(I), 0) == BTLSEQ_CMDTYPE_EMPTY)
            End = I;
    int32* From = _SequenceRow(Row);
    if (End < 1 || !From)
        return;
    int32* Last = _SequenceRow(End - 1);
    if (Last != From)
        std::copy(From, From + FQuorSceneRecord::Words, Last);
    _SetWord(From, 0, BTLSEQ_CMDTYPE_CUT);
    for (int32 I = std::max(CurrentIndex, 0); I < Rows; ++I)
        if (const int32* R = _SequenceRow(I); R && _Word(R, 0) >= 0)
        {
            ResetSequence(I);
            break;
        }
    _SetMainWork(2, _MainWork(2) + 1);
}

void AVFXBattleActor::CutSequenceList(int32 N)
{
    const int32 Rows = VorlSheet_RowCount(SequenceSheet);
    if (N <= 0 || Rows <= 0)
        return;
    N = std::min(N, Rows);
    // Counts the rows that survive the cut. With 10 sheet rows, 5 of them used, and N = 2, rows 2,
    // 3 and 4 survive and Kept is 3.
    int32 Kept = 0;
    while (N + Kept < Rows && _Word(_SequenceRow(N + Kept), 0) != BTLSEQ_CMDTYPE_EMPTY)
        ++Kept;
    // Rows move down in ascending order, so each source row is read before it is overwritten
    // itself. In the example above, rows 0 to 7 take rows 2 to 9, and rows 8 and 9 become empty.
    for (int32 I = 0; I < Rows; ++I)
    {
        int32* To = _SequenceRow(I);
        if (I + N < Rows)
            std::copy(_SequenceRow(I + N), _SequenceRow(I + N) + FQuorSceneRecord::Words, To);
        else
            std::fill(To, To + FQuorSceneRecord::Words, BTLSEQ_CMDTYPE_EMPTY);
    }
    _SetMainWork(2, Kept);
    StartCommandSequence();
    // The running play keeps going while its row moves, so its index is moved along: with N = 2,
    // index 3 becomes 1. An index below N turns negative, as its row is gone.
    if (Current)
        Current->GetPlayParam().SeqIdx -= N;
}

void AVFXBattleActor::TurnEnd()
{
    BattleState.Flags &= ~VBATTLE_Turn;
    _End(TurnVorl);
    _StopCameraTracks();
}

// Looks for the next unit action after the current row. Messages, cut rows and other kinds are
// passed over, but a lockup, reinforcement or empty row ends the search with null. The pointer
// leads into PlayRequests and is valid until the entries are rebuilt.
FVorlPlayParam* AVFXBattleActor::FindNextActionEntry()
{
    for (int32 I = CurrentIndex + 1; I < int32(PlayRequests.size()); ++I)
    {
        const int32 Kind = _Word(PlayRequests[size_t(I)].SequenceCommand, 0);
        if (Kind == BTLSEQ_CMDTYPE_SINGLE)
            return &PlayRequests[size_t(I)];
        if (Kind == BTLSEQ_CMDTYPE_LOCKUP || Kind == BTLSEQ_CMDTYPE_REINFORCE || Kind == BTLSEQ_CMDTYPE_EMPTY)
            return nullptr;
    }
    return nullptr;
}

// True for the kinds that TakeUpRow does not run but steps past, cut rows among them. A row
// outside the list gives false.
bool AVFXBattleActor::IsForeignSequenceKind(int32 Row) const
{
    if (Row < 0 || Row >= int32(PlayRequests.size()))
        return false;
    const int32 Kind = _Word(PlayRequests[size_t(Row)].SequenceCommand, 0);
    return Kind != BTLSEQ_CMDTYPE_SINGLE && Kind != BTLSEQ_CMDTYPE_MESSAGE && Kind != BTLSEQ_CMDTYPE_LOCKUP &&
           Kind != BTLSEQ_CMDTYPE_REINFORCE;
}

// ---------------------------------------------------------------------------
// The frame

bool AVFXBattleActor::RunStage(float /*Delta*/, int32& Handle, int32 SheetId, FVorlPlayParam& Entry,
                               int32 Message, bool bMayFinish, bool bFaceTarget, bool bForceWait)
{
    // Drives one stage timeline across frames and returns true while the stage holds up its row.
    // Handle carries the state: NotStarted, then the positive serial of the play, then Done.
    // Callers return on true and call again next frame; a stage that is done gives false at once,
    // so control falls through to the next one.
    if (Handle == VSTAGE_NotStarted)
    {
        // A negative sheet id means that the row has no such stage. This, like a play that fails
        // to start, marks the stage done in the same frame, without opening its message.
        if (SheetId < 0)
        {
            Handle = VSTAGE_Done;
            return false;
        }
        // A request left over from an earlier stage would otherwise end this one as soon as it
        // loops.
        bStageEndRequested = false;
        FVorlPlayParam Request;
        Request.Caster = Entry.Caster;
        Request.PlayFlags |= Entry.PlayFlags & VORLPLAY_FollowedByCamera;
        const int32 Serial = FVFXVorlManager::PlayVorlBySheetId(Request, SheetId);
        if (Serial <= 0)
        {
            Handle = VSTAGE_Done;
            return false;
        }
        Handle = Serial;
        if (auto* Pawn = Cast<AQuorPawnBase>(Entry.Caster))
            Pawn->PawnFlags &= ~(PAWNFLAG_TurnStageA | PAWNFLAG_TurnStageEnd);
        if (bFaceTarget && Entry.Caster && Entry.Target)
            VorlBattle_FaceTarget(Entry.Caster, Entry.Target);
        if (UVFXVorlComponent* Play = FVFXVorlManager::FindRunningVorl(Serial))
            Play->GetPlayParam().SeqIdx = CurrentIndex;
        if (Message >= 0)
            _Ask(L().OpenSeqMessage, Message);
        return true;
    }
    if (Handle <= 0)
        return false;
    UVFXVorlComponent* Play = FVFXVorlManager::FindRunningVorl(Handle);
    // With bMayFinish false the stage holds the row even if its play has ended. RunUnitAction uses
    // this to cover the loading of resident data with the facing stage.
    if (!bMayFinish)
        return true;
    bool bEnded = false;
    if (Play && Play->Asset && Play->Asset->IsLoop())
    {
        // A looping timeline does not end by itself. It counts as ended on reaching its loop
        // section, or, with bForceWait, not before bStageEndRequested is set. The loops are then
        // released so that the play can run out while the row goes on.
        bEnded = (!bForceWait && Play->IsInLoopSection()) || bStageEndRequested;
        if (bEnded)
        {
            bStageEndRequested = false;
            Play->ReleaseLoops();
            Play->ControlFlags |= VORLCTRL_NoAnimationTracks;
            FVorlPlayParam& Own = Play->GetPlayParam();
            // Units hidden by the facing stage stay hidden for now: their group is remembered and
            // shown just before the main timeline. In the other stages the camera reset queues the
            // group at once, and HideRadius becomes 255, which is -1 as an int8, so the "greater
            // than 0" tests no longer match.
            if (bFaceTarget)
                PendingFadeGroup = int8(Own.HideRadius) > 0 ? int32(Own.PlayOrder) : -1;
            else if (int8(Own.HideRadius) > 0)
            {
                VorlBattle_ResetCameraState(Own.PlayOrder);
                Own.HideRadius = 255;
            }
        }
    }
    else
        bEnded = _IsFinished(Play);
    if (!bEnded)
        return true;
    if (Message >= 0)
        _Ask(L().CloseSeqMessage, Message);
    Handle = VSTAGE_Done;
    return false;
}

void AVFXBattleActor::Tick(float Delta)
{
    uint32& Flags = BattleState.Flags;
    HoldTimer -= Delta;
    std::erase_if(KeptParticles,
                  [](UParticleSystemComponent* Effect) { return !Effect || Effect->AllEmittersComplete(); });

    const bool bGame = VorlBattle_IsGameMode();
    // With a battle present but no sequence running, the frame ends here. The hold timer and the
    // kept particles have been handled by then; rows, finished plays and the terminate timer are
    // not touched.
    if (bGame && FVFXVorlManager::GetQuorBattle() && !(Flags & VBATTLE_SequenceRunning))
    {
        // An armed trigger runs to its end with or without a sequence: frozen,
        // it would keep its prompt up and every later CT1 window open.
        StepCriticalTrigger();
        return;
    }

    if (Current)
    {
        // A row normally ends when both its play and the companion are finished. RowGapTimer then
        // becomes negative, so the next row can start in this same frame. With
        // VBATTLE_EndWithoutWait the row ends at once, and what is left of the gap still has to
        // run down.
        const bool bSkipWait = (Flags & VBATTLE_EndWithoutWait) != 0;
        if (bSkipWait || (_IsFinished(Current) && _IsFinished(Companion)))
        {
            if (int8(Current->GetPlayParam().HideRadius) > 0)
                _ShowUnits(1);
            if (!bSkipWait)
                RowGapTimer = -1.0f;
            Flags &= ~VBATTLE_EndWithoutWait;
            AdvanceSequence();
            Current = Companion = nullptr;
        }
    }
    else
        RowGapTimer -= Delta;

    // While a stop is requested no new row is taken up, but EndOfList still runs, so a list that
    // is already past its end can close.
    bool bSkipEnd = false;
    if (!_Ask(L().IsStopRequesting))
        bSkipEnd = TakeUpRow(Delta);
    if (!bSkipEnd)
        EndOfList();

    StepCriticalTrigger();

    // Finished plays are nulled in place by _End and removed afterwards in one step, so the array
    // does not shrink while it is being walked.
    for (UVFXVorlComponent*& Play : CurrentVorls)
        if (Play && _IsFinished(Play))
            _End(Play);
    std::erase(CurrentVorls, nullptr);

    // Counts down to exactly 0 and stops the camera tracks in the frame that reaches it. The test
    // for a positive timer keeps this from repeating until the timer is set again.
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get(); Manager && Manager->GetTerminateTimer() > 0.0f)
    {
        const float Left = Manager->GetTerminateTimer() - Delta;
        Manager->SetTerminateTimer(std::max(Left, 0.0f));
        if (Left <= 0.0f)
            _StopCameraTracks();
    }
}

void AVFXBattleActor::StepCriticalTrigger()
{
    if (BattleState.Flags & VBATTLE_CriticalTrigger)
        CriticalTrigger.Step(BattleState.Flags);
}

// Step 4 of the frame; true when a running timeline skips the end-of-list step.
bool AVFXBattleActor::TakeUpRow(float Delta)
{
    uint32& Flags = BattleState.Flags;
    const bool bGame = VorlBattle_IsGameMode();
    auto StageActive = [this]
    {
        return PreStageHandle >= 0 ||
               std::any_of(std::begin(StageHandles), std::end(StageHandles), [](int32 H) { return H >= 0; });
    };
    // A row that is loading data or has a stage running is resumed without passing the gates
    // below, because VBATTLE_AdvanceAllowed was cleared when the row was taken up.
    const bool bContinuing = (Flags & VBATTLE_Preparing) || StageActive();
    if (!bContinuing)
    {
        // Steps over rows this function cannot run. AdvanceSequence sets VBATTLE_AdvanceAllowed
        // again, which lets the loop go on to the next row, and it cuts the row it leaves, so the
        // loop ends at a runnable row or at the end of the list.
        for (;;)
        {
            if (Current)
                return true;
            if (CurrentIndex >= int32(PlayRequests.size()) || RowGapTimer >= 0.0f ||
                !(Flags & VBATTLE_AdvanceAllowed))
                return false;
            Flags &= ~VBATTLE_AdvanceAllowed;
            bInSequence = true;
            const int32 Kind = _Word(CurrentRow(), 0);
            if (Kind == BTLSEQ_CMDTYPE_SINGLE || Kind == BTLSEQ_CMDTYPE_MESSAGE ||
                Kind == BTLSEQ_CMDTYPE_LOCKUP || Kind == BTLSEQ_CMDTYPE_REINFORCE)
                break;
            AdvanceSequence();
            if (_Ask(L().IsStopRequesting))
                return false;
        }
        // If the callback answers true, the entries are built again from the sheet and the row
        // waits for the next frame. VBATTLE_StartAnswered keeps the callback from being asked
        // again when the row is then taken up.
        if (bGame && !(Flags & VBATTLE_StartAnswered) &&
            _Ask(L().NextCallback, CurrentIndex, int32(PlayRequests.size())))
        {
            BuildSequenceEntries();
            Flags |= VBATTLE_StartAnswered | VBATTLE_ListReset | VBATTLE_FirstAction | VBATTLE_AdvanceAllowed;
            RestartMarker = 0;
            return true;
        }
    }
    if (CurrentIndex < 0 || CurrentIndex >= int32(PlayRequests.size()))
        return false;
    // Both flags hold for one pass. RunUnitAction sets VBATTLE_Preparing again as long as the row
    // still waits for its data.
    Flags &= ~(VBATTLE_StartAnswered | VBATTLE_Preparing);
    FVorlPlayParam& Entry = PlayRequests[size_t(CurrentIndex)];
    int32* Row = Entry.SequenceCommand;
    switch (_Word(Row, 0))
    {
        case BTLSEQ_CMDTYPE_SINGLE:
            RunUnitAction(Delta, Entry);
            break;
        case BTLSEQ_CMDTYPE_MESSAGE:
            RunWaitingRow(Delta, Entry);
            break;
        case BTLSEQ_CMDTYPE_LOCKUP:
            if (_Word(Row, 15) >= 0)
                _Ask(L().OpenSeqMessage, _Word(Row, 15));
            _Ask(L().StartEventRow, static_cast<const int32*>(Row));
            break;
        case BTLSEQ_CMDTYPE_REINFORCE:
            if (_Ask(L().IsReinforceReady, _Word(Row, 3)))
            {
                _Ask(L().MoraleReinforce, CurrentIndex);
                if (_Word(Row, 15) >= 0)
                    _Ask(L().OpenSeqMessage, _Word(Row, 15));
                _Ask(L().StartReinforcementRow, static_cast<const int32*>(Row));
            }
            else
                Flags |= VBATTLE_StartAnswered | VBATTLE_AdvanceAllowed;
            break;
        default:
            break;
    }
    return false;
}

void AVFXBattleActor::EndOfList()
{
    uint32& Flags = BattleState.Flags;
    // Needs the list to be past its end, no play running and the hold time over.
    // VBATTLE_SequenceRunning is cleared below, so the closing steps run once per sequence, and
    // CommitUnionMoves is called while that flag is still set.
    if (Current || CurrentIndex < int32(PlayRequests.size()) || HoldTimer > 0.0f ||
        !(Flags & VBATTLE_SequenceRunning))
        return;
    const bool bGame = VorlBattle_IsGameMode();
    Flags &= ~VBATTLE_ListActive;
    if (bGame)
        _Ask(L().CommitUnionMoves);
    Flags &= ~VBATTLE_SequenceRunning;
    if ((Flags & VBATTLE_SkipHostAtEnd) || !bGame)
        return;
    _Ask(L().MarkSequenceListFinished);
    bInSequence = false;
    _Ask(L().RelayoutUnits);
    _Ask(L().ClearUnitCloseUpMarks);
    if (!FVFXVorlManager::IsForcedLowDetail())
        _SetLod(0);
}

void AVFXBattleActor::RunUnitAction(float Delta, FVorlPlayParam& Entry)
{
    uint32& Flags = BattleState.Flags;
    const int32* Row = Entry.SequenceCommand;
    // This function starts from the top in each frame the row needs, so its steps must bear
    // repetition. The order is resident data, the stage of word 25, the first-action step, the
    // stages of words 28, 27 and 29, then the main timeline. Idle plays go first, as they would
    // move or animate the same pawns.
    StopIdleTimelinesOf(Entry.Caster);
    StopIdleTimelinesOf(Entry.Target);
    Entry.PlayFlags &= ~VORLPLAY_UsesArtsSkillAnims;
    if ((Entry.PlayFlags & VORLPLAY_NeedsResident) && _NeedsArtsSkillSets(Entry.VorlName))
        Entry.PlayFlags |= VORLPLAY_UsesArtsSkillAnims;
    if (!VorlBattle_IsGameMode())
    {
        StartMainTimeline(Entry);
        return;
    }

    // The data is requested in one frame and asked after in later ones, with VBATTLE_Preparing
    // keeping the row alive between them. The waiting time grows by 1/30 s per call, whatever the
    // real frame length: 90 calls count as 3 s.
    if ((Entry.PlayFlags & VORLPLAY_NeedsResident) && !(Entry.PlayFlags & VORLPLAY_ResidentReady))
    {
        if (Entry.PlayFlags & VORLPLAY_ResidentRequested)
        {
            if (IsResidentRequestDone(Entry.ResidentRequestSerial, ResidentRequestSpan))
                Entry.PlayFlags |= VORLPLAY_ResidentReady;
            else
            {
                Flags |= VBATTLE_Preparing;
                LoadWait += ResidentWaitStep;
                if (LoadWait >= VBATTLE_ResidentGiveUp)
                {
                    // Nothing would ever mark the data ready: the row goes on without it.
                    Flags &= ~VBATTLE_Preparing;
                    Entry.PlayFlags |= VORLPLAY_ResidentReady;
                    GLog->Log(
                        NAME_Warning,
                        FString::Printf(TEXT("Battle sequence row %d: resident data of %s missing after "
                                             "%.0f s; the row goes on without it."),
                                        CurrentIndex, *Entry.VorlName, double(VBATTLE_ResidentGiveUp)));
                }
            }
        }
        else
        {
            ReleaseAllResidentEntries();
            RequestEntryResources(Entry, LoadWait);
            Flags |= VBATTLE_Preparing;
        }
    }

    if (!GIsEditor)
    {
        // The serial is copied first because RunStage replaces the handle with Done when the stage
        // ends. An aborted row needs the serial to find the play and end it.
        const int32 PreSerial = PreStageHandle;
        if (RunStage(Delta, PreStageHandle, _Word(Row, 25), Entry, _Word(Row, 26), true, false, false))
            return;
        if (Flags & VBATTLE_AbortRow)
        {
            if (PreSerial > 0)
                if (UVFXVorlComponent* Pre = FVFXVorlManager::FindRunningVorl(PreSerial))
                    FVFXVorlManager::EndVorl(Pre);
            AdvanceSequence();
            return;
        }
        // A busy caster postpones the row to the next frame. Stages already done keep their
        // handles and are not played again.
        if (const auto* Caster = Cast<AQuorPawnBase>(Entry.Caster);
            Caster && (Caster->StatusByte & PAWNSTATUS_Busy))
        {
            Flags |= VBATTLE_StartAnswered | VBATTLE_AdvanceAllowed;
            return;
        }
        if (Flags & VBATTLE_FirstAction)
            PrepareFirstAction(Entry);
        if (RunStage(Delta, StageHandles[1], _Word(Row, 28), Entry, -1, true, false, false))
            return;
        if (RunStage(Delta, StageHandles[0], _Word(Row, 27), Entry, -1, true, false, true))
            return;
        // After the stage of word 27 the timeline name is built again, and the resident data for
        // it is requested anew in the next frame. VSTAGE_Rebuilt is the guard that makes this
        // happen once per row; without it the row would rebuild and wait forever.
        if (_Word(Row, 27) >= 0 && PreStageHandle == VSTAGE_Done)
        {
            PreStageHandle = VSTAGE_Rebuilt;
            Entry.PlayFlags &= ~VORLPLAY_NeedsResident;
            if (BuildBattleVorlName(false, Cast<AQuorPawnBase>(Entry.Caster), Entry.ActionIdx,
                                    Entry.VorlName) &
                1)
            {
                Entry.PlayFlags |= VORLPLAY_NeedsResident;
                if (UVFXVorl* Asset = LoadVorlChecked(Entry.VorlName, true))
                {
                    // Taking the asset and its package out of the root set leaves them to the
                    // garbage collector once nothing else refers to them.
                    Asset->RemoveFromRoot();
                    if (UPackage* Package = Asset->GetOutermost())
                        Package->RemoveFromRoot();
                }
            }
            Entry.PlayFlags &= ~(VORLPLAY_ResidentRequested | VORLPLAY_ResidentReady);
            Flags |= VBATTLE_Preparing;
            return;
        }
        // Remembered before the call, so that the message of word 30 opens just in the frame in
        // which the facing stage becomes done, not in later frames spent waiting for data.
        const bool bFacingDone = StageHandles[2] == VSTAGE_Done;
        const bool bMayFinish =
            !(Entry.PlayFlags & VORLPLAY_NeedsResident) || (Entry.PlayFlags & VORLPLAY_ResidentReady);
        if (RunStage(Delta, StageHandles[2], _Word(Row, 29), Entry, -1, bMayFinish, true, false))
            return;
        if (!bFacingDone && _Word(Row, 30) >= 0)
            _Ask(L().OpenSeqMessage, _Word(Row, 30));
    }

    if (Entry.PlayFlags & VORLPLAY_NeedsResident)
    {
        if (!(Entry.PlayFlags & VORLPLAY_ResidentReady))
            return;
        if (PendingFadeGroup >= 0)
        {
            _ShowUnits(PendingFadeGroup);
            PendingFadeGroup = 1;
        }
    }
    StartMainTimeline(Entry);
}

void AVFXBattleActor::PrepareFirstAction(FVorlPlayParam& Entry)
{
    // Cleared first, so the step runs once per row although RunUnitAction comes by here in several
    // frames.
    BattleState.Flags &= ~VBATTLE_FirstAction;
    _Ask(L().ClearUnitCloseUpMarks);
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    for (int32 Union : {FirstActingUnion, SecondActingUnion})
        for (int32 I = 0; Host && Union >= 0 && I < QUOR_UNITS_PER_UNION; ++I)
            if (AQuorPawnBase* P = Host->GetUnitPawn(Union * QUOR_UNITS_PER_UNION + I))
                P->BattleStateBits |= BATTLESTATE_Highlighted;
    _SetLod(1);
    const bool bMulti = _Ask(L().IsMultiAttackAction, Entry.ActionIdx);
    Entry.PlayFlags =
        bMulti ? Entry.PlayFlags | VORLPLAY_RangeDamage : Entry.PlayFlags & ~VORLPLAY_RangeDamage;
    if (Entry.ActionIdx >= 0 && !(Entry.PlayFlags & VORLPLAY_NotSequenceStep) && Host)
    {
        // All units get the bystander bits first, and caster and target lose them again
        // afterwards, so the order of the two loops matters. For a single-target action a
        // bystander ends with MayCover and DistanceHide, the caster with Important. A multi-attack
        // action sets neither MayCover nor Important.
        for (AQuorPawnBase* P : Host->UnitPawns)
            if (P)
            {
                P->BattleStateBits = bMulti ? P->BattleStateBits & ~BATTLESTATE_MayCover
                                            : P->BattleStateBits | BATTLESTATE_MayCover;
                P->BattleStateBits |= BATTLESTATE_DistanceHide;
            }
        for (AActor* A : {Entry.Caster, Entry.Target})
            if (auto* P = Cast<AQuorPawnBase>(A))
            {
                P->BattleStateBits &=
                    ~(BATTLESTATE_MayCover | BATTLESTATE_DistanceHide | BATTLESTATE_Important);
                if (!bMulti)
                    P->BattleStateBits |= BATTLESTATE_Important;
            }
    }
    AActor* Caster = Entry.Caster;
    if (!Cast<AQuorPawnBase>(Caster) || !Cast<AQuorPawnBase>(Entry.Target) || Caster == Entry.Target)
        return;
    ComputeApproachPoint(Entry);
    // ComputeApproachPoint may just have marked the caster as moved. With the camera at rest the
    // mark is dropped. Otherwise the new place becomes the saved one, unless it is blocked; then
    // the mark goes and the camera is reset.
    if (VorlBattle_IsCameraAtRest())
        Caster->ActorFlags &= ~ACTORBATTLE_MovedByTimeline;
    else if (Caster->ActorFlags & ACTORBATTLE_MovedByTimeline)
    {
        if (_Ask(L().IsPlaceBlocked, Caster))
        {
            Caster->ActorFlags &= ~ACTORBATTLE_MovedByTimeline;
            VorlBattle_ResetCameraState();
        }
        else
        {
            Caster->SavedLocation = Caster->Location;
            Caster->SavedRotation = Caster->Rotation;
        }
    }
    if (Host)
        Host->SceneTimelineHandle = -1;
}

void AVFXBattleActor::StartMainTimeline(FVorlPlayParam& Entry)
{
    const bool bGame = VorlBattle_IsGameMode();
    const int32* Row = Entry.SequenceCommand;
    UVFXVorl* Asset = LoadVorlChecked(Entry.VorlName, false);
    if (!Asset)
    {
        // Without an asset, as with a failed spawn below, the row is given up at once. Otherwise
        // there would be no Current whose end could move the list on.
        AdvanceSequence();
        return;
    }
    Entry.PlayFlags |= VORLPLAY_MainStarted;
    if (bGame)
    {
        // The byte counts hundreds of units, so 15 hides units within 1500 of the point. Without
        // row data the radius is 0 and nothing is hidden.
        const uint8* Action = VorlSheet_RowBytes(ActionSheet, Entry.ActionIdx, ActionHideRadiusByte + 1);
        Entry.HideRadius = Action ? Action[ActionHideRadiusByte] : 0;
        if (Entry.HideRadius > 0 && Entry.Caster)
        {
            FVector Point = Entry.Caster->Location;
            for (const FFixedHidePoint& Fixed : FixedHidePoints)
                if (Entry.ActionIdx >= Fixed.First && Entry.ActionIdx <= Fixed.Last)
                {
                    Point.X = Fixed.X;
                    Point.Y = Fixed.Y;
                }
            _Ask(L().HideUnitsAroundPoint, 1, Point, float(Entry.HideRadius) * 100.0f, Entry.Caster,
                 Entry.Target);
        }
    }
    Entry.CasterEquipSlot = Entry.TargetEquipSlot = 1;
    const int32 Count = int32(PlayRequests.size());
    if (bGame)
        _Ask(L().PlayVorlCallback, CurrentIndex, Count);
    HitWaitTime = 0.0f;
    Entry.HitMask = uint32(_Word(Row, 31));
    // Without a facing stage nothing has turned the caster yet, so it is turned here, before the
    // play is spawned.
    if (_Word(Row, 29) < 0)
        VorlBattle_FaceTarget(Entry.Caster, Entry.Target);
    UVFXVorlComponent* Play = FVFXVorlManager::SpawnVorlComponent(Asset, Entry);
    if (!Play)
    {
        AdvanceSequence();
        return;
    }
    FVFXVorlManager::AddRunningVorl(Play);
    Current = Play;
    CurrentVorls.push_back(Play);
    FVorlPlayParam& Own = Play->GetPlayParam();
    // The play is the root of its own hits. The idle code sets the same link and reads the
    // director mark through it.
    Own.HitRoot = Play;
    Own.HitSerial = 0;
    if (bGame)
    {
        const int32 Attacks = _Ask(L().GetSequenceActionCount, CurrentIndex);
        Own.ActionCount = uint8(Attacks);
        Own.LastAttackIdx = uint8(Attacks + _Word(Row, 19));
        _Ask(L().NoteActingUnions);
    }
    else
    {
        Own.ActionCount = 1;
        Own.LastAttackIdx = 127;
    }
}

void AVFXBattleActor::RunWaitingRow(float Delta, FVorlPlayParam& Entry)
{
    uint32& Flags = BattleState.Flags;
    const int32* Row = Entry.SequenceCommand;
    // On the last row the camera tracks are stopped in advance, since no further row will take
    // over the camera.
    if (CurrentIndex + 1 >= int32(PlayRequests.size()))
        _StopCameraTracks();
    AActor* Actor = _Ask(L().FindSceneActor, _Word(Row, 3));
    StopIdleTimelinesOf(Actor);
    // The request is made afresh each frame. What lasts between frames is PreStageHandle, so the
    // steps after RunStage are reached once its stage is done.
    FVorlPlayParam Request;
    Request.Caster = Actor;
    Request.PlayFlags |= VORLPLAY_FollowedByCamera;
    if (RunStage(Delta, PreStageHandle, _Word(Row, 7), Request, _Word(Row, 8), true, false, false))
        return;
    if (Flags & VBATTLE_AbortRow)
    {
        AdvanceSequence();
        return;
    }
    if (_Word(Row, 8) >= 0)
        _Ask(L().CloseSeqMessage, _Word(Row, 8));
    _Ask(L().WaitingSequenceDone, _Word(Row, 3));
    if (_Word(Row, 5) >= 0)
        _Ask(L().OpenSeqMessage, _Word(Row, 5));
    VorlBattle_ResetCameraState();
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    // With the camera reset, the moved marks are dropped too, so the next action does not take a
    // pawn's place for one set by a timeline.
    if (Host)
        for (AQuorPawnBase* P : Host->UnitPawns)
            if (P)
                P->ActorFlags &= ~ACTORBATTLE_MovedByTimeline;
    FVorlPlayParam Wait;
    Wait.Caster = Actor;
    const int32 Serial = FVFXVorlManager::PlayVorlBySheetId(Wait, _Word(Row, 9));
    if (UVFXVorlComponent* Play = FVFXVorlManager::FindRunningVorl(Serial))
        Play->GetPlayParam().PlayFlags |= VORLPLAY_MainSequence;
    if (Host)
    {
        // Word 6 is in milliseconds: 1500 gives 1.5 s. The row is not advanced here; the host
        // receives the timer and the serial of the waiting play.
        Host->DelayedEndTimer = float(_Word(Row, 6)) * 0.001f;
        Host->DelayedEndHandle = Serial;
        Host->BattleFlags |= QBATTLE_DelayedEnd;
    }
    _Ask(L().ResetUnitPawnsAfterTurn);
}

// ---------------------------------------------------------------------------
// Idle commands

void AVFXBattleActor::PrepareIdleSlots(int32 Rows)
{
    // The plays are ended before the slots are replaced, because assigning new slots would just
    // lose the pointers and leave the timelines running.
    for (FVorlIdleSlot& Slot : IdleSlots)
    {
        _End(Slot.Main);
        _End(Slot.Second);
    }
    IdleSlots.assign(size_t(std::max(Rows, 0)), FVorlIdleSlot());
}

// Creates slots on demand, up to the row count of the idle sheet. Growing the array can move the
// slots, so a slot pointer must not be kept across a call with a higher index.
FVorlIdleSlot* AVFXBattleActor::IdleSlot(int32 Slot)
{
    if (Slot < 0)
        return nullptr;
    if (Slot >= int32(IdleSlots.size()))
    {
        if (Slot >= VorlSheet_RowCount(IdleSheet))
            return nullptr;
        IdleSlots.resize(size_t(Slot) + 1);
    }
    return &IdleSlots[size_t(Slot)];
}

// A partner of -1 means that the command has no target. A partner that is named but has no pawn is
// a failure, and the cleared command leaves the slot idle.
bool AVFXBattleActor::BindIdlePawns(FVorlIdleSlot& Slot, int32 Unit, int32 Partner)
{
    AQuorPawnBase* Caster = _UnitPawn(Unit);
    AQuorPawnBase* Target = Partner == -1 ? nullptr : _UnitPawn(Partner);
    if (!Caster || (Partner != -1 && !Target))
    {
        Slot.Request.SequenceCommand = nullptr;
        return false;
    }
    Slot.Request.Caster = Caster;
    Slot.Request.Target = Target;
    return true;
}

void AVFXBattleActor::RunIdleCommand(int32 Index)
{
    FVorlIdleSlot* Slot = bIdleEnabled ? IdleSlot(Index) : nullptr;
    if (!Slot)
        return;
    FVorlPlayParam& R = Slot->Request;
    // A slot that still has a command is not given a new one: this call just drops the old
    // command, and the row is read on the next call.
    if (R.SequenceCommand)
    {
        R.SequenceCommand = nullptr;
        return;
    }
    int32* Row = reinterpret_cast<int32*>(_RowBytes(IdleSheet, Index, IdleRowBytes));
    if (!Row)
        return;
    R.PlayFlags |= VORLPLAY_NotSequenceStep;
    R.SequenceCommand = Row;
    const int32 Unit = _IdleField(Row, 8);
    auto BindOrDelete = [&](int32 Partner)
    {
        if (BindIdlePawns(*Slot, Unit, Partner))
            return true;
        DeleteIdleCommand(Index);
        return false;
    };
    switch (const int32 Command = _IdleField(Row, 0))
    {
        case IDLE_COMMAND_ACTION:
        {
            if (!BindOrDelete(_IdleField(Row, 16)))
                return;
            R.SeqIdx = Index;
            R.ActionIdx = _IdleField(Row, 12);
            R.ArtsSkillId = VorlBattle_GetActionMotionId(R.ActionIdx) * 10;
            const int32 Reaction = _IdleField(Row, 100);
            R.vfxReaction = uint8(Reaction);
            if (Reaction < 1 || Reaction > 8)
            {
                R.SequenceCommand = nullptr;
                return;
            }
            R.PlayFlags = (_IdleField(Row, 104) & 1) ? R.PlayFlags | VORLPLAY_CounterSucceeded
                                                     : R.PlayFlags & ~VORLPLAY_CounterSucceeded;
            R.HitLevel = uint8(_IdleField(Row, 120));
            BuildBattleVorlName(true, Cast<AQuorPawnBase>(R.Caster), R.ActionIdx, R.VorlName);
            break;
        }
        case IDLE_COMMAND_MOVE_FORWARD:
        case IDLE_COMMAND_MOVE_BACK:
        case IDLE_COMMAND_MOVE_SIDE_90:
        case IDLE_COMMAND_MOVE_SIDE_270:
            if (!BindOrDelete(_IdleField(Row, 24)))
                return;
            R.SeqIdx = Index;
            R.VorlName = VorlSheet_RowText(EffectNameSheet, _IdleField(Row, 12), 0);
            Slot->Remaining = float(_IdleField(Row, 16));
            // The target's place is taken once, at the start. The move heads for this point even
            // if the target walks away meanwhile.
            Slot->Destination = R.Target->Location;
            break;
        case IDLE_COMMAND_TURN:
            if (!BindOrDelete(_IdleField(Row, 20)))
                return;
            R.SeqIdx = Index;
            R.VorlName = FString();
            Slot->Destination = R.Target->Location;
            break;
        case IDLE_COMMAND_WAIT:
            if (!BindOrDelete(-1))
                return;
            R.SeqIdx = Index;
            Slot->Remaining = float(_IdleField(Row, 12));
            R.VorlName = FString();
            break;
        default:
            (void)Command;
            R.SequenceCommand = nullptr;
            break;
    }
}

// The common end of an idle command, whether finished or broken off; bCompleted tells the callback
// which. The request keeps its pawns, which is why their blends can still be reset after the
// command is cleared. The result is the callback's answer, or 0 without a slot.
int32 AVFXBattleActor::DeleteIdleCommand(int32 Index, bool bCompleted, bool bAlsoTarget)
{
    FVorlIdleSlot* Slot = IdleSlot(Index);
    if (!Slot)
        return 0;
    _End(Slot->Main);
    _End(Slot->Second);
    Slot->Request.SequenceCommand = nullptr;
    ResetPawnVFXBlend(Slot->Request.Caster);
    if (bAlsoTarget)
        ResetPawnVFXBlend(Slot->Request.Target);
    return _Ask(L().IdleActionEnd, Index, bCompleted ? 1 : 0);
}

void AVFXBattleActor::UpdateIdleSlot(float Delta, int32 Index)
{
    // Unlike IdleSlot, this lookup does not create slots, so updating an index that was not used
    // yet has no effect.
    FVorlIdleSlot* Slot =
        bIdleEnabled && Index >= 0 && Index < int32(IdleSlots.size()) ? &IdleSlots[size_t(Index)] : nullptr;
    if (!Slot || !Slot->Request.SequenceCommand)
        return;
    switch (_IdleField(Slot->Request.SequenceCommand, 0))
    {
        case IDLE_COMMAND_ACTION:
            UpdateIdlePlay(*Slot);
            break;
        case IDLE_COMMAND_MOVE_FORWARD:
            UpdateIdleMove(Delta, *Slot, 1.0f, false);
            break;
        case IDLE_COMMAND_MOVE_BACK:
            UpdateIdleMove(Delta, *Slot, -1.0f, false);
            break;
        case IDLE_COMMAND_MOVE_SIDE_90:
            UpdateIdleMove(Delta, *Slot, -1.0f, true);
            break;
        case IDLE_COMMAND_MOVE_SIDE_270:
            UpdateIdleMove(Delta, *Slot, 1.0f, true);
            break;
        case IDLE_COMMAND_TURN:
            UpdateIdleTurn(Delta, *Slot);
            break;
        case IDLE_COMMAND_WAIT:
            UpdateIdleWait(Delta, *Slot);
            break;
        default:
            break;
    }
}

namespace
{
bool _Placed(const AActor* Actor)
{
    const auto* P = Cast<AQuorPawnBase>(Actor);
    return P && (P->StatusByte & PAWNSTATUS_Placed);
}
} // namespace

void AVFXBattleActor::SpawnIdleMain(FVorlIdleSlot& Slot)
{
    // On failure Main stays null. UpdateIdlePlay and UpdateIdleMove then try again in the next
    // frame, and a move goes on without its timeline.
    UVFXVorl* Asset = LoadVorlChecked(Slot.Request.VorlName, false);
    if (!Asset)
        return;
    Slot.Request.CasterEquipSlot = Slot.Request.TargetEquipSlot = 1;
    Slot.Main = FVFXVorlManager::SpawnVorlComponent(Asset, Slot.Request);
    if (!Slot.Main)
        return;
    FVFXVorlManager::AddRunningVorl(Slot.Main);
    Slot.Main->GetPlayParam().HitRoot = Slot.Main;
}

void AVFXBattleActor::UpdateIdlePlay(FVorlIdleSlot& Slot)
{
    const FVorlPlayParam& R = Slot.Request;
    if (!_Placed(R.Caster) || !_Placed(R.Target))
        return;
    if (!Slot.Main)
    {
        SpawnIdleMain(Slot);
        return;
    }
    bool bEnd;
    // While the main play runs, the director mark on its hit root can end the command early. Once
    // it is over, the second play, if there is one, has to finish too.
    if (!_IsFinished(Slot.Main))
    {
        const UVFXVorlComponent* Root = Slot.Main->GetPlayParam().HitRoot;
        bEnd = Root && (Root->ControlFlags & VORLCTRL_DirectorMark);
    }
    else
        bEnd = _IsFinished(Slot.Second);
    if (bEnd)
        DeleteIdleCommand(R.SeqIdx, true);
}

void AVFXBattleActor::UpdateIdleMove(float Delta, FVorlIdleSlot& Slot, float Sign, bool bSideways)
{
    FVorlPlayParam& R = Slot.Request;
    auto* Caster = Cast<AQuorPawnBase>(R.Caster);
    if (!Caster || !R.Target)
    {
        R.SequenceCommand = nullptr;
        return;
    }
    if (!_Placed(Caster) || !_Placed(R.Target))
        return;
    if (!Slot.Main)
        SpawnIdleMain(Slot);
    FVector D(Slot.Destination.X - Caster->Location.X, Slot.Destination.Y - Caster->Location.Y, 0.0f);
    // The pawn is turned toward the destination before the direction is rotated, so it faces the
    // point even when it moves sideways. For a direction of (1, 0) the sideways vector is (0, 1):
    // sign -1 moves toward negative Y, sign 1 toward positive Y.
    _SetYaw(Caster, VorlBattle_YawOf(D.X, D.Y));
    if (bSideways)
        D = FVector(-D.Y, D.X, 0.0f);
    float Step = float(_IdleField(R.SequenceCommand, 20)) * Delta;
    Slot.Remaining -= Step;
    // Cuts the last step to the distance left: with 5 remaining and a step of 8, Remaining becomes
    // -3 and the step 5. Setting it to exactly 0 is what makes the equality test at the end work.
    if (Slot.Remaining < 0.0f)
    {
        Step += Slot.Remaining;
        Slot.Remaining = 0.0f;
    }
    const float Length = D.Size();
    if (Length < 0.0001f)
        D = FVector();
    else if (Length != 1.0f)
        D *= 1.0f / Length;
    const FVector Move = D * (Step * Sign);
    if (L().MovePawn)
        L().MovePawn(Caster, Move);
    else
        Caster->SetLocation(Caster->Location + Move);
    for (int32 Word : {102, 106})
        _SetUnitWord(Caster, Word, int32(Caster->Location.X));
    for (int32 Word : {103, 107})
        _SetUnitWord(Caster, Word, int32(Caster->Location.Y));
    for (int32 Word : {105, 109})
        _SetUnitWord(Caster, Word, Caster->Rotation.Yaw);
    if (Slot.Remaining == 0.0f)
        DeleteIdleCommand(R.SeqIdx, true);
}

void AVFXBattleActor::UpdateIdleTurn(float Delta, FVorlIdleSlot& Slot)
{
    FVorlPlayParam& R = Slot.Request;
    AActor* Caster = R.Caster;
    if (!Caster || !R.Target)
    {
        R.SequenceCommand = nullptr;
        return;
    }
    if (!_Placed(Caster) || !_Placed(R.Target))
        return;
    const int32 Want =
        VorlBattle_YawOf(Slot.Destination.X - Caster->Location.X, Slot.Destination.Y - Caster->Location.Y);
    // The signed difference gives the short way round. Its sign chooses the turning timeline once,
    // when the play is spawned, and the direction of the step in each frame.
    const int32 Diff = _AngleDiff(Want, Caster->Rotation.Yaw);
    if (!Slot.Main)
    {
        R.VorlName = Diff <= 0 ? TEXT("EF_QJ_BTL_01.ActMove027") : TEXT("EF_QJ_BTL_01.ActMove026");
        SpawnIdleMain(Slot);
    }
    // The speed is in degrees per second: 90 becomes 16384 units per second, which is 546 units in
    // a frame of 1/30 s.
    const int32 MaxStep =
        int32(float(int32(float(_IdleField(R.SequenceCommand, 16)) * 32768.0f / 180.0f)) * Delta);
    if (std::abs(Diff) < MaxStep)
        _SetYaw(Caster, Want);
    else
        _SetYaw(Caster, Caster->Rotation.Yaw + (Diff < 0 ? -MaxStep : MaxStep));
    const int32 Seq = R.SeqIdx;
    // 182 units are about one degree. Diff was measured before this frame's step, so a turn that
    // arrives with a larger step ends in the next frame, when the difference is 0.
    if (std::abs(Diff) < 182)
    {
        _SetYaw(Caster, Want);
        DeleteIdleCommand(Seq, true);
    }
    for (int32 Word : {105, 109})
        _SetUnitWord(Caster, Word, Caster->Rotation.Yaw);
}

void AVFXBattleActor::UpdateIdleWait(float Delta, FVorlIdleSlot& Slot)
{
    FVorlPlayParam& R = Slot.Request;
    if (!R.Caster)
    {
        R.SequenceCommand = nullptr;
        return;
    }
    if (!_Placed(R.Caster))
        return;
    // Remaining is in milliseconds and Delta in seconds. The wait does not run down while the
    // caster is not placed.
    Slot.Remaining -= Delta * 1000.0f;
    if (Slot.Remaining <= 0.0f)
        DeleteIdleCommand(R.SeqIdx, true);
}

void AVFXBattleActor::StopIdleTimelinesOf(AActor* Pawn)
{
    if ((GIsEditor && !GIsGame) || !Pawn)
        return;
    IdleStoppedUnits.push_back(Pawn);
    for (int32 Index = 0; Index < int32(IdleSlots.size()); ++Index)
        for (bool bSecond : {false, true})
        {
            // The slot is looked up again for each pass because DeleteIdleCommand changes it. That
            // call ends both plays, so after a hit on the main play the second pass finds nothing
            // left. The command is reported as not completed.
            FVorlIdleSlot& Slot = IdleSlots[size_t(Index)];
            UVFXVorlComponent*& Play = bSecond ? Slot.Second : Slot.Main;
            if (!Play)
                continue;
            const FVorlPlayParam& P = Play->GetPlayParam();
            if (P.Caster != Pawn && P.Target != Pawn)
                continue;
            _End(Play);
            DeleteIdleCommand(Index, false, true);
        }
}

void AVFXBattleActor::ResetPawnVFXBlend(AActor* Pawn)
{
    const auto* P = Cast<AQuorPawnBase>(Pawn);
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence *First = nullptr, *Second = nullptr;
    if (P && FindVFXBlendNode(P->GetBodyMesh(), Blend, First, Second) && Blend)
        Blend->SetBlendAlpha(0.0f, 0.5f);
}

FVector AVFXBattleActor::ComputeApproachPoint(FVorlPlayParam& Entry)
{
    auto* Caster = Cast<AQuorPawnBase>(Entry.Caster);
    auto* Target = Cast<AQuorPawnBase>(Entry.Target);
    if (!Caster || !Target)
        return Entry.Caster ? Entry.Caster->Location : FVector();
    const FVector Start = Caster->Location;
    // The range is in hundreds of units, measured from edge to edge: range 3 with two radii of 50
    // gives a reach of 400. A caster 1000 away is then put at 0.4 of the way from target to
    // caster; one already within reach keeps its place unless blockers turn it.
    const float Reach = float(_Ask(L().GetBattleActionRange, Entry.SeqIdx)) * 100.0f +
                        Caster->CollisionRadius + Target->CollisionRadius;
    FVector Point = Start;
    const float DX = Start.X - Target->Location.X, DY = Start.Y - Target->Location.Y;
    const float Dist = std::sqrt(DX * DX + DY * DY);
    float MoveDist = Dist;
    if (Reach < Dist)
    {
        const float Scale = Dist < 0.00000001f ? 0.0f : Reach / Dist;
        Point.X = Target->Location.X + DX * Scale;
        Point.Y = Target->Location.Y + DY * Scale;
        MoveDist = Reach;
    }
    const int32 Yaw0 = VorlBattle_YawOf(Point.X - Target->Location.X, Point.Y - Target->Location.Y);

    TArray<int32> Relative;
    if (Reach < BlockerReachLimit)
        if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
            for (int32 Slot = 0; Slot < QUOR_UNIT_SLOTS; ++Slot)
            {
                AQuorPawnBase* W = Host->GetUnitPawn(Slot);
                if (!W || W == Caster || W == Target)
                    continue;
                const float WX = W->Location.X - Target->Location.X, WY = W->Location.Y - Target->Location.Y;
                const float Limit = Target->CollisionRadius + W->CollisionRadius + Reach;
                // Each blocker near the target is noted as the angle from its heading to the
                // caster's, in 0 to 65535, so the headings can be sorted and compared around the
                // circle.
                if (WX * WX + WY * WY <= Limit * Limit)
                    Relative.push_back(int32(uint16(uint32(Yaw0 - VorlBattle_YawOf(WX, WY)))));
            }
    int32 Yaw = Yaw0;
    // A single blocker within 135 degrees (0x6000) pushes the caster to 135 degrees from it, on
    // the side where it already is. With Yaw0 0x3000 and the blocker at 0x2000, A is 0x1000 and
    // the result is 0x8000. A blocker farther off changes nothing.
    if (Relative.size() == 1)
    {
        const int32 A = int32(int16(uint16(Relative[0])));
        if (A >= -0x5FFF && A < 0x6000)
            Yaw = A <= 0 ? Yaw0 - A - 0x6000 : Yaw0 - A + 0x6000;
    }
    else if (Relative.size() > 1)
    {
        // With several blockers the caster goes to the middle of the widest gap, including the one
        // across zero. For 0x1000, 0x3000 and 0x9000 the gaps are 0x2000, 0x6000 and 0x8000; the
        // last wins, and its middle is 0xD000 back from Yaw0. Equal gaps keep the first.
        std::sort(Relative.begin(), Relative.end());
        int32 BestStart = Relative[0], BestGap = -1;
        for (size_t I = 0; I < Relative.size(); ++I)
        {
            const int32 From = Relative[I];
            const int32 To = I + 1 < Relative.size() ? Relative[I + 1] : Relative[0] + 0x10000;
            if (To - From > BestGap)
            {
                BestGap = To - From;
                BestStart = From;
            }
        }
        Yaw = Yaw0 - BestStart - BestGap / 2;
    }
    const bool bBlockers = !Relative.empty();
    auto Place = [&]
    {
        if (bBlockers)
        {
            Point.X = Target->Location.X + GMath.CosTab(Yaw) * MoveDist;
            Point.Y = Target->Location.Y + GMath.SinTab(Yaw) * MoveDist;
        }
        _SetUnitWord(Caster, 102, int32(Caster->Location.X));
        _SetUnitWord(Caster, 103, int32(Caster->Location.Y));
        Caster->SetLocation(FVector(Point.X, Point.Y, Caster->Location.Z));
    };
    Place();
    // Each blocked try asks for a new layout of the units and then turns the caster further around
    // the target. Without blockers there is no circle to turn on, so one test is made. When the
    // tries run out, the last place is kept even though it is still blocked.
    for (int32 Tries = 0;; ++Tries)
    {
        const float R = Caster->CollisionRadius;
        const FVector Min(Point.X - R, Point.Y - R, 0.0f), Max(Point.X + R, Point.Y + R, 0.0f);
        if (!_Ask(L().IsAreaBlocked, Min, Max))
            break;
        _Ask(L().RelayoutUnits);
        if (!bBlockers || Reach >= BlockerReachLimit || Tries == ApproachRetries)
            break;
        Yaw += ApproachRetryTurn;
        Place();
    }
    // Point starts as a copy of Start, so the exact comparison holds for a caster that was not
    // moved, and it gets no moved mark from this step.
    if (Point.X != Start.X || Point.Y != Start.Y)
    {
        _MarkMoved(Caster);
        Caster->SetLocation(FVector(Point.X, Point.Y, Caster->Location.Z));
    }
    const int32 Face =
        (VorlBattle_YawOf(Caster->Location.X - Target->Location.X, Caster->Location.Y - Target->Location.Y) +
         0x8000) &
        0xFFFF;
    _SetUnitWord(Caster, 105, Face);
    if ((Caster->Rotation.Yaw & 0xFFFF) != Face)
    {
        _MarkMoved(Caster);
        _SetYaw(Caster, Face);
    }
    // Counts completed placements, also those that left the caster where it stood; the early
    // return above does not count.
    ++Caster->PlacementCounter;
    return Point;
}
