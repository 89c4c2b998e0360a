#include "Platform/Editor/Wx/WxGameEventRows.h"

bool FWxGameEventTable::Dispatch(wxWindow& Window, wxEvent& Event) const
{
    for (const FWxGameEventRow& Row : Rows)
        if (Row.Handler && Row.Matches(Event))
        {
            Row.Handler(Window, Event);
            return true;
        }
    return false;
}

class FWxGameEventRowsHook::FHandler : public wxEvtHandler
{
public:
    FHandler(wxWindow* InWindow, const FWxGameEventTable& InTable) : Window(InWindow), Table(InTable) {}

    bool ProcessEvent(wxEvent& Event) override
    {
        if (Window && Table.Dispatch(*Window, Event))
            return true;
        return wxEvtHandler::ProcessEvent(Event);
    }

private:
    wxWindow* Window;
    const FWxGameEventTable& Table;
};

FWxGameEventRowsHook::~FWxGameEventRowsHook()
{
    if (Window && Handler)
        Window->RemoveEventHandler(Handler);
    delete Handler;
}

void FWxGameEventRowsHook::Install(wxWindow* InWindow, const FWxGameEventTable& Table)
{
    if (Handler || !InWindow)
        return;
    Window = InWindow;
    Handler = new FHandler(InWindow, Table);
    Window->PushEventHandler(Handler);
}
