#include "Platform/Editor/Cascade/CascadeEmitterCanvas.h"

#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"

namespace
{
const FLinearColor CanvasBackground(0.57f, 0.57f, 0.6f, 1.0f);
const FLinearColor BlockColour(0.78f, 0.78f, 0.8f, 1.0f);
const FLinearColor SelectedColour(1.0f, 0.6f, 0.2f, 1.0f);
const FLinearColor DisabledColour(0.45f, 0.45f, 0.45f, 1.0f);
const FLinearColor TextColour(0.0f, 0.0f, 0.0f, 1.0f);

void DrawBlock(FCanvas* Canvas, const UFont* Font, float X, float Y, float W, float H, const FLinearColor& Fill,
               const FLinearColor& Strip, const FString& Text)
{
    Canvas->DrawTile(X, Y, W, H, 0, 0, 1, 1, Fill);
    // The owner's colour down the left edge.
    Canvas->DrawTile(X, Y, 6.0f, H, 0, 0, 1, 1, Strip);
    Canvas->DrawBox({X, Y}, {W, H}, FLinearColor(0, 0, 0, 1));
    if (Font)
        DrawCanvasTextClipped(Canvas, X + 10.0f, Y + 4.0f, Text, Font, TextColour, 1.0f, 1.0f, X + W - 2.0f);
}
} // namespace

FCascadeEmitterCanvasClient::FCascadeEmitterCanvasClient(FCascadeEditor* InCascade) : Cascade(InCascade)
{
    ShowFlags &= ~(SHOW_ModeWidgets | SHOW_Grid);
    bDrawAxes = false;
    ViewportType = LVT_OrthoXY;
    BackgroundColor = CanvasBackground;
}

void FCascadeEmitterCanvasClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    if (!System)
    {
        TakeCanvasHitRecords(*Canvas);
        return;
    }
    const int32 LODIndex = Cascade->GetCurrentLODIndex();
    float X = float(-Origin2DX);
    for (UParticleEmitter* Emitter : System->Emitters)
    {
        if (!Emitter)
            continue;
        const FLinearColor Strip(Emitter->EmitterEditorColor);
        const bool bEmitterSelected = Cascade->SelectedEmitter == Emitter && !Cascade->SelectedModule;
        FHitProxyRef EmitterProxy(new HCascadeEmitterProxy(Emitter));
        Canvas->SetHitProxy(EmitterProxy.GetReference());
        DrawBlock(Canvas, Font, X, 0.0f, float(EmitterWidth), float(EmitterHeadHeight),
                  bEmitterSelected ? SelectedColour : BlockColour, Strip, Emitter->EmitterName.ToString());

        float Y = float(EmitterHeadHeight);
        UParticleLODLevel* Level = Emitter->GetLODLevel(LODIndex);
        if (Level)
        {
            TArray<UParticleModule*> Column;
            if (Level->RequiredModule)
                Column.push_back(Level->RequiredModule);
            if (Level->TypeDataModule)
                Column.push_back(Level->TypeDataModule);
            Column.insert(Column.end(), Level->Modules.begin(), Level->Modules.end());
            for (UParticleModule* Module : Column)
            {
                if (!Module)
                    continue;
                FHitProxyRef ModuleProxy(new HCascadeModuleProxy(Emitter, Module));
                Canvas->SetHitProxy(ModuleProxy.GetReference());
                const FLinearColor Fill = Cascade->SelectedModule == Module && Cascade->SelectedEmitter == Emitter
                                              ? SelectedColour
                                          : Module->IsEnabled() ? BlockColour
                                                                : DisabledColour;
                DrawBlock(Canvas, Font, X, Y, float(EmitterWidth), float(ModuleHeight), Fill,
                          FLinearColor(Module->ModuleEditorColor), Module->GetClass()->GetName());
                Y += float(ModuleHeight);
            }
        }
        X += float(EmitterWidth);
    }
    Canvas->SetHitProxy(nullptr);
    TakeCanvasHitRecords(*Canvas);
}

void FCascadeEmitterCanvasClient::HitTest(int32 X, int32 Y, UParticleEmitter*& OutEmitter,
                                          UParticleModule*& OutModule) const
{
    OutEmitter = nullptr;
    OutModule = nullptr;
    HHitProxy* Proxy = GetHitProxyAt(X, Y);
    if (auto* Module = dynamic_cast<HCascadeModuleProxy*>(Proxy))
    {
        OutEmitter = Module->Emitter;
        OutModule = Module->Module;
    }
    else if (auto* Emitter = dynamic_cast<HCascadeEmitterProxy*>(Proxy))
        OutEmitter = Emitter->Emitter;
}

void FCascadeEmitterCanvasClient::Click(int32 X, int32 Y, bool bRightButton)
{
    if (!Cascade)
        return;
    UParticleEmitter* Emitter = nullptr;
    UParticleModule* Module = nullptr;
    HitTest(X, Y, Emitter, Module);
    Cascade->SetSelection(Emitter, Module);
    Invalidate();
    if (!bRightButton)
        return;
    // The menu lives while it is shown.
    std::unique_ptr<FEditorMenu> Menu = Module    ? Cascade->MakeModuleMenu()
                                        : Emitter ? Cascade->MakeEmitterMenu()
                                                  : Cascade->MakeBackgroundMenu();
    if (Menu)
        Cascade->ShowContextMenu(*Menu);
}

bool FCascadeEmitterCanvasClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                           EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    if (InViewport)
        Viewport = InViewport;
    if (Event != EInputEvent::Pressed || !Viewport)
        return false;
    const bool bLeft = Key == FName(TEXT("LeftMouseButton"));
    const bool bRight = Key == FName(TEXT("RightMouseButton"));
    if (bLeft || bRight)
    {
        Click(Viewport->GetMouseX(), Viewport->GetMouseY(), bRight);
        return true;
    }
    if (Key == FName(TEXT("Delete")) && Cascade)
    {
        if (Cascade->SelectedModule)
            Cascade->DeleteSelectedModule();
        else if (Cascade->SelectedEmitter)
            Cascade->DeleteSelectedEmitter();
        return true;
    }
    return false;
}
