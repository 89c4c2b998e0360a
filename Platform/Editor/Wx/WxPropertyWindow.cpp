// Engine headers before wx ones: wx has a DECLARE_CLASS macro of its own.
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxEventScript.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <cstdint>

// Hands the window's hook every notification with the window as the source.
class WxPropertyWindow::FForwardHook : public FNotifyHook
{
public:
    // The window's Hook is looked up at each notification and not stored here, so a hook that is
    // replaced or cleared takes effect at once, and a null one just drops the notification.
    explicit FForwardHook(WxPropertyWindow* InOwner) : Owner(InOwner) {}
    void NotifyPreChange(void*, FProperty* Property) override
    {
        if (Owner->Hook)
            Owner->Hook->NotifyPreChange(Owner, Property);
    }
    void NotifyPostChange(void*, FProperty* Property) override
    {
        if (Owner->Hook)
            Owner->Hook->NotifyPostChange(Owner, Property);
    }

private:
    WxPropertyWindow* Owner;
};

namespace
{
// A node with children is kept out even when its property is a Bool, because a checkbox could show
// just one value.
bool IsBoolRow(const FPropertyNode& Node)
{
    const FProperty* P = Node.GetProperty();
    return P && P->Type == EPropertyType::Bool && !Node.HasChildren();
}

// PropertyClass must be set, since GetNewObjectClasses tests candidate classes against it without
// a further check.
bool IsObjectRow(const FPropertyNode& Node)
{
    const FProperty* P = Node.GetProperty();
    return P && P->Type == EPropertyType::Object && P->PropertyClass && !Node.HasChildren();
}

// An object row: its text, and a button that opens the new-object menu.
class FObjectRowProperty : public wxStringProperty
{
public:
    FObjectRowProperty(const wxString& Label, const wxString& Name, const wxString& Value,
                       std::function<void()> InOnButton)
        : wxStringProperty(Label, Name, Value), OnButton(std::move(InOnButton))
    {
    }
    // This editor supplies the secondary control that PressRowButton looks for.
    const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }
    bool OnEvent(wxPropertyGrid* Grid, wxWindow* Primary, wxEvent& Event) override
    {
        if (Event.GetEventType() == wxEVT_BUTTON)
        {
            // False tells the grid that the click changed no value. The value changes later, when
            // a class is picked and CreateNewObject edits the property.
            OnButton();
            return false;
        }
        return wxStringProperty::OnEvent(Grid, Primary, Event);
    }

private:
    std::function<void()> OnButton;
};

// Every row under Node (Node first), as the window lays them out.
void CollectShape(UObject* Object, const FPropertyNode& Node, TArray<FString>& Out)
{
    // Parent first, then its children in order, exactly as AddRows fills Rows. RowsMatchObject
    // compares the two index by index, so a new order here needs the same change there.
    Out.push_back(Node.GetDisplayPath());
    for (const FPropertyNode& Child : appGetChildNodes(Object, Node))
        CollectShape(Object, Child, Out);
}
} // namespace

FPropertyWindowHooks& GetPropertyWindowHooks()
{
    static FPropertyWindowHooks Hooks;
    return Hooks;
}

WxPropertyWindow::WxPropertyWindow(wxWindow* Parent, wxWindowID Id, FNotifyHook* InHook)
    : wxPanel(Parent, Id), Hook(InHook), Forward(std::make_unique<FForwardHook>(this))
{
    Grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxPG_SPLITTER_AUTO_CENTER | wxPG_BOLD_MODIFIED | wxTAB_TRAVERSAL);
    Grid->SetName(wxT("PropertyGrid"));
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(Grid, 1, wxEXPAND);
    SetSizer(Sizer);
    Grid->Bind(wxEVT_PG_CHANGING, &WxPropertyWindow::OnChanging, this);
    // Takes the menu ids for class indices 0 to 999. The row is not part of the event, so it comes
    // from NewObjectRow, which ShowNewObjectMenu sets before the menu opens.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& Event)
        {
            FString Error;
            if (!CreateNewObject(NewObjectRow, Event.GetId(), Error))
                appMessageBox(AMT_OK, FString(), Error);
        },
        IDM_PROPWINDOW_NEW_OBJECT_FIRST, IDM_PROPWINDOW_NEW_OBJECT_FIRST + 999);
    // Edits made elsewhere (another window, undo) show here too.
    for (ECallbackEventType Event : {CALLBACK_ObjectPropertyChanged, CALLBACK_Undo})
        CallbackHandles.push_back(GCallbackEvent().Register(Event,
                                                            [this](UObject* Changed)
                                                            {
                                                                // A null object stands for a change that names no
                                                                // single object, so the window refreshes for it too.
                                                                // The refresh is put off with CallAfter because the
                                                                // callback may arrive in the middle of an edit, when
                                                                // replacing the grid's rows would pull them from
                                                                // under the running code.
                                                                if (!Changed || Changed == Shown.Get())
                                                                    CallAfter([this] { Refresh(); });
                                                            }));
}

WxPropertyWindow::~WxPropertyWindow()
{
    // The registered callbacks hold this window's pointer and must go before it does.
    for (int32 Handle : CallbackHandles)
        GCallbackEvent().Unregister(Handle);
}

void WxPropertyWindow::SetObject(UObject* Object, bool bExpandCategories, bool bSorted, bool bShowCategories,
                                 bool bShowHiddenOnly)
{
    // The flags are stored before Rebuild because it reads them, and later refreshes rebuild and
    // compare with the same ones.
    Shown = FEditorObjectRef(Object);
    bExpand = bExpandCategories;
    bSortRows = bSorted;
    bCategories = bShowCategories;
    bHiddenOnly = bShowHiddenOnly;
    Rebuild();
}

void WxPropertyWindow::Rebuild()
{
    // Clear deletes the grid's properties, so Rows, which points at them, has to be emptied in the
    // same step. With no object left, the window stays empty.
    Grid->Clear();
    Rows.clear();
    UObject* Object = Shown.Get();
    if (!Object)
        return;
    for (const FPropertyCategory& Category : appGetPropertyCategories(Object, bSortRows, bHiddenOnly))
    {
        wxPGProperty* Parent = nullptr;
        if (bCategories)
            Parent = Grid->Append(
                new wxPropertyCategory(ToWx(Category.Name), ToWx(TEXT("Category_") + Category.Name)));
        for (const FPropertyNode& Row : Category.Rows)
            AddRows(Parent, Object, Row, bHiddenOnly);
    }
    // The collapse goes over Rows, which holds no categories, so those stay open and just the rows
    // with children close.
    if (bExpand)
        Grid->ExpandAll();
    else
        for (const FRow& Row : Rows)
            if (Row.Node.HasChildren())
                Grid->Collapse(Row.Property);
}

void WxPropertyWindow::AddRows(wxPGProperty* Parent, UObject* Object, const FPropertyNode& Node,
                               bool bReadOnly)
{
    const wxString Label = ToWx(Node.GetLabel());
    // Labels can repeat, for instance in two structs with the same member, so the grid name comes
    // from the row number: "Row0", "Row1" and so on.
    const wxString Name = wxString::Format(wxT("Row%d"), int(Rows.size()));
    wxPGProperty* Property = nullptr;
    if (IsBoolRow(Node))
    {
        const void* Value = Node.GetValuePtr(Object);
        Property = new wxBoolProperty(Label, Name, Value && Node.GetProperty()->GetBool(Value));
        Property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    }
    else if (IsObjectRow(Node) && !bReadOnly && appIsPropertyNodeEditable(Node))
    {
        // The button keeps the row's index and opens the menu through CallAfter, once the grid has
        // finished with the click. ShowNewObjectMenu checks the index again, since the rows may
        // have been rebuilt by then.
        const size_t Index = Rows.size();
        Property = new FObjectRowProperty(Label, Name, ToWx(appGetPropertyText(Object, Node)),
                                          [this, Index] { CallAfter([this, Index] { ShowNewObjectMenu(Index); }); });
    }
    else
    {
        Property = new wxStringProperty(Label, Name, ToWx(appGetPropertyText(Object, Node)));
    }
    // The client data is the index this row is about to get in Rows: with three rows present it
    // stores 3, and the push_back below fills that slot. EditRow and OnChanging cast it back, so
    // nothing may be added to Rows between the two steps.
    Property->SetClientData(reinterpret_cast<void*>(intptr_t(Rows.size())));
    if (Parent)
        Grid->AppendIn(Parent, Property);
    else
        Grid->Append(Property);
    Rows.push_back({Node, Property});
    // Without recursion, because each child goes through AddRows itself and gets its own answer.
    if (bReadOnly || !appIsPropertyNodeEditable(Node))
        Grid->SetPropertyReadOnly(Property, true, wxPG_DONT_RECURSE);
    for (const FPropertyNode& Child : appGetChildNodes(Object, Node))
        AddRows(Property, Object, Child, bReadOnly);
}

// Tells whether the grid can keep its rows. Only the display paths count, not the values: 4 rows
// against 5 paths fail on the count, and equal counts fail at the first path that differs. With no
// object, only an empty window matches.
bool WxPropertyWindow::RowsMatchObject() const
{
    UObject* Object = Shown.Get();
    if (!Object)
        return Rows.empty();
    TArray<FString> Shape;
    for (const FPropertyCategory& Category : appGetPropertyCategories(Object, bSortRows, bHiddenOnly))
        for (const FPropertyNode& Row : Category.Rows)
            CollectShape(Object, Row, Shape);
    if (Shape.size() != Rows.size())
        return false;
    for (size_t I = 0; I < Shape.size(); ++I)
        if (Shape[I] != Rows[I].Node.GetDisplayPath())
            return false;
    return true;
}

// Writes the values into the existing rows, which keeps the selection and the open branches. The
// rows must already match the object, as Refresh makes sure. SetPropertyValue sends no changing
// event, so this does not come back into OnChanging as an edit.
void WxPropertyWindow::ReadValues()
{
    UObject* Object = Shown.Get();
    if (!Object)
        return;
    for (const FRow& Row : Rows)
    {
        if (IsBoolRow(Row.Node))
        {
            const void* Value = Row.Node.GetValuePtr(Object);
            Grid->SetPropertyValue(Row.Property, Value && Row.Node.GetProperty()->GetBool(Value));
        }
        else
        {
            Grid->SetPropertyValue(Row.Property, ToWx(appGetPropertyText(Object, Row.Node)));
        }
    }
}

// An ordinary wx repaint request also reads the object again. While the window is frozen the work
// is only noted, and DoThaw catches up.
void WxPropertyWindow::Refresh(bool bEraseBackground, const wxRect* Rect)
{
    wxPanel::Refresh(bEraseBackground, Rect);
    if (IsFrozen())
    {
        bPendingRefresh = true;
        return;
    }
    if (bInRefresh || !Grid)
        return;
    // Rebuilding or filling the grid may ask for another refresh of this window; the flag makes
    // that inner call stop after its repaint.
    bInRefresh = true;
    if (!Shown.Get() && !Rows.empty())
        Rebuild(); // the object is gone: an empty window
    else if (!RowsMatchObject())
        Rebuild();
    else
        ReadValues();
    bInRefresh = false;
}

void WxPropertyWindow::DoThaw()
{
    wxPanel::DoThaw();
    if (bPendingRefresh && !IsFrozen())
    {
        // Cleared before the call, so that several requests made while frozen end in one refresh.
        bPendingRefresh = false;
        Refresh();
    }
}

wxPGProperty* WxPropertyWindow::FindRow(const FString& DisplayPath) const
{
    for (const FRow& Row : Rows)
        if (Row.Node.GetDisplayPath().Equals(DisplayPath))
            return Row.Property;
    return nullptr;
}

// Takes the same way as an edit by hand: ChangePropertyValue raises the changing event, OnChanging
// applies the text to the object, and a veto there comes back as false. SetPropertyValue would
// change the grid alone.
bool WxPropertyWindow::EditRow(const FString& DisplayPath, const FString& Text)
{
    wxPGProperty* Property = FindRow(DisplayPath);
    if (!Property)
        return false;
    const size_t Index = size_t(reinterpret_cast<intptr_t>(Property->GetClientData()));
    // For a checkbox row only "True" and "1" switch it on; other text, such as "yes", switches it
    // off.
    if (IsBoolRow(Rows[Index].Node))
        return Grid->ChangePropertyValue(Property,
                                         wxVariant(Text.Equals(TEXT("True")) || Text.Equals(TEXT("1"))));
    return Grid->ChangePropertyValue(Property, wxVariant(ToWx(Text)));
}

bool WxPropertyWindow::PressRowButton(const FString& DisplayPath)
{
    wxPGProperty* Property = FindRow(DisplayPath);
    if (!Property || !dynamic_cast<FObjectRowProperty*>(Property))
        return false;
    // The grid makes editor controls for the selected property alone, so the row is selected
    // first; otherwise there would be no button to find. The click then runs through
    // FObjectRowProperty::OnEvent like one from the mouse.
    Grid->SelectProperty(Property, false);
    auto* Button = dynamic_cast<wxButton*>(Grid->GetEditorControlSecondary());
    if (!Button)
        return false;
    wxCommandEvent Click(wxEVT_BUTTON, Button->GetId());
    Click.SetEventObject(Button);
    Button->ProcessWindowEvent(Click);
    return true;
}

// The pointer leads into Rows and lasts until the next Rebuild, so callers that edit the object
// copy the node first.
const WxPropertyWindow::FRow* WxPropertyWindow::FindRowData(const FString& DisplayPath) const
{
    for (const FRow& Row : Rows)
        if (Row.Node.GetDisplayPath().Equals(DisplayPath))
            return &Row;
    return nullptr;
}

// The order of the result matters: a class's place in it is its menu id less
// IDM_PROPWINDOW_NEW_OBJECT_FIRST. Empty for a row that is missing, read-only or not an object
// row, and for a window of hidden properties.
TArray<UClass*> WxPropertyWindow::GetNewObjectClasses(const FString& DisplayPath) const
{
    TArray<UClass*> Classes;
    const FRow* Row = FindRowData(DisplayPath);
    if (!Row || !Shown.Get() || bHiddenOnly || !IsObjectRow(Row->Node) || !appIsPropertyNodeEditable(Row->Node))
        return Classes;
    FNewObjectMenuContext Context;
    Context.Property = Row->Node.GetProperty();
    const TArray<FPropertyNode::FStep>& Path = Row->Node.Path;
    // The last step of the path is the property itself and the one before it the parent. A path of
    // two steps gives step 0; a path of one step has no parent.
    Context.ParentProperty = Path.size() > 1 ? Path[Path.size() - 2].Property : nullptr;
    Context.bSupportsCustomControls = bCustomControls;
    const auto& Filter = GetPropertyWindowHooks().FilterNewObjectClass;
    for (UClass* Class : GetRegisteredClasses())
        if (Class && Class->IsChildOf(Context.Property->PropertyClass) &&
            !Class->HasAnyClassFlags(CLASS_Abstract | CLASS_HideDropDown) && (!Filter || Filter(Context, Class)))
            Classes.push_back(Class);
    return Classes;
}

FEditorMenu WxPropertyWindow::MakeNewObjectMenu(const FString& DisplayPath) const
{
    FEditorMenu Menu;
    int32 Id = IDM_PROPWINDOW_NEW_OBJECT_FIRST;
    // The third class gets the first id plus 2, and CreateNewObject subtracts the first id to
    // reach index 2 again.
    for (UClass* Class : GetNewObjectClasses(DisplayPath))
        Menu.Append(Id++, Class->GetName());
    return Menu;
}

UObject* WxPropertyWindow::CreateNewObject(const FString& DisplayPath, int32 Command, FString& OutError)
{
    // The class list is worked out anew and not kept from the menu, so the game's filter has to
    // give the same answers both times for an id to mean the same class.
    const TArray<UClass*> Classes = GetNewObjectClasses(DisplayPath);
    const int32 Index = Command - IDM_PROPWINDOW_NEW_OBJECT_FIRST;
    UObject* Object = Shown.Get();
    const FRow* Row = FindRowData(DisplayPath);
    if (!Object || !Row || Index < 0 || Index >= int32(Classes.size()))
    {
        OutError = FString::Printf(TEXT("No new object %d for %s"), Command, *DisplayPath);
        return nullptr;
    }
    // A copy, because the hook called during the edit may refresh the window and empty Rows, which
    // would leave Row dangling.
    const FPropertyNode Node = Row->Node;
    // The object is made before the edit because the property is set through text that names it by
    // path. The shown object becomes its outer.
    UObject* Made = StaticConstructObject(Classes[size_t(Index)], Object, NAME_None, RF_Transactional);
    if (!Made)
    {
        OutError = FString::Printf(TEXT("Cannot make a %s"), *Classes[size_t(Index)]->GetName());
        return nullptr;
    }
    // The reference form is Class'Path': a Foo with the path Pkg.Owner.Foo_0 becomes
    // Foo'Pkg.Owner.Foo_0'.
    const FString Text = Made->GetClass()->GetName() + TEXT("'") + Made->GetPathName() + TEXT("'");
    if (!appEditPropertyNode(Object, Node, Text, Forward.get(), OutError))
    {
        // The edit was refused, so the property does not take the new object and it is given up
        // for collection. OutError already holds the reason.
        Made->MarkPendingKill();
        return nullptr;
    }
    Refresh();
    return Made;
}

void WxPropertyWindow::ShowNewObjectMenu(size_t RowIndex)
{
    if (RowIndex >= Rows.size())
        return;
    // Kept as a path and not an index, since the menu event arrives later and must find the row
    // even after a rebuild. It is set before the script check below, so a scripted choice finds
    // its row too.
    NewObjectRow = Rows[RowIndex].Node.GetDisplayPath();
    const FEditorMenu Menu = MakeNewObjectMenu(NewObjectRow);
    if (Menu.IsEmpty())
        return;
    // While a script plays, its choice comes as a menu event of this window.
    if (FEditorEventScript::IsAnyRunning())
        return;
    wxMenu* Popup = WxMakeMenu(Menu);
    // The chosen class comes back as wxEVT_MENU (the handler bound above).
    PopupMenu(Popup);
    // PopupMenu returns once the menu has closed and does not take ownership of it.
    delete Popup;
}

// Applies the edit to the object while the grid is still asking, because at this stage a refusal
// can be vetoed and the row keeps its old value.
void WxPropertyWindow::OnChanging(wxPropertyGridEvent& Event)
{
    wxPGProperty* Property = Event.GetProperty();
    UObject* Object = Shown.Get();
    const size_t Index =
        Property ? size_t(reinterpret_cast<intptr_t>(Property->GetClientData())) : Rows.size();
    // The pointer comparison catches what the range check cannot: a property without client data
    // reads as index 0, which would otherwise edit the first row.
    if (!Object || Index >= Rows.size() || Rows[Index].Property != Property)
    {
        Event.Veto();
        return;
    }
    const FPropertyNode Node = Rows[Index].Node;
    const wxVariant Value = Event.GetValue();
    // Checkbox values travel as the words "True" and "False", so both kinds of row go through the
    // same text edit.
    const FString Text =
        IsBoolRow(Node) ? FString(Value.GetBool() ? TEXT("True") : TEXT("False")) : FromWx(Value.GetString());
    FString Error;
    if (!appEditPropertyNode(Object, Node, Text, Forward.get(), Error))
    {
        Event.Veto();
        Event.SetValidationFailureBehavior(0); // the message below says why
        appMessageBox(AMT_OK, FString(), Error);
        return;
    }
    // The value as the object now holds it (and what PostEditChange changed
    // besides) shows once the grid has finished its change.
    CallAfter([this] { Refresh(); });
}

WxPropertyWindowFrame::WxPropertyWindowFrame(wxWindow* Parent, wxWindowID Id, bool /*bShowToolBar*/,
                                             FNotifyHook* InHook)
    : wxFrame(Parent, Id, wxT("Properties"), wxDefaultPosition, wxSize(360, 480)), Hook(InHook)
{
    // The hook goes to the panel for change notifications, while the frame keeps its own pointer
    // to report its closing.
    PropertyWindow = new WxPropertyWindow(this, wxID_ANY, InHook);
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(PropertyWindow, 1, wxEXPAND);
    SetSizer(Sizer);
    LoadWindowPlace(this, TEXT("WxPropertyWindowFrame"));
    Bind(wxEVT_CLOSE_WINDOW, &WxPropertyWindowFrame::OnClose, this);
}

WxPropertyWindowFrame::~WxPropertyWindowFrame() = default;

void WxPropertyWindowFrame::SetObject(UObject* Object, bool bExpandCategories, bool bSorted,
                                      bool bShowCategories, bool bShowHiddenOnly)
{
    PropertyWindow->SetObject(Object, bExpandCategories, bSorted, bShowCategories, bShowHiddenOnly);
    // The title is taken once, here, so a later rename of the object does not show until SetObject
    // is called again.
    SetTitle(Object ? ToWx(Object->GetPathName()) : wxString(wxT("Properties")));
}

void WxPropertyWindowFrame::OnClose(wxCloseEvent& Event)
{
    // Saved while the window still has its size and position, under the same key the constructor
    // loads from.
    SaveWindowPlace(this, TEXT("WxPropertyWindowFrame"));
    if (Hook)
        Hook->NotifyDestroy(this);
    // Destroy deletes a frame later, not at once, so the panel can still get events for a while.
    // With both pointers cleared, none of them reaches a hook whose owner may have let go after
    // NotifyDestroy.
    Hook = nullptr;
    PropertyWindow->SetNotifyHook(nullptr);
    Destroy();
    (void)Event;
}

// Opens with categories shown and expanded, in unsorted order, without the hidden-only view. The
// frame has no hook and deletes itself on closing, so the caller must not delete it or keep the
// pointer past that.
WxPropertyWindowFrame* WxOpenPropertyWindowFrame(UObject* Object)
{
    auto* Frame = new WxPropertyWindowFrame(GetEditorFrame(), wxID_ANY, false, nullptr);
    Frame->SetObject(Object, true, false, true, false);
    Frame->Show();
    return Frame;
}

void WxInstallPropertyWindowOpener()
{
    // Lets editor code open the window through a plain function without knowing wx; the frame
    // pointer is dropped because the frame looks after its own lifetime.
    GOpenPropertyWindowFrame = [](UObject* Object) { WxOpenPropertyWindowFrame(Object); };
}
