/*
 * Checks that Kismet variables read and write the field manager's work values, and that the editor
 * marker for actor variables is drawn in the right place with the right texture. A variable keeps
 * a cached value: reading it refreshes the cache from the field, the caller may change the cache
 * through the returned reference, and PublishValue writes it back. A read between the change and
 * the publish would load the old value again, so the tests keep to that order.
 */
#include "Tests/Development/Src/QuorGame/Field/Pawn/FieldTableBuilder.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"

#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderResource.h"

#include <algorithm>

namespace
{
class ZevVariableTest : public FFieldTest
{
protected:
    // Actor works: NPC 1 of TST_0010_MP0 in slot 100, NPC 2 in slot 101.
    void LoadSets()
    {
        // Each pair is a column number and its type. Column 6 is left out, so the sixth value of a
        // row goes to column 7: in the first row that is 100, the actor's work slot. The fourth
        // value is the NPC number, which becomes the 001 in the label TST_0010_MP0_NPC_001.
        const std::vector<FTableColumn> SetColumns = {{1, "text"}, {2, "cond"}, {3, "int"},
                                                      {4, "int"},  {5, "text"}, {7, "int"}};
        // Both sets go into one table text, and the object set is present but has no rows. The
        // text has to be in place before the map's sets are loaded below.
        PutTableText(TEXT("TST_0010_DATA_000"),
                     MakeTableText("TST_0010_NPC_SET", 7, SetColumns,
                                   {R"("TST_0010_MP0" - 1 1 "NPC_A" 100)", R"("TST_0010_MP0" - 1 2 "NPC_B" 101)"}) +
                         MakeTableText("TST_0010_OBJ_SET", 7, SetColumns, {}));
        Field->Tables.LoadMapSets(TEXT("TST_0010"));
    }
};

TEST_F(ZevVariableTest, WorkIntsReadFreshAndWriteBackAtTheirKindAndIndex)
{
    auto* Var = ConstructObject<UZevSeqVar_GlobalInt>();
    Var->WorkKind = 3;
    Var->WorkIndex = 17;
    Field->SetIntWork(3, 17, 42);
    EXPECT_EQ(*Var->GetIntRef(), 42);
    EXPECT_EQ(Var->GetValueStr().ToUtf8(), "42");
    Field->SetIntWork(3, 17, -5);
    EXPECT_EQ(Var->GetValueStr().ToUtf8(), "-5") << "the text reads the work anew";
    *Var->GetIntRef() = 9;
    // The assignment changed the variable's cache alone; the field still holds -5 until the
    // publish.
    EXPECT_EQ(Field->GetIntWork(3, 17), -5) << "nothing is stored before the write-back";
    Var->PublishValue(nullptr, nullptr);
    EXPECT_EQ(Field->GetIntWork(3, 17), 9);
    // The neighbouring index stays 0, so the write-back reached one work value and no more.
    EXPECT_EQ(Field->GetIntWork(3, 18), 0);
}

TEST_F(ZevVariableTest, WorkBoolsShowTrueOnlyForASetFlag)
{
    auto* Var = ConstructObject<UZevSeqVar_GlobalBool>();
    Var->WorkKind = 4;
    Var->WorkIndex = 6;
    // A flag that was never set reads as false.
    EXPECT_EQ(Var->GetValueStr().ToUtf8(), "False");
    EXPECT_FALSE(*Var->GetBoolRef());
    *Var->GetBoolRef() = true;
    Var->PublishValue(nullptr, nullptr);
    EXPECT_EQ(Field->GetBoolWork(4, 6), 1);
    EXPECT_EQ(Field->GetBoolWork(4, 7), 0) << "flags of one word stay apart";
    EXPECT_EQ(Var->GetValueStr().ToUtf8(), "True");
    Field->SetBoolWork(4, 6, false);
    // The flag was cleared in the field, not through the variable, so the cached true has to give
    // way on this read.
    EXPECT_FALSE(*Var->GetBoolRef());
}

TEST_F(ZevVariableTest, FixedKindVariablesAddressTheirOwnKindWithAByteIndex)
{
    struct FCase
    {
        const char* What;
        UZevSeqVar_GlobalInt* Var;
        int32 Kind;
    };
    auto* FieldInt = ConstructObject<UZevSeqVar_Field_Int01>();
    auto* EventInt = ConstructObject<UZevSeqVar_MainEvent_Int01>();
    auto* QuestInt = ConstructObject<UZevSeqVar_Quest_Int01>();
    const FCase Cases[] = {{"field", FieldInt, ZEV_FIELD_WORK_KIND},
                           {"main event", EventInt, ZEV_MAIN_EVENT_WORK_KIND},
                           {"quest", QuestInt, ZEV_QUEST_WORK_KIND}};
    // 255 is the largest index a byte can hold, so this covers the top of the range.
    FieldInt->FixedWorkIndex = EventInt->FixedWorkIndex = QuestInt->FixedWorkIndex = 255;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        C.Var->WorkKind = 9; // the base's own properties are not used
        C.Var->WorkIndex = 1;
        // The value is built from the kind, so a read that went to a different kind would not find
        // the expected number.
        Field->SetIntWork(C.Kind, 255, 300 + C.Kind);
        EXPECT_EQ(C.Var->GetWorkKind(), C.Kind);
        EXPECT_EQ(*C.Var->GetIntRef(), 300 + C.Kind);
    }
    // A flag variable of a fixed kind needs just its index; the write-back lands in the quest kind
    // without WorkKind being set.
    auto* Flag = ConstructObject<UZevSeqVar_Quest_Bool02>();
    Flag->FixedWorkIndex = 9;
    *Flag->GetBoolRef() = true;
    Flag->PublishValue(nullptr, nullptr);
    EXPECT_EQ(Field->GetBoolWork(ZEV_QUEST_WORK_KIND, 9), 1);
}

TEST_F(ZevVariableTest, ActorVariablesUseTheBytesAndLowFlagsOfTheActorsWord)
{
    LoadSets();
    // The upper half of the word holds two bytes and the lower half 16 flags. In 0xAB128001, byte
    // 0 is 0x12, byte 1 is 0xAB (171), and the flags 0x8001 have bits 0 and 15 set.
    Field->SetActorWork(100, int32(0xAB12'8001u));
    auto* Byte0 = ConstructObject<UZevSeqVar_ActorInt>();
    Byte0->ActorLabel = TEXT("TST_0010_MP0_NPC_001");
    auto* Byte1 = ConstructObject<UZevSeqVar_ActorInt>();
    Byte1->ActorLabel = TEXT("TST_0010_MP0_NPC_001");
    Byte1->Index = 1;
    EXPECT_EQ(*Byte0->GetIntRef(), 0x12);
    EXPECT_EQ(Byte1->GetValueStr().ToUtf8(), "171");
    *Byte0->GetIntRef() = 0x1FE; // only its low byte is stored
    Byte0->PublishValue(nullptr, nullptr);
    // 0x1FE is cut to 0xFE and replaces 0x12; byte 1 and the flags keep their values.
    EXPECT_EQ(uint32(Field->GetActorWork(100)), 0xABFE'8001u);

    // Writing true at index 1 turns 0x8001 into 0x8003. Index 32 wraps to 0, whose bit is already
    // set, while 16 stays 16 and falls outside the flags, so it must not spill into byte 0.
    struct FCase
    {
        int32 Index;
        bool bReads;
        uint32 WordAfterSet; // after writing true
    } const Cases[] = {
        {0, true, 0xABFE'8001u},
        {15, true, 0xABFE'8001u},
        {1, false, 0xABFE'8003u},
        {16, false, 0xABFE'8001u}, // beyond the 16 flags: false, nothing written
        {32, true, 0xABFE'8001u},  // the index wraps at 32
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Index);
        // Put back in each round, because the case of index 1 changes the word.
        Field->SetActorWork(100, int32(0xABFE'8001u));
        auto* Flag = ConstructObject<UZevSeqVar_ActorBool>();
        Flag->ActorLabel = TEXT("TST_0010_MP0_NPC_001");
        Flag->Index = C.Index;
        EXPECT_EQ(*Flag->GetBoolRef(), C.bReads);
        EXPECT_EQ(Flag->GetValueStr().ToUtf8(), C.bReads ? "True" : "False");
        *Flag->GetBoolRef() = true;
        Flag->PublishValue(nullptr, nullptr);
        EXPECT_EQ(uint32(Field->GetActorWork(100)), C.WordAfterSet);
    }
}

TEST_F(ZevVariableTest, AMissingActorKeepsTheLastValueAndShowsTheSecondMarker)
{
    LoadSets();
    // Slot 101 belongs to NPC 2, and this word gives its byte 0 the value 5.
    Field->SetActorWork(101, 0x0005'0000);
    // Marker 0 means the label found an actor. An empty label, "None" in either case and an NPC
    // that is not in the set all give 1.
    struct FCase
    {
        const char* Label;
        int32 Marker;
    } const Cases[] = {
        {"TST_0010_MP0_NPC_002", 0},
        {"None", 1},
        {"none", 1},
        {"TST_0010_MP0_NPC_009", 1},
        {"", 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        EXPECT_EQ(ZevActorVarMarkerIndex(FString::FromUtf8(C.Label)), C.Marker);
        auto* Var = ConstructObject<UZevSeqVar_ActorInt>();
        Var->ActorLabel = FString::FromUtf8(C.Label);
        // 77 differs from the stored 5, so the read shows whether the value came from the actor or
        // stayed as cached.
        Var->IntValue = 77;
        EXPECT_EQ(*Var->GetIntRef(), C.Marker == 0 ? 5 : 77);
        Var->IntValue = 6;
        Var->PublishValue(nullptr, nullptr);
        // With an actor, the 6 lands in byte 0 and gives 0x00060000. Without one, the word must
        // stay as it was.
        EXPECT_EQ(Field->GetActorWork(101), C.Marker == 0 ? 0x0006'0000 : 0x0005'0000);
        Field->SetActorWork(101, 0x0005'0000);
    }
}

TEST_F(ZevVariableTest, VariablesWithoutAFieldManagerKeepTheirCachedValues)
{
    // The global is taken away to imitate a time without a field manager. Reads then return the
    // cache, and the publish has to cope with having nowhere to write.
    GQuorField = nullptr;
    auto* Int = ConstructObject<UZevSeqVar_GlobalInt>();
    Int->IntValue = 4;
    EXPECT_EQ(*Int->GetIntRef(), 4);
    Int->PublishValue(nullptr, nullptr);
    auto* Flag = ConstructObject<UZevSeqVar_ActorBool>();
    Flag->ActorLabel = TEXT("TST_0010_MP0_NPC_001");
    Flag->bValue = true;
    EXPECT_EQ(Flag->GetValueStr().ToUtf8(), "True");
    // The global is put back, since the fixture still owns this manager and other code reaches it
    // through the global.
    GQuorField = Field;
}
// The canvas needs no more than a size here. At 200 by 200 the whole marker lies inside the
// target.
class FMarkerTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 200; }
    uint32 GetRenderTargetSizeY() const override { return 200; }
};

TEST(ZevMarkerTest, TheMarkerIsA32TileCentredOnTheCircleWithItsTexture)
{
    FMarkerTarget Target;
    // The textures are told apart by address alone, so empty ones will do.
    FTexture Found, Missing;
    struct FCase
    {
        int32 Marker;
        const FTexture* Expected;
    } const Cases[] = {{0, &Found}, {1, &Missing}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Marker);
        // A new canvas for each marker, so the single pending batch is known to be this round's.
        FCanvas Canvas(&Target);
        ZevDrawActorVarMarker(&Canvas, FVector2D(50.0f, 60.0f), C.Marker, &Found, &Missing);
        ASSERT_EQ(Canvas.GetPendingBatches().size(), 1u);
        const FCanvas::FBatch& Batch = Canvas.GetPendingBatches()[0];
        EXPECT_EQ(Batch.Texture, C.Expected);
        // The box starts inside out, so the first vertex sets all four sides. The vertices can
        // then come in any order.
        float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f;
        for (const FSimpleElementVertex& V : Batch.Vertices)
        {
            MinX = std::min(MinX, V.Position.X);
            MinY = std::min(MinY, V.Position.Y);
            MaxX = std::max(MaxX, V.Position.X);
            MaxY = std::max(MaxY, V.Position.Y);
        }
        // Half of 32 is 16, so a centre of (50, 60) gives 34 to 66 across and 44 to 76 down.
        EXPECT_FLOAT_EQ(MinX, 34.0f);
        EXPECT_FLOAT_EQ(MinY, 44.0f);
        EXPECT_FLOAT_EQ(MaxX, 66.0f);
        EXPECT_FLOAT_EQ(MaxY, 76.0f);
    }
    FCanvas Canvas(&Target);
    // Marker 0 would use the first texture, which is present, and still nothing is drawn: the
    // check covers both textures, whichever one is needed.
    ZevDrawActorVarMarker(&Canvas, FVector2D(50.0f, 60.0f), 0, &Found, nullptr);
    EXPECT_TRUE(Canvas.GetPendingBatches().empty()) << "nothing without both textures";
}
} // namespace
