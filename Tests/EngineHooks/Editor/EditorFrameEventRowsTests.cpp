// The game rows of the editor windows' tables: a row answers only its id (or
// its id range) and event type, everything else reaching the window's own
// handlers; and the rows the start-up puts into each window's table.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/StaticMeshEditor.h"
#include "Platform/Editor/Transactor.h"

#include "Platform/Editor/Wx/Matinee/WxMatinee.h"
#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxStaticMeshEditor.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A frame whose own handlers record what reaches them, with a table pushed.
struct FRecordingFrame : wxFrame
{
    explicit FRecordingFrame(const FWxGameEventTable& Table) : wxFrame(nullptr, wxID_ANY, wxT("Rows"))
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& Event) { Own.push_back(Event.GetId()); });
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& Event) { Own.push_back(-Event.GetId()); });
        Rows.Install(this, Table);
    }
    std::vector<int> Own;
    FWxGameEventRowsHook Rows;
};

TEST(EditorEventRows, RowsAnswerOnlyTheirIdsAndTypesAndTheRestReachTheWindow)
{
    std::vector<int> Game;
    FWxGameEventTable Table;
    const auto Record = [&Game](wxWindow&, wxEvent& Event) { Game.push_back(Event.GetId()); };
    Table.Add(wxEVT_MENU, 12333, Record, 12334);
    Table.Add(wxEVT_MENU, 12338, Record);
    Table.Add(wxEVT_UPDATE_UI, 12338, [&Game](wxWindow&, wxEvent& Event) { Game.push_back(-Event.GetId()); });
    auto* Frame = new FRecordingFrame(Table);

    const struct
    {
        int Id;
        bool bUpdate;
        bool bGame;
    } Cases[] = {
        {12332, false, false}, {12333, false, true}, {12334, false, true}, {12335, false, false},
        {12337, false, false}, {12338, false, true}, {12339, false, false}, {12338, true, true},
        {12339, true, false},  {12334, true, false},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(std::to_string(C.Id) + (C.bUpdate ? " update" : " menu"));
        Game.clear();
        Frame->Own.clear();
        if (C.bUpdate)
        {
            wxUpdateUIEvent Event(C.Id);
            Frame->ProcessWindowEvent(Event);
        }
        else
        {
            wxCommandEvent Event(wxEVT_MENU, C.Id);
            Frame->ProcessWindowEvent(Event);
        }
        const int Seen = C.bUpdate ? -C.Id : C.Id;
        EXPECT_EQ(Game, C.bGame ? std::vector<int>{Seen} : std::vector<int>{});
        EXPECT_EQ(Frame->Own, C.bGame ? std::vector<int>{} : std::vector<int>{Seen});
    }
    // The handler is popped with the member, before the window goes.
    Frame->Destroy();
    WxEditor_ProcessEvents(0);
}

struct FRowKey
{
    wxEventType Type;
    int32 Id;
    int32 LastId;
    bool operator==(const FRowKey& O) const { return Type == O.Type && Id == O.Id && LastId == O.LastId; }
    bool operator<(const FRowKey& O) const { return Type != O.Type ? Type < O.Type : Id < O.Id; }
};

std::vector<FRowKey> KeysOf(const FWxGameEventTable& Table)
{
    std::vector<FRowKey> Keys;
    for (const FWxGameEventRow& Row : Table.GetRows())
    {
        EXPECT_TRUE(bool(Row.Handler)) << Row.Id;
        Keys.push_back({Row.EventType, Row.Id, Row.LastId});
    }
    std::sort(Keys.begin(), Keys.end());
    return Keys;
}

std::vector<FRowKey> MenuRows(std::initializer_list<int32> Ids, std::initializer_list<int32> UpdateIds = {})
{
    std::vector<FRowKey> Keys;
    for (int32 Id : Ids)
        Keys.push_back({wxEVT_MENU, Id, -1});
    for (int32 Id : UpdateIds)
        Keys.push_back({wxEVT_UPDATE_UI, Id, -1});
    std::sort(Keys.begin(), Keys.end());
    return Keys;
}

TEST(EditorEventRows, TheStartUpFillsEachWindowsTableWithTheGamesRows)
{
    VendrakeEd_RegisterClasses();
    // Browser row 6027 (package rename) and the UI scene editor have no handler here yet.
    const struct
    {
        const char* Window;
        const FWxGameEventTable& Table;
        std::vector<FRowKey> Expected;
    } Cases[] = {
        {"WxEditorFrame", WxEditorFrame::GameEventRows(),
         MenuRows({6013, 6052, 6053, 6061, 6062, 6063, 13026, 13037, 13038, 13039})},
        {"WxGenericBrowser", WxGenericBrowser::GameEventRows(), MenuRows({16248, 16249, 16250})},
        {"WxAnimSetViewer", WxAnimSetViewer::GameEventRows(), MenuRows({12791, 12792})},
        {"WxStaticMeshEditor", WxStaticMeshEditor::GameEventRows(), MenuRows({13498})},
        {"WxMatinee", WxMatinee::GameEventRows(),
         MenuRows({12301, 12315, 12320, 12321, 12322, 12323, 12324, 12328, 12333, 12334, 12335, 12336, 12337,
                   12338, 12353},
                  {12328, 12338})},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Window);
        EXPECT_TRUE(KeysOf(C.Table) == C.Expected);
    }
}
} // namespace
