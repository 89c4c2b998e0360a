// The animation-tree editor's tests: an editor engine with its undo buffer,
// a small tree built in memory, and an editor whose redraw draws a frame of
// its graph into a recording canvas at once (so the hit proxies are fresh).
#pragma once

#include "Platform/Editor/AnimTreeEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Platform/Render/RecordingTestKit.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class FTestAnimTreeEditor : public FAnimTreeEditor
{
public:
    using FAnimTreeEditor::FAnimTreeEditor;
    void RedrawViewport() override
    {
        FAnimTreeEditor::RedrawViewport();
        if (OnRedraw)
            OnRedraw();
    }
    void SelectionChanged() override { ++SelectionChanges; }
    std::function<void()> OnRedraw;
    int32 SelectionChanges = 0;
};

// A tree "Tree" in package "AnimTreeTest":
//   Tree -> A (blend, children "B" and "C")
//   A.B  -> B (blend list, children "D" and "E"),  A.C -> C (sequence)
//   B.D  -> D, B.E -> E (sequences)
// with each node at its own graph position (Positions).
class FAnimTreeEditorTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        Tree = MakeTree(TEXT("AnimTreeTest"));
        Ed = OpenEditor(Tree);
    }
    void TearDown() override
    {
        Ed.reset();
        Canvas.reset();
        EditorEngine.Stop();
        for (UObject* P : Packages)
            UObject::StaticDestroyObject(P);
        UObject::CollectGarbage();
        FRecordingRenderTest::TearDown();
    }

    std::unique_ptr<FTestAnimTreeEditor> OpenEditor(UAnimTree* InTree)
    {
        auto New = std::make_unique<FTestAnimTreeEditor>(InTree);
        FTestAnimTreeEditor* Raw = New.get();
        New->OnRedraw = [this, Raw] { DrawFrame(*Raw); };
        return New;
    }

    UAnimTree* MakeTree(const TCHAR* PackageName)
    {
        UPackage* Package = CreatePackage(PackageName);
        Packages.push_back(Package);
        UAnimTree* T = ConstructObject<UAnimTree>(Package, FName(TEXT("Tree")), RF_Public | RF_Standalone);
        auto* A = ConstructObject<UAnimNodeBlend>(T, FName(TEXT("A")));
        auto* B = ConstructObject<UAnimNodeBlendList>(T, FName(TEXT("B")));
        auto* C = ConstructObject<UAnimNodeSequence>(T, FName(TEXT("C")));
        auto* D = ConstructObject<UAnimNodeSequence>(T, FName(TEXT("D")));
        auto* E = ConstructObject<UAnimNodeSequence>(T, FName(TEXT("E")));
        T->AddChild(FName(TEXT("Animation")), A);
        A->AddChild(FName(TEXT("B")), B);
        A->AddChild(FName(TEXT("C")), C);
        B->AddChild(FName(TEXT("D")), D);
        B->AddChild(FName(TEXT("E")), E);
        for (UAnimNode* N :
             {static_cast<UAnimNode*>(T), static_cast<UAnimNode*>(A), static_cast<UAnimNode*>(B),
              static_cast<UAnimNode*>(C), static_cast<UAnimNode*>(D), static_cast<UAnimNode*>(E)})
        {
            const auto& P = Positions().at(N->GetName().ToUtf8());
            N->NodeName = N->GetFName();
            N->NodePosX = P.first;
            N->NodePosY = P.second;
        }
        return T;
    }
    static const std::map<std::string, std::pair<int32, int32>>& Positions()
    {
        static const std::map<std::string, std::pair<int32, int32>> P = {
            {"Tree", {0, 100}}, {"A", {200, 60}}, {"B", {400, 20}},
            {"C", {400, 140}},  {"D", {600, 0}},  {"E", {600, 80}}};
        return P;
    }
    UAnimNode* Node(UAnimTree* InTree, const char* Name) const
    {
        if (std::string(Name) == "Tree")
            return InTree;
        return FindObject<UAnimNode>(InTree, FString::FromUtf8(Name));
    }
    UAnimNode* Node(const char* Name) const { return Node(Tree, Name); }
    UAnimNode* ChildOf(UAnimNode* Parent, int32 Index) const
    {
        auto* Blend = Cast<UAnimNodeBlendBase>(Parent);
        return Blend && Index < int32(Blend->Children.size()) ? Blend->Children[size_t(Index)].Anim : nullptr;
    }

    // The mouse at a pixel of the graph view.
    void SetMouse(FAnimTreeEditor& InEd, int32 X, int32 Y)
    {
        Viewport.SetMousePosition(X, Y);
        InEd.ViewportClient->SetMousePosition(X, Y);
    }
    void DrawFrame(FAnimTreeEditor& InEd)
    {
        if (!Canvas)
            Canvas = std::make_unique<FCanvas>(&Viewport);
        InEd.ViewportClient->Draw(&Viewport, Canvas.get());
    }
    // Input to the graph view, the frame drawn first.
    void Key(const TCHAR* Name, EInputEvent Event)
    {
        Ed->ViewportClient->InputKey(&Viewport, 0, FName(Name), Event);
    }
    void Press(const TCHAR* Button, int32 X, int32 Y)
    {
        Viewport.SetMousePosition(X, Y);
        Key(Button, EInputEvent::Pressed);
    }
    void Release(const TCHAR* Button, int32 X, int32 Y)
    {
        Viewport.SetMousePosition(X, Y);
        Key(Button, EInputEvent::Released);
    }
    void Drag(std::initializer_list<std::pair<int32, int32>> Path,
              const TCHAR* Button = TEXT("LeftMouseButton"))
    {
        DrawFrame(*Ed);
        auto It = Path.begin();
        Press(Button, It->first, It->second);
        for (++It; It != Path.end(); ++It)
            Ed->ViewportClient->MouseMove(&Viewport, It->first, It->second);
        const auto& Last = *(Path.end() - 1);
        Release(Button, Last.first, Last.second);
    }
    void Click(int32 X, int32 Y, const TCHAR* Button = TEXT("LeftMouseButton")) { Drag({{X, Y}}, Button); }
    // The screen pixel of a graph point in the editor's view.
    std::pair<int32, int32> Screen(int32 GX, int32 GY) const
    {
        return {int32(Ed->OriginX + float(GX) * Ed->Zoom2D), int32(Ed->OriginY + float(GY) * Ed->Zoom2D)};
    }
    // A pixel inside a node's title bar.
    std::pair<int32, int32> OnNode(const char* Name) const
    {
        const auto& P = Positions().at(Name);
        return Screen(P.first + 20, P.second + 6);
    }

    FViewport Viewport{800, 400};
    std::unique_ptr<FCanvas> Canvas;
    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UAnimTree* Tree = nullptr;
    std::unique_ptr<FTestAnimTreeEditor> Ed;
    TArray<UObject*> Packages;
};
