// The game's level edit commands through the editor's command interpreter:
// flipping, exact transforms, the whole-level offset, copying a name to the
// clipboard and the info-text placement; what each records for undo and the
// dialogs' answers that change nothing.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "EngineHooks/Editor/EditCommands/LevelEditCommands.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/World.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Tests/Support/TestSupport.h"

#include "Development/Src/QuorEditor/Dialogs/InputSRTDialog.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <climits>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// One call of the SRT prompt: the widget mode it was given and the values it held on opening,
// copied before any typed values replace them.
struct FSRTAsked
{
    int32 Mode;
    FVector Shown;
};

class LevelEditCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // The base directory is the Binaries folder, and the map lies next to it under
        // QuorGame/Maps, where LoadMap has to find it from its bare name.
        fs::create_directories(Dir.Path / "Binaries");
        fs::create_directories(Dir.Path / "QuorGame/Maps");
        std::ofstream(Dir.Path / "QuorGame/Maps/LEC_0000.umap") << "// no actors\n";
        // The file manager is global, so its old base directory is kept and put back once the
        // engine has stopped.
        OldBaseDir = GFileManager->GetBaseDir();
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        Editor.Start();
        FString Error;
        ASSERT_TRUE(GEditor->LoadMap(TEXT("LEC_0000"), Error)) << Error.ToUtf8();
        World = GEditor->GetEditorWorld();
        ASSERT_NE(World->GetPersistentLevel(), nullptr);

        FLevelEditCommandsUI& UI = GetLevelEditCommandsUI();
        UI.ShowWarning = [this](const FString& Title, const FString& Message)
        { Warnings.push_back(Title.ToUtf8() + ": " + Message.ToUtf8()); };
        // Stands in for the dialog. The shown values are recorded first. Then bConfirm false acts
        // as a cancel, and bConfirm without bTypeValues acts as pressing OK on the values as
        // shown.
        UI.EnterSRT = [this](int32 Mode, FVector& Values)
        {
            SRTAsked.push_back({Mode, Values});
            if (!bConfirm)
                return false;
            if (bTypeValues)
                Values = Typed;
            return true;
        };
        // The call is counted even when it refuses, so Imports tells "never asked" apart from
        // "asked, but nothing written". The return value says whether the placement was filled in.
        UI.ImportLocRot = [this](FVector& Location, FRotator& Rotation)
        {
            ++Imports;
            if (!bImportWrites)
                return false;
            Location = FVector(1, 2, 3);
            Rotation = FRotator(4, 5, 6);
            return true;
        };
        InstallLevelEditCommands();
        RedrawListener = GCallbackEvent().Register(CALLBACK_RedrawAllViewports, [this](UObject*) { ++Redraws; });
        // The mode tools are global and an override wins over the selected mode, so both are set
        // here and again in TearDown.
        GEditorModeTools().SetWidgetModeOverride(WM_None);
        GEditorModeTools().SetWidgetMode(WM_Translate);
    }
    void TearDown() override
    {
        // The listener and the UI callbacks capture this fixture, so they are removed before it
        // goes away.
        GCallbackEvent().Unregister(RedrawListener);
        RemoveLevelEditCommands();
        GetLevelEditCommandsUI() = FLevelEditCommandsUI();
        GEditorModeTools().SetWidgetModeOverride(WM_None);
        GEditorModeTools().SetWidgetMode(WM_Translate);
        Editor.Stop();
        GFileManager->SetBaseDir(OldBaseDir);
    }

    // Puts the actor into the persistent level's list directly and outside any transaction. The
    // tests rely on this: after placing actors the undo count is still 0 and the level is not
    // dirty.
    AActor* Place(const FVector& Location, const FRotator& Rotation = FRotator(),
                  const FVector& Scale = FVector(1, 1, 1), FName Name = NAME_None)
    {
        AActor* Actor = World->SpawnActor(AActor::StaticClass(), Name, Location, Rotation);
        Actor->DrawScale3D = Scale;
        World->GetPersistentLevel()->Actors.push_back(Actor);
        return Actor;
    }
    // Adds to the current selection without clearing it, so a test that loops over cases calls
    // DeselectAll first.
    void Select(std::initializer_list<AActor*> Actors)
    {
        for (AActor* Actor : Actors)
            GEditor->GetSelectedActors()->Select(Actor);
    }
    // Returns the interpreter's own answer, which does not tell whether the command did anything:
    // FLIP answers false even when it flips.
    bool Exec(const TCHAR* Cmd) { return GEditor->Exec(Cmd); }
    int32 UndoCount() const { return GEditor->Trans->UndoCount(); }
    std::string LastUndoTitle() const
    {
        FString Title;
        GEditor->Trans->CanUndo(&Title);
        return Title.ToUtf8();
    }
    bool LevelDirty() const { return GEditor->IsPackageDirty(World->GetOutermost()); }

    FTestScratchDir Dir{"LevelEditCommands"};
    FString OldBaseDir;
    FTestEditorEngine Editor;
    UWorld* World = nullptr;
    std::vector<std::string> Warnings;
    std::vector<FSRTAsked> SRTAsked;
    // bConfirm, bTypeValues and Typed steer the fake SRT prompt, and bImportWrites the fake
    // import. Their defaults accept the prompt with its values unchanged and let the import write.
    bool bConfirm = true;
    bool bTypeValues = false;
    FVector Typed;
    int32 Imports = 0;
    bool bImportWrites = true;
    int32 Redraws = 0;
    int32 RedrawListener = 0;
};

// Compares each component with gtest's float tolerance of a few units in the last place, not bit
// by bit.
void ExpectVector(const FVector& Actual, const FVector& Expected)
{
    EXPECT_FLOAT_EQ(Actual.X, Expected.X);
    EXPECT_FLOAT_EQ(Actual.Y, Expected.Y);
    EXPECT_FLOAT_EQ(Actual.Z, Expected.Z);
}

// ---- FLIP ----

TEST_F(LevelEditCommands, FlipMirrorsTheSelectionAlongItsAxisInOneUndoStep)
{
    // Each flipped axis negates the location and the draw scale on that axis and turns the sign of
    // the yaw, so XY leaves the yaw at 16384. The command words ignore case but the axis value
    // does not: x, Z, XYXY or no axis flips nothing. Quotes around the value are accepted, and
    // "X,Y" is read up to the comma, as X.
    struct FCase
    {
        const TCHAR* Command;
        FVector Location;
        int32 Yaw;
        FVector Scale;
        const char* Title; // null: nothing recorded
    } Cases[] = {
        {TEXT("EDIT FLIP AXIS=XY"), {-100, -50, 10}, 16384, {-1, -1, 1}, "FlipXY"},
        {TEXT("EDIT FLIP AXIS=X"), {-100, 50, 10}, -16384, {-1, 1, 1}, "FlipX"},
        {TEXT("EDIT FLIP AXIS=Y"), {100, -50, 10}, -16384, {1, -1, 1}, "FlipY"},
        {TEXT("edit flip axis=X"), {-100, 50, 10}, -16384, {-1, 1, 1}, "FlipX"},
        {TEXT("EDIT FLIP AXIS=\"XY\""), {-100, -50, 10}, 16384, {-1, -1, 1}, "FlipXY"},
        {TEXT("EDIT FLIP AXIS=X,Y"), {-100, 50, 10}, -16384, {-1, 1, 1}, "FlipX"},
        {TEXT("EDIT FLIP AXIS=x"), {100, 50, 10}, 16384, {1, 1, 1}, nullptr},
        {TEXT("EDIT FLIP AXIS=Z"), {100, 50, 10}, 16384, {1, 1, 1}, nullptr},
        {TEXT("EDIT FLIP AXIS=XYXY"), {100, 50, 10}, 16384, {1, 1, 1}, nullptr},
        {TEXT("EDIT FLIP"), {100, 50, 10}, 16384, {1, 1, 1}, nullptr},
    };
    // Two equal actors let one set of expected values serve both, and show that a single undo step
    // covers the whole selection.
    AActor* Actor = Place({100, 50, 10}, FRotator(100, 16384, 200));
    AActor* Second = Place({100, 50, 10}, FRotator(100, 16384, 200));
    Select({Actor, Second});
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Command).ToUtf8());
        const int32 Before = UndoCount();
        const int32 RedrawsBefore = Redraws;
        EXPECT_FALSE(Exec(C.Command)) << "the EDIT family answers false";
        for (AActor* A : {Actor, Second})
        {
            ExpectVector(A->Location, C.Location);
            EXPECT_EQ(A->Rotation.Yaw, C.Yaw);
            EXPECT_EQ(A->Rotation.Pitch, 100);
            EXPECT_EQ(A->Rotation.Roll, 200);
            ExpectVector(A->DrawScale3D, C.Scale);
        }
        // The viewports are redrawn once in each row, including those whose axis is not accepted.
        EXPECT_EQ(Redraws, RedrawsBefore + 1);
        if (!C.Title)
        {
            EXPECT_EQ(UndoCount(), Before) << "an empty transaction leaves no record";
            continue;
        }
        EXPECT_EQ(UndoCount(), Before + 1);
        EXPECT_EQ(LastUndoTitle(), C.Title);
        EXPECT_TRUE(LevelDirty());
        // The undo also resets the actors for the next row, which is why the expected values do
        // not build up from row to row.
        ASSERT_TRUE(GEditor->Undo());
        for (AActor* A : {Actor, Second})
        {
            ExpectVector(A->Location, {100, 50, 10});
            EXPECT_EQ(A->Rotation.Yaw, 16384);
            ExpectVector(A->DrawScale3D, {1, 1, 1});
        }
    }
}

// The smallest 32-bit value, -2147483648, has no positive counterpart, and negating it as a signed
// int would be undefined. The expected result is the two's complement one, where it maps to
// itself.
TEST_F(LevelEditCommands, FlipNegatesTheSmallestYawAsTwosComplement)
{
    AActor* Actor = Place({0, 0, 0}, FRotator(0, INT_MIN, 0));
    Select({Actor});
    Exec(TEXT("EDIT FLIP AXIS=X"));
    EXPECT_EQ(Actor->Rotation.Yaw, INT_MIN);
}

// ---- SetSRT ----

TEST_F(LevelEditCommands, SetSRTShowsTheOneActorsValuesAndSetsTheTypedOnes)
{
    // For rotations the vector holds pitch, roll and yaw in X, Y and Z, while FRotator takes
    // pitch, yaw, roll. Typing {10, -10, 0} therefore gives FRotator(1820, 0, -1820). A full turn
    // is 65536 units, so 45 degrees is 8192, and 180 gives 32768 without wrapping to a negative
    // value.
    struct FCase
    {
        const char* Name;
        int32 Mode;
        bool bOverride; // set as the override, the selected mode another one
        FVector Shown;
        FVector Typed;
        FVector Location;
        FRotator Rotation;
        FVector Scale;
    } Cases[] = {
        {"translate", WM_Translate, false, {10, 20, 30}, {1, 2, 3}, {1, 2, 3}, {8192, 16384, 0}, {2, 3, 4}},
        {"rotate, shown values back", WM_Rotate, false, {45, 0, 90}, {45, 0, 90}, {10, 20, 30}, {8192, 16384, 0},
         {2, 3, 4}},
        {"rotate, typed degrees", WM_Rotate, false, {45, 0, 90}, {10, -10, 0}, {10, 20, 30}, {1820, 0, -1820},
         {2, 3, 4}},
        {"scale", WM_Scale, false, {2, 3, 4}, {5, 5, 5}, {10, 20, 30}, {8192, 16384, 0}, {5, 5, 5}},
        {"non-uniform scale", WM_ScaleNonUniform, false, {2, 3, 4}, {1, -1, 2}, {10, 20, 30}, {8192, 16384, 0},
         {1, -1, 2}},
        {"override wins", WM_Rotate, true, {45, 0, 90}, {0, 0, 180}, {10, 20, 30}, {0, 32768, 0}, {2, 3, 4}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        GEditor->GetSelectedActors()->DeselectAll();
        // Each case places a new actor. Those of earlier cases stay in the level but are
        // deselected, so the command sees exactly one.
        AActor* Actor = Place({10, 20, 30}, FRotator(8192, 16384, 0), {2, 3, 4});
        Select({Actor});
        // With an override the selected mode is set to translate, so a command that ignored the
        // override would ask for the wrong mode.
        GEditorModeTools().SetWidgetMode(C.bOverride ? WM_Translate : C.Mode);
        GEditorModeTools().SetWidgetModeOverride(C.bOverride ? C.Mode : WM_None);
        SRTAsked.clear();
        bTypeValues = true;
        Typed = C.Typed;
        const int32 Before = UndoCount();
        EXPECT_TRUE(Exec(TEXT("EDIT SetSRT")));
        ASSERT_EQ(SRTAsked.size(), 1u);
        EXPECT_EQ(SRTAsked[0].Mode, C.Mode);
        ExpectVector(SRTAsked[0].Shown, C.Shown);
        ExpectVector(Actor->Location, C.Location);
        EXPECT_EQ(Actor->Rotation.Pitch, C.Rotation.Pitch);
        EXPECT_EQ(Actor->Rotation.Yaw, C.Rotation.Yaw);
        EXPECT_EQ(Actor->Rotation.Roll, C.Rotation.Roll);
        ExpectVector(Actor->DrawScale3D, C.Scale);
        // A confirmed prompt is recorded even when the values come back as shown, as in the second
        // case.
        EXPECT_EQ(UndoCount(), Before + 1);
        EXPECT_EQ(LastUndoTitle(), "SetSRT");
        ASSERT_TRUE(GEditor->Undo());
        ExpectVector(Actor->Location, {10, 20, 30});
        EXPECT_EQ(Actor->Rotation.Pitch, 8192);
        EXPECT_EQ(Actor->Rotation.Yaw, 16384);
        ExpectVector(Actor->DrawScale3D, {2, 3, 4});
    }
}

// With more than one actor there is no single value to show, so the prompt opens on zeros, or on
// ones for scale. The typed values are absolute, not added: both actors end at the same point, and
// undo returns each to its own.
TEST_F(LevelEditCommands, SetSRTWithoutOneActorShowsTheDefaultsAndSetsEverySelectedActor)
{
    AActor* First = Place({10, 0, 0});
    AActor* Second = Place({20, 0, 0});
    Select({First, Second});
    for (int32 Mode : {int32(WM_Translate), int32(WM_Rotate), int32(WM_Scale)})
    {
        SCOPED_TRACE(Mode);
        GEditorModeTools().SetWidgetMode(Mode);
        SRTAsked.clear();
        // Cancelling keeps the actors as they are while the loop looks only at what each mode
        // shows.
        bConfirm = false;
        EXPECT_TRUE(Exec(TEXT("EDIT SetSRT")));
        ASSERT_EQ(SRTAsked.size(), 1u);
        ExpectVector(SRTAsked[0].Shown, Mode == WM_Scale ? FVector(1, 1, 1) : FVector(0, 0, 0));
    }
    GEditorModeTools().SetWidgetMode(WM_Translate);
    bConfirm = true;
    bTypeValues = true;
    Typed = FVector(5, 6, 7);
    Exec(TEXT("EDIT SetSRT"));
    ExpectVector(First->Location, {5, 6, 7});
    ExpectVector(Second->Location, {5, 6, 7});
    EXPECT_TRUE(LevelDirty());
    ASSERT_TRUE(GEditor->Undo());
    ExpectVector(First->Location, {10, 0, 0});
    ExpectVector(Second->Location, {20, 0, 0});
}

// Three ways to change nothing: a cancel, a confirm with no actor selected, and no widget mode.
// None of the rows may record, so the undo count is compared with 0 and not with a count from
// before.
TEST_F(LevelEditCommands, SetSRTThatChangesNothingRecordsNothing)
{
    AActor* Actor = Place({10, 20, 30});
    struct FCase
    {
        const char* Name;
        bool bSelected;
        bool bConfirm;
        int32 Mode;
        size_t Asked;
    } Cases[] = {
        {"cancelled", true, false, WM_Translate, 1},
        {"nothing selected, confirmed", false, true, WM_Translate, 1},
        {"widget mode none", true, true, WM_None, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        GEditor->GetSelectedActors()->DeselectAll();
        if (C.bSelected)
            Select({Actor});
        GEditorModeTools().SetWidgetMode(C.Mode);
        bConfirm = C.bConfirm;
        bTypeValues = true;
        Typed = FVector(1, 1, 1);
        SRTAsked.clear();
        const int32 RedrawsBefore = Redraws;
        EXPECT_TRUE(Exec(TEXT("EDIT SetSRT")));
        EXPECT_EQ(SRTAsked.size(), C.Asked);
        ExpectVector(Actor->Location, {10, 20, 30});
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_FALSE(LevelDirty());
        // The redraw goes with the prompt. With widget mode none the command ends before asking,
        // so there is no redraw either.
        EXPECT_EQ(Redraws, RedrawsBefore + (C.Asked ? 1 : 0)) << "a cancel still redraws";
    }
}

// Ten degrees are 1820.44 units and become 1820; minus ten become -1820, where rounding down would
// give -1821. The 0.004 degrees are about 0.73 units and become 0. Values beyond the int32 range
// stop at its limits, since converting such a float directly would be undefined.
TEST_F(LevelEditCommands, TypedDegreesBecomeUnitsTruncatedTowardZero)
{
    struct FCase
    {
        float Degrees;
        int32 Units;
    } Cases[] = {{10.0f, 1820},  {-10.0f, -1820}, {45.0f, 8192},       {90.0f, 16384},
                 {0.004f, 0},    {-0.004f, 0},    {1e20f, INT_MAX},    {-1e20f, INT_MIN}};
    for (const FCase& C : Cases)
        EXPECT_EQ(SRTDegreesToUnits(C.Degrees), C.Units) << C.Degrees;
}

// ---- LOCATIONOFFSET ----

class LevelLocationOffset : public LevelEditCommands
{
protected:
    void SetUp() override
    {
        LevelEditCommands::SetUp();
        // Sequence belongs to the world through its outer alone; the matinee data, group and
        // tracks hang below it in the same way. The other world's data further down differs from
        // it just in that outermost object.
        Sequence = ConstructObject<USequence>(World);
        Data = ConstructObject<UInterpData>(Sequence);
        USeqAct_Interp* Interp = ConstructObject<USeqAct_Interp>(Sequence);
        Link(Interp, Data);
        // A second action on the same data: the data moves once.
        Link(ConstructObject<USeqAct_Interp>(Sequence), Data);
        UInterpGroup* Group = ConstructObject<UInterpGroup>(Data);
        Data->InterpGroups.push_back(Group);
        Move = ConstructObject<UInterpTrackMove>(Group);
        Move->PosTrack.AddPoint(0.0f, FVector(0, 0, 0), CIM_CurveUser);
        Move->PosTrack.AddPoint(1.0f, FVector(100, 0, 0), CIM_CurveUser);
        // A tangent is a rate of change, so shifting all points by one offset must leave it alone.
        // The value is set to something recognisable to show that it was not touched.
        Move->PosTrack.Points[0].LeaveTangent = FVector(7, 8, 9);
        Move->EulerTrack.AddPoint(0.0f, FVector(0, 0, 90));
        Move->EulerTrack.AddPoint(1.0f, FVector(0, 0, 90));
        Camera = ConstructObject<UInterpTrackQvFBXCamera>(Group);
        AActor* Base = Place({0, 0, 0});
        // The first key has no base actor and so holds a world position. The second is relative to
        // Base, which is placed in the level and moves with it; shifting that key too would apply
        // the offset twice.
        Camera->CameraKeys.resize(2);
        Camera->CameraKeys[0].OffsetLocation = FVector(1, 1, 1);
        Camera->CameraKeys[1].OffsetLocation = FVector(2, 2, 2);
        Camera->CameraKeys[1].BaseActor = Base;
        Group->InterpTracks = {Move, Camera};

        // Matinee data of another world stays where it is.
        UWorld* Elsewhere = ConstructObject<UWorld>(CreatePackage(TEXT("LEC_Elsewhere")));
        OtherData = ConstructObject<UInterpData>(Elsewhere);
        Link(ConstructObject<USeqAct_Interp>(Elsewhere), OtherData);
        UInterpGroup* OtherGroup = ConstructObject<UInterpGroup>(OtherData);
        OtherData->InterpGroups.push_back(OtherGroup);
        OtherMove = ConstructObject<UInterpTrackMove>(OtherGroup);
        OtherMove->PosTrack.AddPoint(0.0f, FVector(5, 5, 5));
        OtherGroup->InterpTracks = {OtherMove};
        // Rooted so that garbage collection cannot take them while the fixture holds raw pointers;
        // TearDown drops the roots before the engine is stopped.
        for (UObject* Keep : {static_cast<UObject*>(Sequence), static_cast<UObject*>(Elsewhere)})
            Keep->AddToRoot();
        Kept = {Sequence, Elsewhere};
    }
    void TearDown() override
    {
        for (UObject* Keep : Kept)
            Keep->RemoveFromRoot();
        LevelEditCommands::TearDown();
    }
    // Connects a matinee action to its data through a variable link labelled "Data".
    static void Link(USeqAct_Interp* Interp, UInterpData* InData)
    {
        Interp->VariableLinks.push_back(FSeqVarLink{{InData}, FString(TEXT("Data"))});
    }

    USequence* Sequence = nullptr;
    UInterpData* Data = nullptr;
    UInterpTrackMove* Move = nullptr;
    UInterpTrackQvFBXCamera* Camera = nullptr;
    UInterpData* OtherData = nullptr;
    UInterpTrackMove* OtherMove = nullptr;
    std::vector<UObject*> Kept;
};

TEST_F(LevelLocationOffset, MovesTheActorsAndTheWorldSpaceKeysInOneUndoStep)
{
    AActor* Actor = Place({10, 20, 30}, FRotator(1, 2, 3));
    bTypeValues = true;
    Typed = FVector(100, -50, 5);
    // The command is typed here in mixed case and in capitals in the next test. Unlike FLIP it has
    // no EDIT prefix and answers true.
    EXPECT_TRUE(Exec(TEXT("LocationOffset")));
    ASSERT_EQ(SRTAsked.size(), 1u);
    EXPECT_EQ(SRTAsked[0].Mode, WM_Translate);
    ExpectVector(SRTAsked[0].Shown, {0, 0, 0});
    ExpectVector(Actor->Location, {110, -30, 35});
    EXPECT_EQ(Actor->Rotation.Yaw, 2);
    // Two actions link to this data. If it were moved once for each action, the point would end at
    // {200, -100, 10}.
    ExpectVector(Move->PosTrack.Points[0].OutVal, {100, -50, 5});
    ExpectVector(Move->PosTrack.Points[1].OutVal, {200, -50, 5});
    // Tangents and rotations are kept, and so are keys placed on an actor
    // and another world's data.
    ExpectVector(Move->PosTrack.Points[0].LeaveTangent, {7, 8, 9});
    ExpectVector(Move->EulerTrack.Points[0].OutVal, {0, 0, 90});
    ExpectVector(Camera->CameraKeys[0].OffsetLocation, {101, -49, 6});
    ExpectVector(Camera->CameraKeys[1].OffsetLocation, {2, 2, 2});
    ExpectVector(OtherMove->PosTrack.Points[0].OutVal, {5, 5, 5});
    EXPECT_TRUE(LevelDirty());
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastUndoTitle(), "LOCATIONOFFSET");

    // One undo has to bring back actors, move track and camera keys together.
    ASSERT_TRUE(GEditor->Undo());
    ExpectVector(Actor->Location, {10, 20, 30});
    ExpectVector(Move->PosTrack.Points[1].OutVal, {100, 0, 0});
    ExpectVector(Camera->CameraKeys[0].OffsetLocation, {1, 1, 1});
}

// Only the answer decides: a confirmed offset of zero makes an undo record although nothing moves,
// while a cancel leaves neither a record nor a dirty level.
TEST_F(LevelLocationOffset, AZeroOffsetStillRecordsAndACancelRecordsNothing)
{
    AActor* Actor = Place({10, 20, 30});
    bConfirm = false;
    EXPECT_TRUE(Exec(TEXT("LOCATIONOFFSET")));
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(LevelDirty());
    ExpectVector(Actor->Location, {10, 20, 30});

    bConfirm = true;
    EXPECT_TRUE(Exec(TEXT("LOCATIONOFFSET")));
    EXPECT_EQ(UndoCount(), 1);
    ExpectVector(Actor->Location, {10, 20, 30});
    ExpectVector(Move->PosTrack.Points[1].OutVal, {100, 0, 0});
}

// ---- QUOR COPY NAME and QUORINFOTEXT IMPORT LOCROT ----

std::string ClipboardText()
{
    std::string Text;
    // The clipboard has to be opened before use and closed after it. If it cannot be opened, the
    // marker text matches none of the expected values, so the comparison fails visibly. A
    // clipboard without text gives an empty string.
    if (!wxTheClipboard->Open())
        return "<no clipboard>";
    wxTextDataObject Data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(Data))
        Text = std::string(Data.GetText().utf8_str());
    wxTheClipboard->Close();
    return Text;
}

void SetClipboardText(const char* Text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(Text)));
    wxTheClipboard->Close();
}

TEST_F(LevelEditCommands, CopyNamePutsTheFirstSelectedActorsNameOnTheClipboard)
{
    // An FName stores its number one higher than the suffix it shows, with 0 meaning no suffix.
    // Number 13 therefore reads Crate_12, and the lamp's name has no suffix at all.
    AActor* Crate = Place({0, 0, 0}, FRotator(), {1, 1, 1}, FName(TEXT("Crate"), 13, FNAME_Add));
    AActor* Lamp = Place({0, 0, 0}, FRotator(), {1, 1, 1}, FName(TEXT("ランプ"), 0, FNAME_Add));
    struct FCase
    {
        std::vector<AActor*> Selected;
        const char* Copied;
    } Cases[] = {{{Crate, Lamp}, "Crate_12"}, {{Lamp}, "ランプ"}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Copied);
        GEditor->GetSelectedActors()->DeselectAll();
        for (AActor* A : C.Selected)
            GEditor->GetSelectedActors()->Select(A);
        // Seeded anew for each case so that text left by the case before cannot pass for a copy.
        SetClipboardText("before");
        EXPECT_FALSE(Exec(TEXT("EDIT QUOR COPY NAME")));
        EXPECT_EQ(ClipboardText(), C.Copied);
    }
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(UndoCount(), 0);
}

// Without a selection the command warns and leaves the clipboard as it was, instead of emptying
// it.
TEST_F(LevelEditCommands, CopyNameWithoutASelectionWarnsAndCopiesNothing)
{
    SetClipboardText("before");
    EXPECT_FALSE(Exec(TEXT("EDIT QUOR COPY NAME")));
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Warnings,
              std::vector<std::string>{"Quor Warning: Actor名称をコピーするときは、Actorを選択状態にして下さい"});
}

TEST_F(LevelEditCommands, InfoTextImportWritesThePlacementAndMarksTheLevelChanged)
{
    AActor* Actor = Place({10, 20, 30}, FRotator(7, 8, 9));
    Select({Actor});
    // The refusing case has to come first: nothing clears the dirty flag between the two, so after
    // the writing case the level would still count as changed.
    struct FCase
    {
        bool bWrites;
        FVector Location;
        FRotator Rotation;
    } Cases[] = {{false, {10, 20, 30}, {7, 8, 9}}, {true, {1, 2, 3}, {4, 5, 6}}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.bWrites);
        bImportWrites = C.bWrites;
        const int32 RedrawsBefore = Redraws;
        EXPECT_FALSE(Exec(TEXT("EDIT QUORINFOTEXT IMPORT LOCROT")));
        ExpectVector(Actor->Location, C.Location);
        EXPECT_EQ(Actor->Rotation.Pitch, C.Rotation.Pitch);
        EXPECT_EQ(Actor->Rotation.Yaw, C.Rotation.Yaw);
        EXPECT_EQ(Actor->Rotation.Roll, C.Rotation.Roll);
        EXPECT_EQ(LevelDirty(), C.bWrites);
        EXPECT_EQ(Redraws, RedrawsBefore + 1) << "the viewports redraw either way";
    }
    EXPECT_EQ(UndoCount(), 0) << "the import is not undoable";
    EXPECT_TRUE(Warnings.empty());
}

// The selection is checked before the import is asked for, so the count stays at 0.
TEST_F(LevelEditCommands, InfoTextImportWithoutASelectionWarnsAndImportsNothing)
{
    EXPECT_FALSE(Exec(TEXT("EDIT QUORINFOTEXT IMPORT LOCROT")));
    EXPECT_EQ(Imports, 0);
    EXPECT_EQ(Warnings, std::vector<std::string>{"Quor Warning: Importするときは、Actorを選択状態にして下さい"});
}

// Near misses of the commands: a missing last word, words run together and an extra letter at the
// end. A command has to match as whole words, so none of these may prompt, warn, record or move
// the actor.
TEST_F(LevelEditCommands, OtherEditTextMatchesNoCommand)
{
    AActor* Actor = Place({0, 0, 0});
    Select({Actor});
    for (const TCHAR* Command : {TEXT("EDIT QUOR COPY"), TEXT("EDIT QUOR COPYNAME"), TEXT("EDIT FLIPX AXIS=X"),
                                 TEXT("EDIT SetSRTs"), TEXT("EDIT"), TEXT("EDIT CUT")})
    {
        SCOPED_TRACE(FString(Command).ToUtf8());
        EXPECT_FALSE(Exec(Command));
    }
    EXPECT_TRUE(SRTAsked.empty());
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(UndoCount(), 0);
    ExpectVector(Actor->Location, {0, 0, 0});
}

// ---- The editor's own SRT dialog ----

class LevelEditCommandsDialog : public FDialogTest
{
protected:
    // No UI callbacks are replaced in this fixture, so the command opens the real dialog. The
    // dialog base is set up before the editor and torn down after it.
    void SetUp() override
    {
        FDialogTest::SetUp();
        Editor.Start();
        GEditor->NewMap();
        InstallLevelEditCommands();
        GEditorModeTools().SetWidgetMode(WM_Rotate);
    }
    void TearDown() override
    {
        GEditorModeTools().SetWidgetMode(WM_Translate);
        RemoveLevelEditCommands();
        Editor.Stop();
        FDialogTest::TearDown();
    }

    // Runs Act on the modal dialog the command opens; one still open after
    // it is cancelled.
    static void WithModalDialog(const std::function<void(wxDialog&)>& Act)
    {
        // Has to be called before the command: the command blocks inside the modal loop, and the
        // queued function runs from that loop.
        wxTheApp->CallAfter(
            [Act]
            {
                for (wxWindow* Window : wxTopLevelWindows)
                    if (auto* Dialog = dynamic_cast<wxDialog*>(Window); Dialog && Dialog->IsModal())
                    {
                        Act(*Dialog);
                        // A dialog left open would keep the command from returning and hang the
                        // test, so cancelling is the default end.
                        if (Dialog->IsModal())
                            Dialog->EndModal(wxID_CANCEL);
                        return;
                    }
                ADD_FAILURE() << "no dialog was open";
            });
    }

    FTestEditorEngine Editor;
};

TEST_F(LevelEditCommandsDialog, SetSRTShowsDegreesAndTakesTheTypedOnes)
{
    AActor* Actor = GEditor->GetEditorWorld()->SpawnActor(AActor::StaticClass(), NAME_None, FVector(),
                                                           FRotator(8192, 16384, 0));
    GEditor->GetSelectedActors()->Select(Actor);
    // The cancelled pass comes first and leaves the actor unchanged, so both passes expect the
    // same shown values.
    for (bool bConfirm : {false, true})
    {
        SCOPED_TRACE(bConfirm);
        std::vector<std::string> Shown;
        WithModalDialog(
            [&](wxDialog& Dialog)
            {
                auto* SRT = dynamic_cast<WxDlgInputSRT*>(&Dialog);
                ASSERT_NE(SRT, nullptr);
                // All three fields are read before anything is typed. They hold pitch, roll and
                // yaw in degrees.
                for (wxTextCtrl* Field : SRT->TextCtrls)
                    Shown.push_back(std::string(Field->GetValue().utf8_str()));
                // Only pitch and roll are typed. The yaw field keeps its text 90.000000, which has
                // to convert back to exactly 16384 units.
                SRT->TextCtrls[0]->SetValue(wxT("10"));
                SRT->TextCtrls[1]->SetValue(wxT("-10"));
                if (bConfirm)
                    Click(&Dialog, wxID_OK);
            });
        EXPECT_TRUE(GEditor->Exec(TEXT("EDIT SetSRT")));
        EXPECT_EQ(Shown, (std::vector<std::string>{"45.000000", "0.000000", "90.000000"}));
        EXPECT_EQ(Actor->Rotation.Pitch, bConfirm ? 1820 : 8192);
        EXPECT_EQ(Actor->Rotation.Roll, bConfirm ? -1820 : 0);
        EXPECT_EQ(Actor->Rotation.Yaw, 16384);
    }
}
} // namespace
