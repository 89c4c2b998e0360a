#include "Platform/Editor/Wx/WxCapture.h"

#include "Platform/Editor/Wx/WxEditorApp.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

FImage CaptureWindowImage(wxWindow* Window)
{
    if (!Window || !Window->IsShownOnScreen())
        return FImage();
    if (wxTopLevelWindow* Top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(Window)))
        Top->Raise();
    Window->Refresh();
    Window->Update();
    // GTK paints on its frame clock: let it run, then wait for the X server.
    WxEditor_ProcessEvents(60);
    if (Display* X = wxGetX11Display())
        XSync(X, False);
    const wxRect Rect = Window->GetScreenRect().Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (Rect.IsEmpty())
        return FImage();
    // Read the X server's screen itself: a screen DC of GTK keeps a cached
    // surface, which shows the first picture again on later captures.
    Display* X = wxGetX11Display();
    if (!X)
        return FImage();
    XImage* Shot = XGetImage(X, DefaultRootWindow(X), Rect.x, Rect.y, unsigned(Rect.width),
                             unsigned(Rect.height), AllPlanes, ZPixmap);
    if (!Shot)
        return FImage();
    if (!Shot->red_mask || !Shot->green_mask || !Shot->blue_mask)
    {
        XDestroyImage(Shot);
        return FImage();
    }
    FImage Out(Rect.width, Rect.height);
    for (int32 Y = 0; Y < Rect.height; ++Y)
        for (int32 Xp = 0; Xp < Rect.width; ++Xp)
        {
            const unsigned long Pixel = XGetPixel(Shot, Xp, Y);
            uint8* Dst = &Out.Pixels[(size_t(Y) * Rect.width + Xp) * 4];
            Dst[0] = uint8((Pixel & Shot->red_mask) >> __builtin_ctzl(Shot->red_mask));
            Dst[1] = uint8((Pixel & Shot->green_mask) >> __builtin_ctzl(Shot->green_mask));
            Dst[2] = uint8((Pixel & Shot->blue_mask) >> __builtin_ctzl(Shot->blue_mask));
            Dst[3] = 255;
        }
    XDestroyImage(Shot);
    return Out;
}
