/*
 * Replaces the placeholder actors of a level with real pawns built from the field's binary tables.
 * A spawn finds the dummy's set row, spawns the pawn, resolves model and property rows, copies
 * parameters, applies mesh, materials and animation, points sequences at the new pawn and starts
 * its AI. Enemies may also be placed in a random volume or restored from their stored record. The
 * tables have a current row that the FieldColumn functions read, so SetRow order matters
 * throughout: a helper that moves a row changes what later reads return.
 */
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnSpawn.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldColumns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Platform/Core/Object/ObjectPrivate.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"

namespace
{
// Stretches a roll of 0 to 32767 over a yaw of 0 to 65536; a roll of 16384 gives 32769.
constexpr float RandomYawScale = 2.000061f;
// Column ranges are inclusive. Property columns 4 to 29 fill Params 0 to 25 and model columns 17
// to 20 fill 26 to 29, so moving a limit shifts the later indices.
constexpr int32 FirstPropertyParam = 4, LastPropertyParam = 29;
constexpr int32 FirstModelParam = 17, LastModelParam = 20;
// For enemies, column C lands at Params index C - 10, which makes 17 values.
constexpr int32 FirstEnemyParam = 10, LastEnemyParam = 26;
constexpr int32 EnemyNameCount = 4;

FString Text(const char* T)
{
    return T ? FString::FromUtf8(T) : FString();
}

UWorld* SpawnWorld(AActor* Near)
{
    UWorld* World = Near ? Near->GetWorld() : nullptr;
    // Falls back to the global world, so the result is null only when that is missing too.
    return World ? World : GWorld;
}

template <class TPawn> TPawn* SpawnPawn(UClass* Class, AQuorPawnFieldDummyBase* Dummy)
{
    UWorld* World = SpawnWorld(Dummy);
    if (!World)
        return nullptr;
    // A configured class that is null or not derived from TPawn is replaced by TPawn itself, so
    // the cast below fits the spawned actor. Dummy must not be null here, as its location and
    // rotation are read.
    UClass* Use = Class && Class->IsChildOf(TPawn::StaticClass()) ? Class : TPawn::StaticClass();
    return Cast<TPawn>(World->SpawnActor(Use, NAME_None, Dummy->Location, Dummy->Rotation));
}

// The model row of a label, through the remap when its change slot is set.
int32 FindModelRow(const FString& Label)
{
    FQuorBinaryTable& Models = GQuorField->Tables.ActorModels;
    // A label that is not found returns -1 and leaves the current model row where it was.
    int32 Row = Models.FindRowSorted(2, Label.Str());
    if (Row < 0)
        return -1;
    Models.SetRow(Row);
    const uint8 Slot = FieldColumn_ModelChangeSlot();
    // Slot 0 means no remap and a remap value of 0 means unset, so row 0 can never be a remap
    // target. If slot 3 holds 12, the label's own row is dropped and row 12 becomes current.
    if (Slot != 0 && Slot < FIELD_MODEL_REMAP_COUNT && GQuorField->GetState().ModelRemap[Slot] != 0)
    {
        Row = GQuorField->GetState().ModelRemap[Slot];
        Models.SetRow(Row);
    }
    return Row;
}

int32 SelectPropertyRow()
{
    FQuorBinaryTable& Properties = GQuorField->Tables.ActorProperties;
    // The label comes from the current model row, so FindModelRow must have succeeded just before.
    const int32 Row = Properties.FindRowSorted(2, Text(FieldColumn_ModelPropertyLabel()).Str());
    // Without a match the row is set one past the end, so the property row of an earlier spawn
    // does not stay selected.
    Properties.SetRow(Row < 0 ? int32(Properties.GetRowCount()) : Row);
    return Row;
}

// The numeric property and model columns as the pawn's 16-bit parameters.
void CopyModelParams(AQuorPawnFieldBase& Pawn)
{
    const FQuorFieldTables& T = GQuorField->Tables;
    // Reads the current rows of both tables, so both must be selected before the call.
    Pawn.Params.clear();
    // Two-byte columns are read unsigned and keep their bits in the cast: 65535 becomes -1. Wider
    // values keep their low 16 bits: 70000 becomes 4464.
    for (int32 C = FirstPropertyParam; C <= LastPropertyParam; ++C)
        Pawn.Params.push_back(int16(T.ActorProperties.GetColumnSize(C) == 2 ? T.ActorProperties.GetUInt16(C)
                                                                            : T.ActorProperties.GetInt(C)));
    for (int32 C = FirstModelParam; C <= LastModelParam; ++C)
        Pawn.Params.push_back(int16(T.ActorModels.GetInt(C)));
}

// Thin collision and a model without mesh.
void MarkModelFlags(AQuorPawnFieldBase& Pawn, int32 Radius, int32 Height, const char* MeshPackage)
{
    // A zero in either size is enough: radius 0 and height 180 give 0, so the flag is set.
    if (Radius * Height < 1)
        Pawn.Flags1 |= FIELDPAWN_ThinCollision;
    // A package text starting with '0' means no mesh. Enemies pass null and so never get this flag
    // here.
    if (MeshPackage && MeshPackage[0] == '0')
        Pawn.Flags1 |= FIELDPAWN_NoMesh;
}

void Register(AQuorPawnFieldBase* Pawn)
{
    GQuorField->RegisteredActors.push_back(Pawn);
}

// The actor-work flag entry of a set's slot, filled on its first use.
void FillActorFlagEntry(int32 Slot, int32 Kind)
{
    TArray<uint32>& Entries = GQuorField->ActorFlagEntries;
    if (Slot < 0 || Slot >= FIELD_ACTOR_WORK_COUNT)
        return;
    // The array gets its full size on first use, before the reference below is taken, as resizing
    // would invalidate it.
    if (Entries.size() < size_t(FIELD_ACTOR_WORK_COUNT))
        Entries.resize(size_t(FIELD_ACTOR_WORK_COUNT), 0u);
    uint32& Entry = Entries[size_t(Slot)];
    // Bit 0 is set in every filled entry, so nonzero means filled and a later spawn leaves its
    // bits alone.
    if (Entry != 0)
        return;
    const bool bNpc = Kind == OBJKIND_Npc;
    auto Flag = [](uint8 V, uint32 Bit) { return V ? Bit : 0u; };
    // Flags sit in the low bits, the first value from bit 8 and the second from bit 16. Flag 1
    // with a first value of 5 and a second of 0 gives 0x503.
    Entry = 0x1;
    Entry |= Flag(bNpc ? FieldColumn_NpcFlag1() : FieldColumn_ObjectFlag1(), 0x2);
    Entry |= Flag(bNpc ? FieldColumn_NpcFlag2() : FieldColumn_ObjectFlag2(), 0x4);
    Entry |= Flag(bNpc ? FieldColumn_NpcFlag3() : FieldColumn_ObjectFlag3(), 0x8);
    Entry |= uint32(bNpc ? FieldColumn_NpcByteA() : FieldColumn_ObjectByteA()) << 8;
    Entry |= uint32(bNpc ? FieldColumn_NpcByteB() : FieldColumn_ObjectByteB()) << 16;
    if (!bNpc)
        Entry |= Flag(FieldColumn_ObjectFlag4(), 0x10) | Flag(FieldColumn_ObjectFlag5(), 0x20);
}

const FQuorRandomVolumeEntry* FindVolume(const FString& Name)
{
    for (const FQuorRandomVolumeEntry& E : GQuorField->RandomVolumes)
        if (E.Name == Name)
            return &E;
    // The result points into RandomVolumes and holds only while that array does not grow.
    return nullptr;
}

void RestoreFromRecord(AQuorPawnFieldBase& Pawn, const FQuorEnemyRecord& R)
{
    Pawn.SetLocation(FVector(R.Location[0], R.Location[1], R.Location[2]));
    Pawn.SetRotation(FRotator(R.Rotation[0], R.Rotation[1], R.Rotation[2]));
}

template <class TObject> TObject* LoadNamed(const FString& Package, const char* Name)
{
    // A "none" name or an empty package counts as no asset, which callers treat as keeping what
    // they have.
    if (IsNoneText(Name) || Package.IsEmpty())
        return nullptr;
    const FString N = Text(Name);
    // The search is made for TObject's class, which is why a static cast is enough for the object
    // found.
    if (UObject* Found = FindObjectByPath(TObject::StaticClass(), Package, N))
        return static_cast<TObject*>(Found);
    return Cast<TObject>(LoadObjectKeptByField(TObject::StaticClass(), Package, N, true));
}
} // namespace

bool Spawn_KeepsPawnStates()
{
    // Stored enemy states count only during an active encounter, and not after a jump of kind
    // JUMP_NEW_MAP_R.
    return GQuorField && GQuorField->EncounterActive && GQuorField->JumpKind != JUMP_NEW_MAP_R;
}

AQuorPawnFieldBase* Spawn_FieldCharacter(const FString& MapLabel, AQuorPawnFieldDummyBase* Dummy)
{
    if (!GQuorField || !Dummy)
        return nullptr;
    const int32 Kind = Dummy->DummyKind;
    const bool bNpc = Kind == OBJKIND_Npc;
    FQuorKeyedBinaryTable& Set = bNpc ? GQuorField->Tables.NpcSet : GQuorField->Tables.ObjectSet;
    // The set columns below are read without a SetRow, so they rely on this call leaving the found
    // row current.
    const int32 SetRow = Set.FindSetRow(MapLabel.Str(), Kind, Dummy->DummyId, true);
    if (SetRow < 0)
        return nullptr;
    const FString ModelLabel = Text(bNpc ? FieldColumn_NpcModelLabel() : FieldColumn_ObjectModelLabel());

    AQuorPawnFieldActor* Pawn = SpawnPawn<AQuorPawnFieldActor>(GQuorField->FieldActorClass, Dummy);
    if (!Pawn)
        return nullptr;
    Pawn->PawnKind = uint8(Kind);
    Pawn->PawnId = Dummy->DummyId;

    Pawn->ModelRow = FindModelRow(ModelLabel);
    // The property row hangs on the model row, so without a model there is none either.
    Pawn->PropertyRow = Pawn->ModelRow >= 0 ? SelectPropertyRow() : -1;
    const int32 BattleUnit = FieldColumn_PropertyBattleUnit();
    Pawn->SetRow = SetRow;
    Pawn->MapLabel = MapLabel;
    Pawn->WorkSlot = bNpc ? FieldColumn_NpcWorkSlot() : FieldColumn_ObjectWorkSlot();
    Pawn->ModelLabel = FName(ModelLabel);
    CopyModelParams(*Pawn);
    // Runs while the set row is current, since the flag columns are read from it.
    FillActorFlagEntry(Pawn->WorkSlot, Kind);

    const int32 Radius = FieldColumn_PropertyRadius(), Height = FieldColumn_PropertyHeight();
    MarkModelFlags(*Pawn, Radius, Height, FieldColumn_ModelMeshPackage());
    Pawn->ModeValue = (bNpc ? FieldColumn_NpcMode() : FieldColumn_ObjectMode()) ? 2 : 0;
    GQuorField->SetActorCollisionSize(Pawn, float(Height), float(Radius));
    Spawn_ApplyModel(Pawn->ModelRow, Pawn, Pawn->PropertyRow, false);

    // An actor without a mesh is spawned and gets its AI, but is not entered among the registered
    // actors.
    if (!(Pawn->Flags1 & FIELDPAWN_NoMesh))
        Register(Pawn);
    // Done while the dummy still exists; Spawn_ReplaceLevelDummies destroys it right after the
    // spawn returns.
    Spawn_RedirectReferences(Pawn, Dummy);
    Pawn->AIValue = 0;
    Pawn->RecordFlags = 0;
    Pawn->StateName = FName(TEXT("Phase_Spawn"));

    if (bNpc)
    {
        const char* SetUp = FieldColumn_PropertySetUpNameB();
        // A set-up name starting with '1' selects the battle unit, provided it is not negative:
        // unit 7 gives 7, unit -1 falls back to the property row.
        Pawn->AIValue = SetUp && SetUp[0] == '1' && BattleUnit >= 0 ? BattleUnit : Pawn->PropertyRow;
        // Only NPCs get these two, at Params 30 and 31 after the common 30 values.
        Pawn->Params.push_back(int16(FieldColumn_NpcManagerValueA()));
        Pawn->Params.push_back(int16(FieldColumn_NpcManagerValueB()));
    }
    else if (Kind == OBJKIND_Treasure || Kind == OBJKIND_Gather)
    {
        // The object columns are read again after other steps have run, so the row is selected
        // anew.
        Set.SetRow(SetRow);
        if (const char* State = FieldColumn_ObjectStateName(); !IsNoneText(State))
            Pawn->StateName = FName(Text(State));
        if (const char* Second = FieldColumn_ObjectSecondName(); !IsNoneText(Second))
            Pawn->SecondName = FName(Text(Second));
    }
    Spawn_StartAI(Pawn);
    return Pawn;
}

AQuorPawnFieldBase* Spawn_FindFieldEnemy(AQuorPawnFieldDummyBase* Dummy)
{
    UWorld* World = SpawnWorld(Dummy);
    if (!World || !Dummy)
        return nullptr;
    for (AActor* Actor : World->GetActors())
        if (auto* Enemy = Cast<AQuorPawnFieldEnemy>(Actor);
            Enemy && !Enemy->bDeleteMe && Enemy->PawnId == Dummy->DummyId)
            return Enemy;
    return nullptr;
}

AQuorPawnFieldBase* Spawn_FieldObject(const FString& MapLabel, AQuorPawnFieldDummyBase* Dummy)
{
    if (!GQuorField || !Dummy)
        return nullptr;
    FQuorKeyedBinaryTable& Set = GQuorField->Tables.EnemySet;
    // Enemies are looked up by id alone; the map label is only stored on the pawn.
    const int32 SetRow = Set.FindRowByInt(3, Dummy->DummyId);
    if (SetRow < 0)
        return nullptr;
    Set.SetRow(SetRow);
    const bool bKeep = Spawn_KeepsPawnStates();
    // While the event hold is on, an enemy that is already in the world is returned untouched
    // instead of being spawned twice.
    if (bKeep && GQuorField->JumpKind != JUMP_NEW_MAP_R && GQuorField->EventHoldFlag)
        if (AQuorPawnFieldBase* Existing = Spawn_FindFieldEnemy(Dummy))
            return Existing;

    AQuorPawnFieldEnemy* Pawn = SpawnPawn<AQuorPawnFieldEnemy>(GQuorField->FieldEnemyClass, Dummy);
    if (!Pawn)
        return nullptr;
    Pawn->PawnKind = Dummy->DummyKind;
    Pawn->PawnId = Dummy->DummyId;
    Pawn->Flags1 = Pawn->Flags2 = 0;
    Pawn->SetRow = SetRow;
    Pawn->MapLabel = MapLabel;
    const FString ModelLabel = Text(FieldColumn_EnemyModelLabel());
    Pawn->ModelLabel = FName(ModelLabel);
    // Each present name lets the next one be read.
    const char* (*const Names[EnemyNameCount])() = {&FieldColumn_EnemyName1, &FieldColumn_EnemyName2,
                                                    &FieldColumn_EnemyName3, &FieldColumn_EnemyName4};
    uint32 Present = 0;
    for (int32 I = 0; I < EnemyNameCount; ++I)
    {
        // If the first name is present and the second is not, the third is not even read, and the
        // pawn gets one name and three "None".
        const char* Name = (I == 0 || (Present & (1u << (I - 1)))) ? Names[I]() : nullptr;
        Pawn->AssetNames.push_back(IsNoneText(Name) ? FName(TEXT("None")) : FName(Text(Name)));
        if (!IsNoneText(Name))
            Present |= 1u << I;
    }
    for (int32 C = FirstEnemyParam; C <= LastEnemyParam; ++C)
        Pawn->Params.push_back(int16(Set.GetInt(C)));
    const int32 Radius = FieldColumn_EnemyRadius(), Height = FieldColumn_EnemyHeight();
    MarkModelFlags(*Pawn, Radius, Height, nullptr);
    Pawn->ModeValue = FieldColumn_EnemyPlaceValue();
    GQuorField->SetActorCollisionSize(Pawn, float(Height), float(Radius));
    Pawn->ModelRow = FindModelRow(ModelLabel);
    Pawn->PropertyRow = Pawn->ModelRow >= 0 ? SelectPropertyRow() : -1;
    Spawn_ApplyModel(Pawn->ModelRow, Pawn, Pawn->PropertyRow, true);
    // Present names are expanded to model, letter and name: label "m01" with second name "run"
    // gives "m01_B_run". "None" entries stay as they are.
    for (int32 I = 0; I < EnemyNameCount; ++I)
        if (Present & (1u << I))
            Pawn->AssetNames[size_t(I)] = FName(FString::Printf(
                TEXT("%s_%c_%s"), *ModelLabel, TCHAR(u'A' + I), *Pawn->AssetNames[size_t(I)].ToString()));

    Set.SetRow(SetRow);
    bool bRandom = false;
    if (const FQuorRandomVolumeEntry* Volume = FindVolume(Text(FieldColumn_EnemyVolume()));
        Volume && !Volume->Points.empty())
    {
        // The distance from the start of the array is the index that GetRandomVolumePoint expects.
        const int32 Index = int32(Volume - GQuorField->RandomVolumes.data());
        Pawn->SetLocation(GQuorField->GetRandomVolumePoint(Index));
        Pawn->SetRotation(FRotator(0, int32(float(appRand() % 32768) * RandomYawScale), 0));
        Pawn->Flags1 |= FIELDPAWN_RandomPlaced;
        bRandom = true;
    }

    FQuorEnemyRecord* Record = GQuorField->GetEnemyRecordByIndex(Pawn->PawnId);
    // Tested first, so a stored position never overrides the random one; only the AI value is
    // taken from the record.
    if (Record && bRandom)
        Pawn->AIValue = Record->PawnValue;
    else if (Record && bKeep && (Record->StateFlags & PAWNRECORD_StoredState))
    {
        RestoreFromRecord(*Pawn, *Record);
        // Cleared on use, so the same stored state is not restored a second time.
        Record->StateFlags &= ~(PAWNRECORD_StoredState | PAWNRECORD_Bit20);
        if (Record->StateFlags & PAWNRECORD_Defeated)
        {
            // A defeated enemy keeps just the masked flags and gets the defeated value instead of
            // its stored one.
            Record->StateFlags &= PAWNRECORD_KeepMask;
            Pawn->AIValue = PAWN_AI_VALUE_DEFEATED;
        }
        else
        {
            SetBits(Pawn->Flags2, 0x1, Record->StateFlags & PAWNRECORD_FlagA);
            SetBits(Pawn->Flags2, 0x2, Record->StateFlags & PAWNRECORD_FlagB);
            Pawn->AIValue = Record->PawnValue;
        }
    }
    else if (Record)
    {
        *Record = FQuorEnemyRecord{};
        // The record has just been reset to its defaults, so the id and the starting values are
        // written anew.
        Record->Reserved0 = Pawn->PawnId;
        Record->Reserved8 = Pawn->Params.empty() ? 0 : Pawn->Params[0];
        Record->PawnValue = PAWN_AI_VALUE_FRESH;
        const FQuorBinaryTable& Locations = GQuorField->Tables.Locations;
        // Columns 21 to 24 of the current location row become the four AI values.
        for (int32 I = 0; I < 4; ++I)
            Record->AIValues[I] = Locations.GetInt(21 + I);
        Pawn->AIValue = PAWN_AI_VALUE_FRESH;
    }
    else
        Pawn->AIValue = PAWN_AI_VALUE_FRESH;

    Register(Pawn);
    Set.SetRow(SetRow);
    // For enemies the redirect depends on the table row, whereas field characters are always
    // redirected.
    if (FieldColumn_EnemyRedirect() != 0)
        Spawn_RedirectReferences(Pawn, Dummy);
    Pawn->StateName = NAME_None;
    Spawn_StartAI(Pawn);
    // Comes last, so the pawn receives the record's flags after the changes above. Random
    // placement drops the written bit first.
    if (bKeep && Record)
    {
        if (bRandom)
            Record->StateFlags &= ~ENEMY_RECORD_WRITTEN;
        Pawn->RecordFlags = Record->StateFlags;
    }
    return Pawn;
}

void Spawn_RedirectReferences(UObject* NewObject, UObject* OldObject)
{
    // A null OldObject must stop here, or every empty reference would match and be filled with
    // NewObject.
    if (!OldObject || NewObject == OldObject)
        return;
    // Visits all sequence objects in memory, not just those of one level, so the cost grows with
    // what is loaded.
    for (TObjectIterator<USequenceObject> It; It; ++It)
        ForEachObjectReference(*It,
                               [&](UObject*& Ref)
                               {
                                   if (Ref == OldObject)
                                       Ref = NewObject;
                               });
}

void Spawn_ApplyModel(int32 ModelRow, AQuorPawnBase* Pawn, int32 PropertyRow, bool /*bFlag*/)
{
    if (!GQuorField || !Pawn || ModelRow < 0)
        return;
    FQuorFieldTables& T = GQuorField->Tables;
    // Leaves the model table on this row, and further down the property table on PropertyRow;
    // callers that read columns afterwards depend on that.
    T.ActorModels.SetRow(ModelRow);
    const char* MeshPackage = FieldColumn_ModelMeshPackage();
    if (IsNoneText(MeshPackage))
        return;
    const FString Package = Text(MeshPackage);
    // The column that names the property row also names the mesh inside the package.
    USkeletalMesh* Mesh = LoadNamed<USkeletalMesh>(Package, FieldColumn_ModelPropertyLabel());
    USkeletalMeshComponent* SkelComp = Pawn->GetBodyMesh();
    if (!SkelComp)
    {
        // A pawn without a body mesh gets one, which must be both stored in the pawn and attached
        // to it.
        SkelComp = ConstructObject<USkeletalMeshComponent>(Pawn);
        Pawn->Mesh = SkelComp;
        Pawn->AttachComponent(SkelComp);
    }
    if (Mesh)
        SkelComp->SetSkeletalMesh(Mesh);
    const FString MaterialPackage = Text(FieldColumn_ModelMaterialPackage());
    // Slot numbers are material indices; a slot without a loadable material keeps what the mesh
    // has.
    for (int32 Slot = 0; Slot < FIELD_SLOT_COUNT; ++Slot)
        if (UMaterialInterface* M = LoadNamed<UMaterialInterface>(
                MaterialPackage, GetSlotText(T.ActorModels, EFieldSlotGroup::Materials, Slot)))
            SkelComp->SetMaterial(Slot, M);
    // Without a property row the pawn keeps its mesh and materials but gets no animation from
    // here.
    if (PropertyRow < 0)
        return;
    T.ActorProperties.SetRow(PropertyRow);
    const FString AnimPackage = Text(FieldColumn_PropertyAnimPackage());
    if (IsNoneText(FieldColumn_PropertyAnimPackage()))
        return;
    // Replaces the whole list, so this set is the only one left on the component.
    if (UAnimSet* Set = LoadNamed<UAnimSet>(AnimPackage, FieldColumn_PropertyAnimSet()))
        SkelComp->AnimSets.assign(1, Set);
    if (UAnimTree* Tree = LoadNamed<UAnimTree>(AnimPackage, FieldColumn_PropertyAnimTree()))
    {
        SkelComp->SetAnimTreeTemplate(Tree);
        // Called after the template is set, as the hook is meant to work on the new tree.
        Pawn->PostInitAnimTreeFunction(SkelComp);
    }
}

void Spawn_StartAI(AQuorPawnFieldBase* Pawn)
{
    if (!Pawn)
        return;
    // The name is set before the event is sent, so a handler that reads it already sees "InitAI".
    Pawn->StateName = FName(TEXT("InitAI"));
    Pawn->ProcessEvent(FName(TEXT("InitAI")));
}

void Spawn_DestroyActor(AActor* Actor)
{
    // A null actor or one without a world is ignored.
    if (UWorld* World = Actor ? Actor->GetWorld() : nullptr)
        World->DestroyActor(Actor);
}

void Spawn_ReplaceLevelDummies(ULevel* Level, const FString& MapLabel)
{
    if (!Level || !GQuorField)
        return;
    // Works on a copy, since spawning and destroying actors can change the level's own list during
    // the loop.
    const TArray<AActor*> Actors = Level->Actors;
    // Volumes are registered in a pass of their own, because an enemy looks its volume up while
    // spawning. In a single pass, an enemy listed before its volume would stay at the dummy's
    // place.
    for (AActor* Actor : Actors)
        if (auto* Volume = Cast<AQuorFieldVolumeRndPos>(Actor))
            GQuorField->RegisterFieldVolume(Level->LevelName.ToString(), Volume);
    for (AActor* Actor : Actors)
    {
        auto* Dummy = Cast<AQuorPawnFieldDummyBase>(Actor);
        if (!Dummy || Dummy->bDeleteMe)
            continue;
        // Kinds from OBJKIND_Npc to OBJKIND_Gimmick go to the character path and all others are
        // treated as enemies, so a new kind must fall on the right side of this range.
        if (Dummy->DummyKind >= OBJKIND_Npc && Dummy->DummyKind <= OBJKIND_Gimmick)
            Spawn_FieldCharacter(MapLabel, Dummy);
        else
            Spawn_FieldObject(MapLabel, Dummy);
        // The dummy goes even when nothing was spawned, so a missing table row leaves an empty
        // spot.
        Spawn_DestroyActor(Dummy);
    }
}
