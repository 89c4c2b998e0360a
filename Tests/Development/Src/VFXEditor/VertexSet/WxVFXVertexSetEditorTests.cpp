// The vertex set editor's frame under Xvfb: the lists filled from the set,
// picks copied, weighted, ordered and deleted, the set kept in step, a mesh
// change clearing everything, the stored placement, and its picture.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Development/Src/VFXEditor/VertexSet/VertexSetTestKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Engine/EngineTestTree.h"
#include "Development/Src/VFXEditor/VertexSet/WxVFXVertexSetEditor.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

#include <wx/listbox.h>
#include <wx/splitter.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Fixture for tests that drive a real editor frame on the plate mesh. A test makes a set, passes
// it through Keep, opens the frame with Open, and then works it through Press, SelectData and
// PickVertices, reading the outcome back with Labels and EntriesOf. Frames are left to TearDown
// unless the test deletes them itself.
class WxVFXVertexSetEditorTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        CopyEngineShaders(Tree.Path / "Engine/Shaders");
        // Both class registrations come before StaticInitClasses, and the editor engine is running
        // before the plate is imported. Keep this order when adding a step.
        appRegisterEngineClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
        Editor = EditorEngine.Start();
        Plate = LoadVertexPlate();
    }
    void TearDown() override
    {
        // wx puts off deleting a top-level window until idle time, so Destroy can be called while
        // walking the list. The windows are only gone once the events below have been pumped, and
        // that has to happen before the sets and the mesh they show lose their roots.
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        // A rooted object outlives CollectGarbage, so the roots come off before the collection
        // further down; otherwise the sets would stay around for the next test.
        for (UObject* Object : Rooted)
            Object->RemoveFromRoot();
        if (Plate)
            Plate->RemoveFromRoot();
        EditorEngine.Stop();
        DestroyVFXUtility();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    // Only records the set for TearDown and does not root it. The caller must have rooted it
    // already, as MakeVertexSet does.
    UVFXVertexSet* Keep(UVFXVertexSet* Set)
    {
        Rooted.push_back(Set);
        return Set;
    }
    WxVFXVertexSetEditor* Open(UVFXVertexSet* Set)
    {
        auto* Frame = new WxVFXVertexSetEditor(nullptr, wxID_ANY, Set);
        ShowAndSettle(Frame);
        return Frame;
    }
    static std::vector<std::string> Labels(wxListBox* List)
    {
        std::vector<std::string> Out;
        for (unsigned I = 0; I < List->GetCount(); ++I)
            Out.push_back(List->GetString(I).ToStdString(wxConvUTF8));
        return Out;
    }
    // Gives the entries as {vertex, weight} pairs in stored order, so a comparison checks the
    // order as well as the values.
    static std::vector<std::pair<int32, int32>> EntriesOf(const UVFXVertexSet* Set)
    {
        std::vector<std::pair<int32, int32>> Out;
        for (const FVFXVertexSetEntry& E : Set->Entries)
            Out.emplace_back(E.VertexIndex, E.Weight);
        return Out;
    }
    static void Press(WxVFXVertexSetEditor* Frame, int32 Id) { Click(Frame, Id); }
    // Selects by list row, not by vertex index, and replaces any earlier selection.
    static void SelectData(WxVFXVertexSetEditor* Frame, std::initializer_list<int32> Rows)
    {
        wxListBox* List = Frame->GetDataList();
        List->DeselectAll();
        for (const int32 Row : Rows)
            List->SetSelection(Row);
        // wx sends no event when a selection is set from code, so the list box event is built by
        // hand. Without it the frame would not learn of the new selection.
        wxCommandEvent Event(wxEVT_LISTBOX, IDM_VFXVERTEXSET_DATALIST);
        Event.SetEventObject(List);
        List->GetEventHandler()->ProcessEvent(Event);
    }
    // Picks vertices by setting the flags on the client's records, in place of mouse clicks. Each
    // index must be a vertex of the open mesh, 0 to 11 on the plate, because the record is used
    // without a check.
    static void PickVertices(WxVFXVertexSetEditor* Frame, std::initializer_list<int32> Vertices)
    {
        FVFXVertexSetEditorPreviewViewportClient* Client = Frame->GetPreviewClient();
        Client->ClearVertexSelection();
        for (const int32 V : Vertices)
            Client->GetVertexRecord(V)->bSelected = 1;
        // Changing the flags does not touch the list by itself; this brings the frame's selection
        // list in line with them.
        Client->RefreshSelectionList();
    }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UStaticMesh* Plate = nullptr;
    std::vector<UObject*> Rooted;
};

TEST_F(WxVFXVertexSetEditorTest, TheListsFollowTheSetAndTheSetFollowsTheList)
{
    ASSERT_NE(Plate, nullptr);
    // The pair of Content/Effects/VFXAssets.t3d, put on the plate.
    std::ifstream In(VDK_SOURCE_DIR "/Content/Effects/VFXAssets.t3d", std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text.str()), nullptr, Objects, Error)) << Error.ToUtf8();
    UVFXVertexSet* Set = nullptr;
    for (UObject* Object : Objects)
        if (Object->GetName() == TEXT("VertexSetPair"))
            Set = Cast<UVFXVertexSet>(Object);
    ASSERT_NE(Set, nullptr);
    // Rooted by hand because this set comes from the text import and not from MakeVertexSet;
    // TearDown takes the root off again through Keep.
    Set->AddToRoot();
    Keep(Set)->Mesh = Plate;
    // An entry beyond the mesh's vertices has nothing to show and is left out.
    FVFXVertexSetEntry Stale;
    // The plate has vertices 0 to 11, so 40 matches none. Its weight of 9 would stand out in the
    // total if the entry were still counted.
    Stale.VertexIndex = 40;
    Stale.Weight = 9;
    Set->Entries.push_back(Stale);

    WxVFXVertexSetEditor* Frame = Open(Set);
    EXPECT_EQ(Frame->GetTitle(), wxT("VFXVertexSetEditor:VertexSetPair"));
    EXPECT_EQ(Frame->GetPropertyWindow()->GetObject(), Set);
    EXPECT_EQ(Labels(Frame->GetDataList()),
              (std::vector<std::string>{"Index [0] Weight [1]", "Index [2] Weight [3]"}));

    // Vertices 2, 3 and 7 picked: 2 is listed already, so two entries come.
    PickVertices(Frame, {2, 3, 7});
    EXPECT_EQ(
        Labels(Frame->GetSelectionList()),
        (std::vector<std::string>{"Index [2] Weight [3]", "Index [3] Weight [1]", "Index [7] Weight [1]"}));
    Press(Frame, IDM_VFXVERTEXSET_ADD);
    // The second press has the same picks, all listed by now, so it must add nothing.
    Press(Frame, IDM_VFXVERTEXSET_ADD);
    EXPECT_EQ(EntriesOf(Set), (std::vector<std::pair<int32, int32>>{{0, 1}, {2, 3}, {3, 1}, {7, 1}}));
    // 1 + 3 + 1 + 1 = 6, so the 9 of the entry for vertex 40 is not part of the sum.
    EXPECT_EQ(Set->TotalWeight, 6);

    // Weight 4 on the last two; the set's total follows.
    Frame->SetWeightProperty(0);
    // A weight of 0 is raised to 1, so an entry can't be given no weight this way.
    EXPECT_EQ(Frame->GetWeightProperty(), 1);
    Frame->SetWeightProperty(4);
    // Rows 2 and 3 hold vertices 3 and 7. The total then goes from 6 to 1 + 3 + 4 + 4 = 12.
    SelectData(Frame, {2, 3});
    Press(Frame, IDM_VFXVERTEXSET_SETWEIGHT);
    EXPECT_EQ(EntriesOf(Set), (std::vector<std::pair<int32, int32>>{{0, 1}, {2, 3}, {3, 4}, {7, 4}}));
    EXPECT_EQ(Set->TotalWeight, 12);
    EXPECT_EQ(Labels(Frame->GetDataList())[3], "Index [7] Weight [4]");

    // Selecting entries shows their vertices picked in the preview.
    std::vector<int32> Shown;
    // Vertex 2 was picked earlier and is not among the selected entries, so finding just 3 and 7
    // shows that the old picks are replaced, not added to.
    for (const FVFXVertexPick& Pick : Frame->GetPreviewClient()->GetVertexTable())
        if (Pick.bSelected)
            Shown.push_back(Pick.VertexIndex);
    EXPECT_EQ(Shown, (std::vector<int32>{3, 7}));

    // The block moves up together, twice; a third time at the top does nothing.
    struct FMove
    {
        int32 Button;
        std::vector<std::pair<int32, int32>> Entries;
    };
    // The rows are selected once, before the first move, and the selection has to travel with the
    // entries. Rows 2 and 3 go to 1 and 2, then to 0 and 1; the third press leaves them there. Two
    // presses down bring them back to the end, where the last one changes nothing.
    const FMove Moves[] = {
        {IDM_VFXVERTEXSET_UP, {{0, 1}, {3, 4}, {7, 4}, {2, 3}}},
        {IDM_VFXVERTEXSET_UP, {{3, 4}, {7, 4}, {0, 1}, {2, 3}}},
        {IDM_VFXVERTEXSET_UP, {{3, 4}, {7, 4}, {0, 1}, {2, 3}}},
        {IDM_VFXVERTEXSET_DOWN, {{0, 1}, {3, 4}, {7, 4}, {2, 3}}},
        {IDM_VFXVERTEXSET_DOWN, {{0, 1}, {2, 3}, {3, 4}, {7, 4}}},
        {IDM_VFXVERTEXSET_DOWN, {{0, 1}, {2, 3}, {3, 4}, {7, 4}}},
    };
    for (const FMove& M : Moves)
    {
        Press(Frame, M.Button);
        EXPECT_EQ(EntriesOf(Set), M.Entries) << M.Button;
        std::vector<std::string> Expected;
        for (const auto& [Vertex, Weight] : M.Entries)
            Expected.push_back("Index [" + std::to_string(Vertex) + "] Weight [" + std::to_string(Weight) +
                               "]");
        EXPECT_EQ(Labels(Frame->GetDataList()), Expected);
    }
    EXPECT_EQ(Set->TotalWeight, 12);

    // Delete asks; "no" keeps everything, "yes" takes the selected entries.
    SelectData(Frame, {0, 2});
    appSetMessageBoxHandler([](EAppMsgType, const FString&, const FString&) { return int32(AMA_No); });
    Press(Frame, IDM_VFXVERTEXSET_DELETE);
    EXPECT_EQ(Set->Entries.size(), 4u);
    Messages.clear();
    // The handler for "no" records nothing; this one keeps the text so that the question itself
    // can be checked.
    appSetMessageBoxHandler(
        [this](EAppMsgType, const FString&, const FString& Text)
        {
            Messages.push_back(Text.ToUtf8());
            return int32(AMA_Yes);
        });
    Press(Frame, IDM_VFXVERTEXSET_DELETE);
    EXPECT_EQ(Messages, (std::vector<std::string>{"選択している頂点データを本当に削除しますか？"}));
    EXPECT_EQ(EntriesOf(Set), (std::vector<std::pair<int32, int32>>{{2, 3}, {7, 4}}));
    EXPECT_EQ(Set->TotalWeight, 7);
}

TEST_F(WxVFXVertexSetEditorTest, AMeshChangeEmptiesBothListsAndTheSetAndSaysSo)
{
    ASSERT_NE(Plate, nullptr);
    UVFXVertexSet* Set = Keep(MakeVertexSet(Plate, {{1, 2}, {4, 1}}));
    WxVFXVertexSetEditor* Frame = Open(Set);
    PickVertices(Frame, {5, 6});
    ASSERT_EQ(Frame->GetDataList()->GetCount(), 2u);
    ASSERT_EQ(Frame->GetSelectionList()->GetCount(), 2u);

    Messages.clear();
    Set->Mesh = nullptr;
    // Assigning Mesh directly tells nobody, so the test makes the call that the frame gets after
    // an edit of that property.
    Frame->NotifyPostChange(Frame->GetPropertyWindow(),
                            UVFXVertexSet::StaticClass()->FindProperty(FName(TEXT("Mesh"))));
    EXPECT_EQ(Frame->GetDataList()->GetCount(), 0u);
    EXPECT_EQ(Frame->GetSelectionList()->GetCount(), 0u);
    EXPECT_TRUE(Set->Entries.empty());
    EXPECT_EQ(Set->TotalWeight, 0);
    EXPECT_TRUE(Frame->GetPreviewClient()->GetVertexTable().empty());
    EXPECT_EQ(Messages, (std::vector<std::string>{"メッシュが変更されたので頂点データを削除しました。"}));

    // Back on the plate: a fresh table, nothing picked.
    Set->Mesh = Plate;
    Frame->NotifyPostChange(Frame->GetPropertyWindow(),
                            UVFXVertexSet::StaticClass()->FindProperty(FName(TEXT("Mesh"))));
    EXPECT_EQ(Frame->GetPreviewClient()->GetVertexTable().size(), 12u);
    // With nothing picked, adding does nothing. An entry for 5 or 6 here would mean that the picks
    // made before the mesh change had survived.
    Press(Frame, IDM_VFXVERTEXSET_ADD);
    EXPECT_TRUE(Set->Entries.empty());
}

TEST_F(WxVFXVertexSetEditorTest, ReopeningRestoresTheRectangleAndTheSash)
{
    ASSERT_NE(Plate, nullptr);
    UVFXVertexSet* Set = Keep(MakeVertexSet(Plate));
    // Must be stored before Open, since the frame takes its placement from there. The third to
    // fifth numbers are width, height and sash position.
    GConfig->SetString(TEXT("WindowPosManager"), TEXT("VFXVertexSetEditor"), TEXT("60,50,900,640,340,0,0,0"),
                       GEditorIni);
    WxVFXVertexSetEditor* Frame = Open(Set);
    EXPECT_EQ(Frame->GetSize(), wxSize(900, 640));
    EXPECT_EQ(Frame->GetSplitter()->GetSashPosition(), 340);
    Frame->GetSplitter()->SetSashPosition(360);
    Frame->SetSize(900, 600);
    WxEditor_ProcessEvents(20);
    // Deleted at once instead of through Destroy, so that the placement is already written when it
    // is read back below. The frame also leaves the wx window list, and TearDown won't meet it
    // again.
    delete Frame;
    FString Stored;
    ASSERT_TRUE(GConfig->GetString(TEXT("WindowPosManager"), TEXT("VFXVertexSetEditor"), Stored, GEditorIni));
    FVFXVertexSetEditorPlacement Read;
    ASSERT_TRUE(Read.Parse(Stored));
    EXPECT_EQ(Read.Width, 900);
    EXPECT_EQ(Read.Height, 600);
    EXPECT_EQ(Read.SashPosition, 360);
    EXPECT_TRUE(Stored.EndsWith(TEXT(",0,0,0")));

    // Each open makes another editor.
    WxVFXVertexSetEditor* First = WxOpenVFXVertexSetEditor(Set);
    WxVFXVertexSetEditor* Second = WxOpenVFXVertexSetEditor(Set);
    EXPECT_NE(First, Second);
    // 360 is what the deleted frame stored, not the 340 the test began with.
    EXPECT_EQ(Second->GetSplitter()->GetSashPosition(), 360);
    EXPECT_EQ(WxOpenVFXVertexSetEditor(nullptr), nullptr);
}

TEST_F(WxVFXVertexSetEditorTest, TheEditorOnThePlateMatchesTheFixture)
{
    ASSERT_NE(Plate, nullptr);
    UVFXVertexSet* Set = Keep(MakeVertexSet(Plate, {{0, 1}, {5, 2}, {10, 4}}));
    // The window size and the sash are fixed because the picture is compared with a stored one.
    GConfig->SetString(TEXT("WindowPosManager"), TEXT("VFXVertexSetEditor"), TEXT("40,40,1000,640,400,0,0,0"),
                       GEditorIni);
    WxVFXVertexSetEditor* Frame = Open(Set);
    // Vertices 5 and 6 picked and listed, entry 1 selected.
    PickVertices(Frame, {5, 6});
    // Set without an event on purpose: SelectData would make the preview show only vertex 5, the
    // vertex of entry 1, and the pick of 6 would be lost from the picture.
    Frame->GetDataList()->SetSelection(1);
    Frame->GetPreviewClient()->Invalidate();
    Frame->GetPreviewWindow()->GetViewportWindow()->Draw();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesShot(Frame, "VFXVertexSetEditorPlate.png"));
}
} // namespace
