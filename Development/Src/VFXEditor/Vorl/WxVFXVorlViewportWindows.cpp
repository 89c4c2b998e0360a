// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlViewportWindows.h"

#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineEditor.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include <algorithm>

namespace
{
// Puts a level viewport inside an MDI child and draws the stage through it. The outer window
// configures the viewport, lists it with the VFX editor support and, on destruction, withdraws
// each pointer to it or to itself that this code knows of. On each draw the viewport looks up the
// tool bar through its owner frame and switches its show flags when capture starts or ends.
constexpr const TCHAR* PlaceKey = TEXT("WxVFXVorlEditorViewportWindow");
} // namespace

// The client base is constructed first, so the window base receives a client that already exists.
WxVFXVorlLevelViewportWindow::WxVFXVorlLevelViewportWindow(wxWindow* Parent, wxWindowID Id)
    : FEditorLevelViewportClient(), WxLevelViewportWindow(Parent, Id, this)
{
}

void WxVFXVorlLevelViewportWindow::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    WxVFXVorlTimeLineEditor* TimeLine = OwnerFrame ? OwnerFrame->TimeLineEditor : nullptr;
    WxVFXVorlTimeLineEditorToolBar* Tools = TimeLine ? TimeLine->ToolBar : nullptr;
    if (!Tools)
        return;
    VFXSceneFlag = 1;
    // Only the change into capture saves the flags. With bCapture on for three draws, the first
    // saves and masks and the other two skip this; saving again would overwrite the originals with
    // masked flags.
    if (Tools->bCapture && !bShowFlagsSaved)
    {
        SavedShowFlags = ShowFlags;
        bShowFlagsSaved = 1;
        // All four masked bits are on in the starting flags: bit 35, for instance, is bit 3 of the
        // high word 0x16A63FD9, whose last digit 9 is binary 1001.
        ShowFlags &= ~VORL_CAPTURE_HIDDEN_FLAGS;
        bDrawAxes = false;
    }
    else if (!Tools->bCapture && bShowFlagsSaved)
    {
        ShowFlags = SavedShowFlags;
        bDrawAxes = true;
        bShowFlagsSaved = 0;
    }
    FEditorLevelViewportClient::Draw(InViewport, Canvas);
}

wxBEGIN_EVENT_TABLE(WxVFXVorlEditorViewportWindow, wxMDIChildFrame)
    EVT_SIZE(WxVFXVorlEditorViewportWindow::OnSize)
wxEND_EVENT_TABLE()

WxVFXVorlEditorViewportWindow::WxVFXVorlEditorViewportWindow(wxMDIParentFrame* Parent, wxWindowID Id,
                                                             WxVFXVorlEditor* InOwner)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                          wxFRAME_NO_TASKBAR),
      Owner(InOwner)
{
    LevelViewport = new WxVFXVorlLevelViewportWindow(this, wxID_ANY);
    LevelViewport->ViewportType = LVT_Perspective;
    LevelViewport->ShowFlags = VORL_VIEWPORT_SHOW_FLAGS;
    LevelViewport->OwnerFrame = Owner;
    LevelViewport->bShowFlagsSaved = 0;
    LevelViewport->VFXSceneFlag = 1;
    if (FVFXEditorSupport* Support = GetVFXEditorSupport())
        Support->VorlViewportClients.push_back(LevelViewport);
    // Redrawn continuously.
    LevelViewport->bRealtime = true;
    LevelViewport->ViewLocation = FVector(-480.0f, 0.0f, 120.0f);
    RestoreWindowPlace(this, PlaceKey, 0, 0, 500, 500);
    SetTitle(ToWx(FString(TEXT("VFXVorlビューポートウインドウ"))));
}

WxVFXVorlEditorViewportWindow::~WxVFXVorlEditorViewportWindow()
{
    if (FVFXEditorSupport* Support = GetVFXEditorSupport())
    {
        auto& Clients = Support->VorlViewportClients;
        // The list holds raw pointers, so the entry must go before the child viewport is
        // destroyed, which happens after this body. If it is absent, nothing is erased.
        Clients.erase(std::remove(Clients.begin(), Clients.end(), LevelViewport), Clients.end());
    }
    SaveWindowPlace(this, PlaceKey);
    if (Owner && Owner->ViewportWindow == this)
        Owner->ViewportWindow = nullptr;
    if (GVorlEditorViewportClient == LevelViewport)
        GVorlEditorViewportClient = nullptr;
}

void WxVFXVorlEditorViewportWindow::OnSize(wxSizeEvent& Event)
{
    // Skip lets the default size handling run as well; no sizer is set here to lay out the
    // viewport.
    Event.Skip();
}
