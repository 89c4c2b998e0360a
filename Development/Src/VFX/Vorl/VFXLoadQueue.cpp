/*
 * Turns queued pairs of kind and id into resident requests, and counts the users of the objects
 * those requests register. An entry is added first, then StartLoadQueue issues its requests and
 * stamps it with the serial range they took, and IsLoadQueueFinished polls the ends of those
 * ranges until the queue can be emptied. Registered objects live in a second list, keyed by type,
 * index and object, where a repeated registration raises a count and a release lowers it. Both
 * lists and the serial counter sit in the shared resident state.
 */
#include "Development/Src/VFX/Vorl/VFXLoadQueue.h"

#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Platform/Engine/SoundCue.h"

namespace
{
// The counter is brought back to 1 this far before its wrap so that a
// queue entry's serial range never crosses it.
constexpr int32 QueueCounterLimit = 0x7FFFF000;

constexpr const TCHAR* WinVoiceLabels[] = {u"sps_win_yoyu", u"sps_win_giri"};
constexpr const TCHAR* VoiceSheet = u"define_battle_voice_ctrl";
constexpr const TCHAR* CharacterSheet = u"unit_characters";

// The win-voice cue names of a unit's character (empty where none).
TArray<FString> _WinVoiceCues(int32 Unit)
{
    TArray<FString> Cues;
    for (const TCHAR* Label : WinVoiceLabels)
    {
        // Cue stays empty when the label has no row, yet it is still pushed, so the result keeps
        // one place per label. The callers skip the empty ones.
        FString Cue;
        const int32 Row = VorlSheet_FindLabel(VoiceSheet, Label);
        if (Row >= 0)
            GetVoiceCueName(Unit, VorlSheet_Read(VoiceSheet, Row, u"cue_id"),
                            VorlSheet_Read(VoiceSheet, Row, u"variation", -1), Cue, true);
        Cues.push_back(Cue);
    }
    return Cues;
}

int32 _QueueFirstSerial(FVFXResidentState& State)
{
    // With the counter at 10 the range starts at 11. Past the limit the counter becomes 1 and the
    // range starts at 2.
    if (State.SerialCounter > QueueCounterLimit)
        State.SerialCounter = 1;
    return State.SerialCounter + 1;
}

void _StartUnitCharacter(FLoadQueueEntry& Entry, bool bRequestOnly)
{
    FVFXResidentState& State = GetVFXResidentState();
    const int32 Row = VorlBattle_GetUnitCharactersLabel(Entry.Id);
    const FString Model = VorlSheet_ReadString(CharacterSheet, Row, u"model_name");
    // The win-voice flag shares its byte with the leader flag.
    const bool bWinVoice = VorlSheet_Read(CharacterSheet, Row, u"is_leader") != 0;
    // For a row without the flag the list is empty and both cue loops below do nothing.
    const TArray<FString> Cues = bWinVoice ? _WinVoiceCues(Entry.Id) : TArray<FString>();
    if (!bRequestOnly)
    {
        for (const FString& Cue : Cues)
            if (!Cue.IsEmpty())
                FindOrLoadResidentObject(USoundCue::StaticClass(), Cue, 0, false);
        LoadCharaResources(Model, false);
    }
    // Taken after the loads and before the first request, so whatever the loads do to the counter
    // stays out of the entry's range.
    Entry.FirstSerial = _QueueFirstSerial(State);
    for (const FString& Cue : Cues)
        if (!Cue.IsEmpty())
            RequestResidentData(nullptr, USoundCue::StaticClass(), Cue, Entry.Kind, Entry.Id);
    RequestCharaResources(Model, FString(), FString(), Entry.Kind, Entry.Id, false);
    Entry.LastSerial = State.SerialCounter + 1;
}

void _StartEquipmentModel(FLoadQueueEntry& Entry, bool bRequestOnly)
{
    FVFXResidentState& State = GetVFXResidentState();
    const FString Name = VorlSheet_ReadString(TEXT("equipment_model"), Entry.Id, TEXT("model_name"));
    if (!bRequestOnly)
        LoadWeaponMesh(Name);
    Entry.FirstSerial = _QueueFirstSerial(State);
    RequestWeaponMesh(Name, Entry.Kind, Entry.Id);
    Entry.LastSerial = State.SerialCounter + 1;
}

// Lets go of the entry's object and removes it.
void _ReleaseEntryAt(TArray<FResidentData>& Data, size_t I)
{
    // Undoes the mark RecordResidentData set when the entry was made. It has to happen before the
    // erase, which drops the entry's pointer.
    if (UObject* Object = Data[I].Object)
    {
        Object->RemoveFromRoot();
        UnmarkResidentObject(Object);
    }
    Data.erase(Data.begin() + std::ptrdiff_t(I));
}
} // namespace

void ClearLoadQueue()
{
    // Swapping with an empty array also gives the memory back, which clear() would not do.
    TArray<FLoadQueueEntry>().swap(GetVFXResidentState().LoadQueue);
}

void AddLoadQueue(int32 Kind, int32 Id)
{
    GetVFXResidentState().LoadQueue.push_back({Kind, Id, 0, 0});
}

void StartLoadQueue(bool bRequestOnly)
{
    FVFXResidentState& State = GetVFXResidentState();
    // Only the request-only bit changes; the other option bits keep their values.
    State.QueueOptions = bRequestOnly ? (State.QueueOptions | LOADQUEUE_RequestOnly)
                                      : (State.QueueOptions & ~LOADQUEUE_RequestOnly);
    for (size_t I = 0; I < State.LoadQueue.size(); ++I)
    {
        // Entry refers into the queue, so nothing called from this loop may add to the queue:
        // growth could move the entries. An entry of another kind gets no requests and keeps its
        // serials of 0.
        FLoadQueueEntry& Entry = State.LoadQueue[I];
        if (Entry.Kind == LOADQUEUE_UnitCharacter)
            _StartUnitCharacter(Entry, bRequestOnly);
        else if (Entry.Kind == LOADQUEUE_EquipmentModel)
            _StartEquipmentModel(Entry, bRequestOnly);
    }
    if (!bRequestOnly)
        ClearLoadQueue();
}

int32 IsLoadQueueFinished()
{
    // An empty queue counts as finished, which is also the answer after a StartLoadQueue that
    // loaded at once. One unfinished entry keeps the whole queue.
    for (const FLoadQueueEntry& Entry : GetVFXResidentState().LoadQueue)
        if (!IsResidentRequestDone(Entry.LastSerial, 15))
            return 0;
    ClearLoadQueue();
    return 1;
}

void RecordResidentData(UObject* Object, int32 /*Serial*/, int32 Type, int32 Index)
{
    if (!Object || Type < 0 || Index < 0)
        return;
    for (FResidentData& D : GetVFXResidentState().ResidentData)
    {
        // The object is part of the key: a different object under the same type and index gets an
        // entry and a count of its own.
        if (D.Type == Type && D.Index == Index && D.Object == Object)
        {
            ++D.RefCount;
            return;
        }
    }
    GetVFXResidentState().ResidentData.push_back({Type, Index, 1, Object});
    MarkResidentObject(Object);
}

void ReleaseResidentData(int32 Type, int32 Index)
{
    TArray<FResidentData>& Data = GetVFXResidentState().ResidentData;
    for (size_t I = 0; I < Data.size();)
    {
        // D refers into the array and is invalid after the erase, so the count is lowered first
        // and D isn't touched afterwards.
        FResidentData& D = Data[I];
        if (D.Type != Type || D.Index != Index)
        {
            ++I;
            continue;
        }
        if (D.RefCount-- == 1)
            _ReleaseEntryAt(Data, I);
        else
            ++I;
    }
}

void ReleaseAllResidentData()
{
    TArray<FResidentData>& Data = GetVFXResidentState().ResidentData;
    // Counts are ignored here. Removing from the back spares moving the remaining entries.
    while (!Data.empty())
        _ReleaseEntryAt(Data, Data.size() - 1);
    TArray<FResidentData>().swap(Data);
}

int32 GetResidentDataRefCount(int32 Type, int32 Index, const UObject* Object)
{
    for (const FResidentData& D : GetVFXResidentState().ResidentData)
        if (D.Type == Type && D.Index == Index && D.Object == Object)
            return D.RefCount;
    return 0;
}
