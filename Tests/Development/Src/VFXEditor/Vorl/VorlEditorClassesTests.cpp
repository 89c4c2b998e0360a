/*
 * Checks how Vorl assets are labelled, created, opened and copied in the editor, and how a battle
 * record becomes a play request. Window calls go to hooks that a test fills with counters, message
 * boxes are caught in a list, and the browser selection comes from a lambda, so no real window is
 * needed. These are global and the fixture resets them after each test. The request tests fill a
 * record, run it through FillVorlPlayParam and compare both the request and the caller's row of
 * ints. The closing tests call free functions and need no fixture.
 */
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/EditorModes.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <gtest/gtest.h>

namespace
{
// Catches message boxes in Messages, so a test can tell a refusal with a message from a silent
// one.
class VorlEditorClassesTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Messages.push_back(Text.ToUtf8());
                return 0;
            });
    }
    void TearDown() override
    {
        // The handler, the selection source and the hooks are lambdas that refer to the fixture or
        // to a test's locals. They have to be cleared here, or a later call would reach objects
        // that no longer exist.
        appSetMessageBoxHandler(nullptr);
        appSetGenericBrowserSelectionSource(nullptr);
        GetVorlEditorWindowHooks() = {};
        FVorlTest::TearDown();
    }

    // The director track is held in DirectorTrack and not in Tracks, so Tracks has two entries: A
    // at 0 and B at 1.
    UVFXVorl* TwoTracks()
    {
        return MakeVorl(VorlText("Fire", 1.0f, {{"VorlTestTrack", "A"}, {"VorlTestTrack", "B"}},
                                 {"VorlTestDirectorTrack", "Director"}));
    }

    std::vector<std::string> Messages;
};

// ---- Browser entry ----

TEST_F(VorlEditorClassesTest, LabelsNameTheAssetThenItsKind)
{
    UVFXVorl* Vorl = TwoTracks();
    auto* Point = Keep(ConstructObject<UVFXVorlPoint>(UVFXVorlPoint::StaticClass(), GetTransientPackage(),
                                                      FName(TEXT("Spot"))));
    TArray<FString> VorlLines, PointLines;
    // The renderers are used through their class default objects; no instance is made.
    UVFXVorlLabelRenderer::StaticClass()->GetDefaultObject<UVFXVorlLabelRenderer>()->BuildLabelList(Vorl,
                                                                                                   VorlLines);
    UVFXVorlPointLabelRenderer::StaticClass()
        ->GetDefaultObject<UVFXVorlPointLabelRenderer>()
        ->BuildLabelList(Point, PointLines);
    ASSERT_EQ(VorlLines.size(), 2u);
    EXPECT_EQ(VorlLines[0], Vorl->GetName());
    EXPECT_EQ(VorlLines[1], FString(TEXT("VFXVorl")));
    ASSERT_EQ(PointLines.size(), 2u);
    EXPECT_EQ(PointLines[0], FString(TEXT("Spot")));
    EXPECT_EQ(PointLines[1], FString(TEXT("VFXVorlPoint")));
}

TEST_F(VorlEditorClassesTest, FactoriesMakeEmptyAssetsAndOfferThemForEditing)
{
    struct FCase
    {
        UClass* FactoryClass;
        UClass* Made;
        const TCHAR* Description;
    };
    for (const FCase& C : {FCase{UVFXVorlFactoryNew::StaticClass(), UVFXVorl::StaticClass(), TEXT("VFXVorl")},
                           FCase{UVFXVorlPointFactoryNew::StaticClass(), UVFXVorlPoint::StaticClass(),
                                 TEXT("VFXVorlPoint")}})
    {
        // The default object stands for the factory, so the flags checked below are the ones the
        // class sets for itself.
        auto* Factory = C.FactoryClass->GetDefaultObject<UFactory>();
        EXPECT_EQ(Factory->SupportedClass, C.Made);
        EXPECT_EQ(Factory->Description, FString(C.Description));
        EXPECT_TRUE(Factory->bCreateNew);
        EXPECT_TRUE(Factory->bEditAfterNew);
        UPackage* Package = Keep(CreatePackage(TEXT("VorlFactoryTest")));
        UObject* Made = Factory->FactoryCreateNew(C.Made, Package, FName(TEXT("New")), RF_Standalone, nullptr);
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->GetClass(), C.Made);
        EXPECT_EQ(Made->GetOuter(), Package);
        // Only the timeline has tracks; for the point asset the cast gives null and the check is
        // passed over.
        if (auto* Vorl = Cast<UVFXVorl>(Made))
            EXPECT_TRUE(Vorl->Tracks.empty());
        Made->MarkPendingKill();
        // Both passes create an object called "New" in a package of the same name, so the name is
        // given up before the next pass.
        Made->Rename(TEXT("Gone"));
    }
}

TEST_F(VorlEditorClassesTest, PointAssetsOpenNothing)
{
    int32 Opened = 0;
    GetVorlEditorWindowHooks().OpenEditor = [&](UVFXVorl*) { ++Opened; };
    auto* Point = Keep(ConstructObject<UVFXVorlPoint>(UVFXVorlPoint::StaticClass(), GetTransientPackage()));
    auto* Type = UQuorEditorGenericBrowserType_VorlPoint::StaticClass()
                     ->GetDefaultObject<UQuorEditorGenericBrowserType_VorlPoint>();
    // True although no editor opens: the request counts as handled, and no message is shown
    // either.
    EXPECT_TRUE(Type->ShowObjectEditor(Point));
    EXPECT_EQ(Opened, 0);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(VorlEditorClassesTest, SecondEditorIsRefusedAndTheOpenOneComesForward)
{
    UVFXVorl* Vorl = TwoTracks();
    TArray<UVFXVorl*> Opened;
    int32 Raised = 0;
    GetVorlEditorWindowHooks().OpenEditor = [&](UVFXVorl* V) { Opened.push_back(V); };
    GetVorlEditorWindowHooks().RaiseEditor = [&] { ++Raised; };
    auto* Type =
        UQuorEditorGenericBrowserType_Vorl::StaticClass()->GetDefaultObject<UQuorEditorGenericBrowserType_Vorl>();

    EXPECT_TRUE(Type->ShowObjectEditor(Vorl));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], Vorl);

    // While the Vorl mode is current a second editor is refused.
    FEditorModeTools& Modes = GEditorModeTools();
    // The mode is added only when it is not there yet, since the mode tools are global and may
    // already hold one. A plain FEdMode is enough, as the check depends on which mode is current.
    if (!Modes.FindMode(EM_VorlEditor))
        Modes.AddMode(new FEdMode(EM_VorlEditor, TEXT("VorlEditor")));
    ASSERT_TRUE(Modes.ActivateMode(EM_VorlEditor));
    EXPECT_FALSE(Type->ShowObjectEditor(Vorl));
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Raised, 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Vorlは、２重起動禁止です。");

    // Once the editor has left the mode the same request opens a new one.
    Modes.ActivateMode(EM_Default);
    // Leaving the mode is all it takes to lift the refusal. Going back to the default mode also
    // keeps the Vorl mode from staying current after this test.
    EXPECT_TRUE(Type->ShowObjectEditor(Vorl));
    EXPECT_EQ(Opened.size(), 2u);
}

// ---- Track helpers ----

TEST_F(VorlEditorClassesTest, TrackKindsFindTheirHelpers)
{
    UVFXVorl* Vorl = TwoTracks();
    auto* Anim = Keep(ConstructObject<UVFXTrackAnim>(UVFXTrackAnim::StaticClass(), Vorl));
    auto* Face = Keep(ConstructObject<UVFXTrackFaceFX>(UVFXTrackFaceFX::StaticClass(), Vorl));
    // A helper is the default object of its class, so there is one per kind and comparing pointers
    // is enough.
    EXPECT_EQ(FindVorlTrackHelper(Anim), UVFXTrackHelperAnim::StaticClass()->GetDefaultObject());
    EXPECT_EQ(FindVorlTrackHelper(Face), UVFXTrackHelperFaceFX::StaticClass()->GetDefaultObject());
    // A track kind without a helper of its own falls back to the base helper; only a null track
    // gives null.
    EXPECT_EQ(FindVorlTrackHelper(Vorl->Tracks[0]), UVFXTrackHelper::StaticClass()->GetDefaultObject());
    EXPECT_EQ(FindVorlTrackHelper(nullptr), nullptr);
}

TEST_F(VorlEditorClassesTest, AnimationTrackGetsAKeyAtItsStartAndKeysTakeThePendingName)
{
    UVFXVorl* Vorl = TwoTracks();
    auto* Anim = Keep(ConstructObject<UVFXTrackAnim>(UVFXTrackAnim::StaticClass(), Vorl));
    Anim->StartTime = 0.5f;
    Anim->EndTime = 2.0f;
    UVFXTrackHelper* Helper = FindVorlTrackHelper(Anim);
    ASSERT_NE(Helper, nullptr);
    Helper->PostCreateTrack(Anim);
    // The new track gets exactly one key, placed at StartTime (0.5) and not at 0.
    ASSERT_EQ(Anim->GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(Anim->Keys[0]->KeyTime, 0.5f);

    // The cast holds because an animation track is given the animation helper. That helper is a
    // shared default object, so a pending name left on it would carry over to the next key,
    // whichever track it belongs to.
    auto* AnimHelper = static_cast<UVFXTrackHelperAnim*>(Helper);
    AnimHelper->PendingKeyName = FName(TEXT("Attack"));
    // Asking to add a key clears the pending name and refuses.
    EXPECT_FALSE(Helper->PreCreateKey(Anim, 1.0f));
    EXPECT_EQ(AnimHelper->PendingKeyName, FName(NAME_None));
    // Set again because the refused request above has just cleared it.
    AnimHelper->PendingKeyName = FName(TEXT("Attack"));
    Helper->PostCreateKey(Anim, 0);
    auto* Key = Cast<UVFXTrackKeyFrameAnim>(Anim->Keys[0]);
    ASSERT_NE(Key, nullptr);
    // The key stores the index of the name and not its text. Using the name also clears it, so it
    // goes to one key only.
    EXPECT_EQ(Key->KeyData0, FName(TEXT("Attack")).GetIndex());
    EXPECT_EQ(AnimHelper->PendingKeyName, FName(NAME_None));
    // A key index outside the list changes nothing.
    Helper->PostCreateKey(Anim, 5);
}

// ---- Track copies ----

TEST_F(VorlEditorClassesTest, DuplicateAppendsADupTrackAndMarksThePackage)
{
    UVFXVorl* Vorl = TwoTracks();
    UVFXTrack* A = Vorl->Tracks[0];
    EXPECT_TRUE(CopyVorlTrack(A, Vorl));
    ASSERT_EQ(Vorl->Tracks.size(), 3u);
    EXPECT_EQ(Vorl->Tracks[2]->m_strName.ToString(), FString(TEXT("A_Dup")));
    EXPECT_NE(Vorl->Tracks[2], A);
    EXPECT_EQ(Vorl->Tracks[2]->GetOuter(), Vorl);
    // The package mark is kept by the editor engine, so it can only be checked when there is one.
    if (GEditor)
        EXPECT_TRUE(GEditor->IsPackageDirty(Vorl->GetOutermost()));
    // A second copy of A does not take the name already there.
    EXPECT_TRUE(CopyVorlTrack(A, Vorl));
    ASSERT_EQ(Vorl->Tracks.size(), 4u);
    // The first copy took "A_Dup", so the second gets a name that starts the same way but differs.
    // The exact ending is left open here.
    EXPECT_NE(Vorl->Tracks[3]->m_strName, Vorl->Tracks[2]->m_strName);
    EXPECT_TRUE(Vorl->Tracks[3]->m_strName.ToString().StartsWith(TEXT("A_Dup")));
}

TEST_F(VorlEditorClassesTest, TheDirectorIsNeverCopied)
{
    UVFXVorl* Vorl = TwoTracks();
    ASSERT_NE(Vorl->DirectorTrack, nullptr);
    // The call returns true even though nothing is copied. The refusal shows only in the message
    // and in the unchanged track count.
    EXPECT_TRUE(CopyVorlTrack(Vorl->DirectorTrack, Vorl));
    EXPECT_EQ(Vorl->Tracks.size(), 2u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "ディレクタートラックはコピーできません。");
}

TEST_F(VorlEditorClassesTest, ExportTrackGoesToTheFirstOtherSelectedTimeline)
{
    UVFXVorl* Source = TwoTracks();
    UVFXVorl* First = TwoTracks();
    UVFXVorl* Second = TwoTracks();
    TArray<UObject*> Selection{Source, First, Second};
    // Captures Selection by reference, so assigning to it further down changes what the next call
    // sees.
    appSetGenericBrowserSelectionSource([&] { return Selection; });
    // Source comes first in the selection and is passed over as the track's own timeline. First
    // gets the copy of B, and Second stays as it was.
    EXPECT_TRUE(CopyVorlTrackToSelected(Source->Tracks[1], Source));
    EXPECT_EQ(Source->Tracks.size(), 2u);
    ASSERT_EQ(First->Tracks.size(), 3u);
    EXPECT_EQ(First->Tracks[2]->m_strName.ToString(), FString(TEXT("B_Dup")));
    EXPECT_EQ(Second->Tracks.size(), 2u);

    // With only the source selected, or nothing at all, there is no target: the call returns false
    // and copies nothing.
    Selection = {Source};
    EXPECT_FALSE(CopyVorlTrackToSelected(Source->Tracks[1], Source));
    Selection = {};
    EXPECT_FALSE(CopyVorlTrackToSelected(Source->Tracks[1], Source));
    EXPECT_EQ(First->Tracks.size(), 3u);
}

// ---- The play request ----

TEST(VorlPlayRequest, ChoicesMapToMasksAndDeliveryCodes)
{
    // bMask and bCode are the expected return values, Mask and Code the expected outputs. Outputs
    // start at 7 and 3, so a row that repeats those values says that an unknown choice leaves the
    // output alone. Choice 4 has a delivery code but no mask.
    struct FCase
    {
        int32 Choice;
        bool bMask;
        uint32 Mask;
        bool bCode;
        int32 Code;
    };
    const FCase Cases[] = {
        {0, true, 0xFFFFFFFFu, true, -1}, {1, true, 0u, true, 9},   {2, true, 0x55555555u, true, 10},
        {3, true, 0xAAAAAAAAu, true, 11}, {4, false, 7u, true, 12}, {5, false, 7u, false, 3},
        {-1, false, 7u, false, 3},
    };
    for (const FCase& C : Cases)
    {
        uint32 Mask = 7u;
        int32 Code = 3;
        EXPECT_EQ(VorlHitMaskOf(C.Choice, Mask), C.bMask) << C.Choice;
        EXPECT_EQ(Mask, C.Mask) << C.Choice;
        EXPECT_EQ(VorlDeliveryCodeOf(C.Choice, Code), C.bCode) << C.Choice;
        EXPECT_EQ(Code, C.Code) << C.Choice;
    }
}

class VorlPlayRequestTest : public FVorlResourceTest
{
protected:
    FVorlBattleTestRecord Record;
    int32 Row[32] = {};
};

TEST_F(VorlPlayRequestTest, RowZeroAndTheWeaponValuesFillTheRequestAndTheSequenceRow)
{
    FVorlBattleTestPrim& Row0 = Record.Prims[0];
    Row0.HitInfo = 2;
    Row0.CriticalTrigger = 1;
    Row0.MultiHit = 2;
    Row0.Delivery = 3;
    for (int32 I = 0; I < 8; ++I)
    {
        Record.ActorWeaponRanges[I] = 10 * (I + 1);
        Record.TargetWeaponRanges[I] = 100 + I;
    }
    Record.ActorWeaponNo = 2;
    Record.TargetWeaponNo = 1;
    Record.HitLevel = 3;
    // 77 marks the row so that any int the call does not write can be recognised afterwards.
    std::fill(std::begin(Row), std::end(Row), 77);

    FVorlPlayParam Request;
    FillVorlPlayParam(Record, nullptr, nullptr, Row, Request);
    EXPECT_EQ(Request.SequenceCommand, Row);
    EXPECT_EQ(Request.vfxReaction, 3);
    EXPECT_EQ(Request.PlayFlags & 0xCu, 0xCu);
    // MultiHit 2 gives the mask with every second bit set, starting at the lowest. Delivery 3
    // gives the code 11 found in Row[20] below.
    EXPECT_EQ(Request.HitMask, 0x55555555u);
    EXPECT_EQ(Request.ReservedWord, 0);
    // Byte offsets 0, 56, 60, 68, 80; the others untouched.
    EXPECT_EQ(Row[0], 0);
    EXPECT_EQ(Row[14], 3);
    EXPECT_EQ(Row[15], 1);
    EXPECT_EQ(Row[17], 1);
    EXPECT_EQ(Row[20], 11);
    EXPECT_EQ(Row[16], 77);
    EXPECT_EQ(Row[30], 77);
    // A start and an end per slot (left 1, right 1, left 2, right 2), in tenths.
    for (int32 K = 0; K < 4; ++K)
    {
        // Slot K reads entries 2K and 2K + 1. For K = 1 the actor's are 30 and 40, giving 3.0 and
        // 4.0; the target's are 102 and 103, giving 10.2 and 10.3.
        EXPECT_FLOAT_EQ(Request.EquipLengthA[K], float(10 * (2 * K + 1)) * 0.1f) << K;
        EXPECT_FLOAT_EQ(Request.EquipLengthB[K], float(10 * (2 * K + 2)) * 0.1f) << K;
        EXPECT_FLOAT_EQ(Request.EquipLengthC[K], float(100 + 2 * K) * 0.1f) << K;
        EXPECT_FLOAT_EQ(Request.EquipLengthD[K], float(101 + 2 * K) * 0.1f) << K;
    }
    EXPECT_EQ(Request.CasterEquipSlot, 2);
    EXPECT_EQ(Request.TargetEquipSlot, 1);
    EXPECT_EQ(Request.HitLevel, 3);

    // Without a critical trigger its flag goes; an unknown choice keeps the rest.
    Row0.CriticalTrigger = 0;
    Row0.MultiHit = 9;
    Row0.Delivery = 9;
    // A new marker in place of the 11 from the first call, to show that delivery 9 writes nothing
    // here. Request is reused for the same reason: its mask has to survive MultiHit 9.
    Row[20] = 55;
    FillVorlPlayParam(Record, nullptr, nullptr, Row, Request);
    // Of the two bits only 0x8 follows the critical trigger; 0x4 stays set.
    EXPECT_EQ(Request.PlayFlags & 0xCu, 0x4u);
    EXPECT_EQ(Request.HitMask, 0x55555555u);
    EXPECT_EQ(Row[20], 55);
    EXPECT_EQ(Row[15], 0);

    // No sequence row: the request alone.
    FVorlPlayParam Plain;
    FillVorlPlayParam(Record, nullptr, nullptr, nullptr, Plain);
    EXPECT_EQ(Plain.SequenceCommand, nullptr);
}

TEST_F(VorlPlayRequestTest, ZeroWeaponSizesComeFromTheCastersEquipment)
{
    FVorlSheetSet Sheets;
    Sheets.Sheet("equipment_model", {"$model_name", "size_a", "size_b"});
    Sheets.Row("equipment_model", {"WP_WLA001", "125", "40"});
    Sheets.Row("equipment_model", {"WP_WMB002", "80", "30"});
    auto* Caster = Keep(ConstructObject<AQuorPawnBase>(AQuorPawnBase::StaticClass(), World));
    Caster->WeaponSlots.resize(2);
    // The slots point at the sheet rows crosswise: slot 0 uses row 1 (80 and 30, so 8.0 and 3.0)
    // and slot 1 uses row 0 (125 and 40).
    Caster->WeaponSlots[0].ModelRow = 1;
    Caster->WeaponSlots[1].ModelRow = 0;
    Record.ActorWeaponRanges[2] = 50; // slot 1's start is set

    FVorlPlayParam Request;
    FillVorlPlayParam(Record, Caster, nullptr, Row, Request);
    EXPECT_FLOAT_EQ(Request.EquipLengthA[0], 8.0f);
    EXPECT_FLOAT_EQ(Request.EquipLengthB[0], 3.0f);
    // Start and end are filled in separately. Slot 1 keeps its own start of 50 as 5.0 instead of
    // the sheet's 12.5, while its end was 0 and becomes 4.0.
    EXPECT_FLOAT_EQ(Request.EquipLengthA[1], 5.0f);
    EXPECT_FLOAT_EQ(Request.EquipLengthB[1], 4.0f);
    // Only the pawn's two entries take defaults.
    EXPECT_EQ(Request.EquipLengthA[2], 0.0f);
    EXPECT_EQ(Request.EquipLengthB[3], 0.0f);

    // A weapon number past the pawn's entries takes none.
    Record.ActorWeaponNo = 2;
    FVorlPlayParam Past;
    FillVorlPlayParam(Record, Caster, nullptr, Row, Past);
    EXPECT_EQ(Past.EquipLengthA[0], 0.0f);
}

// ---- Staging and the preview's debug lines ----

TEST(VorlStaging, EntriesStandInSlotsZeroToFourAndFortyToFortyFour)
{
    // The first five entries keep their index; the other five are moved up by 35, so entry 5
    // stands in slot 40.
    const int32 Expected[VORL_STAGED_UNITS] = {0, 1, 2, 3, 4, 40, 41, 42, 43, 44};
    for (int32 I = 0; I < VORL_STAGED_UNITS; ++I)
        EXPECT_EQ(VorlStagedUnitSlot(I), Expected[I]) << I;
}

TEST(VorlPreviewHud, HitsStackDownAndCameraStatesShareOneLine)
{
    // Three hits give lines at 10, 22 and 34. The two camera lines come after them in the list and
    // share the height 82.
    const TArray<FVorlPreviewHudLine> Lines = BuildVorlPreviewHudLines({0.5f, 1.0f, 1.25f}, true, true);
    ASSERT_EQ(Lines.size(), 5u);
    for (int32 I = 0; I < 3; ++I)
    {
        EXPECT_EQ(Lines[I].X, 300);
        EXPECT_EQ(Lines[I].Y, 10 + 12 * I);
    }
    EXPECT_EQ(Lines[0].Text, FString(TEXT("******* HIT 0.500000 *******")));
    EXPECT_EQ(Lines[3].Text, FString(TEXT("******* CT1 *******")));
    EXPECT_EQ(Lines[4].Text, FString(TEXT("******* CT2 *******")));
    EXPECT_EQ(Lines[3].Y, 82);
    EXPECT_EQ(Lines[4].Y, 82);
    // Without hits or camera states there are no lines at all, not even empty ones.
    EXPECT_TRUE(BuildVorlPreviewHudLines({}, false, false).empty());
}

TEST(VorlSeek, StepsOfAThirtiethUpToTheTime)
{
    // One second holds 30 steps. Zero and negative times give none, and a time of exactly one step
    // counts as a full step.
    EXPECT_EQ(CountVorlSeekSteps(1.0f), 30);
    EXPECT_EQ(CountVorlSeekSteps(0.0f), 0);
    EXPECT_EQ(CountVorlSeekSteps(-1.0f), 0);
    EXPECT_EQ(CountVorlSeekSteps(VORL_SEEK_STEP), 1);
}
} // namespace
