// The menus' character voices and the location name text.
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundCue.h"

#include <cstring>

namespace
{
// A table's position is its voice kind, so the order must stay: kind 0 has its own column layout
// in ReadVoiceTables, and the kinds from FIRST_PRELOADED_KIND on are looked up among the preloaded
// cues.
constexpr const TCHAR* GVoiceTables[PELL_VOICE_KIND_COUNT] = {
    u"menu_voice_ptalk",   u"menu_voice_leader", u"menu_voice_uinfo",
    u"menu_voice_pin",     u"menu_voice_pout",   u"menu_voice_growth",
    u"menu_voice_mchance", u"menu_voice_rget",   u"menu_voice_rfailed",
};

// Preloaded cues are stored from index 0, so a kind is shifted down by this value: kind 7 is found
// at Cues[2].
constexpr int32 FIRST_PRELOADED_KIND = 5;
// One byte of the unit_characters row, so a voice set id read from it lies in 0 to 255.
constexpr int32 CHARA_VOICE_SET_OFFSET = 66;
constexpr int32 UNIT_BATTLE_CHARACTER_OFFSET = 6; // t_unit_param: short
constexpr int32 UNIT_PARTY_VALUE_OFFSET = 8;      // t_unit_param: signed byte
constexpr int32 UNION_MEMBERS_OFFSET = 14;        // five shorts
constexpr int32 UNION_MEMBER_COUNT = 5;
constexpr int32 UNIT_BATTLE_MONSTER_OFFSET = 12; // t_unit_battle: short
constexpr int32 VOICE_CONDITION_KIND = 8;
constexpr int32 VOICE_CONDITION_INDEX = 106;

// The unit_characters row of a battle character, or null.
const uint8* CharacterRowOf(int32 BattleCharacterRow)
{
    // Two steps: the first short of the unit_battle_pc row is the row number in unit_characters.
    // The last argument of each lookup is the end of the bytes read afterwards, here 66 + 1 = 67.
    const uint8* Pc = PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, BattleCharacterRow, 2);
    return Pc ? PellSheet_FindRow(QuorPlanSheet::unit_characters, PellSheet_ReadShort(Pc, 0),
                                  CHARA_VOICE_SET_OFFSET + 1)
              : nullptr;
}

// A link that was never set counts as no field, so callers need not test the function itself.
bool HasField()
{
    const FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
    return Links.HasField && Links.HasField();
}

// Keeps an empty cell apart from a written 0. The work id needs this: 0 or above is a real id,
// while the default of -1 means there is none.
int32 CellInt(const UPellMenuData& Table, int32 Row, int32 Column, int32 Default)
{
    const FString Cell = Table.GetCell(Row, Column);
    return Cell.IsEmpty() ? Default : Cell.ToInt();
}

USoundCue* LoadCue(const FString& Package, const FString& Cue)
{
    // Empty names are normal here: a voice set that has no row in one kind's table keeps empty
    // strings for that kind.
    if (Package.IsEmpty() || Cue.IsEmpty())
        return nullptr;
    return LoadObject<USoundCue>(*Package, *Cue);
}

// ---- Location texts ----

FPellCodes EmptyText()
{
    // The result is a closed text rather than an empty container, so it can be handed on or
    // appended like any other; IsEmptyText recognises both forms.
    FPellCodes Codes;
    PellMessage_Close(Codes);
    return Codes;
}

// Whether a text shows nothing: no codes, or closing codes first.
bool IsEmptyText(const FPellCodes& Codes)
{
    int32 Pos = 0;
    const uint16 First = PellMessage_ReadCode(Codes, Pos);
    return First == PELLCODE_MessageEnd || First == PELLCODE_StreamEnd;
}

// The string of a word sheet's row: its first int32 indexes the string table.
FPellCodes WordText(int32 Sheet, int32 Row)
{
    const uint8* R = PellSheet_FindRow(Sheet, Row, 4);
    if (!R)
        return EmptyText();
    int32 Index;
    // Copied bytewise because the row is a plain byte pointer with no promise of int32 alignment.
    std::memcpy(&Index, R, sizeof(Index));
    FPellCodes Text = PlanData_GetString(Index);
    return Text.empty() ? EmptyText() : Text;
}

// A missing sheet set, an invalid sheet and an unknown label all end in the closed empty text, so
// a caller tests the result with IsEmptyText instead of handling errors.
FPellCodes LabelText(int32 Sheet, const TCHAR* Label)
{
    if (!PlanData_GetSheetSet() || !PlanData_GetSheetSet()->IsValidSheet(Sheet))
        return EmptyText();
    int32 Row = -1;
    PlanSheet_FindRowByLabel(PlanData_GetSheetSet()->Sheets[size_t(Sheet)], FName(Label), 0, &Row);
    return Row < 0 ? EmptyText() : WordText(Sheet, Row);
}

FPellCodes MapLabel(const TCHAR* Label)
{
    return LabelText(QuorPlanSheet::word_map, Label);
}

FPellCodes Divider()
{
    return LabelText(QuorPlanSheet::word_menu_misc, TEXT("etc_type_divider"));
}

// The name of a location key through the location table.
FPellCodes LocationName(const FString& Key)
{
    const FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
    // An unset link gives -1, the same as a key without a row, and both become the empty text.
    const int32 Row = Links.FindLocationWordRow ? Links.FindLocationWordRow(Key) : -1;
    return Row < 0 ? EmptyText() : WordText(QuorPlanSheet::word_location, Row);
}

// The name of an area through the map table.
FPellCodes AreaMapName(const FString& Area)
{
    const FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
    const int32 Row = Links.FindMapWordRow ? Links.FindMapWordRow(Area) : -1;
    return Row < 0 ? EmptyText() : WordText(QuorPlanSheet::word_map, Row);
}

// First, the divider and Second.
FPellCodes Joined(const FPellCodes& First, const FPellCodes& Second)
{
    // The divider goes in even when one side is empty, so callers must test both parts before
    // joining.
    return PellMessage_AppendText(PellMessage_AppendText(First, Divider()), Second);
}
} // namespace

FPellMenuFieldLinks& PellMenu_GetFieldLinks()
{
    // One shared set of links, made on the first call and returned by reference so that the field
    // side can fill it in. Until then every user has to cope with unset functions.
    static FPellMenuFieldLinks Links;
    return Links;
}

const TCHAR* PellMenu_GetVoiceTableName(int32 Kind)
{
    return Kind >= 0 && Kind < PELL_VOICE_KIND_COUNT ? GVoiceTables[Kind] : nullptr;
}

FPellMenuVoices::FPellMenuVoices(FPellMenuResources& InResources) : Resources(InResources)
{
    // The resources hold this object's address from here on; the destructor replaces it with null
    // so that no dangling pointer stays behind.
    Resources.AttachVoices(this);
}

FPellMenuVoices::~FPellMenuVoices()
{
    Resources.AttachVoices(nullptr);
}

// Works in two passes over tables loaded once: the first makes a record for each voice set id, the
// second fills them. A set with id 12 in tables 0 and 3 ends as one record with its talk fields
// and Packages[3] filled. Calling it again rebuilds everything, so record pointers from FindRecord
// must not be kept across it.
void FPellMenuVoices::ReadVoiceTables()
{
    Records.clear();
    std::array<const UPellMenuData*, PELL_VOICE_KIND_COUNT> Tables{};
    for (int32 Kind = 0; Kind < PELL_VOICE_KIND_COUNT; ++Kind)
        Tables[size_t(Kind)] = UPellMenuData::Load(PELL_VOICE_PACKAGE, GVoiceTables[Kind]);

    // One record per voice set, in the order first met, table by table.
    auto RecordOf = [this](int32 Id) -> FPellVoiceRecord&
    {
        for (FPellVoiceRecord& R : Records)
            if (R.VoiceSetId == Id)
                return R;
        FPellVoiceRecord& R = Records.emplace_back();
        R.VoiceSetId = Id;
        return R;
    };
    // A table that failed to load is null and is skipped by the loop condition, leaving its kind
    // empty in the records.
    for (const UPellMenuData* Table : Tables)
        for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
            RecordOf(Table->GetCell(Row, 1).ToInt());

    for (int32 Kind = 0; Kind < PELL_VOICE_KIND_COUNT; ++Kind)
    {
        const UPellMenuData* Table = Tables[size_t(Kind)];
        for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
        {
            // Every id already has a record by now, so this only finds and never appends. When an
            // id has several rows in one table, the last row wins.
            FPellVoiceRecord& R = RecordOf(Table->GetCell(Row, 1).ToInt());
            if (Kind == 0)
            {
                R.TalkPackage = Table->GetCell(Row, 2);
                R.TalkCue = Table->GetCell(Row, 3);
                R.TalkAlternativeCue = Table->GetCell(Row, 4);
                R.TalkWorkId = CellInt(*Table, Row, 5, -1);
                // An empty threshold becomes -1, so with a valid work id any work value of -1 or
                // more picks the alternative cue.
                R.TalkThreshold = CellInt(*Table, Row, 6, -1);
            }
            else
            {
                R.Packages[size_t(Kind)] = Table->GetCell(Row, 2);
                R.Cues[size_t(Kind)] = Table->GetCell(Row, 3);
            }
        }
    }
}

const FPellVoiceRecord* FPellMenuVoices::FindRecord(int32 VoiceSetId) const
{
    for (const FPellVoiceRecord& R : Records)
        if (R.VoiceSetId == VoiceSetId)
            return &R;
    return nullptr;
}

UAudioComponent* FPellMenuVoices::GetVoiceSlot(int32 Kind) const
{
    // The component may already have finished: a slot is emptied only by UpdateSlots or
    // ResetSlots, not at the moment the sound ends.
    return Kind >= 0 && Kind < PELL_VOICE_SLOT_COUNT ? Slots[size_t(Kind)] : nullptr;
}

// Has to run regularly, because PlayVoice refuses a kind for as long as its slot is filled. The
// loop takes each slot by reference so that setting it to null reaches the array.
void FPellMenuVoices::UpdateSlots()
{
    for (UAudioComponent*& Slot : Slots)
    {
        if (!Slot)
            continue;
        if (Slot->IsPendingKill() || Slot->IsFinished())
        {
            // PlayVoice turns auto-destroy off, so a finished component must be detached and
            // destroyed here. One already being destroyed is just forgotten.
            if (!Slot->IsPendingKill())
            {
                Slot->DetachFromAny();
                Slot->MarkPendingKill();
            }
            Slot = nullptr;
        }
    }
}

void FPellMenuVoices::ResetSlots()
{
    // Only the pointers are dropped; the components are neither stopped nor destroyed here.
    Slots.fill(nullptr);
}

// Returns 1 when a voice was started and 0 in every other case. Each kind has one slot, so a
// second request for a kind is dropped, not queued, while different kinds can sound together.
int32 FPellMenuVoices::PlayVoice(int32 Kind, int32 BattleCharacterRow)
{
    if (Kind < 0 || Kind >= PELL_VOICE_KIND_COUNT)
        return 0;
    // The slot stays taken until the manager's tick has seen the voice end.
    if (Slots[size_t(Kind)])
        return 0;
    const uint8* Chara = CharacterRowOf(BattleCharacterRow);
    if (!Chara)
        return 0;
    const FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
    const bool bField = HasField();
    // The voice switch counts only with a field present and its link set. Battle character row 0
    // ignores the switch and speaks anyway.
    if (BattleCharacterRow != 0 && bField && Links.IsVoiceOn && !Links.IsVoiceOn())
        return 0;
    const int32 VoiceSetId = Chara[CHARA_VOICE_SET_OFFSET];
    const FPellVoiceRecord* Record = FindRecord(VoiceSetId);
    if (!Record)
        return 0;

    FString Package, CueName;
    USoundCue* Cue = nullptr;
    if (Kind == 0)
    {
        Package = Record->TalkPackage;
        // With a threshold of 3, a work value of 2 keeps the normal talk cue and 3 or more takes
        // the alternative. Without a field the normal cue stays.
        CueName = Record->TalkCue;
        // A record without a work id has no alternative.
        if (bField && Record->TalkWorkId >= 0 && Links.GetWorkById &&
            Links.GetWorkById(Record->TalkWorkId) >= Record->TalkThreshold)
            CueName = Record->TalkAlternativeCue;
    }
    else
    {
        Package = Record->Packages[size_t(Kind)];
        CueName = Record->Cues[size_t(Kind)];
        // Several units can share a voice set and so leave several entries; they come from the
        // same record, so it does not matter which one is used.
        if (Kind >= FIRST_PRELOADED_KIND)
            for (const FPellPreloadedVoices& P : Preloaded)
                if (P.VoiceSetId == VoiceSetId)
                    Cue = P.Cues[size_t(Kind - FIRST_PRELOADED_KIND)];
    }
    // Reached for the kinds that are never preloaded, and also when a preloaded cue is absent or
    // null; the cue is then loaded by name.
    if (!Cue)
    {
        if (CueName.IsEmpty())
            return 0;
        Cue = LoadCue(Package, CueName);
        if (!Cue)
            return 0;
    }

    UAudioComponent* Component = CreateAudioComponent(Cue, AudioOwner, false, true);
    if (!Component)
        return 0;
    // Without auto-destroy the component outlives its sound, which lets UpdateSlots see that it
    // finished. Without spatialization the voice does not depend on a place in the world.
    Component->AudioFlags &= ~(AC_AutoDestroy | AC_AllowSpatialization);
    Component->VolumeMultiplier = 1.0f;
    Component->PitchMultiplier = 1.0f;
    Component->PlayWithFadeIn(0.0f, 1.0f);
    // With this flag cleared the voice carries on while the game is paused.
    Component->AudioFlags &= ~AC_PausedWithGame;
    Component->AudioFlags |= AC_AlwaysPlay;
    Slots[size_t(Kind)] = Component;
    return 1;
}

int32 FPellMenuVoices::PlayUnitVoice(int32 Kind, int32 UnitIndex)
{
    const uint8* Unit =
        PellSheet_FindRow(QuorPlanSheet::t_unit_param, UnitIndex, UNIT_BATTLE_CHARACTER_OFFSET + 2);
    return Unit ? PlayVoice(Kind, PellSheet_ReadShort(Unit, UNIT_BATTLE_CHARACTER_OFFSET)) : 0;
}

// Loads the cues of the kinds from FIRST_PRELOADED_KIND on for the party's units, then asks for
// the faces of the union members. ReadVoiceTables must have run before, since without records no
// unit gets any cues.
void FPellMenuVoices::PreloadPartyVoices()
{
    Preloaded.clear();
    const int32 Units = PellSheet_RowCount(QuorPlanSheet::t_unit_param);
    for (int32 U = 0; U < Units; ++U)
    {
        const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, U, UNIT_PARTY_VALUE_OFFSET + 1);
        // The value at offset 8 is signed: a byte of 0xFF reads as -1 and rules the unit out,
        // while 0 is accepted.
        if (!Unit || Unit[0] == 0 || Unit[1] == 0 || int8(Unit[UNIT_PARTY_VALUE_OFFSET]) < 0)
            continue;
        const uint8* Chara = CharacterRowOf(PellSheet_ReadShort(Unit, UNIT_BATTLE_CHARACTER_OFFSET));
        const FPellVoiceRecord* Record = Chara ? FindRecord(Chara[CHARA_VOICE_SET_OFFSET]) : nullptr;
        if (!Record)
            continue;
        FPellPreloadedVoices& P = Preloaded.emplace_back();
        P.VoiceSetId = Record->VoiceSetId;
        for (int32 Kind = FIRST_PRELOADED_KIND; Kind < PELL_VOICE_KIND_COUNT; ++Kind)
            P.Cues[size_t(Kind - FIRST_PRELOADED_KIND)] =
                LoadCue(Record->Packages[size_t(Kind)], Record->Cues[size_t(Kind)]);
    }

    const int32 Unions = PellSheet_RowCount(QuorPlanSheet::t_union_param);
    for (int32 N = 0; N < Unions; ++N)
    {
        const uint8* Union =
            PellSheet_FindRow(QuorPlanSheet::t_union_param, N, UNION_MEMBERS_OFFSET + 2 * UNION_MEMBER_COUNT);
        // A union is passed over as a whole when its first member is negative, even if later
        // places are filled.
        if (!Union || Union[0] == 0 || Union[1] > 1 || PellSheet_ReadShort(Union, UNION_MEMBERS_OFFSET) < 0)
            continue;
        for (int32 M = 0; M < UNION_MEMBER_COUNT; ++M)
        {
            const int32 Member = PellSheet_ReadShort(Union, UNION_MEMBERS_OFFSET + 2 * M);
            // Only -1 marks an empty place. The five shorts start at byte 14, so the last is at 14
            // + 2 * 4 = 22 and the row needs 24 bytes.
            const uint8* Unit = Member == -1 ? nullptr
                                             : PellSheet_FindRow(QuorPlanSheet::t_unit_param, Member,
                                                                 UNIT_BATTLE_CHARACTER_OFFSET + 2);
            // The returned texture is not used; the call is made so that the resources deal with
            // the face before a menu needs it.
            if (Unit)
                Resources.GetFaceTexture(PellSheet_ReadShort(Unit, UNIT_BATTLE_CHARACTER_OFFSET));
        }
    }
}

void FPellMenuVoices::PreloadMonsterFaces()
{
    const int32 Unions = PellSheet_RowCount(QuorPlanSheet::t_union_battle);
    for (int32 N = 0; N < Unions; ++N)
    {
        const uint8* Union = PellSheet_FindRow(QuorPlanSheet::t_union_battle, N,
                                               UNION_MEMBERS_OFFSET + 2 * UNION_MEMBER_COUNT);
        // Only unions whose third byte is 3 to 6, both included, and whose second byte is not 0
        // are taken.
        if (!Union || Union[1] == 0 || Union[2] < 3 || Union[2] > 6)
            continue;
        for (int32 M = 0; M < UNION_MEMBER_COUNT; ++M)
        {
            const int32 Member = PellSheet_ReadShort(Union, UNION_MEMBERS_OFFSET + 2 * M);
            const uint8* Unit = Member == -1 ? nullptr
                                             : PellSheet_FindRow(QuorPlanSheet::t_unit_battle, Member,
                                                                 UNIT_BATTLE_MONSTER_OFFSET + 2);
            // An empty place or a missing unit row becomes -1 and is skipped below; monster 0 is a
            // valid one.
            const int32 Monster = Unit ? PellSheet_ReadShort(Unit, UNIT_BATTLE_MONSTER_OFFSET) : -1;
            if (Monster >= 0)
                Resources.GetMonsterFaceTexture(Monster);
        }
    }
    // Blocks until the engine has no asynchronous load left, which includes loads started
    // elsewhere, so this belongs where a wait is acceptable.
    while (appGetNumAsyncLoads() > 0)
        appProcessAsyncLoading();
}

// Reports the playing components and preloaded cues to the garbage collector; they are held by raw
// pointers here, so a collection could otherwise free them while still in use.
void FPellMenuVoices::AddReferencedObjects(TArray<UObject*>& Out) const
{
    for (UAudioComponent* Slot : Slots)
        if (Slot)
            Out.push_back(Slot);
    for (const FPellPreloadedVoices& P : Preloaded)
        for (USoundCue* Cue : P.Cues)
            if (Cue)
                Out.push_back(Cue);
}

FPellCodes FPellMenuVoices::BuildLocationNameText(const FString& MapName, const FString& AreaName,
                                                  const FString& LocationKey)
{
    if (!HasField())
        return EmptyText();
    const FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
    // A given name wins; an empty one is replaced by the field's current value, or stays empty
    // when that link is not set.
    auto Or = [](const FString& Given, const std::function<FString()>& Source)
    { return !Given.IsEmpty() || !Source ? Given : Source(); };
    const FString Map = Or(MapName, Links.GetMapName);
    const FString Area = Or(AreaName, Links.GetAreaName);
    const FString Key = Or(LocationKey, Links.GetLocationKey);

    if (Map.Equals(TEXT("WLD_0000_MP0")))
    {
        if (Area.Equals(TEXT("WLD_WRLD")))
            return MapLabel(TEXT("GOTO_WORLD_001"));
        // On this map the location comes from the first three letters of the area, not from the
        // location key: "ABC_X" looks up "ABC".
        const FPellCodes Location = LocationName(Area.Left(3));
        return Joined(IsEmptyText(Location) ? MapLabel(TEXT("GOTO_WORLD_001")) : Location,
                      MapLabel(TEXT("GOTO_CITY_001")));
    }
    const FPellCodes Location = LocationName(Key);
    // The match is tied to position 3: "ABC_CITY01" yields "_CITY" and matches, while "ABCD_CITY"
    // yields "D_CIT" and does not.
    if (Area.Mid(3, 5).Equals(TEXT("_CITY")))
        return IsEmptyText(Location) ? MapLabel(TEXT("GOTO_CITY_001"))
                                     : Joined(Location, MapLabel(TEXT("GOTO_CITY_001")));
    const FPellCodes Place = AreaMapName(Area);
    if (IsEmptyText(Place))
        return IsEmptyText(Location) ? EmptyText() : Location;
    // Without a location the area's name stands alone, not after a divider.
    return IsEmptyText(Location) ? Place : Joined(Location, Place);
}

FString FPellMenuVoices::GetLocationNameString(const FString& MapName, const FString& AreaName,
                                               const FString& LocationKey)
{
    // Follows the same defaults and fallbacks as the coded text, for callers that need a plain
    // string.
    return PellMessageManager::ToPlainText(BuildLocationNameText(MapName, AreaName, LocationKey));
}
