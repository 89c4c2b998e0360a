#include "Platform/Editor/CurveEditor.h"

#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Below this a visible range is not narrowed further, above the other not widened.
constexpr float MinViewSpan = 1e-4f;
constexpr float MaxViewSpan = 1e7f;
// Pixels the mouse must travel before a drag is more than a click.
constexpr int32 ClickTravel = 4;
// Length of a tangent handle on screen.
constexpr float HandleLength = 30.0f;

// A view over [Low, High] with a tenth of its size to spare on each side; a
// single value gets one unit around it.
void FitRange(float Low, float High, float& OutStart, float& OutEnd)
{
    const float Size = High - Low;
    if (Size > 0.001f)
    {
        OutStart = Low - 0.1f * Size;
        OutEnd = High + 0.1f * Size;
    }
    else
    {
        OutStart = Low - 0.5f;
        OutEnd = Low + 0.5f;
    }
}

// A screen coordinate from a float, truncated toward zero; far-off points
// stay far off without overflowing.
int32 TruncToPixel(float V)
{
    if (!std::isfinite(V))
        return V < 0.0f ? -1000000 : 1000000;
    return int32(Clamp(V, -1000000.0f, 1000000.0f));
}

// A range that keeps Centre where it is, scaled by Factor, within the span limits.
void ScaleRange(float& Start, float& End, float Centre, float Factor)
{
    const float Span = End - Start;
    const float NewSpan = Clamp(Span * Factor, MinViewSpan, MaxViewSpan);
    const float Ratio = Span > 0.0f ? NewSpan / Span : 1.0f;
    Start = Centre - (Centre - Start) * Ratio;
    End = Start + NewSpan;
}

// Each end moved inwards by Amount, unless that leaves less than the smallest span.
void NarrowRange(float& Start, float& End, float Amount)
{
    if (End - Start - 2.0f * Amount < MinViewSpan || End - Start - 2.0f * Amount > MaxViewSpan)
        return;
    Start += Amount;
    End -= Amount;
}
} // namespace

float GetCurveEdGridStep(float PixelsPerUnit, float MinPixels)
{
    if (!(PixelsPerUnit > 0.0f) || !std::isfinite(PixelsPerUnit))
        return 1.0f;
    static const double Multiples[3] = {1.0, 2.0, 5.0};
    for (int32 Exponent = -4; Exponent <= 9; ++Exponent)
    {
        const double Power = std::pow(10.0, Exponent);
        for (double M : Multiples)
            if (M * Power * PixelsPerUnit >= MinPixels - 1e-4)
                return float(M * Power);
    }
    return 1e9f;
}

// ---------------------------------------------------------------------------
// The default owner: transactions

UTransactor* FCurveEdTransactionNotify::GetTransactor() const
{
    if (Trans)
        return Trans;
    return GEditor ? GEditor->Trans : nullptr;
}

void FCurveEdTransactionNotify::PreEditCurve(const TArray<UObject*>& CurvesAboutToChange)
{
    UTransactor* T = GetTransactor();
    if (!T)
        return;
    if (!bOpen)
    {
        T->Begin(TEXT("Curve Edit"));
        bOpen = true;
    }
    for (UObject* Curve : CurvesAboutToChange)
        if (Curve)
            Curve->Modify();
}

void FCurveEdTransactionNotify::PostEditCurve()
{
    UTransactor* T = GetTransactor();
    if (T && bOpen)
        T->End();
    bOpen = false;
}

void FCurveEdTransactionNotify::DesireUndo()
{
    if (UTransactor* T = GetTransactor())
        T->Undo();
}

void FCurveEdTransactionNotify::DesireRedo()
{
    if (UTransactor* T = GetTransactor())
        T->Redo();
}

// ---------------------------------------------------------------------------
// The editor: view and mapping

FCurveEditor::FCurveEditor(UInterpCurveEdSetup* InEdSetup, FCurveEdNotifyInterface* InNotify)
    : EdSetup(InEdSetup), NotifyObject(InNotify ? InNotify : &DefaultNotify)
{
    ViewportClient = std::make_unique<FCurveEdViewportClient>(this);
}

FCurveEditor::~FCurveEditor() = default;

void FCurveEditor::SetViewSize(int32 SizeX, int32 SizeY)
{
    ViewSizeX = Max(SizeX, 0);
    ViewSizeY = Max(SizeY, 0);
    UpdateScales();
}

void FCurveEditor::UpdateScales()
{
    const float CurveWidth = float(Max(ViewSizeX - LabelWidth, 1));
    const float Height = float(Max(ViewSizeY, 1));
    PixelsPerIn = CurveWidth / Max(EndIn - StartIn, MinViewSpan);
    PixelsPerOut = Height / Max(EndOut - StartOut, MinViewSpan);
}

void FCurveEditor::CurveToScreen(float In, float Out, int32& OutX, int32& OutY) const
{
    OutX = TruncToPixel((In - StartIn) * PixelsPerIn + float(LabelWidth));
    OutY = TruncToPixel(float(ViewSizeY) - (Out - StartOut) * PixelsPerOut);
}

void FCurveEditor::ScreenToCurve(int32 X, int32 Y, float& OutIn, float& OutOut) const
{
    OutIn = float(X - LabelWidth) / PixelsPerIn + StartIn;
    OutOut = float(ViewSizeY - Y) / PixelsPerOut + StartOut;
}

void FCurveEditor::FitViewHorizontally()
{
    float MinIn = BIG_NUMBER, MaxIn = -BIG_NUMBER;
    for (int32 I = 0; I < NumCurves(); ++I)
    {
        FCurveEdInterface* Curve = GetCurve(I);
        if (!Curve || IsCurveHidden(I) || Curve->GetNumKeys() == 0)
            continue;
        float CurveMin, CurveMax;
        Curve->GetInRange(CurveMin, CurveMax);
        MinIn = Min(MinIn, CurveMin);
        MaxIn = Max(MaxIn, CurveMax);
    }
    if (MinIn > MaxIn)
        return;
    FitRange(MinIn, MaxIn, StartIn, EndIn);
    UpdateScales();
    Redraw();
}

void FCurveEditor::FitViewVertically()
{
    // The keys of the sub-curves shown.
    float MinOut = BIG_NUMBER, MaxOut = -BIG_NUMBER;
    for (int32 I = 0; I < NumCurves(); ++I)
    {
        FCurveEdInterface* Curve = GetCurve(I);
        if (!Curve || IsCurveHidden(I))
            continue;
        for (int32 S = 0; S < Curve->GetNumSubCurves(); ++S)
        {
            if (IsSubCurveHidden(I, S))
                continue;
            for (int32 K = 0; K < Curve->GetNumKeys(); ++K)
            {
                const float Out = Curve->GetKeyOut(S, K);
                MinOut = Min(MinOut, Out);
                MaxOut = Max(MaxOut, Out);
            }
        }
    }
    if (MinOut > MaxOut)
        return;
    FitRange(MinOut, MaxOut, StartOut, EndOut);
    UpdateScales();
    Redraw();
}

void FCurveEditor::FitView()
{
    FitViewHorizontally();
    FitViewVertically();
}

void FCurveEditor::ZoomAround(float Factor, int32 X, int32 Y)
{
    if (!(Factor > 0.0f) || !std::isfinite(Factor))
        return;
    float CentreIn, CentreOut;
    ScreenToCurve(X, Y, CentreIn, CentreOut);
    ScaleRange(StartIn, EndIn, CentreIn, Factor);
    ScaleRange(StartOut, EndOut, CentreOut, Factor);
    UpdateScales();
    Redraw();
}

void FCurveEditor::ZoomView(float Factor)
{
    if (!(Factor > 0.0f) || !std::isfinite(Factor))
        return;
    ScaleRange(StartIn, EndIn, 0.5f * (StartIn + EndIn), Factor);
    ScaleRange(StartOut, EndOut, 0.5f * (StartOut + EndOut), Factor);
    UpdateScales();
    Redraw();
}

void FCurveEditor::PanView(int32 DX, int32 DY)
{
    const float DeltaIn = float(DX) / PixelsPerIn;
    const float DeltaOut = float(DY) / PixelsPerOut;
    StartIn -= DeltaIn;
    EndIn -= DeltaIn;
    StartOut += DeltaOut;
    EndOut += DeltaOut;
    UpdateScales();
    Redraw();
}

float FCurveEditor::SnapIn(float In) const
{
    if (!bSnapEnabled || !(InSnapAmount > 0.0f))
        return In;
    return std::round(In / InSnapAmount) * InSnapAmount;
}

// ---------------------------------------------------------------------------
// Tabs and entries

FCurveEdTab& FCurveEditor::GetCurrentTab()
{
    static FCurveEdTab NoTab;
    if (!EdSetup)
    {
        NoTab.Curves.clear();
        return NoTab;
    }
    return EdSetup->GetCurrentTab();
}

int32 FCurveEditor::NumCurves()
{
    return int32(GetCurrentTab().Curves.size());
}

FCurveEdEntry* FCurveEditor::GetEntry(int32 CurveIndex)
{
    FCurveEdTab& Tab = GetCurrentTab();
    if (CurveIndex < 0 || CurveIndex >= int32(Tab.Curves.size()))
        return nullptr;
    return &Tab.Curves[size_t(CurveIndex)];
}

FCurveEdInterface* FCurveEditor::GetCurve(int32 CurveIndex)
{
    FCurveEdEntry* Entry = GetEntry(CurveIndex);
    return Entry ? dynamic_cast<FCurveEdInterface*>(Entry->CurveObject) : nullptr;
}

void FCurveEditor::SetCurrentTab(int32 TabIndex)
{
    if (!EdSetup || TabIndex < 0 || TabIndex >= int32(EdSetup->Tabs.size()))
        return;
    EdSetup->ActiveTab = TabIndex;
    ClearKeySelection();
    RightClickCurveIndex = INDEX_NONE;
    LabelScrollOffset = 0;
    Redraw();
}

int32 FCurveEditor::CreateTab(const FString& Name)
{
    if (!EdSetup)
        return INDEX_NONE;
    EdSetup->Tabs.push_back(FCurveEdTab{Name, {}});
    const int32 Index = int32(EdSetup->Tabs.size()) - 1;
    SetCurrentTab(Index);
    return Index;
}

bool FCurveEditor::DeleteTab(int32 TabIndex)
{
    if (!EdSetup || EdSetup->Tabs.size() <= 1 || TabIndex < 0 || TabIndex >= int32(EdSetup->Tabs.size()))
        return false;
    EdSetup->Tabs.erase(EdSetup->Tabs.begin() + TabIndex);
    int32 Active = EdSetup->ActiveTab;
    if (Active > TabIndex || Active >= int32(EdSetup->Tabs.size()))
        --Active;
    SetCurrentTab(Max(Active, 0));
    return true;
}

bool FCurveEditor::IsCurveHidden(int32 CurveIndex)
{
    const FCurveEdEntry* Entry = GetEntry(CurveIndex);
    return !Entry || Entry->bHideCurve;
}

bool FCurveEditor::IsSubCurveHidden(int32 CurveIndex, int32 SubIndex)
{
    const FCurveEdEntry* Entry = GetEntry(CurveIndex);
    if (!Entry || SubIndex < 0 || SubIndex >= 32)
        return true;
    return (Entry->SubCurveHideFlags >> SubIndex) & 1u;
}

void FCurveEditor::ToggleCurveHidden(int32 CurveIndex)
{
    FCurveEdEntry* Entry = GetEntry(CurveIndex);
    if (!Entry)
        return;
    Entry->bHideCurve = !Entry->bHideCurve;
    if (Entry->bHideCurve)
        std::erase_if(SelectedKeys,
                      [CurveIndex](const FCurveEdSelKey& K) { return K.CurveIndex == CurveIndex; });
    Redraw();
}

void FCurveEditor::ToggleSubCurveHidden(int32 CurveIndex, int32 SubIndex)
{
    FCurveEdEntry* Entry = GetEntry(CurveIndex);
    if (!Entry || SubIndex < 0 || SubIndex >= 32)
        return;
    Entry->SubCurveHideFlags ^= 1u << SubIndex;
    if (IsSubCurveHidden(CurveIndex, SubIndex))
        std::erase_if(SelectedKeys, [CurveIndex, SubIndex](const FCurveEdSelKey& K)
                      { return K.CurveIndex == CurveIndex && K.SubIndex == SubIndex; });
    Redraw();
}

void FCurveEditor::RemoveCurve(int32 CurveIndex)
{
    FCurveEdTab& Tab = GetCurrentTab();
    if (CurveIndex < 0 || CurveIndex >= int32(Tab.Curves.size()))
        return;
    Tab.Curves.erase(Tab.Curves.begin() + CurveIndex);
    // The keys of later entries keep pointing at their own curves.
    std::erase_if(SelectedKeys, [CurveIndex](const FCurveEdSelKey& K) { return K.CurveIndex == CurveIndex; });
    for (FCurveEdSelKey& K : SelectedKeys)
        if (K.CurveIndex > CurveIndex)
            --K.CurveIndex;
    RightClickCurveIndex = INDEX_NONE;
    Redraw();
}

// ---------------------------------------------------------------------------
// Keys

void FCurveEditor::AddKeyToSelection(int32 CurveIndex, int32 SubIndex, int32 KeyIndex)
{
    FCurveEdInterface* Curve = GetCurve(CurveIndex);
    if (!Curve || SubIndex < 0 || SubIndex >= Curve->GetNumSubCurves() || KeyIndex < 0 ||
        KeyIndex >= Curve->GetNumKeys() || KeyIsInSelection(CurveIndex, SubIndex, KeyIndex))
        return;
    SelectedKeys.push_back(FCurveEdSelKey{CurveIndex, SubIndex, KeyIndex, Curve->GetKeyIn(KeyIndex),
                                          Curve->GetKeyOut(SubIndex, KeyIndex)});
}

void FCurveEditor::RemoveKeyFromSelection(int32 CurveIndex, int32 SubIndex, int32 KeyIndex)
{
    const FCurveEdSelKey Key{CurveIndex, SubIndex, KeyIndex};
    std::erase(SelectedKeys, Key);
}

void FCurveEditor::ClearKeySelection()
{
    SelectedKeys.clear();
}

bool FCurveEditor::KeyIsInSelection(int32 CurveIndex, int32 SubIndex, int32 KeyIndex) const
{
    const FCurveEdSelKey Key{CurveIndex, SubIndex, KeyIndex};
    return std::find(SelectedKeys.begin(), SelectedKeys.end(), Key) != SelectedKeys.end();
}

void FCurveEditor::BeginEdit(const TArray<UObject*>& Curves)
{
    if (NotifyObject)
        NotifyObject->PreEditCurve(Curves);
}

void FCurveEditor::EndEdit()
{
    if (NotifyObject)
        NotifyObject->PostEditCurve();
}

int32 FCurveEditor::AddNewKeypoint(int32 CurveIndex, int32 /*SubIndex*/, int32 ScreenX, int32 ScreenY,
                                   float /*Scale*/)
{
    FCurveEdInterface* Curve = GetCurve(CurveIndex);
    if (!Curve)
        return INDEX_NONE;
    float In, Out;
    ScreenToCurve(ScreenX, ScreenY, In, Out);
    In = SnapIn(In);
    BeginEdit({GetEntry(CurveIndex)->CurveObject});
    const int32 NewKey = Curve->CreateNewKey(In);
    EndEdit();
    // Selected keys after the new one moved up by one.
    for (FCurveEdSelKey& K : SelectedKeys)
        if (K.CurveIndex == CurveIndex && K.KeyIndex >= NewKey)
            ++K.KeyIndex;
    Redraw();
    return NewKey;
}

float FCurveEditor::ClampKeyOut(const FCurveEdEntry& Entry, float Out) const
{
    if (Entry.bColorCurve && !Entry.bFloatingPointColorCurve)
        Out = Clamp(Out, 0.0f, 255.9f);
    if (Entry.bClamp)
        Out = Clamp(Out, Entry.ClampLow, Entry.ClampHigh);
    return Out;
}

void FCurveEditor::MoveSelectedKeys(float DeltaIn, float DeltaOut, float Scale)
{
    // A key's time is shared by its sub-curves: it moves once per call.
    TArray<bool> InMoved(SelectedKeys.size(), false);
    for (size_t I = 0; I < SelectedKeys.size(); ++I)
    {
        const int32 CurveIndex = SelectedKeys[I].CurveIndex;
        const FCurveEdEntry* Entry = GetEntry(CurveIndex);
        FCurveEdInterface* Curve = GetCurve(CurveIndex);
        if (!Entry || !Curve || SelectedKeys[I].KeyIndex >= Curve->GetNumKeys())
            continue;
        if (!InMoved[I])
        {
            const int32 OldKey = SelectedKeys[I].KeyIndex;
            const float UnsnappedIn = SelectedKeys[I].UnsnappedIn + GetKeyMoveDeltaIn(CurveIndex, DeltaIn, Scale);
            const float NewIn = SnapIn(UnsnappedIn);
            const int32 NewKey = NewIn != Curve->GetKeyIn(OldKey) ? Curve->SetKeyIn(OldKey, NewIn) : OldKey;
            // The key may have changed places with its neighbours: the other
            // selected keys of this curve follow.
            for (size_t J = 0; J < SelectedKeys.size(); ++J)
            {
                FCurveEdSelKey& Other = SelectedKeys[J];
                if (Other.CurveIndex != CurveIndex)
                    continue;
                if (Other.KeyIndex == OldKey)
                {
                    Other.KeyIndex = NewKey;
                    Other.UnsnappedIn = UnsnappedIn;
                    InMoved[J] = true;
                }
                else if (OldKey < NewKey && Other.KeyIndex > OldKey && Other.KeyIndex <= NewKey)
                    --Other.KeyIndex;
                else if (NewKey < OldKey && Other.KeyIndex >= NewKey && Other.KeyIndex < OldKey)
                    ++Other.KeyIndex;
            }
        }
        FCurveEdSelKey& Sel = SelectedKeys[I];
        Sel.UnsnappedOut += DeltaOut;
        Curve->SetKeyOut(Sel.SubIndex, Sel.KeyIndex, ClampKeyOut(*Entry, Sel.UnsnappedOut));
    }
    if (NotifyObject)
        NotifyObject->MovedKey();
}

void FCurveEditor::MoveTangentHandle(float HandleIn, float HandleOut)
{
    FCurveEdInterface* Curve = GetCurve(HandleCurveIndex);
    if (!Curve || HandleKeyIndex < 0 || HandleKeyIndex >= Curve->GetNumKeys() || HandleSubIndex < 0 ||
        HandleSubIndex >= Curve->GetNumSubCurves())
        return;
    float DX = HandleIn - Curve->GetKeyIn(HandleKeyIndex);
    float DY = HandleOut - Curve->GetKeyOut(HandleSubIndex, HandleKeyIndex);
    if (bHandleArrive)
    {
        DX = -DX;
        DY = -DY;
    }
    const float Tangent = DY / Max(DX, 0.0001f);
    float Arrive, Leave;
    Curve->GetTangents(HandleSubIndex, HandleKeyIndex, Arrive, Leave);
    const uint8 Mode = Curve->GetKeyInterpMode(HandleKeyIndex);
    if (Mode == CIM_CurveBreak)
        (bHandleArrive ? Arrive : Leave) = Tangent;
    else
    {
        if (Mode == CIM_CurveAuto || Mode == CIM_CurveAutoClamped)
            Curve->SetKeyInterpMode(HandleKeyIndex, CIM_CurveUser);
        Arrive = Leave = Tangent;
    }
    Curve->SetTangents(HandleSubIndex, HandleKeyIndex, Arrive, Leave);
    Redraw();
}

namespace
{
// Each (curve, key) of the selection once, last key first so that deleting
// in this order leaves the other indices right.
TArray<std::pair<int32, int32>> UniqueKeysDescending(const TArray<FCurveEdSelKey>& Keys)
{
    TArray<std::pair<int32, int32>> Out;
    for (const FCurveEdSelKey& K : Keys)
        Out.emplace_back(K.CurveIndex, K.KeyIndex);
    std::sort(Out.begin(), Out.end(),
              [](const auto& A, const auto& B)
              { return A.first != B.first ? A.first < B.first : A.second > B.second; });
    Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
    return Out;
}
} // namespace

TArray<UObject*> FCurveEditor::CurvesOfKeys(const TArray<std::pair<int32, int32>>& Keys)
{
    TArray<UObject*> Curves;
    for (const auto& [CurveIndex, KeyIndex] : Keys)
        if (FCurveEdEntry* Entry = GetEntry(CurveIndex))
            if (std::find(Curves.begin(), Curves.end(), Entry->CurveObject) == Curves.end())
                Curves.push_back(Entry->CurveObject);
    return Curves;
}

void FCurveEditor::DeleteSelectedKeys()
{
    if (SelectedKeys.empty())
        return;
    const TArray<std::pair<int32, int32>> Keys = UniqueKeysDescending(SelectedKeys);
    BeginEdit(CurvesOfKeys(Keys));
    for (const auto& [CurveIndex, KeyIndex] : Keys)
        if (FCurveEdInterface* Curve = GetCurve(CurveIndex))
            if (KeyIndex < Curve->GetNumKeys())
                Curve->DeleteKey(KeyIndex);
    EndEdit();
    ClearKeySelection();
    Redraw();
}

void FCurveEditor::SetInterpModeOfSelected(uint8 Mode)
{
    if (SelectedKeys.empty())
        return;
    const TArray<std::pair<int32, int32>> Keys = UniqueKeysDescending(SelectedKeys);
    BeginEdit(CurvesOfKeys(Keys));
    for (const auto& [CurveIndex, KeyIndex] : Keys)
        if (FCurveEdInterface* Curve = GetCurve(CurveIndex))
            if (KeyIndex < Curve->GetNumKeys())
                Curve->SetKeyInterpMode(KeyIndex, Mode);
    EndEdit();
    Redraw();
}

void FCurveEditor::DoKeyEntryDialog(int32 Command)
{
    if (SelectedKeys.size() != 1)
        return;
    FCurveEdSelKey& Sel = SelectedKeys[0];
    const FCurveEdEntry* Entry = GetEntry(Sel.CurveIndex);
    FCurveEdInterface* Curve = GetCurve(Sel.CurveIndex);
    if (!Entry || !Curve || Sel.KeyIndex >= Curve->GetNumKeys())
        return;
    const float Time = KeyInToTime(*Entry, Curve->GetKeyIn(Sel.KeyIndex));
    FString Default, Title, Caption;
    if (Command == IDM_CURVE_SETKEYFRAME)
    {
        Default = FString::Printf(TEXT("%4.1f"), std::floor(Time * 30.0f + 0.5f));
        Title = LocalizeUnrealEd(TEXT("SetFrame"));
        Caption = LocalizeUnrealEd(TEXT("NewFrame"));
    }
    else if (Command == IDM_CURVE_SETKEYIN)
    {
        Default = FString::Printf(TEXT("%2.3f"), Time);
        Title = LocalizeUnrealEd(TEXT("SetTime"));
        Caption = LocalizeUnrealEd(TEXT("NewTime"));
    }
    else
    {
        Default = FString::Printf(TEXT("%2.3f"), Curve->GetKeyOut(Sel.SubIndex, Sel.KeyIndex));
        Title = LocalizeUnrealEd(TEXT("SetValue"));
        Caption = LocalizeUnrealEd(TEXT("NewValue"));
    }
    FString Text;
    float Value = 0.0f;
    if (!GetStringFromUser(Title, Caption, Default, Text) || !ParseFloatText(Text, Value))
        return;
    const FCurveEdSelKey Before = Sel;
    BeginEdit({Entry->CurveObject});
    if (Command == IDM_CURVE_SETKEYFRAME || Command == IDM_CURVE_SETKEYIN)
    {
        const float NewIn = TimeToKeyIn(*Entry, Command == IDM_CURVE_SETKEYFRAME ? Value / 30.0f : Value);
        if (!std::isfinite(NewIn))
        {
            EndEdit();
            return;
        }
        const int32 NewKey = Curve->SetKeyIn(Before.KeyIndex, NewIn);
        // The selection follows the key to its new place.
        Sel.KeyIndex = NewKey;
        Sel.UnsnappedIn = NewIn;
    }
    else
    {
        const float NewOut = Entry->bClamp ? Clamp(Value, Entry->ClampLow, Entry->ClampHigh) : Value;
        Curve->SetKeyOut(Before.SubIndex, Before.KeyIndex, NewOut);
        Sel.UnsnappedOut = NewOut;
    }
    EndEdit();
    Redraw();
}

// ---------------------------------------------------------------------------
// Menus

std::shared_ptr<FEditorMenu> FCurveEditor::BuildKeyMenu() const
{
    auto Menu = std::make_shared<FEditorMenu>();
    const bool bOne = SelectedKeys.size() == 1;
    Menu->Append(IDM_CURVE_SETKEYIN, LocalizeUnrealEd(TEXT("SetTime"))).bEnabled = bOne;
    Menu->Append(IDM_CURVE_SETKEYFRAME, LocalizeUnrealEd(TEXT("SetFrame"))).bEnabled = bOne;
    Menu->Append(IDM_CURVE_SETKEYOUT, LocalizeUnrealEd(TEXT("SetValue"))).bEnabled = bOne;
    Menu->AppendSeparator();
    const struct
    {
        int32 Id;
        const TCHAR* Key;
    } Modes[] = {
        {IDM_CURVE_MODE_AUTO, TEXT("CurveAuto")},    {IDM_CURVE_MODE_USER, TEXT("CurveUser")},
        {IDM_CURVE_MODE_BREAK, TEXT("CurveBreak")},  {IDM_CURVE_MODE_LINEAR, TEXT("Linear")},
        {IDM_CURVE_MODE_CONSTANT, TEXT("Constant")},
    };
    for (const auto& M : Modes)
        Menu->Append(M.Id, LocalizeUnrealEd(M.Key));
    Menu->AppendSeparator();
    Menu->Append(IDM_CURVE_DELETEKEYS, LocalizeUnrealEd(TEXT("DeleteKeys")));
    return Menu;
}

std::shared_ptr<FEditorMenu> FCurveEditor::BuildCurveMenu() const
{
    auto Menu = std::make_shared<FEditorMenu>();
    Menu->Append(IDM_CURVE_REMOVECURVE, LocalizeUnrealEd(TEXT("RemoveCurve")));
    Menu->Append(IDM_CURVE_REMOVEALLCURVES, LocalizeUnrealEd(TEXT("RemoveAllCurves")));
    return Menu;
}

std::shared_ptr<FEditorMenu> FCurveEditor::BuildTabMenu()
{
    auto Menu = std::make_shared<FEditorMenu>();
    Menu->Append(IDM_CURVE_TAB_CREATE, LocalizeUnrealEd(TEXT("CreateTab")));
    Menu->Append(IDM_CURVE_TAB_DELETE, LocalizeUnrealEd(TEXT("DeleteTab"))).bEnabled =
        EdSetup && EdSetup->Tabs.size() > 1;
    if (EdSetup && !EdSetup->Tabs.empty())
    {
        Menu->AppendSeparator();
        GetCurrentTab();
        const int32 Count = Min(int32(EdSetup->Tabs.size()), IDM_CURVE_TAB_LAST - IDM_CURVE_TAB_FIRST + 1);
        for (int32 T = 0; T < Count; ++T)
            Menu->Append(IDM_CURVE_TAB_FIRST + T, EdSetup->Tabs[size_t(T)].TabName, {},
                         EEditorMenuItemKind::Radio)
                .bChecked = T == EdSetup->ActiveTab;
    }
    return Menu;
}

bool FCurveEditor::OnMenuCommand(int32 Command)
{
    static const std::pair<int32, uint8> ModeCommands[] = {
        {IDM_CURVE_MODE_AUTO, CIM_CurveAuto},    {IDM_CURVE_MODE_USER, CIM_CurveUser},
        {IDM_CURVE_MODE_BREAK, CIM_CurveBreak},  {IDM_CURVE_MODE_LINEAR, CIM_Linear},
        {IDM_CURVE_MODE_CONSTANT, CIM_Constant},
    };
    for (const auto& [Id, Mode] : ModeCommands)
        if (Command == Id)
        {
            SetInterpModeOfSelected(Mode);
            return true;
        }
    if (Command >= IDM_CURVE_TAB_FIRST && Command <= IDM_CURVE_TAB_LAST)
    {
        SetCurrentTab(Command - IDM_CURVE_TAB_FIRST);
        return true;
    }
    switch (Command)
    {
        case IDM_CURVE_REMOVECURVE:
            RemoveCurve(RightClickCurveIndex);
            return true;
        case IDM_CURVE_REMOVEALLCURVES:
            while (NumCurves() > 0)
                RemoveCurve(NumCurves() - 1);
            return true;
        case IDM_CURVE_SETKEYIN:
        case IDM_CURVE_SETKEYFRAME:
        case IDM_CURVE_SETKEYOUT:
            DoKeyEntryDialog(Command);
            return true;
        case IDM_CURVE_DELETEKEYS:
            DeleteSelectedKeys();
            return true;
        case IDM_CURVE_FITHORZ:
            FitViewHorizontally();
            return true;
        case IDM_CURVE_FITVERT:
            FitViewVertically();
            return true;
        case IDM_CURVE_FITVIEW:
            FitView();
            return true;
        case IDM_CURVE_ZOOMIN:
            ZoomView(0.8f);
            return true;
        case IDM_CURVE_ZOOMOUT:
            ZoomView(1.25f);
            return true;
        case IDM_CURVE_PANMODE:
            SetZoomMode(false);
            return true;
        case IDM_CURVE_ZOOMMODE:
            SetZoomMode(true);
            return true;
        case IDM_CURVE_SNAP:
            bSnapEnabled = !bSnapEnabled;
            return true;
        case IDM_CURVE_TAB_CREATE:
        {
            FString Name;
            if (GetStringFromUser(LocalizeUnrealEd(TEXT("CreateTab")), LocalizeUnrealEd(TEXT("TabName")),
                                  FString(), Name) &&
                !Name.Trim().IsEmpty())
                CreateTab(Name.Trim());
            return true;
        }
        case IDM_CURVE_TAB_DELETE:
            if (EdSetup)
                DeleteTab(EdSetup->ActiveTab);
            return true;
        case IDM_CURVE_TAB_MENU:
            ShowMenu(BuildTabMenu());
            return true;
        default:
            return false;
    }
}

void FCurveEditor::Redraw()
{
    if (ViewportClient)
        ViewportClient->Invalidate();
    RedrawViewport();
    CurveChanged();
}

// ---------------------------------------------------------------------------
// Drawing

FColor FCurveEditor::GetSubCurveButtonColor(int32 NumSubs, int32 SubIndex, bool bHidden)
{
    // Shown / hidden colours: red, green, blue; with paired sub-curves (a
    // range of vectors or of floats) the second of each pair darker.
    struct FPair
    {
        FColor Shown, Hidden;
    };
    static const FPair Single[3] = {{FColor(255, 0, 0), FColor(32, 0, 0)},
                                    {FColor(0, 255, 0), FColor(0, 32, 0)},
                                    {FColor(0, 0, 255), FColor(0, 0, 32)}};
    static const FPair Paired[6] = {
        {FColor(255, 0, 0), FColor(32, 0, 0)}, {FColor(196, 0, 0), FColor(28, 0, 0)},
        {FColor(0, 255, 0), FColor(0, 32, 0)}, {FColor(0, 196, 0), FColor(0, 28, 0)},
        {FColor(0, 0, 255), FColor(0, 0, 32)}, {FColor(0, 0, 196), FColor(0, 0, 28)}};
    const bool bPaired = NumSubs == 4 || NumSubs == 6;
    const FPair& P = bPaired ? Paired[SubIndex % 6] : Single[SubIndex % 3];
    return bHidden ? P.Hidden : P.Shown;
}

void FCurveEditor::DrawGrid(FViewport* /*Viewport*/, FCanvas* Canvas)
{
    const float W = float(ViewSizeX);
    const float H = float(ViewSizeY);
    const FLinearColor Grid(GridColor);
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    float TextW = 0.0f, TextH = 0.0f;
    if (Font)
        MeasureCanvasString(TEXT("0123456789"), Font, 1.0f, 1.0f, TextW, TextH);

    const float InStep = GetCurveEdGridStep(PixelsPerIn, 35.0f);
    const float OutStep = GetCurveEdGridStep(PixelsPerOut, 25.0f);
    // At most a line per pixel, however far the view was pushed.
    const int32 MaxLines = 4096;
    TArray<std::pair<float, int32>> InLines, OutLines;
    for (int32 N = 0, K = int32(Clamp(std::floor(StartIn / InStep), -1e8f, 1e8f)); N < MaxLines; ++N, ++K)
    {
        const float In = float(K) * InStep;
        if (In >= EndIn)
            break;
        int32 X, Y;
        CurveToScreen(In, 0.0f, X, Y);
        if (X >= LabelWidth)
            InLines.emplace_back(In, X);
    }
    for (int32 N = 0, K = int32(Clamp(std::floor(StartOut / OutStep), -1e8f, 1e8f)); N < MaxLines; ++N, ++K)
    {
        const float Out = float(K) * OutStep;
        if (Out >= EndOut)
            break;
        int32 X, Y;
        CurveToScreen(0.0f, Out, X, Y);
        OutLines.emplace_back(Out, Y);
    }
    for (const auto& [In, X] : InLines)
        Canvas->DrawLine(FVector2D(float(X) + 0.5f, 0.0f), FVector2D(float(X) + 0.5f, H), Grid);
    for (const auto& [Out, Y] : OutLines)
        Canvas->DrawLine(FVector2D(float(LabelWidth), float(Y) + 0.5f), FVector2D(W, float(Y) + 0.5f), Grid);

    // The axes.
    int32 X0, Y0;
    CurveToScreen(0.0f, 0.0f, X0, Y0);
    if (Y0 >= 0 && Y0 < ViewSizeY)
        Canvas->DrawLine(FVector2D(float(LabelWidth), float(Y0) + 0.5f), FVector2D(W, float(Y0) + 0.5f),
                         White);
    if (X0 >= LabelWidth && X0 < ViewSizeX)
        Canvas->DrawLine(FVector2D(float(X0) + 0.5f, 0.0f), FVector2D(float(X0) + 0.5f, H), White);

    if (!Font)
        return;
    const FLinearColor Text(GridTextColor);
    for (const auto& [In, X] : InLines)
        DrawCanvasString(Canvas, float(X + 2), H - TextH - 2.0f, FString::Printf(TEXT("%3.2f"), In), Font,
                         Text);
    for (const auto& [Out, Y] : OutLines)
        if (float(Y) < H - TextH)
            DrawCanvasString(Canvas, float(LabelWidth + 2), float(Y) - TextH - 2.0f,
                             FString::Printf(TEXT("%3.2f"), Out), Font, Text);
}

void FCurveEditor::DrawEntry(FViewport* /*Viewport*/, FCanvas* Canvas, const FCurveEdEntry& Entry,
                             int32 CurveIndex)
{
    FCurveEdInterface* Curve = dynamic_cast<FCurveEdInterface*>(Entry.CurveObject);
    if (!Curve)
        return;
    const int32 NumSubs = Curve->GetNumSubCurves();
    const int32 NumKeys = Curve->GetNumKeys();
    const FLinearColor Black(0.0f, 0.0f, 0.0f, 1.0f);
    for (int32 S = 0; S < NumSubs; ++S)
    {
        if (IsSubCurveHidden(CurveIndex, S))
            continue;
        const FLinearColor LineColor(NumSubs == 1 ? Entry.CurveColor
                                                  : Curve->GetKeyColor(S, 0, Entry.CurveColor));

        // The curve, sampled every other pixel across the curve area.
        Canvas->SetHitProxy(new HCurveEdLine(CurveIndex, S));
        int32 PrevX = INDEX_NONE, PrevY = 0;
        for (int32 X = LabelWidth; X <= ViewSizeX; X += 2)
        {
            float In, Unused;
            ScreenToCurve(X, 0, In, Unused);
            int32 SX, SY;
            CurveToScreen(In, Curve->EvalSub(S, In), SX, SY);
            SX = X;
            if (PrevX != INDEX_NONE)
                Canvas->DrawLine(FVector2D(float(PrevX), float(PrevY)), FVector2D(float(SX), float(SY)),
                                 LineColor);
            PrevX = SX;
            PrevY = SY;
        }
        Canvas->SetHitProxy(nullptr);

        // The keys, and the tangent handles of selected curve keys.
        for (int32 K = 0; K < NumKeys; ++K)
        {
            const float In = Curve->GetKeyIn(K);
            const float Out = Curve->GetKeyOut(S, K);
            int32 X, Y;
            CurveToScreen(In, Out, X, Y);
            const bool bSelected = KeyIsInSelection(CurveIndex, S, K);
            const uint8 Mode = Curve->GetKeyInterpMode(K);
            if (bSelected && Mode != CIM_Linear && Mode != CIM_Constant)
            {
                float Arrive, Leave;
                Curve->GetTangents(S, K, Arrive, Leave);
                for (int32 Side = 0; Side < 2; ++Side)
                {
                    const float Tangent = Side == 0 ? Arrive : Leave;
                    FVector2D Dir(PixelsPerIn, -Tangent * PixelsPerOut);
                    const float Len = std::sqrt(Dir.X * Dir.X + Dir.Y * Dir.Y);
                    if (!(Len > 0.0f) || !std::isfinite(Len))
                        continue;
                    const float Sign = Side == 0 ? -1.0f : 1.0f;
                    const FVector2D Handle(float(X) + Sign * Dir.X / Len * HandleLength,
                                           float(Y) + Sign * Dir.Y / Len * HandleLength);
                    Canvas->DrawLine(FVector2D(float(X), float(Y)), Handle,
                                     FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
                    Canvas->SetHitProxy(new HCurveEdKeyHandle(CurveIndex, S, K, Side == 0));
                    Canvas->DrawTile(Handle.X - 2.0f, Handle.Y - 2.0f, 5.0f, 5.0f, 0, 0, 1, 1,
                                     FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
                    Canvas->SetHitProxy(nullptr);
                }
            }
            Canvas->SetHitProxy(new HCurveEdKey(CurveIndex, S, K));
            Canvas->DrawTile(float(X - 3), float(Y - 3), 7.0f, 7.0f, 0, 0, 1, 1, Black);
            const FLinearColor KeyColor(bSelected ? SelectedKeyColor
                                                  : Curve->GetKeyColor(S, K, Entry.CurveColor));
            Canvas->DrawTile(float(X - 2), float(Y - 2), 5.0f, 5.0f, 0, 0, 1, 1, KeyColor);
            Canvas->SetHitProxy(nullptr);
        }
    }
}

void FCurveEditor::DrawCurveEditor(FViewport* Viewport, FCanvas* Canvas)
{
    if (!Viewport || !Canvas)
        return;
    SetViewSize(Viewport->GetSizeX(), Viewport->GetSizeY());
    Canvas->Clear(FLinearColor(BackgroundColor));
    if (ViewSizeX <= LabelWidth || ViewSizeY < 2)
        return;
    const float H = float(ViewSizeY);
    const FLinearColor Black(0.0f, 0.0f, 0.0f, 1.0f);

    DrawGrid(Viewport, Canvas);
    if (bShowRegionMarker)
    {
        int32 X0, X1, Y;
        CurveToScreen(RegionStart, 0.0f, X0, Y);
        CurveToScreen(RegionEnd, 0.0f, X1, Y);
        X0 = Max(X0, LabelWidth);
        if (X1 > X0)
            Canvas->DrawTile(float(X0), 0.0f, float(X1 - X0), H, 0, 0, 1, 1, FLinearColor(RegionFillColor));
    }
    for (int32 I = 0; I < NumCurves(); ++I)
        if (!IsCurveHidden(I))
            DrawEntry(Viewport, Canvas, *GetEntry(I), I);

    // The label column over whatever reached into it.
    Canvas->SetHitProxy(new HCurveEdLabelBkg);
    Canvas->DrawTile(0.0f, 0.0f, float(LabelWidth), H, 0, 0, 1, 1, FLinearColor(LabelBackgroundColor));
    Canvas->SetHitProxy(nullptr);
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    const float Row = float(LabelEntryHeight);
    const float LW = float(LabelWidth);
    for (int32 I = 0; I < NumCurves(); ++I)
    {
        const FCurveEdEntry& Entry = *GetEntry(I);
        const float Y = float(I * LabelEntryHeight - LabelScrollOffset);
        if (Y + Row <= 0.0f || Y >= H)
            continue;
        Canvas->SetHitProxy(new HCurveEdLabel(I));
        Canvas->DrawTile(0.0f, Y, LW, Row, 0, 0, 1, 1,
                         FLinearColor((Entry.SubCurveHideFlags & 0x80000000u) ? LabelColor2 : LabelColor));
        Canvas->SetHitProxy(nullptr);
        Canvas->DrawTile(0.0f, Y, 6.0f, Row, 0, 0, 1, 1, FLinearColor(Entry.CurveColor));
        if (Font)
            DrawCanvasTextClipped(Canvas, 9.0f, Y + 4.0f, GetCurveLabelText(Entry), Font, FLinearColor(LabelTextColor),
                                  1.0f, 1.0f, LW - 14.0f);

        Canvas->SetHitProxy(new HCurveEdHideCurve(I));
        Canvas->DrawTile(LW - 12.0f, Y + 24.0f, 8.0f, 8.0f, 0, 0, 1, 1, Black);
        Canvas->DrawTile(LW - 11.0f, Y + 25.0f, 6.0f, 6.0f, 0, 0, 1, 1,
                         Entry.bHideCurve ? FLinearColor(FColor(112, 112, 112))
                                          : FLinearColor(FColor(255, 200, 0)));
        Canvas->SetHitProxy(nullptr);

        const FCurveEdInterface* Curve = dynamic_cast<FCurveEdInterface*>(Entry.CurveObject);
        const int32 NumSubs = Curve ? Min(Curve->GetNumSubCurves(), 6) : 0;
        if (ShowsSubCurveButtons(NumSubs))
            for (int32 S = 0; S < NumSubs; ++S)
            {
                const float X = 8.0f + 12.0f * float(S);
                Canvas->SetHitProxy(new HCurveEdHideSubCurve(I, S));
                Canvas->DrawTile(X, Y + 24.0f, 8.0f, 8.0f, 0, 0, 1, 1, Black);
                Canvas->DrawTile(X + 1.0f, Y + 25.0f, 6.0f, 6.0f, 0, 0, 1, 1,
                                 FLinearColor(GetSubCurveButtonColor(NumSubs, S, IsSubCurveHidden(I, S))));
                Canvas->SetHitProxy(nullptr);
            }
        Canvas->DrawTile(0.0f, Y + Row - 1.0f, LW, 1.0f, 0, 0, 1, 1, Black);
    }
    Canvas->DrawTile(0.0f, 0.0f, LW, 1.0f, 0, 0, 1, 1, Black);
    Canvas->DrawTile(LW - 1.0f, 0.0f, 1.0f, H, 0, 0, 1, 1, Black);

    if (ViewportClient && ViewportClient->bBoxSelecting)
    {
        const FCurveEdViewportClient& C = *ViewportClient;
        const float MinX = float(Min(C.BoxStartX, C.BoxEndX)), MaxX = float(Max(C.BoxStartX, C.BoxEndX));
        const float MinY = float(Min(C.BoxStartY, C.BoxEndY)), MaxY = float(Max(C.BoxStartY, C.BoxEndY));
        Canvas->DrawBox(FVector2D(MinX, MinY), FVector2D(MaxX - MinX, MaxY - MinY),
                        FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
    }
    const auto DrawMarker = [&](float Time, const FLinearColor& Color)
    {
        int32 X, Y;
        CurveToScreen(Time, 0.0f, X, Y);
        if (X >= LabelWidth)
            Canvas->DrawLine(FVector2D(float(X) + 0.5f, 0.0f), FVector2D(float(X) + 0.5f, H), Color);
    };
    if (bShowPositionMarker)
        DrawMarker(MarkerPosition, FLinearColor(MarkerColor));
    if (bShowEndMarker)
        DrawMarker(EndMarkerPosition, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

// ---------------------------------------------------------------------------
// The viewport client

FCurveEdViewportClient::FCurveEdViewportClient(FCurveEditor* InCurveEd) : CurveEd(InCurveEd)
{
    bDrawAxes = false;
    ShowFlags = 0;
}

FCurveEdViewportClient::~FCurveEdViewportClient() = default;

void FCurveEdViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    if (CurveEd)
        CurveEd->DrawCurveEditor(InViewport, Canvas);
    Canvas->SetHitProxy(nullptr);
    TakeCanvasHitRecords(*Canvas);
}

bool FCurveEdViewportClient::IsKeyDown(FName Key) const
{
    return std::find(HeldKeys.begin(), HeldKeys.end(), Key) != HeldKeys.end();
}

bool FCurveEdViewportClient::IsCtrlDown() const
{
    return IsKeyDown(EditorInputKeys().LeftControl) || IsKeyDown(EditorInputKeys().RightControl);
}

bool FCurveEdViewportClient::IsShiftDown() const
{
    return IsKeyDown(EditorInputKeys().LeftShift) || IsKeyDown(EditorInputKeys().RightShift);
}

bool FCurveEdViewportClient::IsAltDown() const
{
    return IsKeyDown(EditorInputKeys().LeftAlt) || IsKeyDown(EditorInputKeys().RightAlt);
}

FHitProxyRef FCurveEdViewportClient::HitAt(int32 X, int32 Y) const
{
    return FHitProxyRef(GetHitProxyAt(X, Y));
}

void FCurveEdViewportClient::SetMouse(FViewport* InViewport)
{
    if (!InViewport)
        return;
    Viewport = InViewport;
    MouseX = InViewport->GetMouseX();
    MouseY = InViewport->GetMouseY();
}

bool FCurveEdViewportClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                      EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    SetMouse(InViewport);
    if (Event == EInputEvent::Pressed && !IsKeyDown(Key))
        HeldKeys.push_back(Key);
    else if (Event == EInputEvent::Released)
        std::erase(HeldKeys, Key);
    if (!CurveEd)
        return false;
    FCurveEditor& Ed = *CurveEd;
    const FEditorInputKeys& K = EditorInputKeys();
    const bool bCtrl = IsCtrlDown();

    if (Key == K.LeftMouseButton && Event == EInputEvent::Pressed)
    {
        const FHitProxyRef HitRef = HitAt(MouseX, MouseY);
        HHitProxy* Hit = HitRef.GetReference();
        bKeyAdded = false;
        if (!Hit)
        {
            if (!Ed.bZoomMode)
            {
                if (bCtrl && IsAltDown())
                {
                    bBoxSelecting = true;
                    BoxStartX = BoxEndX = MouseX;
                    BoxStartY = BoxEndY = MouseY;
                }
                else
                    bPanning = true;
            }
        }
        else if (auto* HideCurve = dynamic_cast<HCurveEdHideCurve*>(Hit))
            Ed.ToggleCurveHidden(HideCurve->CurveIndex);
        else if (auto* HideSub = dynamic_cast<HCurveEdHideSubCurve*>(Hit))
            Ed.ToggleSubCurveHidden(HideSub->CurveIndex, HideSub->SubIndex);
        else if (auto* KeyHit = dynamic_cast<HCurveEdKey*>(Hit))
        {
            if (!bCtrl)
            {
                Ed.ClearKeySelection();
                Ed.AddKeyToSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex);
            }
            bPanning = true;
        }
        else if (auto* Handle = dynamic_cast<HCurveEdKeyHandle*>(Hit))
        {
            Ed.HandleCurveIndex = Handle->CurveIndex;
            Ed.HandleSubIndex = Handle->SubIndex;
            Ed.HandleKeyIndex = Handle->KeyIndex;
            Ed.bHandleArrive = Handle->bArrive;
            if (FCurveEdEntry* Entry = Ed.GetEntry(Handle->CurveIndex))
                Ed.BeginEdit({Entry->CurveObject});
            bDraggingHandle = true;
        }
        else if (auto* Line = dynamic_cast<HCurveEdLine*>(Hit))
        {
            if (bCtrl)
            {
                const int32 NewKey = Ed.AddNewKeypoint(Line->CurveIndex, Line->SubIndex, MouseX, MouseY);
                if (NewKey != INDEX_NONE)
                {
                    Ed.ClearKeySelection();
                    Ed.AddKeyToSelection(Line->CurveIndex, Line->SubIndex, NewKey);
                    bKeyAdded = true;
                }
            }
            else
                bPanning = true;
        }
        OldMouseX = MouseX;
        OldMouseY = MouseY;
        bMouseDown = true;
        DistanceDragged = 0;
        Ed.Redraw();
        return true;
    }
    if (Key == K.LeftMouseButton && Event == EInputEvent::Released)
    {
        if (!bKeyAdded)
        {
            if (bBoxSelecting)
            {
                TArray<HHitProxy*> InBox;
                GetHitProxiesInBox(BoxStartX, BoxStartY, BoxEndX, BoxEndY, InBox);
                if (!IsShiftDown())
                    Ed.ClearKeySelection();
                for (HHitProxy* P : InBox)
                    if (auto* KeyHit = dynamic_cast<HCurveEdKey*>(P))
                        Ed.AddKeyToSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex);
            }
            else if (DistanceDragged < ClickTravel)
            {
                const FHitProxyRef HitRef = HitAt(MouseX, MouseY);
                HHitProxy* Hit = HitRef.GetReference();
                if (!Hit)
                    Ed.ClearKeySelection();
                else if (auto* KeyHit = dynamic_cast<HCurveEdKey*>(Hit); KeyHit && bCtrl)
                {
                    if (Ed.KeyIsInSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex))
                        Ed.RemoveKeyFromSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex);
                    else
                        Ed.AddKeyToSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex);
                }
            }
        }
        if (bKeyMoved)
            Ed.EndEdit();
        if (bDraggingHandle)
            Ed.EndEdit();
        bKeyMoved = bPanning = bBoxSelecting = bDraggingHandle = bKeyAdded = bMouseDown = false;
        Ed.Redraw();
        return true;
    }
    if (Key == K.RightMouseButton)
    {
        if (Event == EInputEvent::Pressed)
        {
            OldMouseX = MouseX;
            OldMouseY = MouseY;
            DistanceDragged = 0;
            return true;
        }
        if (Event != EInputEvent::Released)
            return false;
        const FHitProxyRef HitRef = HitAt(MouseX, MouseY);
        HHitProxy* Hit = HitRef.GetReference();
        if (auto* Label = dynamic_cast<HCurveEdLabel*>(Hit))
        {
            Ed.RightClickCurveIndex = Label->CurveIndex;
            Ed.ShowMenu(Ed.BuildCurveMenu());
        }
        else if (auto* KeyHit = dynamic_cast<HCurveEdKey*>(Hit); KeyHit && !Ed.bZoomMode)
        {
            if (!Ed.KeyIsInSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex))
            {
                Ed.ClearKeySelection();
                Ed.AddKeyToSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex);
                Ed.Redraw();
            }
            Ed.ShowMenu(Ed.BuildKeyMenu());
        }
        else if (dynamic_cast<HCurveEdLabelBkg*>(Hit))
            Ed.ShowMenu(Ed.BuildTabMenu());
        return true;
    }
    if ((Key == K.MouseScrollUp || Key == K.MouseScrollDown) && Event == EInputEvent::Pressed)
    {
        Ed.ZoomAround(Key == K.MouseScrollUp ? 0.9f : 1.0f / 0.9f, MouseX, MouseY);
        return true;
    }
    if (Event == EInputEvent::Pressed)
    {
        if (Key == K.Delete)
        {
            Ed.DeleteSelectedKeys();
            return true;
        }
        if (bCtrl && (Key == K.Z || Key == K.Y))
        {
            if (Ed.NotifyObject)
                Key == K.Z ? Ed.NotifyObject->DesireUndo() : Ed.NotifyObject->DesireRedo();
            // The keys may be other keys now.
            Ed.ClearKeySelection();
            Ed.Redraw();
            return true;
        }
        if (Key == K.Z && !bBoxSelecting && !bKeyMoved && !bDraggingHandle)
        {
            Ed.SetZoomMode(true);
            return true;
        }
    }
    if (Event == EInputEvent::Released && Key == K.Z && Ed.bZoomMode)
    {
        Ed.SetZoomMode(false);
        return true;
    }
    return false;
}

bool FCurveEdViewportClient::InputAxis(FViewport* InViewport, int32 /*ControllerId*/, FName /*Key*/,
                                       float /*Delta*/, float /*DeltaTime*/, bool /*bGamepad*/)
{
    SetMouse(InViewport);
    return false;
}

void FCurveEdViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    if (InViewport)
    {
        Viewport = InViewport;
        InViewport->SetMousePosition(X, Y);
    }
    MouseX = X;
    MouseY = Y;
    if (!CurveEd)
        return;
    FCurveEditor& Ed = *CurveEd;
    const int32 DX = X - OldMouseX;
    const int32 DY = Y - OldMouseY;
    OldMouseX = X;
    OldMouseY = Y;
    const bool bLeft = bMouseDown;
    const bool bRight = IsKeyDown(EditorInputKeys().RightMouseButton);
    {
        const FHitProxyRef HitRef = HitAt(X, Y);
        const auto* KeyHit = dynamic_cast<const HCurveEdKey*>(HitRef.GetReference());
        Ed.HoverCurveIndex = KeyHit ? KeyHit->CurveIndex : INDEX_NONE;
        Ed.HoverSubIndex = KeyHit ? KeyHit->SubIndex : INDEX_NONE;
        Ed.HoverKeyIndex = KeyHit ? KeyHit->KeyIndex : INDEX_NONE;
    }
    if (!bLeft && !bRight)
        return;
    DistanceDragged += Abs(DX) + Abs(DY);

    if (Ed.bZoomMode)
    {
        // Right drags zoom the time range, left drags the value range.
        if (bRight)
            NarrowRange(Ed.StartIn, Ed.EndIn, float(Clamp(DX, -5, 5)) * (Ed.EndIn - Ed.StartIn) * 0.015f);
        if (bLeft)
            NarrowRange(Ed.StartOut, Ed.EndOut,
                        float(Clamp(-DY, -5, 5)) * (Ed.EndOut - Ed.StartOut) * 0.015f);
        Ed.UpdateScales();
        Ed.Redraw();
        return;
    }
    if (!bLeft)
        return;
    if (bBoxSelecting)
    {
        BoxEndX = X;
        BoxEndY = Y;
        Ed.Redraw();
    }
    else if (bDraggingHandle)
    {
        float In, Out;
        Ed.ScreenToCurve(X, Y, In, Out);
        Ed.MoveTangentHandle(In, Out);
    }
    else if (IsCtrlDown() && !Ed.GetSelectedKeys().empty())
    {
        if (DistanceDragged <= ClickTravel)
            return;
        if (!bKeyMoved)
        {
            TArray<UObject*> Curves;
            for (const FCurveEdSelKey& Sel : Ed.GetSelectedKeys())
                if (FCurveEdEntry* Entry = Ed.GetEntry(Sel.CurveIndex))
                    if (std::find(Curves.begin(), Curves.end(), Entry->CurveObject) == Curves.end())
                        Curves.push_back(Entry->CurveObject);
            Ed.BeginEdit(Curves);
            bKeyMoved = true;
        }
        Ed.MoveSelectedKeys(float(DX) / Ed.PixelsPerIn, -float(DY) / Ed.PixelsPerOut, GetKeyMoveScale());
        Ed.Redraw();
    }
    else if (bPanning)
        Ed.PanView(DX, DY);
}
