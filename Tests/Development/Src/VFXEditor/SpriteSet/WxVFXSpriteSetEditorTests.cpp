// The sprite set editor's windows under Xvfb on the sample set
// SpriteSetTwoLayers: the frame and its children, the selection, the frame
// numbers kept after property edits, the layer viewer's buttons and the UV
// key generation dialog.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Browser/VFXEffectBrowserTypes.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetPreview.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTexturePreview.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTimeLineEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxDlgVFXAutoGenUvKey.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetLayerViewer.h"
#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>

namespace
{
// Each test gets its own engine, a freshly imported sample set and real windows. The tests act
// through the buttons, the property rows and the frame's methods, then compare the set's data with
// what the windows show.
class WxVFXSpriteSetEditorTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        // The classes are registered before StaticInitClasses, and the sample is imported last,
        // because its text names objects of these classes.
        appRegisterEngineClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        Editor = EditorEngine.Start();
        Set = LoadSample();
    }
    void TearDown() override
    {
        // The windows go first, while the set and the engine they point to still exist. Destroying
        // a top-level window in wx is put off until the event loop is idle, so the list can be
        // walked here and the events must be run afterwards.
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        // The hooks are global. Without the reset, a function installed by one test would still
        // answer in the next.
        GetVFXEffectEditorWindowHooks() = {};
        // Rooted objects survive a collection, so they are released before CollectGarbage below.
        for (UObject* Object : Rooted)
            Object->RemoveFromRoot();
        EditorEngine.Stop();
        DestroyVFXUtility();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }

    // Protects an object from collection for the length of the test and notes it for TearDown. The
    // object must not be null.
    template <class T> T* Root(T* Object)
    {
        Object->AddToRoot();
        Rooted.push_back(Object);
        return Object;
    }

    UVFXSpriteSet* LoadSample()
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/VFXAssets.t3d", std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that has a
        // result.
        EXPECT_TRUE(
            ImportObjectsText(FString::FromUtf8(S.str()), CreatePackage(TEXT("VFXAssets")), Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            if (auto* Found = Cast<UVFXSpriteSet>(Object))
                if (Found->GetName() == FString(TEXT("SpriteSetTwoLayers")))
                    return Root(Found);
        ADD_FAILURE() << "no SpriteSetTwoLayers";
        // The failure is already recorded, but the test goes on with a null Set unless it checks
        // for that itself.
        return nullptr;
    }

    WxVFXSpriteSetEditor* Open(UVFXSpriteSet* InSet)
    {
        // The frame has no parent and is not deleted by the caller. TearDown finds it among the
        // top-level windows, so a test may open several.
        auto* Frame = new WxVFXSpriteSetEditor(nullptr, wxID_ANY, InSet);
        ShowAndSettle(Frame);
        return Frame;
    }

    // A material sampling a 256 x 128 texture.
    UMaterial* FlipbookMaterial()
    {
        // The material is the one object rooted here. The texture and the expression are created
        // inside it and are reached through it.
        auto* Material = Root(ConstructObject<UMaterial>(UMaterial::StaticClass(), GetTransientPackage()));
        auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Material);
        Texture->SizeX = 256;
        Texture->SizeY = 128;
        auto* Sample = ConstructObject<UMaterialExpressionTextureSample>(
            UMaterialExpressionTextureSample::StaticClass(), Material);
        Sample->Texture = Texture;
        // The expression is listed in the material but connected to no input. The tests below
        // expect the editor to find its texture this way.
        Material->Expressions.push_back(Sample);
        return Material;
    }

    // The root's label followed by those of its direct children, in tree order. A tree without a
    // root gives an empty list.
    static std::vector<std::string> TreeLabels(wxTreeCtrl* Tree)
    {
        std::vector<std::string> Out;
        const wxTreeItemId Root = Tree->GetRootItem();
        if (!Root.IsOk())
            return Out;
        Out.push_back(Tree->GetItemText(Root).utf8_string());
        // wx keeps its place among the children in the cookie, so the same one has to go through
        // both calls.
        wxTreeItemIdValue Cookie;
        for (wxTreeItemId C = Tree->GetFirstChild(Root, Cookie); C.IsOk();
             C = Tree->GetNextChild(Root, Cookie))
            Out.push_back(Tree->GetItemText(C).utf8_string());
        return Out;
    }

    // Sends the button's command straight to the viewer. The handler has run by the time this
    // returns, so its effects can be checked on the next line.
    static void Press(WxVFXSpriteSetLayerViewer* Viewer, int Id)
    {
        wxCommandEvent Event(wxEVT_BUTTON, Id);
        Viewer->ProcessWindowEvent(Event);
    }

    // The tree item of the sprite (or the root) selected as a click does.
    static void ClickItem(WxVFXSpriteSetEditor* Frame, UVFXSpriteInfo* Sprite)
    {
        wxTreeCtrl* Tree = Frame->LayerViewer->TreeCtrl;
        // A null sprite stands for the set itself, shown as the root item.
        const wxTreeItemId Item = Sprite ? Frame->LayerViewer->FindSpriteItem(Sprite) : Tree->GetRootItem();
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(Item.IsOk());
        // The old selection is cleared first, so that the viewer's buttons find a single selected
        // item.
        Tree->UnselectAll();
        Tree->SelectItem(Item);
        // The frame is told directly, so the property window and previews follow even if selecting
        // the item by code does not reach it.
        Frame->SelectObject(Sprite ? static_cast<UObject*>(Sprite) : Frame->SpriteSet);
    }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UVFXSpriteSet* Set = nullptr;
    std::vector<UObject*> Rooted;
};

TEST_F(WxVFXSpriteSetEditorTest, OpeningShowsTheSetWithItsLayersInTheTree)
{
    ASSERT_NE(Set, nullptr);
    WxVFXSpriteSetEditor* Frame = Open(Set);
    EXPECT_EQ(Frame->GetTitle().utf8_string(), "VFXスプライトセットエディタ: SpriteSetTwoLayers");
    // The current sprite and the selected object are kept apart. An editor opens with the set
    // selected and its first layer as the current sprite.
    EXPECT_EQ(Frame->CurrentSprite, Set->Layers[0]);
    EXPECT_EQ(Frame->SelectedObject, Set);
    ASSERT_NE(Frame->PropertyWindow, nullptr);
    ASSERT_NE(Frame->LayerViewer, nullptr);
    ASSERT_NE(Frame->TexturePreview, nullptr);
    ASSERT_NE(Frame->Preview, nullptr);
    ASSERT_NE(Frame->CurveWindow, nullptr);
    EXPECT_EQ(Frame->PropertyWindow->PropertyView->GetObject(), Set);
    EXPECT_EQ(TreeLabels(Frame->LayerViewer->TreeCtrl),
              (std::vector<std::string>{"スプライトセット", "スプライト: 0", "スプライト: 1"}));
    EXPECT_EQ(Frame->LayerViewer->GetSelectedObject(), Set);
    // A layer's value is expected to equal its index in Layers.
    EXPECT_EQ(Set->Layers[1]->LayerValue, 1);

    // The curve setup lives in the set and is found again by the next editor.
    UInterpCurveEdSetup* Setup = FindObject<UInterpCurveEdSetup>(Set, TEXT("CurveEdSetup"));
    ASSERT_NE(Setup, nullptr);
    WxVFXSpriteSetEditor* Second = Open(Set);
    // Two editors of one set share a single curve setup, so a curve added in one belongs to the
    // other's setup too.
    EXPECT_EQ(Second->GetCurveEdSetup(), Setup);
    EXPECT_NE(Second, Frame);

    // The viewer in front (the MDI children are pages), its panel: the
    // frame itself gets no paint of its own.
    Frame->LayerViewer->Activate();
    EXPECT_TRUE(
        FDialogTest::MatchesShot(Frame->LayerViewer->Notebook->GetParent(), "WxVFXSpriteSetLayerViewer.png"));
}

TEST_F(WxVFXSpriteSetEditorTest, TwoDoubleClicksOpenTwoEditors)
{
    // The browser type opens editors through this hook, so it has to be in place before the double
    // clicks.
    GetVFXEffectEditorWindowHooks().OpenSpriteSetEditor = [](UVFXSpriteSet* S)
    { WxOpenVFXSpriteSetEditor(S); };
    auto* Type = Root(ConstructObject<UVFXGenericBrowserType_VFXSpriteSet>(
        UVFXGenericBrowserType_VFXSpriteSet::StaticClass(), GetTransientPackage()));
    Type->Init();
    Type->DoubleClick(Set);
    Type->DoubleClick(Set);
    WxEditor_ProcessEvents(20);
    int Editors = 0;
    // Counts the editors showing this very set. An editor that was brought to the front again
    // instead of opened anew would give 1.
    for (wxWindow* Top : wxTopLevelWindows)
        if (auto* E = dynamic_cast<WxVFXSpriteSetEditor*>(Top))
            Editors += E->SpriteSet == Set ? 1 : 0;
    EXPECT_EQ(Editors, 2);
}

TEST_F(WxVFXSpriteSetEditorTest, AnEmptySetOpensWithTheRootAloneAndItsEditsTouchNoSprite)
{
    auto* Empty = Root(ConstructObject<UVFXSpriteSet>(UVFXSpriteSet::StaticClass(), GetTransientPackage(),
                                                      FName(TEXT("Empty"))));
    WxVFXSpriteSetEditor* Frame = Open(Empty);
    EXPECT_EQ(Frame->CurrentSprite, nullptr);
    EXPECT_EQ(TreeLabels(Frame->LayerViewer->TreeCtrl), (std::vector<std::string>{"スプライトセット"}));
    WxPropertyWindow* View = Frame->PropertyWindow->PropertyView;
    // The asset edits the seconds; the frames follow, whole frames kept.
    ASSERT_TRUE(View->EditRow(TEXT("Length"), TEXT("1.51")));
    // Seconds are turned into whole frames at 30 a second and back: 1.51 * 30 = 45.3 gives 45
    // frames, and 45 / 30 = 1.5 seconds. A negative length ends at 0 in both fields.
    EXPECT_EQ(Empty->LengthFrames, 45);
    EXPECT_FLOAT_EQ(Empty->Length, 1.5f);
    ASSERT_TRUE(View->EditRow(TEXT("Length"), TEXT("-0.1")));
    EXPECT_EQ(Empty->LengthFrames, 0);
    EXPECT_EQ(Empty->Length, 0.0f);

    // Add makes sprite 0 and selects it.
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_ADDSPRITE);
    ASSERT_EQ(Empty->Layers.size(), 1u);
    // The new sprite is created inside the set, as the imported ones belong to theirs.
    EXPECT_EQ(Empty->Layers[0]->GetOuter(), Empty);
    EXPECT_EQ(Frame->SelectedObject, Empty->Layers[0]);
    EXPECT_EQ(Frame->CurrentSprite, Empty->Layers[0]);
    EXPECT_EQ(Frame->LayerViewer->GetSelectedObject(), Empty->Layers[0]);
    EXPECT_EQ(TreeLabels(Frame->LayerViewer->TreeCtrl),
              (std::vector<std::string>{"スプライトセット", "スプライト: 0"}));
}

TEST_F(WxVFXSpriteSetEditorTest, SpriteEditsKeepTheSecondsAfterTheFrames)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    UVFXSpriteInfo* Sprite = Set->Layers[1];
    ClickItem(Frame, Sprite);
    EXPECT_EQ(Frame->PropertyWindow->PropertyView->GetObject(), Sprite);
    WxPropertyWindow* View = Frame->PropertyWindow->PropertyView;
    // Member pointers let one loop check either end of the sprite. The cases run in order on the
    // same sprite: the end drops to 0, then goes to 24 (0.81 * 30 = 24.3), and the start is then
    // set to 6, below that end.
    const struct
    {
        const TCHAR* Row;
        const TCHAR* Text;
        int32 UVFXSpriteInfo::*Frames;
        float UVFXSpriteInfo::*Seconds;
        int32 WantFrames;
        float WantSeconds;
    } Cases[] = {
        {TEXT("EndTime"), TEXT("-0.2"), &UVFXSpriteInfo::EndFrame, &UVFXSpriteInfo::EndTime, 0, 0.0f},
        {TEXT("EndTime"), TEXT("0.81"), &UVFXSpriteInfo::EndFrame, &UVFXSpriteInfo::EndTime, 24, 0.8f},
        {TEXT("StartTime"), TEXT("0.2"), &UVFXSpriteInfo::StartFrame, &UVFXSpriteInfo::StartTime, 6, 0.2f},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(FString(C.Row).ToUtf8());
        ASSERT_TRUE(View->EditRow(C.Row, C.Text));
        EXPECT_EQ(Sprite->*C.Frames, C.WantFrames);
        EXPECT_FLOAT_EQ(Sprite->*C.Seconds, C.WantSeconds);
    }
    // Selecting the same object keeps the time line's keys; another clears them.
    auto* Client = Frame->GetTimeLine()->ViewportClient.get();
    Client->SelectedKeys.push_back(FSelectedUvKey{Sprite, 0});
    Frame->SelectObject(Sprite);
    EXPECT_EQ(Client->SelectedKeys.size(), 1u);
    // A selected key rules out the rectangle mode here. After the set is selected below, the
    // answer is the same for another reason: no sprite is selected.
    EXPECT_FALSE(Frame->IsNewKeyRectMode());
    Frame->SelectObject(Set);
    EXPECT_TRUE(Client->SelectedKeys.empty());
    EXPECT_FALSE(Frame->IsNewKeyRectMode());
    // The set has no texture of its own to show, so selecting it leaves the texture preview empty.
    EXPECT_EQ(Frame->TexturePreview->Texture, nullptr);

    // Seconds on both the time line's ticks and the curve editor's labels.
    Frame->SetShowSeconds(true);
    // One switch has to reach two separate flags. If one were missed, the time line and the curves
    // would be labelled in different units.
    EXPECT_EQ(Client->bShowFrames, 0);
    EXPECT_FALSE(Frame->GetCurveEditor()->bShowFrames);
    Frame->SetShowSeconds(false);
    EXPECT_EQ(Client->bShowFrames, 1);
    EXPECT_TRUE(Frame->GetCurveEditor()->bShowFrames);
}

TEST_F(WxVFXSpriteSetEditorTest, ACurvePropertyEditReplacesItsCurveInPlace)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    UVFXSpriteInfo* Sprite = Set->Layers[0];
    auto* Old = ConstructObject<UDistributionFloatConstantCurve>(
        UDistributionFloatConstantCurve::StaticClass(), Sprite);
    auto* Scale = ConstructObject<UDistributionVectorConstantCurve>(
        UDistributionVectorConstantCurve::StaticClass(), Sprite);
    // Both curves are in place before the sprite is selected, since the selection is what fills
    // the tab with them.
    Sprite->LayerScale.Distribution = Scale;
    Sprite->LayerAlpha.Distribution = Old;
    ClickItem(Frame, Sprite);
    const FCurveEdTab& Tab = Frame->GetCurveEdSetup()->GetCurrentTab();
    ASSERT_EQ(Tab.Curves.size(), 2u);
    // The scale's curve comes before the alpha's, so the alpha is at index 1. The replacement
    // further down has to keep that place.
    EXPECT_EQ(Tab.Curves[0].CurveObject, Scale);
    EXPECT_EQ(Tab.Curves[1].CurveObject, Old);

    // The property window's hook around an edit that puts a new curve in.
    FProperty* Alpha = UVFXSpriteInfo::StaticClass()->FindProperty(FString(TEXT("LayerAlpha")));
    auto* New = ConstructObject<UDistributionFloatConstantCurve>(
        UDistributionFloatConstantCurve::StaticClass(), Sprite);
    // This must run while the property still holds the old curve, because the frame remembers it
    // to find the entry to replace once the edit is done.
    Frame->NotifyPreChange(nullptr, Alpha);
    EXPECT_EQ(Frame->PendingCurve, Old);
    Sprite->LayerAlpha.Distribution = New;
    Frame->NotifyPostChange(nullptr, Alpha);
    // Fetched again so that the checks do not rest on a reference taken before the edit.
    const FCurveEdTab& After = Frame->GetCurveEdSetup()->GetCurrentTab();
    ASSERT_EQ(After.Curves.size(), 2u);
    EXPECT_EQ(After.Curves[0].CurveObject, Scale);
    EXPECT_EQ(After.Curves[1].CurveObject, New);
    // Another property's edit has no pending curve.
    Frame->NotifyPreChange(nullptr, UVFXSpriteInfo::StaticClass()->FindProperty(FString(TEXT("StartTime"))));
    // A curve left over from the edit before would let an unrelated change replace an entry in the
    // tab.
    EXPECT_EQ(Frame->PendingCurve, nullptr);
}

TEST_F(WxVFXSpriteSetEditorTest, LayerMovesAndDeletesKeepTheTreeAndSelectionInStep)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    UVFXSpriteInfo* Base = Set->Layers[0];
    UVFXSpriteInfo* Flash = Set->Layers[1];
    ClickItem(Frame, Flash);

    Press(Frame->LayerViewer, IDM_VFXSPRITESET_MOVEUP);
    EXPECT_EQ(Set->Layers, (TArray<UVFXSpriteInfo*>{Flash, Base}));
    EXPECT_EQ(Frame->LayerViewer->GetSelectedObject(), Flash);
    // The move renumbers both layers, so the values still match their places in the set.
    EXPECT_EQ(Flash->LayerValue, 0);
    EXPECT_EQ(Base->LayerValue, 1);
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_MOVEUP); // the first goes nowhere
    EXPECT_EQ(Set->Layers, (TArray<UVFXSpriteInfo*>{Flash, Base}));
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_MOVEDOWN);
    EXPECT_EQ(Set->Layers, (TArray<UVFXSpriteInfo*>{Base, Flash}));

    // Answered no: nothing goes.
    appSetMessageBoxHandler(
        [this](EAppMsgType, const FString&, const FString& Text)
        {
            // The text is kept so that the question itself can be checked, and 0 is the answer no.
            Messages.push_back(Text.ToUtf8());
            return int32(0);
        });
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_DELETESPRITE);
    EXPECT_EQ(Set->Layers.size(), 2u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "選択しているスプライトデータを本当に削除しますか？");

    // Answered yes: the current sprite leaves the selection before the set.
    appSetMessageBoxHandler([](EAppMsgType, const FString&, const FString&) { return int32(1); });
    // The refused deletion must have left Flash current, or the next press would not test the
    // removal of the current sprite.
    ASSERT_EQ(Frame->CurrentSprite, Flash);
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_DELETESPRITE);
    EXPECT_EQ(Set->Layers, (TArray<UVFXSpriteInfo*>{Base}));
    // The editor falls back to the set and does not pick the remaining layer as the new current
    // sprite.
    EXPECT_EQ(Frame->CurrentSprite, nullptr);
    EXPECT_EQ(Frame->SelectedObject, Set);
    EXPECT_EQ(Frame->PropertyWindow->PropertyView->GetObject(), Set);
    EXPECT_EQ(TreeLabels(Frame->LayerViewer->TreeCtrl),
              (std::vector<std::string>{"スプライトセット", "スプライト: 0"}));
    UInterpCurveEdSetup* Setup = Frame->GetCurveEdSetup();
    // Curves created inside the removed sprite must leave the tabs with it, or the curve editor
    // would go on editing an object the set no longer holds.
    for (const FCurveEdTab& Tab : Setup->Tabs)
        for (const FCurveEdEntry& Entry : Tab.Curves)
            EXPECT_NE(Entry.CurveObject->GetOuter(), Flash);
    // A later set edit modifies no removed sprite.
    EXPECT_EQ(Frame->LayerViewer->GetSelectedObject(), Set);
    ASSERT_TRUE(Frame->PropertyWindow->PropertyView->EditRow(TEXT("Length"), TEXT("2.01")));
    // 2.01 * 30 = 60.3 gives 60 frames, which is 2.0 seconds.
    EXPECT_EQ(Set->LengthFrames, 60);
    EXPECT_FLOAT_EQ(Set->Length, 2.0f);
}

TEST_F(WxVFXSpriteSetEditorTest, GeneratingKeysNeedsASpriteAMaterialAndATexture)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    UVFXSpriteInfo* Sprite = Set->Layers[0];
    // The three refusals below must leave this count as it is.
    const size_t KeysBefore = Sprite->UVKeys.size();
    // The three presses meet the checks in turn: the root is no sprite, then the sample's first
    // layer has no material, then the default material has no texture. The messages are compared
    // as one list, so their order counts too.
    ClickItem(Frame, nullptr);
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_GENUVKEYS);
    ClickItem(Frame, Sprite);
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_GENUVKEYS);
    Frame->SetSpriteMaterial(Sprite, nullptr); // the engine's default material, no texture
    EXPECT_NE(Frame->GetSpriteMaterial(Sprite), nullptr);
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_GENUVKEYS);
    EXPECT_EQ(
        Messages,
        (std::vector<std::string>{
            "スプライトが選択されていません。スプライトを選択してから実行して下さい。",
            "スプライトにマテリアルが設定されていません。マテリアルを選択してから実行して下さい。",
            "マテリアルのEmissiveにテクスチャが設定されていません。テクスチャを設定してから実行して下さい。",
        }));
    EXPECT_EQ(Sprite->UVKeys.size(), KeysBefore);

    // With a texture the sprite shows it.
    UMaterial* Material = FlipbookMaterial();
    Frame->SetSpriteMaterial(Sprite, Material);
    ASSERT_NE(Frame->GetSpriteTexture(Sprite), nullptr);
    // The preview follows the new material at once, without selecting the sprite again.
    EXPECT_EQ(Frame->TexturePreview->Texture, Frame->GetSpriteTexture(Sprite));
}

TEST_F(WxVFXSpriteSetEditorTest, TheDialogMakesOneKeyPerCellOrRefusesBadCounts)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    UVFXSpriteInfo* Sprite = Set->Layers[0];
    ClickItem(Frame, Sprite);
    Frame->SetSpriteMaterial(Sprite, FlipbookMaterial());
    const size_t KeysBefore = Sprite->UVKeys.size();
    struct FCase
    {
        const char* X;
        const char* Y;
        int Result;
        size_t Keys;
    };
    // The refused counts come first, while the sprite still has its original keys. After that 8 x
    // 4 gives 32 keys and 2 x 1 gives 2, not 34, so generating replaces the keys instead of adding
    // to them.
    const FCase Cases[] = {{"0", "4", wxID_CANCEL, KeysBefore},
                           {"abc", "4", wxID_CANCEL, KeysBefore},
                           {"8", "4", wxID_OK, 32},
                           {"2", "1", wxID_OK, 2}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.X) + "x" + C.Y);
        Messages.clear();
        WxDlgVFXAutoGenUvKey Dialog(Frame, Sprite);
        // ShowModal does not return until the dialog closes, so the texts are filled in and OK is
        // pressed from the second function, which runs while the dialog is open.
        const int Result = RunModal(
            Dialog, [&Dialog] { return Dialog.ShowModal(); },
            [&]
            {
                Dialog.CellsXText->SetValue(wxString::FromUTF8(C.X));
                Dialog.CellsYText->SetValue(wxString::FromUTF8(C.Y));
                Click(&Dialog, wxID_OK);
            });
        EXPECT_EQ(Result, C.Result);
        EXPECT_EQ(Sprite->UVKeys.size(), C.Keys);
        // A refusal shows one message and ends the dialog as cancelled. A success is silent.
        EXPECT_EQ(Messages.size(), C.Result == wxID_OK ? 0u : 1u);
    }
    // 32 keys need 32 frames, and the later run with 2 keys has not shortened the sprite again.
    EXPECT_EQ(Sprite->EndFrame >= 32, true);
    // Of two cells side by side, the second starts at 1 / 2 of the width.
    EXPECT_EQ(Sprite->UVKeys[1].U0, 0.5f);

    // Cancel changes nothing.
    WxDlgVFXAutoGenUvKey Dialog(Frame, Sprite);
    EXPECT_EQ(RunModal(
                  Dialog, [&Dialog] { return Dialog.ShowModal(); }, [&] { Click(&Dialog, wxID_CANCEL); }),
              wxID_CANCEL);
    EXPECT_EQ(Sprite->UVKeys.size(), 2u);
}

TEST_F(WxVFXSpriteSetEditorTest, TheDialogMatchesItsFixture)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    WxDlgVFXAutoGenUvKey Dialog(Frame, Set->Layers[0]);
    // A fixed place and a shown but not modal dialog let the picture be taken from the test's own
    // flow.
    Dialog.SetPosition(wxPoint(40, 40));
    ShowAndSettle(&Dialog);
    // No blinking caret in the picture.
    Dialog.FindWindow(wxID_OK)->SetFocus();
    EXPECT_TRUE(MatchesShot(&Dialog, "WxDlgVFXAutoGenUvKey.png"));
    Dialog.Hide();
}

TEST_F(WxVFXSpriteSetEditorTest, TheRectangleBecomesAKeyOnlyOverAShownTextureAtAFreeTime)
{
    WxVFXSpriteSetEditor* Frame = Open(Set);
    UVFXSpriteInfo* Sprite = Set->Layers[1];
    ClickItem(Frame, Sprite);
    // Starts from no keys, so that the counts and indices below come from the button alone.
    Sprite->UVKeys.clear();
    auto* Client = Frame->GetTimeLine()->ViewportClient.get();
    // The new key is placed at the time line's current time. 0.2 seconds is frame 6 at 30 frames a
    // second.
    Client->SetCurrentTime(0.2f);

    // No texture shown: refused.
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_ADDRECTKEY);
    EXPECT_TRUE(Sprite->UVKeys.empty());
    ASSERT_EQ(Messages.size(), 1u);

    // Gives the preview a 256 x 128 texture, by which the rectangle's pixels are divided.
    Frame->SetSpriteMaterial(Sprite, FlipbookMaterial());
    WxVFXSpriteSetTexturePreview* Preview = Frame->TexturePreview;
    // The rectangle runs from bottom right to top left. The key keeps that direction: U0 = 192 /
    // 256 = 0.75 and U1 = 64 / 256 = 0.25, so the corners are not put in order as they are when
    // the rectangle is drawn.
    Preview->BoxStartX = 192;
    Preview->BoxStartY = 96;
    Preview->BoxEndX = 64;
    Preview->BoxEndY = 32;
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_ADDRECTKEY);
    ASSERT_EQ(Sprite->UVKeys.size(), 1u);
    EXPECT_EQ(Sprite->UVKeys[0].Frame, 6);
    EXPECT_EQ(Sprite->UVKeys[0].U0, 0.75f);
    EXPECT_EQ(Sprite->UVKeys[0].V0, 0.75f);
    EXPECT_EQ(Sprite->UVKeys[0].U1, 0.25f);
    EXPECT_EQ(Sprite->UVKeys[0].V1, 0.25f);

    // The same time again: the message, no second key.
    Messages.clear();
    // The time has not moved, so frame 6 is taken and the rectangle must be refused.
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_ADDRECTKEY);
    EXPECT_EQ(Sprite->UVKeys.size(), 1u);
    EXPECT_EQ(Messages, (std::vector<std::string>{"指定フレームにはすでにキーフレームがあります。"
                                                  "違うフレームを選択してから追加してください。"}));
    // An earlier time goes before it.
    Client->SetCurrentTime(0.1f);
    Press(Frame->LayerViewer, IDM_VFXSPRITESET_ADDRECTKEY);
    ASSERT_EQ(Sprite->UVKeys.size(), 2u);
    // 0.1 seconds is frame 3. The key goes in ahead of frame 6 instead of at the end, which keeps
    // the keys in order of time.
    EXPECT_EQ(Sprite->UVKeys[0].Frame, 3);
    EXPECT_EQ(Sprite->UVKeys[1].Frame, 6);
}
} // namespace
