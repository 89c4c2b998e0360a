#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellWorldMapTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellMapCancelLinesTest : public FPellWorldMapTest
{
};

// Both maps' cancel clears only the field message lines a move filled, then
// starts the move messages again.
TEST_F(PellMapCancelLinesTest, CancelClearsOnlyTheLinesAMoveFilled)
{
    struct FCase
    {
        const char* Name;
        int32 TriggerTrue;
        int32 TriggerFalse;
        std::vector<std::string> Calls;
    };
    const FCase Cases[] = {
        {"both lines from a move",
         PMAP_TRIGGER_Moved,
         PMAP_TRIGGER_Moved,
         {"ClearMessage(0)", "ClearMessage(1)"}},
        {"the true line only", PMAP_TRIGGER_Moved, PMAP_TRIGGER_Decide, {"ClearMessage(0)"}},
        {"the false line only", PMAP_TRIGGER_Opened, PMAP_TRIGGER_Moved, {"ClearMessage(1)"}},
        {"neither line", PMAP_TRIGGER_Decide, -1, {}},
    };
    for (const FCase& C : Cases)
        for (const bool bWorld : {true, false})
        {
            const std::vector<FPlace> Places = {{.Id = TEXT("cm_zone_label_ALM_SQUARE"), .X = 10.0f}};
            UPellMapBase* Map = bWorld ? static_cast<UPellMapBase*>(Make<UPellWorldMap>(Places, {}))
                                       : static_cast<UPellMapBase*>(Make<UPellCityMap>(Places, {}));
            Map->LineTriggerTrue = C.TriggerTrue;
            Map->LineTriggerFalse = C.TriggerFalse;
            // Starts on another trigger, so that finding Moved afterwards proves that Cancel set
            // it.
            Map->MessageTrigger = PMAP_TRIGGER_Decide;
            // Reading the record empties it, which leaves just the calls of Cancel for the
            // comparison.
            FieldCalls();
            Map->Cancel();
            const char* Which = bWorld ? " (world)" : " (city)";
            EXPECT_EQ(FieldCalls(), C.Calls) << C.Name << Which;
            EXPECT_EQ(Map->MessageTrigger, PMAP_TRIGGER_Moved) << C.Name << Which;
        }
}
} // namespace
