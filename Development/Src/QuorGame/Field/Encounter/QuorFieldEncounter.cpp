// Encounters: contact, area and event battles, the joined list, the
// encounter state machine, the information record, defeated enemies; and the
// field kicks of the player's action and encounter keys.
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cstring>

namespace
{
// The battle-map script function's answer when the location has none.
const TCHAR* const FallbackBattleMapFunction = TEXT("TestFFT");
// State 4 of UpdateEncount loads this into Countdown and state 5 decrements before it tests, so
// with 3 the first two updates only wait and the third hides the pawns and starts the battle.
constexpr int32 ENCOUNTER_COUNTDOWN_FRAMES = 3;
// Actor works that the location reset marks (bit 6).
constexpr int32 LOCATION_RESET_ACTOR_WORKS = 9114;
// Set by KickActor on actors whose kick row flag is set.
constexpr uint32 ACTOR_WORK_KICKED = 1u << 1;
// Only read here: KickActor sends treasure and gather actors their own script event when this bit
// is set, and otherwise falls back to the Kismet use event.
constexpr uint32 ACTOR_WORK_KICK_MESSAGE = 1u << 5;
constexpr uint32 ACTOR_WORK_LOCATION_RESET = 1u << 6;
// The integer works that take the location's four random numbers.
constexpr int32 LOCATION_RANDOM_KIND = 6;
// The first of four consecutive indices, 136 to 139.
constexpr int32 LOCATION_RANDOM_FIRST = 136;
constexpr int32 ENCOUNT_KEY_WORK_KIND = 7;
// The bool work that has to read 1 before CheckFieldKick lets the encounter key do anything.
constexpr int32 ENCOUNT_KEY_WORK_INDEX = 197;

// Both distances below their limits, each compared squared.
bool _IsWithin(const FVector& A, const FVector& B, float Radius, float Height)
{
    // The radius is measured on the ground plane and the height applies both above and below. Both
    // tests are strict, so a zero limit matches nothing, not even the same point. With Radius 300
    // and Height 100, an offset of (200, 200, 50) is inside: 80000 < 90000 and 2500 < 10000.
    const float DX = A.X - B.X, DY = A.Y - B.Y, DZ = A.Z - B.Z;
    return DX * DX + DY * DY < Radius * Radius && DZ * DZ < Height * Height;
}

void _PutWord16(uint8* P, int32 V)
{
    // Keeps the low 16 bits, so a negative value is stored in two's complement: -2 becomes the
    // bytes FE FF.
    appStoreLittle16(P, uint16(uint32(V)));
}

// A battle-logic sheet's first byte of Row; -1 when the sheet or the row is missing.
int32 _SheetFirstByte(int32 Count, void* (*GetRow)(int32), int32 Row)
{
    // The count is tested before GetRow is called, so an empty sheet is never asked for a row.
    if (Row < 0 || Row >= Count)
        return -1;
    const void* Data = GetRow(Row);
    return Data ? *static_cast<const uint8*>(Data) : -1;
}
} // namespace

// The map label is the part of the location name before its first underscore, followed by the
// number in lower-case hexadecimal padded to four digits. "AB01_02" with 26 gives "AB01_001a"; a
// name without an underscore is used whole. A negative number prints as eight digits.
FString MakeBattleMapLabel(const FString& Location, int32 Number)
{
    const int32 Cut = Location.InStr(TEXT("_"));
    const FString Label = Cut >= 0 ? Location.Left(Cut) : Location;
    return FString::Printf(TEXT("%s_%04x"), *Label, uint32(Number));
}

// Callers fill Encounter.Joined first, because the battle map of a contact encounter is chosen
// from its first record. A refusal returns 0 before anything is changed; on success UpdateEncount
// takes over from state 1.
int32 UQuorField::StartEncounter(int32 Kind)
{
    if (EncounterState != 0 || !GetPlayerController() || GetFieldPawnAccess().IsPlayerBusy())
        return 0;
    PrepareEncounterBattleMap(Kind);
    Encounter.Kind = Kind;
    EventBattle = Kind == ENCOUNT_EVENT ? 1 : 0;
    EncounterState = 1;
    EncounterActive = 1;
    GLog->Logf(NAME_Log, TEXT("Encounter: kind %d, %d joined, battle map %s"), Kind,
               int32(Encounter.Joined.size()), *Encounter.BattleMap);
    return 1;
}

// Asks the player's field AI, through a script function named by the location table, for the
// battle map's number, and records the current map as the place to return to. The selector passed
// along is -1 for an area encounter, the first joined record's Reserved0 for a contact one and -99
// for anything else.
int32 UQuorField::PrepareEncounterBattleMap(int32 Kind)
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    int32 Selector = -99;
    if (Kind == ENCOUNT_AREA)
        Selector = -1;
    else if (Kind == ENCOUNT_CONTACT && !Encounter.Joined.empty())
        Selector = Encounter.Joined[0]->Reserved0;
    AController* FieldAI = Access.GetPlayerFieldAI();
    int32 Result = 0;
    const char* Function = Tables.Locations.IsLoaded() ? Tables.Locations.GetText(24) : nullptr;
    if (Function && *Function)
        Result = Access.SendName(FieldAI, FName(*FString::FromUtf8(Function)), Selector);
    // An answer of 0 counts as no answer, so the fallback runs both when the location names no
    // function and when its function yields 0. If the fallback yields 0 too, the label ends in
    // "_0000".
    if (Result == 0)
        Result = Access.SendName(FieldAI, FName(FallbackBattleMapFunction), Selector);
    Encounter.ReturnMap = CurrentMapName;
    Encounter.ReturnEntry = -1;
    Encounter.bReturnMapDiffers = 0;
    Encounter.BattleMap = MakeBattleMapLabel(CurrentLocation, Result);
    return 1;
}

// Adds the enemy's record to the encounter by pointer, so later changes such as the defeated flag
// land in the record itself. Its place in Joined matters: GetEncountInfo writes it out as the
// entry's number and MarkDefeatedEnemies finds the record by it. Duplicates are not filtered, so
// callers clear the list first and pass each enemy once.
int32 UQuorField::JoinEncounter(APawn* Enemy, uint32 ExtraFlags, int32 bSkipSightCheck)
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    if (!Enemy)
        return 0;
    // With the sight check on, an enemy that does not see the player stays out of the encounter
    // altogether.
    if (!bSkipSightCheck && !Access.SeesPawn(Enemy, GetPlayerPawn()))
        return 0;
    FQuorEnemyRecord* Record = Access.GetEnemyRecord(Enemy);
    if (!Record)
        return 0;
    Encounter.Joined.push_back(Record);
    const std::array<uint8, 2> Links = Access.GetLinkBytes(Enemy);
    // The pawn's word and the record's word get the same changes, but each keeps its other bits.
    // The seen and link bits are cleared first so that values from an earlier encounter do not
    // linger. The seen bit comes back only when the sight check was made, since reaching this
    // point then means it passed.
    const auto Apply = [&](uint32 Word)
    {
        Word &= ~(ENEMY_FLAG_SEEN | ENEMY_FLAG_LINK_A | ENEMY_FLAG_LINK_B);
        Word |= ENEMY_FLAG_JOINED | ENEMY_FLAG_IN_BATTLE | ExtraFlags;
        if (!bSkipSightCheck)
            Word |= ENEMY_FLAG_SEEN;
        if (Links[0])
            Word |= ENEMY_FLAG_LINK_A;
        if (Links[1])
            Word |= ENEMY_FLAG_LINK_B;
        return Word;
    };
    if (uint32* Flags = Access.GetStateFlags(Enemy))
        *Flags = Apply(*Flags);
    Record->StateFlags = Apply(Record->StateFlags);
    // GetEncountInfo works out positions from the record and never asks the pawn, so the place has
    // to be stored at the moment of joining.
    StoreActorTransform(*Enemy, Record->Location, Record->Rotation);
    return 1;
}

namespace
{
// The field enemies that may join encounters (flag bit 28), other than Except.
TArray<APawn*> _JoinableEnemies(APawn* Except)
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    TArray<APawn*> Pawns, Out;
    Access.GetFieldPawns(Pawns);
    for (APawn* Pawn : Pawns)
    {
        if (Pawn == Except || !Access.IsFieldEnemy(Pawn))
            continue;
        // A pawn without a flags word cannot join.
        const uint32* Flags = Access.GetStateFlags(Pawn);
        if (Flags && (*Flags & ENEMY_FLAG_CAN_JOIN))
            Out.push_back(Pawn);
    }
    return Out;
}
} // namespace

// Builds the joined list around the enemy that was touched and starts the encounter. That enemy is
// tried first, so when it sees the player it holds position 0 and decides the battle map. The
// others follow if their second link byte is set or they stand within its assist radius and
// height; all of them must see the player.
int32 UQuorField::StartContactEncounter(APawn* Enemy)
{
    if (EncounterActive || GIsEditor || !Enemy || IsPlayerInBlockingVolume())
        return 0;
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    Encounter.Joined.clear();
    JoinEncounter(Enemy, 0, 0);
    const float Radius = Access.GetAssistRadius(Enemy);
    const float Height = Access.GetAssistHeight(Enemy);
    for (APawn* Other : _JoinableEnemies(Enemy))
        if (Access.GetLinkBytes(Other)[1] || _IsWithin(Other->Location, Enemy->Location, Radius, Height))
            JoinEncounter(Other, 0, 0);
    // Reached when neither the touched enemy nor any helper sees the player.
    if (Encounter.Joined.empty())
        return 0;
    const int32 bStarted = StartEncounter(ENCOUNT_CONTACT);
    // The player is held only once the encounter has really started; a refused start leaves
    // movement alone.
    if (bStarted)
        Access.HoldPlayerMovement();
    return bStarted;
}

// Gathers enemies around the player rather than around one enemy. A linked-only call ignores
// distance and sight but still needs a positive Radius to get past the first test.
int32 UQuorField::StartAreaEncounter(float Radius, float Height, int32 bLinkedOnly)
{
    if (EncounterActive || GIsEditor || Radius <= 0.0f)
        return 0;
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    const APawn* Player = GetPlayerPawn();
    // Without a player pawn the distances are measured from the world origin.
    const FVector Centre = Player ? Player->Location : FVector();
    Encounter.Joined.clear();
    for (APawn* Enemy : _JoinableEnemies(nullptr))
    {
        const bool bLinked = Access.GetLinkBytes(Enemy)[1] != 0;
        if (bLinkedOnly)
        {
            // Linked-only joins skip the sight check, so they carry the in-range flag but not the
            // seen flag.
            if (bLinked)
                JoinEncounter(Enemy, ENEMY_FLAG_IN_RANGE, 1);
        }
        else if (_IsWithin(Enemy->Location, Centre, Radius, Height))
            JoinEncounter(Enemy, ENEMY_FLAG_IN_RANGE, 0);
        else if (bLinked)
            JoinEncounter(Enemy, 0, 0);
    }
    // The list is rebuilt on each call, so an empty one means that no enemy qualified this time.
    return Encounter.Joined.empty() ? 0 : StartEncounter(ENCOUNT_AREA);
}

// Starts a battle whose map, data and return place are given by the caller. It enters the state
// machine at 3, past the player AI's preparation in states 1 and 2, and joins no field enemies.
// The player is locked and the field actors are switched here because those earlier states do not
// run.
int32 UQuorField::StartEventBattle(const FString& BattleMap, const FString& BattleDataName, int32 BattleId,
                                   const FString& ReturnMap, int32 ReturnEntry, int32 bReturnKeepLevelSet,
                                   int32 ReturnLoadingKind)
{
    if (EncounterActive || !GetPlayerController() || GetFieldPawnAccess().IsPlayerBusy())
        return 0;
    Encounter.Kind = ENCOUNT_EVENT;
    Encounter.Joined.clear();
    EncounterState = 3;
    EncounterActive = 1;
    EventBattle = 1;
    Encounter.ReturnLoadingKind = ReturnLoadingKind;
    Encounter.bReturnKeepLevelSet = bReturnKeepLevelSet;
    Encounter.BattleDataName = BattleDataName;
    Encounter.ReturnEntry = ReturnEntry;
    // An empty return map means coming back to the current one. The comparison below must follow
    // this line, since state 7 uses its result to decide whether a return jump is needed.
    Encounter.ReturnMap = ReturnMap.IsEmpty() ? CurrentMapName : ReturnMap;
    Encounter.BattleMap = BattleMap;
    Encounter.bReturnMapDiffers = Encounter.ReturnMap.Compare(CurrentMapName, ESearchCase::IgnoreCase) != 0;
    SetWorkById(EVENT_BATTLE_WORK_ID, BattleId);
    LockPlayerForJump();
    SetFieldActorsMode(true, 7, nullptr, true);
    return 1;
}

int32 UQuorField::RequestEventBattle(const FString& BattleLabel, const FString& DataLabel, int32 BattleId,
                                     const FString& ReturnLabel, float ReturnEntry, int32 bKeepLevelSet,
                                     int32 LoadingKind)
{
    // The entry arrives as a float and is cut toward zero, so 2.9 becomes entry 2.
    return StartEventBattle(BattleLabel, DataLabel, BattleId, ReturnLabel, int32(ReturnEntry), bKeepLevelSet,
                            LoadingKind);
}

// Handles one state per call. The full path is 1 prepare, 2 wait for the AI, 3 request the jump, 4
// wait for it, 5 count down and start, 6 wait for the battle, 7 settle the result, 8 wait for the
// return, 9 clear. Event battles enter at 3, bNoBattle goes from 5 straight to 7, and 7 goes to 9
// when there is no return jump to wait for.
void UQuorField::UpdateEncount()
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    FQuorFieldLinks& Links = GetFieldLinks();
    const bool bEvent = Encounter.Kind == ENCOUNT_EVENT;
    switch (EncounterState)
    {
        case 1:
            Access.SendName(Access.GetPlayerFieldAI(), FName(TEXT("KickPrepare")), Encounter.Kind);
            EncounterState = 2;
            break;
        case 2:
        {
            // Waits until the AI reaches its encounter state. No state at all also lets it
            // through, so the encounter does not hang when there is no player field AI and the
            // default access answers None.
            const FName State = Access.GetStateName(Access.GetPlayerFieldAI());
            if (State == NAME_None || State == FName(TEXT("Action_Encount")))
                EncounterState = 3;
            break;
        }
        case 3:
        {
            // The battle map is this one: nothing to load, the battle starts here.
            Encounter.bBattleOnOwnMap =
                bEvent && Encounter.BattleMap.Compare(CurrentMapName, ESearchCase::IgnoreCase) == 0;
            if (Encounter.bBattleOnOwnMap)
            {
                EncounterState = 4;
                break;
            }
            const int32 FadeOut = Encounter.bNoBattle ? 1 : (bEvent ? 4 : 3);
            // A jump still pending keeps the request for the next frame.
            if (RequestMapJump(Encounter.BattleMap, -1, 0, FadeOut, bEvent ? 3 : 0, 0, 0, 0, 0, 0, 0,
                               bEvent ? Encounter.bReturnKeepLevelSet : 0))
                EncounterState = 4;
            break;
        }
        case 4:
            // After an own-map battle no jump was requested, so this passes at once if none is
            // running.
            if (MapJumpState == 0)
            {
                Encounter.Countdown = ENCOUNTER_COUNTDOWN_FRAMES;
                EncounterState = 5;
            }
            break;
        case 5:
            if (--Encounter.Countdown > 0)
                break;
            // Skipped when the encounter changes the level set; Hidden then stays empty and the
            // restore in state 7 has nothing to do.
            if (!Encounter.bEncounterChangesLevelSet)
                HideFieldPawnsForBattle(true);
            if (!bEvent)
            {
                // The return jump puts the player back here.
                StorePlayerAndCamera();
                bSavedPlayerTransformValid = true;
                bRestorePlayerAfterLoad = true;
            }
            if (Encounter.bNoBattle)
                EncounterState = 7;
            else
            {
                // The event link is called before the battle starts, and only for event battles.
                if (bEvent)
                    CallFieldLink(Links.EventBattleDecided);
                CallFieldLink(Links.StartBattle);
                EncounterState = 6;
            }
            break;
        case 6:
            if (AskFieldLink(Links.IsBattleOver, true))
                EncounterState = 7;
            break;
        case 7:
            Access.RestorePlayerAI();
            // With no battle or no result link the result is 0, which leads on to the normal
            // return to the field.
            Encounter.LastResult =
                Encounter.bNoBattle || !Links.GetBattleResult ? 0 : Links.GetBattleResult();
            // Pawns get their state back before either jump is requested, while their entries in
            // Hidden can still be matched against the world.
            HideFieldPawnsForBattle(false);
            if (Encounter.LastResult != 0)
            {
                // A non-zero result leaves for this map instead of returning: no enemy is marked
                // defeated and state 8 is skipped.
                RequestMapJump(TEXT("TTL_0000"), -1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0);
                EncounterState = 9;
                break;
            }
            MarkDefeatedEnemies();
            // Both conditions are needed. An event battle fought on the current map that returns
            // to another one still has to jump.
            if (Encounter.bBattleOnOwnMap && !Encounter.bReturnMapDiffers)
            {
                // Back on the map without a jump: the request's locks and
                // freeze are given back as an arrival gives them back.
                SetMenuMode(false, 0, nullptr);
                EncounterState = 9;
                break;
            }
            RequestMapJump(Encounter.ReturnMap, Encounter.ReturnEntry, 1, 0,
                           bEvent ? Encounter.ReturnLoadingKind : 4, 0, 0, 0, 0, 0, 0,
                           bEvent ? Encounter.bReturnKeepLevelSet : 0);
            EncounterState = 8;
            break;
        case 8:
            if (MapJumpState == 0)
                EncounterState = 9;
            break;
        case 9:
            // Clearing EncounterActive is what lets the contact, area, event and key paths start
            // something again.
            EncounterActive = 0;
            EventBattle = 0;
            EncounterState = 0;
            break;
        default:
            EncounterState = 0;
            break;
    }
}

// Builds the battle's information record and one entry per joined enemy, in the order of Joined.
// Both outputs are reset first, so nothing from an earlier call remains. The byte offsets are a
// fixed layout and must not shift.
int32 UQuorField::GetEncountInfo(TArray<FQuorEncountEntry>& Entries, FQuorEncountInfo& Info)
{
    Info = FQuorEncountInfo();
    Entries.clear();
    int32 DataRow = -1;
    if (Encounter.Kind == ENCOUNT_EVENT && PlanData_GetSheetSet() && !Encounter.BattleDataName.IsEmpty())
        DataRow = PlanSheet_FindRowIndex_entry_extra_battle_data(FName(*Encounter.BattleDataName), 0);
    // Bytes 0 to 3 hold the row in little-endian order. Outside an event battle, or without sheets
    // or a data name, it stays -1 and is written as FF FF FF FF.
    appStoreLittle32(Info.Bytes.data(), uint32(DataRow));
    Info.Bytes[4] = uint8(Encounter.Kind);
    const int32 Count = int32(Encounter.Joined.size());
    // Byte 5 counts the joined enemies with the in-range flag and byte 6 counts all of them, so
    // byte 5 is never the larger while the total fits a byte.
    Info.Bytes[5] = uint8(std::count_if(Encounter.Joined.begin(), Encounter.Joined.end(),
                                        [](const FQuorEnemyRecord* R)
                                        { return (R->StateFlags & ENEMY_FLAG_IN_RANGE) != 0; }));
    Info.Bytes[6] = uint8(Count);
    if (Tables.Maps.IsLoaded() && SelectCurrentMapRow() >= 0)
        Info.Bytes[9] = Tables.Maps.GetByte(5);

    const APawn* Player = GetPlayerPawn();
    const FVector PlayerLocation = Player ? Player->Location : FVector();
    const FRotator PlayerRotation = Player ? Player->Rotation : FRotator();
    const FRotationMatrix Frame(PlayerRotation);
    for (int32 I = 0; I < Count; ++I)
    {
        const FQuorEnemyRecord& R = *Encounter.Joined[I];
        FQuorEncountEntry Entry;
        uint8* P = Entry.Bytes.data();
        _PutWord16(P + 0, R.Reserved8);
        _PutWord16(P + 2, I);
        P[4] = (R.StateFlags & ENEMY_FLAG_IN_RANGE) ? 1 : 0;
        const FVector Offset = FVector(R.Location[0], R.Location[1], R.Location[2]) - PlayerLocation;
        // Dot products with the player's right and forward axes turn the world offset into the
        // player's frame, with fractions cut off. For a player at the origin with zero rotation,
        // an enemy at (500, -120, 0) gives -120 here and 500 in the next word.
        _PutWord16(P + 12, int32(Offset | Frame.GetAxis(1)));
        _PutWord16(P + 14, int32(Offset | Frame.GetAxis(0)));
        // The yaw is relative to the player's and wrapped into one turn of 65536 units: 0x1000
        // against 0x3000 gives 0xE000, not a negative number.
        appStoreLittle32(P + 16, uint32(R.Rotation[1] - PlayerRotation.Yaw) & 0xFFFFu);
        P[20] = (R.StateFlags & ENEMY_FLAG_SEEN) ? 1 : 0;
        P[21] = (R.StateFlags & ENEMY_FLAG_LINK_A) ? 1 : 0;
        Entries.push_back(Entry);
    }
    return Count;
}

// Turning it on saves each pawn's visibility, collision and time rate before changing them;
// turning it off gives those back and empties the list, so a second restore does nothing. The
// mascot is left as it is.
void UQuorField::HideFieldPawnsForBattle(bool bOn)
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    if (bOn)
    {
        TArray<APawn*> Pawns;
        Access.GetFieldPawns(Pawns);
        for (APawn* Pawn : Pawns)
        {
            if (!Pawn || Access.IsMascot(Pawn))
                continue;
            Encounter.Hidden.push_back(
                {Pawn, Pawn->bHidden, Pawn->bCollideActors, Pawn->bBlockActors, Pawn->CustomTimeDilation});
            Pawn->SetHidden(true);
            Pawn->SetCollision(false, false);
            // A time rate of 0 stops the pawn's own clock, so it stands still while hidden.
            Pawn->CustomTimeDilation = 0.0f;
        }
        return;
    }
    // Only pawns still in the world are given back what they had.
    for (const FQuorHiddenPawn& H : Encounter.Hidden)
    {
        // A map change may have destroyed pawns since they were hidden. The saved pointer is
        // therefore only compared with the world's actors, and is used only after a match.
        if (!GWorld || std::find(GWorld->GetActors().begin(), GWorld->GetActors().end(), H.Pawn) ==
                           GWorld->GetActors().end())
            continue;
        H.Pawn->SetHidden(H.bWasHidden);
        H.Pawn->SetCollision(H.bCollided, H.bBlocked);
        H.Pawn->CustomTimeDilation = H.TimeDilation;
    }
    Encounter.Hidden.clear();
}

// Without a battle all joined enemies count as defeated. Otherwise the first byte of the info
// sheet's row 0 says how many data rows to read, and each data row's first byte is a position in
// Joined. A count of 2 with data bytes 0 and 2 marks the first and third enemies.
void UQuorField::MarkDefeatedEnemies()
{
    TArray<FQuorEnemyRecord*>& Joined = Encounter.Joined;
    if (Encounter.bNoBattle)
    {
        for (FQuorEnemyRecord* R : Joined)
            R->StateFlags |= ENEMY_FLAG_DEFEATED;
        return;
    }
    if (!PlanData_GetSheetSet())
        return;
    // A missing sheet or row gives -1, so the loop below does not run.
    const int32 Count = _SheetFirstByte(PlanSheet_GetCount_t_encount_destroy_info(),
                                        &PlanSheet_GetRow_t_encount_destroy_info, 0);
    const int32 Rows = PlanSheet_GetCount_t_encount_destroy_data();
    for (int32 I = 0; I < Count; ++I)
    {
        const int32 Position = _SheetFirstByte(Rows, &PlanSheet_GetRow_t_encount_destroy_data, I);
        // A missing row or a position past the end of the list is skipped rather than used as an
        // index.
        if (Position >= 0 && Position < int32(Joined.size()))
            Joined[Position]->StateFlags |= ENEMY_FLAG_DEFEATED;
    }
}

// Puts the return map in as the jump target and prepares its level lists without requesting a
// jump. Event battles are left out, as are encounters that did not ask for a preload.
void UQuorField::PreloadReturnMap()
{
    if (EventBattle || !Encounter.bReturnPreload || Encounter.ReturnMap.IsEmpty())
        return;
    TargetMapName = Encounter.ReturnMap;
    ResolveJumpTarget();
    ClassifyJump();
    BuildLevelLists();
}

// Sends at most one kick per CheckFieldKick call, because that call clears bKickSent and this one
// sets it. The flag is set whichever of the three routes is taken, whether or not anything reacts
// to the event.
int32 UQuorField::KickActor(APawn* FieldActor)
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    if (!FieldActor || !Access.IsFieldActor(FieldActor) || Encounter.bKickSent)
        return 0;
    const int32 Slot = Access.GetActorWorkSlot(FieldActor);
    if (Access.IsKickRowFlagSet(FieldActor))
        SetActorWork(Slot, int32(uint32(GetActorWork(Slot)) | ACTOR_WORK_KICKED));
    // Read after the kicked bit may have been written. A treasure or gather actor without the
    // message bit takes the Kismet route like any other actor.
    const bool bMessage = (uint32(GetActorWork(Slot)) & ACTOR_WORK_KICK_MESSAGE) != 0;
    const int32 Kind = Access.GetPawnKind(FieldActor);
    if (Kind == FIELD_PAWN_TREASURE && bMessage)
        Access.SendName(FieldActor->Controller, FName(TEXT("KickTreasure")), 0);
    else if (Kind == FIELD_PAWN_GATHER && bMessage)
        Access.SendName(FieldActor->Controller, FName(TEXT("KickGather")), 0);
    else
        Kismet_ActivateUseEvent(FieldActor, GetPlayerPawn());
    Encounter.bKickSent = 1;
    return 1;
}

// Turns the action and encounter keys into at most one kick. It answers 1 when a kick was sent or
// when the field is frozen or in menu mode, and 0 when an encounter runs, the buttons are locked
// or nothing happened.
int32 UQuorField::CheckFieldKick(APlayerController* Controller)
{
    if (EncounterActive || PlayerLocks[LOCK_BUTTONS])
        return 0;
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    Encounter.bKickSent = 0;
    const AQuorPlayerController* Quor = Cast<AQuorPlayerController>(Controller);
    // A controller of another class has no such input, so both keys read as not pressed, but the
    // frozen and menu tests still decide the answer.
    const UQuorPlayerInput* Input = Quor ? Quor->GetQuorInput() : nullptr;
    const bool bAction = Input && Input->IsVKeyTrg(VKEY_FIELD_ACTION);
    const bool bEncount = Input && Input->IsVKeyTrg(VKEY_FIELD_ENCOUNT);
    APawn* Pawn = Controller ? Controller->Pawn : nullptr;
    if (!FieldActorsFrozen)
    {
        const bool bBlocked = Access.IsBlockingEffectRunning();
        if (bAction && !bBlocked)
        {
            // The sound plays only when there is no target at all; a target that KickActor turns
            // down stays silent.
            if (APawn* Target = Access.FindActionTarget(Pawn))
                KickActor(Target);
            else if (Access.IsNothingToExamine())
                QuorPlayer_PlaySystemSound(NOTHING_TO_EXAMINE_SOUND);
        }
        // The action key comes first: if it has just sent a kick, the encounter key pressed in the
        // same call is ignored.
        if (IsEncounterLocation() && !Encounter.bKickSent &&
            GetBoolWork(ENCOUNT_KEY_WORK_KIND, ENCOUNT_KEY_WORK_INDEX) == 1 && !bBlocked && bEncount)
        {
            Access.SendName(Access.GetPlayerFieldAI(), FName(TEXT("KickEncount")), 0);
            Encounter.bKickSent = 1;
            // Freezing the field here makes later calls skip both keys while they keep answering
            // 1.
            FieldActorsFrozen = 1;
        }
    }
    if (Encounter.bKickSent)
    {
        // Stops the pawn at once so that it does not slide on after the kick.
        if (Pawn)
            Pawn->Velocity = Pawn->Acceleration = FVector();
        return 1;
    }
    return FieldActorsFrozen || MenuModeOn ? 1 : 0;
}

void UQuorField::SetLocationEncountInfo()
{
    ClearLocationFlagSet();
    GetFieldPawnAccess().ResetPlayerEncounterValue();
    for (int32 I = 0; I < 4; ++I)
        SetIntWork(LOCATION_RANDOM_KIND, LOCATION_RANDOM_FIRST + I, RandRange(99, 0));
    FQuorFieldState& S = GetState();
    // The bit is added with an OR, so the kicked, message and other bits of each work survive the
    // reset.
    for (int32 I = 0; I < LOCATION_RESET_ACTOR_WORKS; ++I)
        S.ActorWork[I] = int32(uint32(S.ActorWork[I]) | ACTOR_WORK_LOCATION_RESET);
    std::memset(S.MapMemory, 0, sizeof(S.MapMemory));
}

// Keeps what an enemy's pawn knows before the pawn goes. During an encounter its place and flags
// go into the record, which the joined list still points to; otherwise part of the record is
// copied into the map memory.
void UQuorField::StoreLeavingEnemy(APawn* Enemy)
{
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    FQuorEnemyRecord* Record = Enemy ? Access.GetEnemyRecord(Enemy) : nullptr;
    if (!Record)
        return;
    if (EncounterActive)
    {
        StoreActorTransform(*Enemy, Record->Location, Record->Rotation);
        // The pawn's word replaces the record's completely, plus the written mark. A pawn without
        // a flags word leaves the record's flags alone.
        if (const uint32* Flags = Access.GetStateFlags(Enemy))
            Record->StateFlags = *Flags | ENEMY_RECORD_WRITTEN;
        return;
    }
    // The index is the record's position in the state's enemy array. The range test stops a record
    // from elsewhere being filed under a wrong index.
    const int32 Index = int32(Record - GetState().Enemies);
    if (Index < 0 || Index >= FIELD_ENEMY_RECORD_COUNT)
        return;
    FQuorMapMemoryRecord Memory;
    // Only the part of the record from byte 104 on is remembered, as many bytes as Words holds, so
    // moving fields in the record changes what is kept.
    std::memcpy(Memory.Words, reinterpret_cast<const uint8*>(Record) + 104, sizeof(Memory.Words));
    StoreMapMemoryRecord(Index, Memory);
}
