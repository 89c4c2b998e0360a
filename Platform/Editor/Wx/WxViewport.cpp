// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RHI.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/RenderResource.h"

#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/scrolbar.h>

namespace
{
// The one drawing context every level viewport shares, made on the first
// draw; when the editor has a drawing backend already it is used as it is.
struct FSharedViewportContext
{
    // Stays null when the editor already had a drawing backend, which is then neither resized nor
    // shut down here.
    std::unique_ptr<FRenderContext> Context;
    // Set before the first attempt, so a failure is logged once and not on every draw. Release
    // clears it, which lets a later window try again.
    bool bTried = false;
    bool bOwnsRHI = false;
    // Live viewport windows, counted by their constructor and destructor; reaching zero triggers
    // Release.
    int32 Windows = 0;

    // With the last viewport window: the backend made here goes.
    void Release()
    {
        // Order matters: the context is made current, the resources go while the backend still
        // exists, then the backend, and the context it draws through goes last.
        if (bOwnsRHI && GDynamicRHI)
        {
            if (Context)
                Context->MakeCurrent();
            ReleaseAllRenderResources();
            RHIExit();
        }
        Context.reset();
        bOwnsRHI = false;
        bTried = false;
    }

    // Tells whether drawing is possible, making the backend on the first call and fitting its back
    // buffer to the calling window. Windows of different sizes share that buffer, so it may be
    // resized each time another one draws.
    bool Ready(int32 SizeX, int32 SizeY)
    {
        if (!bTried)
        {
            bTried = true;
            if (!GDynamicRHI)
            {
                FString Reason;
                Context = CreateHeadlessRenderContext(Max(SizeX, 1), Max(SizeY, 1), Reason);
                // Reason is filled by whichever of the two steps failed, so one warning covers
                // both.
                std::unique_ptr<FDynamicRHI> RHI =
                    Context ? CreateOpenGLDynamicRHI(*Context, Reason) : nullptr;
                if (!RHI)
                {
                    GLog->Logf(NAME_Warning, TEXT("The level viewport draws nothing: %s"), *Reason);
                    Context.reset();
                    return false;
                }
                RHIInit(std::move(RHI));
                bOwnsRHI = true;
            }
        }
        // Reached with no backend on calls after a failed first attempt.
        if (!GDynamicRHI)
            return false;
        if (Context)
        {
            int32 X = 0, Y = 0;
            Context->GetBackBufferSize(X, Y);
            if (X != SizeX || Y != SizeY)
                Context->ResizeBackBuffer(SizeX, SizeY);
        }
        return true;
    }
};

FSharedViewportContext& SharedContext()
{
    static FSharedViewportContext Shared;
    return Shared;
}
} // namespace

WxLevelViewportWindow::WxLevelViewportWindow(wxWindow* Parent, wxWindowID Id,
                                             FEditorLevelViewportClient* InClient)
    : wxWindow(Parent, Id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      Client(InClient)
{
    ++SharedContext().Windows;
    // Leaves the whole surface to OnPaint, with no separate background erase that could flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &WxLevelViewportWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &WxLevelViewportWindow::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &WxLevelViewportWindow::OnKey, this);
    Bind(wxEVT_KEY_UP, &WxLevelViewportWindow::OnKey, this);
    for (const wxEventTypeTag<wxMouseEvent>& Type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN,
          wxEVT_MIDDLE_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(Type, &WxLevelViewportWindow::OnMouse, this);
}

WxLevelViewportWindow::~WxLevelViewportWindow()
{
    // The shared backend goes with the last window, not with the one that happened to create it.
    if (--SharedContext().Windows == 0)
        SharedContext().Release();
}

void WxLevelViewportWindow::SetMouseCapture(bool bCapture)
{
    // Both branches test HasCapture because wxWidgets expects captures and releases to be paired.
    if (bCapture && !HasCapture())
        CaptureMouse();
    else if (!bCapture && HasCapture())
        ReleaseMouse();
}

void PlaceScrollBarAndViewport(wxWindow* Parent, wxScrollBar* ScrollBar, wxWindow* Viewport)
{
    const wxSize Client = Parent->GetClientSize();
    const int BarWidth = ScrollBar ? ScrollBar->GetSize().x : 0;
    if (ScrollBar)
        ScrollBar->SetSize(0, 0, BarWidth, Client.y);
    // A client area of 300 by 200 with a 16 wide bar puts the viewport at x 16, 284 wide. With
    // only 10 of width the difference is -6, and the viewport gets 1.
    if (Viewport)
        Viewport->SetSize(BarWidth, 0, std::max(Client.x - BarWidth, 1), std::max(Client.y, 1));
}

// Renders the client into the back buffer, reads the pixels back into LastFrame and asks for a
// repaint; OnPaint only copies that frame to the screen.
void WxLevelViewportWindow::Draw()
{
    const wxSize Size = GetClientSize();
    // The size is tested before Ready, so an empty window never creates or resizes the back
    // buffer.
    if (!Client || Size.x <= 0 || Size.y <= 0 || !SharedContext().Ready(Size.x, Size.y))
        return;
    FViewport Viewport(Size.x, Size.y);
    {
        // The inner scope ends the canvas, after its flush, before the pixels are read.
        FCanvas Canvas(&Viewport);
        RHISetRenderTarget(nullptr, nullptr);
        RHISetViewport(0, 0, 0.0f, uint32(Size.x), uint32(Size.y), 1.0f);
        Client->Draw(&Viewport, &Canvas);
        Canvas.Flush();
    }
    FImage Frame;
    FSurfaceRHIRef BackBuffer = RHIGetBackBuffer();
    // A failed read returns before LastFrame is touched, so the previous picture stays.
    if (!BackBuffer || !RHIReadSurfaceData(BackBuffer, 0, 0, uint32(Size.x), uint32(Size.y), Frame))
        return;
    LastSizeX = Frame.SizeX;
    LastSizeY = Frame.SizeY;
    // The cast comes first so that the product is computed in size_t, not int32.
    LastFrame.resize(size_t(LastSizeX) * LastSizeY * 3);
    // Drops the fourth byte of each pixel: pixel 2 copies source bytes 8 to 10 into 6 to 8 and
    // leaves out byte 11.
    for (size_t I = 0, N = size_t(LastSizeX) * LastSizeY; I < N; ++I)
        for (int C = 0; C < 3; ++C)
            LastFrame[I * 3 + C] = Frame.Pixels[I * 4 + C];
    Refresh(false);
}

// Returns the window's own buffer, which the next successful Draw overwrites; copy it to keep a
// frame.
const TArray<uint8>& WxLevelViewportWindow::GetLastFrame(int32& OutSizeX, int32& OutSizeY) const
{
    OutSizeX = LastSizeX;
    OutSizeY = LastSizeY;
    return LastFrame;
}

void WxLevelViewportWindow::OnPaint(wxPaintEvent&)
{
    // Made even when there is no frame yet: a paint handler must create a wxPaintDC, or on Windows
    // the area stays invalid and is painted again and again.
    wxPaintDC DC(this);
    if (LastFrame.empty())
    {
        DC.SetBackground(*wxBLACK_BRUSH);
        DC.Clear();
        return;
    }
    // wxImage takes its own copy of the pixels.
    wxImage Image(LastSizeX, LastSizeY, const_cast<unsigned char*>(LastFrame.data()), true);
    DC.DrawBitmap(wxBitmap(Image.Copy()), 0, 0);
}

void WxLevelViewportWindow::OnSize(wxSizeEvent& Event)
{
    // Draws at once, so the frame matches the new size; the skip below leaves wxWidgets its own
    // size handling.
    Draw();
    Event.Skip();
}

void WxLevelViewportWindow::OnMouse(wxMouseEvent& Event)
{
    // The level's menu belongs to the main frame's viewport; the tools' viewports have their own.
    if (Event.GetEventType() == wxEVT_RIGHT_UP)
        if (WxEditorFrame* Frame = GetEditorFrame(); Frame && Frame->GetLevelViewport() == this)
        {
            // The event's position is relative to this window, so it goes through screen
            // coordinates to reach the frame's. Returning without Skip ends the event here.
            Frame->ShowViewportContextMenu(Frame->ScreenToClient(ClientToScreen(Event.GetPosition())));
            return;
        }
    // Key events go to the focused window, so a press of any button claims the focus.
    if (Event.ButtonDown())
        SetFocus();
    Event.Skip();
}

void WxLevelViewportWindow::OnKey(wxKeyEvent& Event)
{
    Event.Skip();
}
