// The menu system data block of a save, from bytes: a load either refuses a
// short block and changes nothing, or leaves every value its readers index
// or show in range, and the block it then saves loads back to the same bytes.
// Seeds: the default block, a block with records, counters and play time,
// and one with every checked value out of range.
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
bool InUnit(float X)
{
    return !std::isnan(X) && X >= 0.0f && X <= 1.0f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;
    if (Size > 2 * PELL_MENU_SYSTEM_DATA_SIZE)
        return 0;
    FPellMenuSystemData System;
    // Counter 1 and 2 share a group with small limits; the others have none.
    System.SetAchievementRule(1, 0, 10);
    System.SetAchievementRule(2, 0, 3);
    std::vector<uint8_t> Before(PELL_MENU_SYSTEM_DATA_SIZE);
    FUZZ_CHECK(System.SaveSystemData(Before) == 1, "a full buffer was refused");

    const std::span<const uint8_t> In(Data, Size);
    FUZZ_CHECK(PellMenu_CheckSystemData(In) == (Size >= PELL_MENU_SYSTEM_DATA_SIZE),
               "the save slots' check and the load disagree");
    if (System.LoadSystemData(In) == 0)
    {
        FUZZ_CHECK(Size < PELL_MENU_SYSTEM_DATA_SIZE, "a full block was refused");
        std::vector<uint8_t> After(PELL_MENU_SYSTEM_DATA_SIZE);
        System.SaveSystemData(After);
        FUZZ_CHECK(After == Before, "a refused block changed the data");
        return 0;
    }
    FUZZ_CHECK(Size >= PELL_MENU_SYSTEM_DATA_SIZE, "a short block was taken");

    const FPellSystemDataBlock& B = System.GetBlock();
    FUZZ_CHECK(B.MapWorkCount >= 0 && B.MapWorkCount <= PELL_MAP_WORK_MAX, "map-work count out of range");
    FUZZ_CHECK(System.GetMapWorks().size() == size_t(B.MapWorkCount), "the records do not match the count");
    for (const FPellMapWorkRecord& Record : System.GetMapWorks())
        FUZZ_CHECK(Record.GetName().Len() <= PELL_MAP_WORK_NAME_UNITS, "a record name runs past its units");
    FUZZ_CHECK(B.PlayTime >= 0 && B.PlayTime <= PELL_PLAY_TIME_CAP, "play time out of range");
    for (float X : {B.Brightness, B.MainVolume, B.MusicVolume, B.EffectVolume, B.VoiceVolume,
                    B.CameraSensitivity, B.SecondCameraSensitivity})
        FUZZ_CHECK(InUnit(X), "a 0..1 setting out of range");
    for (int32 I = 0; I < PELL_ACHIEVEMENT_COUNT; ++I)
        FUZZ_CHECK(B.AchievementCounters[I] >= 0 && B.AchievementCounters[I] <= System.GetAchievementLimit(I),
                   "an achievement counter out of range");
    // Bytes the check does not own come through as they were.
    FUZZ_CHECK(std::memcmp(&B.Unnamed44, Data + 44, 4) == 0, "offset 44 changed");
    FUZZ_CHECK(std::memcmp(&B.MapWorks, Data + 64, sizeof(B.MapWorks)) == 0, "the records changed");

    std::vector<uint8_t> Once(PELL_MENU_SYSTEM_DATA_SIZE);
    FUZZ_CHECK(System.SaveSystemData(Once) == 1, "the loaded block did not save");
    FUZZ_CHECK(PellMenu_CheckSystemData(Once), "a saved block fails the save slots' check");
    FPellMenuSystemData Again;
    Again.SetAchievementRule(1, 0, 10);
    Again.SetAchievementRule(2, 0, 3);
    FUZZ_CHECK(Again.LoadSystemData(Once) == 1, "a saved block did not load");
    std::vector<uint8_t> Twice(PELL_MENU_SYSTEM_DATA_SIZE);
    Again.SaveSystemData(Twice);
    FUZZ_CHECK(Once == Twice, "save, load, save changed the block");
    return 0;
}
