// The three fixed steps of a map jump: departure, arrival reset and arrival
// follow-up (resident battle resources, menus and windows, event-level sound
// volumes, map colour and the location name).
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"

#include <cctype>

namespace
{
// The sound-class volumes saved while an event level plays (the game
// global's list; it outlives field managers).
struct FSavedSoundVolumes
{
    // Values sit in the device's class order and carry no names, so they can be restored only to a
    // list of the same length.
    TArray<float> Volumes;
    bool bSaved = false;
};
FSavedSoundVolumes& SavedVolumes()
{
    static FSavedSoundVolumes Saved;
    return Saved;
}

bool IsBenchmark()
{
    return AskFieldLink(GetFieldLinks().IsBenchmarkMap, false);
}
} // namespace

// True for names that end in EV and one digit, in upper or lower case: E75_0000_EV0 passes, while
// a name ending in EV10 fails, since its last three characters are V, 1 and 0.
bool QuorField_IsEventLevelName(const FString& SubLevel)
{
    const int32 Len = SubLevel.Len();
    if (Len < 3)
        return false;
    const TCHAR E = SubLevel[Len - 3], V = SubLevel[Len - 2], D = SubLevel[Len - 1];
    return (E == u'E' || E == u'e') && (V == u'V' || V == u'v') && D >= u'0' && D <= u'9';
}

// The location flag (byte column 4) of the current location, the table's cursor kept.
static uint8 CurrentLocationFlag(FQuorKeyedBinaryTable& Locations, const FString& Location)
{
    if (!Locations.IsLoaded())
        return 0;
    const int32 Saved = Locations.GetCurrentRowIndex();
    const int32 Row = Locations.FindRowByLabel(2, Location.Str());
    uint8 Flag = 0;
    if (Row >= 0)
    {
        Locations.SetRow(Row);
        Flag = Locations.GetByte(4);
    }
    // RunArrivalFollowUp calls this before it asks the same table for the location name, which
    // depends on the selected row, so the selection must be put back.
    Locations.SetRow(Saved);
    return Flag;
}

void UQuorField::RunJumpDeparture()
{
    FQuorFieldLinks& Links = GetFieldLinks();
    const uint8 Flag = CurrentLocationFlag(Tables.Locations, CurrentLocation);
    // Mirrors bResidentJump in RunArrivalFollowUp: a JUMP_SAME_OR_OTHER jump drops the units where
    // the location flag is 0 and may load them where it is not.
    if (((JumpKind == JUMP_SAME_OR_OTHER && Flag == 0) || JumpKind == JUMP_TITLE) && !IsBenchmark())
        CallFieldLink(Links.DropResidentPlayerUnits);
    if (CurrentSubLevel.Equals(TEXT("E75_0000_EV0")))
        CallFieldLink(Links.GameEventHook);
    CallFieldLink(Links.ReleaseTemporaryTexts);
}

void UQuorField::RebuildLocationNaviMap()
{
    FQuorFieldLinks& Links = GetFieldLinks();
    // The old map ends before the checks, so a map without a row or a texture package is left with
    // none.
    CallFieldLink(Links.EndLocationNaviMap);
    if (SelectCurrentMapRow() < 0)
        return;
    FQuorKeyedBinaryTable& Maps = Tables.Maps;
    const char* Package = Maps.GetText(11);
    const char* Texture = Maps.GetText(12);
    if (IsNoneText(Package))
        return;
    FQuorLocationNaviMapRow Row;
    Row.TexturePackage = FString::FromUtf8(Package);
    Row.TextureName = Texture ? FString::FromUtf8(Texture) : FString();
    Row.OriginX = Maps.GetFloat(7);
    Row.OriginY = Maps.GetFloat(8);
    Row.ExtentX = float(Maps.GetInt(9));
    Row.ExtentY = float(Maps.GetInt(10));
    CallFieldLink(Links.StartLocationNaviMap, Row);
}

void UQuorField::RunArrivalReset()
{
    FQuorFieldLinks& Links = GetFieldLinks();
    RebuildLocationNaviMap();
    // The menus and windows reset.
    CallFieldLink(Links.ResetMenusAndWindows);
    if (APlayerController* Controller = GetPlayerController())
        Controller->ProcessEvent(FName(TEXT("ClearPause")));
    // Event levels play with every class but the main one at full volume.
    FAudioDevice* Device = GetAudioDevice();
    // The volume work comes last because this return skips all that follows.
    if (!Device)
        return;
    TArray<FSoundClassEntry>& Classes = Device->GetSoundClasses();
    FSavedSoundVolumes& Saved = SavedVolumes();
    // bSaved keeps the first set when one event level follows another; saving again would store
    // the already changed volumes as the ones to restore.
    if (QuorField_IsEventLevelName(CurrentSubLevel) && !Saved.bSaved)
    {
        Saved.Volumes.clear();
        for (const FSoundClassEntry& Class : Classes)
            Saved.Volumes.push_back(Class.Volume);
        Saved.bSaved = true;
        for (FSoundClassEntry& Class : Classes)
            if (Class.Name != FName(TEXT("Master")) && Class.Name == FName(TEXT("ConfigMain")))
                Class.Volume = 1.0f;
    }
    else if (Saved.bSaved && !QuorField_IsEventLevelName(CurrentSubLevel))
    {
        if (Saved.Volumes.size() == Classes.size())
            for (size_t I = 0; I < Classes.size(); ++I)
                Classes[I].Volume = Saved.Volumes[I];
        // Cleared even when the counts differ and nothing was restored, so the next event level
        // saves afresh.
        Saved = FSavedSoundVolumes();
    }
}

void UQuorField::RunArrivalFollowUp()
{
    FQuorFieldLinks& Links = GetFieldLinks();
    CallFieldLink(Links.ResetMenuFieldState);
    const bool bBenchmark = IsBenchmark();
    if (!bBenchmark)
    {
        // Selecting the row is what points the table at the current map for GetMapColor, so the
        // call is more than a test.
        if (SelectCurrentMapRow() >= 0)
        {
            FQuorMapColor Color;
            Tables.Maps.GetMapColor(Color);
            CallFieldLink(Links.SetMapColor, Color.R, Color.G, Color.B, Color.Value);
        }
        CallFieldLink(Links.ShowFieldMenu);
    }
    const uint8 Flag = CurrentLocationFlag(Tables.Locations, CurrentLocation);
    const bool bResidentJump = (JumpKind == JUMP_SAME_OR_OTHER && Flag != 0) || JumpKind == JUMP_CITY;
    if (JumpKind == JUMP_NEW_MAP_I)
        CallFieldLink(Links.EquipmentAimStep);
    else if (bResidentJump && !bResidentLoaded)
        CallFieldLink(Links.StartResidentPlayerUnitLoad);
    if (AskFieldLink(Links.IsGameGlobalPresent, false) && !AskFieldLink(Links.IsGameGlobalBusy, false) &&
        !bResidentLoaded && (bResidentJump || CurrentSubLevel.Equals(TEXT("E76_0000_EV0"))))
        CallFieldLink(Links.RunArrivalRoutine);
    // Cleared only after both tests above have read it: when it is set, one arrival skips the unit
    // load and the arrival routine, and the next decides anew.
    bResidentLoaded = false;
    if (bBenchmark)
        return;
    if (JumpKind != JUMP_CITY)
    {
        // The location name: the first text of the location row whose condition holds.
        const char* Name = Tables.Locations.IsLoaded() ? Tables.Locations.GetFirstValidText() : nullptr;
        // Without a valid text the link still gets an empty name, so the call is made either way.
        CallFieldLink(Links.ShowLocationName, Name ? FString::FromUtf8(Name) : FString(), 0);
    }
    CallFieldLink(Links.FinishMenuArrival);
}
