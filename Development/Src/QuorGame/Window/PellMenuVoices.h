// The menus' character voices, chosen per voice set from the nine voice
// tables, the party voices and faces loaded before they are needed, and the
// text that names the player's current location.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"

#include <functional>

class AActor;

// What the voices and the location names ask of the field manager, without
// depending on it: the field fills the slots. With HasField empty or false
// there is no field manager.
struct FPellMenuFieldLinks
{
    std::function<bool()> HasField;
    // The field's "voice" condition (bool work kind 8, index 106).
    std::function<bool()> IsVoiceOn;
    // The work value of an id (below 100000 an int work value, else a bool).
    std::function<int32(int32 Id)> GetWorkById;
    std::function<FString()> GetMapName;
    std::function<FString()> GetAreaName;
    std::function<FString()> GetLocationKey;
    // The word_location row of the "DATA_LOCA" row whose column 2 is Key
    // (its column 3); -1 when none.
    std::function<int32(const FString& Key)> FindLocationWordRow;
    // The word_map row of the "DATA_MAP" row whose column 1 is Area (its
    // column 2); -1 when none.
    std::function<int32(const FString& Area)> FindMapWordRow;
};
FPellMenuFieldLinks& PellMenu_GetFieldLinks();

// The voice kinds, each read from one table of "MENU_VOICE_0_INTER".
enum class EPellVoiceKind : int32
{
    PartyTalk,    // "menu_voice_ptalk"
    Leader,       // "menu_voice_leader"
    UnitInfo,     // "menu_voice_uinfo"
    PartyIn,      // "menu_voice_pin"
    PartyOut,     // "menu_voice_pout"
    Growth,       // "menu_voice_growth"
    MagicChance,  // "menu_voice_mchance"
    RewardGet,    // "menu_voice_rget"
    RewardFailed, // "menu_voice_rfailed"
    Count
};
inline constexpr int32 PELL_VOICE_KIND_COUNT = int32(EPellVoiceKind::Count);
inline constexpr const TCHAR* PELL_VOICE_PACKAGE = TEXT("MENU_VOICE_0_INTER");
const TCHAR* PellMenu_GetVoiceTableName(int32 Kind);

// A voice set's cues: kind 0 with its alternative cue and the work id and
// threshold that choose it, kinds 1..8 a package and a cue each.
struct FPellVoiceRecord
{
    int32 VoiceSetId = 0;
    FString TalkPackage;
    FString TalkCue;
    FString TalkAlternativeCue;
    int32 TalkWorkId = -1;
    int32 TalkThreshold = -1;
    // Indexed by kind; entry 0 unused (kind 0 is above).
    std::array<FString, PELL_VOICE_KIND_COUNT> Packages;
    std::array<FString, PELL_VOICE_KIND_COUNT> Cues;
};

// The cues of kinds 5..8 of a party member's voice set, loaded ahead.
struct FPellPreloadedVoices
{
    int32 VoiceSetId = 0;
    std::array<USoundCue*, 4> Cues{}; // kinds 5, 6, 7, 8
};

class FPellMenuVoices
{
public:
    explicit FPellMenuVoices(FPellMenuResources& Resources);
    ~FPellMenuVoices();
    FPellMenuVoices(const FPellMenuVoices&) = delete;
    FPellMenuVoices& operator=(const FPellMenuVoices&) = delete;

    // Reads the nine voice tables into one record per voice set (the
    // manager's Init, not in the benchmark start map).
    void ReadVoiceTables();
    const TArray<FPellVoiceRecord>& GetRecords() const { return Records; }
    const FPellVoiceRecord* FindRecord(int32 VoiceSetId) const;

    // The owner of the voices' audio components (the manager's audio owner).
    void SetAudioOwner(AActor* Owner) { AudioOwner = Owner; }

    // Plays the voice of a kind for a unit_battle_pc row; 1 when one
    // started, 0 otherwise (kind busy, no row, voices off, no cue).
    int32 PlayVoice(int32 Kind, int32 BattleCharacterRow);
    // The same for a row of t_unit_param (through its battle character).
    int32 PlayUnitVoice(int32 Kind, int32 UnitIndex);
    // The voice slot of a kind (null when free or outside 0..8).
    UAudioComponent* GetVoiceSlot(int32 Kind) const;
    // Frees the slots whose component is gone or has finished (the
    // manager's tick).
    void UpdateSlots();
    // Every slot null, nothing stopped (the resident loader).
    void ResetSlots();

    // Loads the kind 5..8 cues of every party member's voice set and the
    // faces of the members of the party's unions.
    void PreloadPartyVoices();
    const TArray<FPellPreloadedVoices>& GetPreloadedVoices() const { return Preloaded; }
    // Loads the faces of the monsters of the battle's enemy unions, then
    // completes the pending background loads (a battle's start).
    void PreloadMonsterFaces();

    // The encoded text naming a location; an empty argument is taken from
    // the field manager (its map name, area name, location key). The empty
    // text without a field manager.
    static FPellCodes BuildLocationNameText(const FString& MapName = FString(),
                                            const FString& AreaName = FString(),
                                            const FString& LocationKey = FString());
    // The same as a plain string (the save slots' location).
    static FString GetLocationNameString(const FString& MapName = FString(),
                                         const FString& AreaName = FString(),
                                         const FString& LocationKey = FString());

    void AddReferencedObjects(TArray<UObject*>& Out) const;

private:
    FPellMenuResources& Resources;
    AActor* AudioOwner = nullptr;
    TArray<FPellVoiceRecord> Records;
    TArray<FPellPreloadedVoices> Preloaded;
    std::array<UAudioComponent*, PELL_VOICE_SLOT_COUNT> Slots{};
};
