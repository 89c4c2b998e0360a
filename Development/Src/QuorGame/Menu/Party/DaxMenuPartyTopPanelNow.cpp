// The top screen's current location panel and the information panels' text step.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"

#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"

// Shows the current place's name with a caption, and supplies the helpers that keep a panel's text
// at a fixed entry of OwnedTexts. Gaps and failed creations are held by entries with handle -1,
// which the has-text test turns into skipped draws. Both texts are made once, from Init or
// AttachScene, whichever first has the scene.
IMPLEMENT_CLASS(UDaxMenuPartyTopPanelNow)

int32 DaxPartyTopInfo_CreateTextAt(UDaxMenuPartyPanel& Panel, int32 Index, int32 Key, UClass* Kind,
                                   const FPellCodes* Text)
{
    if (Index < 0 || Panel.OwnedTexts.size() > size_t(Index))
        return -1;
    // With Index 2 and an empty table, two placeholders go in first, so the new text can land at
    // entry 2.
    while (Panel.OwnedTexts.size() < size_t(Index))
        Panel.OwnedTexts.push_back({-1, 0, 0});
    UUIObject* Widget = Panel.FindChildWidget(Key);
    if (!Widget || !Kind || !Widget->IsA(Kind) || Panel.CreateWidgetText(Key, Text) != Index)
    {
        // A failure still takes up its entry, so the texts after it keep their numbers; the size
        // test avoids adding a second entry when CreateWidgetText has already added one.
        if (Panel.OwnedTexts.size() <= size_t(Index))
            Panel.OwnedTexts.push_back({-1, 0, 0});
        return -1;
    }
    return Index;
}

bool DaxPartyTopInfo_HasText(const UDaxMenuPartyPanel& Panel, int32 Index)
{
    return Index >= 0 && size_t(Index) < Panel.OwnedTexts.size() &&
           Panel.OwnedTexts[size_t(Index)].Handle >= 1;
}

void UDaxMenuPartyTopPanelNow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    MakeTexts();
}

void UDaxMenuPartyTopPanelNow::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyTopPanelNow::MakeTexts()
{
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    DaxPartyTopInfo_CreateTextAt(*this, 0, DAXTOPNOW_KEY_CAPTION, UPellUIText::StaticClass());
    const FPellCodes Unknown = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, TEXT("unknown"));
    // The label only fills the box until the place name, or the blank text for an empty name,
    // replaces it below.
    DaxPartyTopInfo_CreateTextAt(*this, 1, DAXTOPNOW_KEY_NAME, UPellUITextBox::StaticClass(), &Unknown);
    if (!DaxPartyTopInfo_HasText(*this, 1))
        return;
    // The field manager's place; composed once for the screen's life.
    FPellCodes Name = FPellMenuVoices::BuildLocationNameText();
    if (Name.empty())
        Name = PellMenuScreen_BlankText();
    PellMessageManager::Get().SetTextString(OwnedTexts[1].Handle, Name);
}

void UDaxMenuPartyTopPanelNow::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    DrawImageWidget(Canvas, DAXTOPNOW_KEY_PLATE);
    if (DaxPartyTopInfo_HasText(*this, 0))
        DrawWidgetText(Canvas, 0);
    if (DaxPartyTopInfo_HasText(*this, 1))
        DrawWidgetText(Canvas, 1);
}
