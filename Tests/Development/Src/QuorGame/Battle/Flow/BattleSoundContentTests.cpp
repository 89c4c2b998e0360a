// The sample content's voice sheets: every cue is found at its first row and
// names a lock that the lock sheet keeps.
#include "Development/Src/QuorGame/Battle/Flow/BattleVoice.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"

namespace
{
using FVoiceRow = FQuorPlanDatadefine_battle_voice_ctrlSt;

class FSoundContent : public FBattleContentTest
{
protected:
    FQuorPlanSheet& Sheet(int32 Id) { return Loaded->Sheets[size_t(Id)]; }
    const FVoiceRow& Voice(int32 Row)
    {
        // The raw row is read as the voice struct, so Row must lie inside the sheet.
        return *reinterpret_cast<const FVoiceRow*>(Sheet(PLANDTID_define_battle_voice_ctrl).GetRow(Row));
    }
};

TEST_F(FSoundContent, EveryCueIsFoundAtItsFirstRowAndNamesAKeptLock)
{
    const int32 Rows = Sheet(PLANDTID_define_battle_voice_ctrl).RowCount;
    const int32 Locks = Sheet(PLANDTID_define_battle_voice_lock_count).RowCount;
    // An empty sheet would let the loop pass without checking anything.
    ASSERT_GT(Rows, 0);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FVoiceRow& V = Voice(Row);
        if (Row > 0)
        {
            // Sorting keeps equal cues next to each other, which the test for a first row below
            // relies on.
            EXPECT_GE(V.km_cue_id, Voice(Row - 1).km_cue_id) << "rows sorted by cue, row " << Row;
        }
        // With cues 5, 5, 7 rows 0 and 2 are first rows and row 1 is not. Testing Row == 0 first
        // avoids reading row -1.
        const bool bFirst = Row == 0 || Voice(Row - 1).km_cue_id != V.km_cue_id;
        if (bFirst)
        {
            EXPECT_EQ(_VoiceControl_GetFirstVoiceIdFromCueId(V.km_cue_id), Row)
                << "cue " << int32(V.km_cue_id);
        }
        EXPECT_GE(V.km_lock_id, 0) << Row;
        EXPECT_LT(V.km_lock_id, Locks) << Row;
        // The lock must fit both the sheet's row count and the code's own constant, which could
        // differ.
        EXPECT_LT(V.km_lock_id, VOICE_LOCK_COUNT) << Row;
        EXPECT_LE(V.km_odds, 100) << Row;
    }
}
} // namespace
