// The game's rows in an editor window's event table: each window class
// carries a table {event type, id, last id, handler} that the game fills at
// editor start-up; a handler pushed onto each window of the class consults
// it before the window's own rows. A row with last id -1 matches its one id,
// otherwise the range id..last id; the first matching row takes the event.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <wx/event.h>
#include <wx/window.h>

#include <functional>
#include <vector>

struct FWxGameEventRow
{
    wxEventType EventType = wxEVT_NULL;
    int32 Id = 0;
    int32 LastId = -1;
    // The window the row's table belongs to, and the event.
    std::function<void(wxWindow& Window, wxEvent& Event)> Handler;

    bool Matches(const wxEvent& Event) const
    {
        if (Event.GetEventType() != EventType)
            return false;
        const int32 EventId = Event.GetId();
        return LastId == -1 ? EventId == Id : EventId >= Id && EventId <= LastId;
    }
};

class FWxGameEventTable
{
public:
    void Add(wxEventType EventType, int32 Id, std::function<void(wxWindow&, wxEvent&)> Handler, int32 LastId = -1)
    {
        Rows.push_back({EventType, Id, LastId, std::move(Handler)});
    }
    void Clear() { Rows.clear(); }
    const std::vector<FWxGameEventRow>& GetRows() const { return Rows; }
    // The first matching row's handler run on Window; false when none matches.
    bool Dispatch(wxWindow& Window, wxEvent& Event) const;

private:
    std::vector<FWxGameEventRow> Rows;
};

// Pushed onto a window so that its class's table is consulted first; popped
// when the member that holds it goes (before the window's own destruction).
class FWxGameEventRowsHook
{
public:
    FWxGameEventRowsHook() = default;
    ~FWxGameEventRowsHook();
    FWxGameEventRowsHook(const FWxGameEventRowsHook&) = delete;
    FWxGameEventRowsHook& operator=(const FWxGameEventRowsHook&) = delete;

    void Install(wxWindow* Window, const FWxGameEventTable& Table);

private:
    class FHandler;
    wxWindow* Window = nullptr;
    FHandler* Handler = nullptr;
};
