// The frame of every party menu panel: the panel of the menu screen frame
// with its class row (screen controller, animation prefix, root key), the UI
// scene taken from its controller, and the draw, text and effect steps under
// the names the panels use.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuPartyScreenCtrl;
class UParticleSystemComponent;
class UTexture2D;

// The screen a panel belongs to: the manager's controller it reads.
enum class EDaxPartyScreen : uint8
{
    None,
    Top,
    UnionBoard,
    Member,
    Goods,
    Quest,
    Mascot,
    UnitInfoBig,
    UnitInfoSmall,
    EquipSlot,
    Sort,
};

// One row of the panel class table.
struct FDaxPartyPanelClassRow
{
    const TCHAR* ClassName; // without its leading letter
    EDaxPartyScreen Screen;
    const TCHAR* AnimationPrefix; // layers prefix "_Panel_start", "_Panel", "_Panel_end"
    int32 RootKey;                // -1: none (own placement)
    // The three layers' names (opening, standing, closing) where they are
    // not formed from the prefix; null: formed.
    const TCHAR* const* LayerNames = nullptr;
};

// The row of a panel class by its registered name; null when not listed.
const FDaxPartyPanelClassRow* DaxPartyPanel_FindClassRow(const FString& ClassName);
// The whole table, for whoever lists the classes.
const FDaxPartyPanelClassRow* DaxPartyPanel_ClassRows(int32& OutCount);
// The registered class name of the screen's controller (null for None).
const TCHAR* DaxPartyPanel_ScreenClassName(EDaxPartyScreen Screen);
// The window of the screen's controller: the manager's id for it resolved
// and of that controller's class (or one derived from it); null when the id
// is below 1, the window is gone or of another class.
UPellWindow* DaxPartyPanel_FindScreenWindow(EDaxPartyScreen Screen);
// The text of Label in the word sheet of a text widget's label kind (0
// "word_menu_command", 1 "word_menu_caption", 2 "word_menu_misc"); the
// blank text for another kind, an empty label, no row or an empty string.
FPellCodes DaxPartyPanel_LabelText(int32 Kind, const FString& Label);
// A list's scroll glide: Offset moves toward Target by 15 times the
// distance (at least 10) a second, landing on it.
void DaxPartyPanel_GlideScroll(float& Offset, float Target, float DeltaSeconds);

class UDaxMenuPartyPanel : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuPartyPanel, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the frame's opening, then the UI scene of the controller.
    void Init() override;
    // The three layers of the class row's prefix bound; opening, white.
    virtual void BindPanelAnimations();
    void BindAnimations() override { BindPanelAnimations(); }
    // The same steps under the other names of the panel API.
    void Initialize() { Init(); }
    void StartPanel() { BindPanelAnimations(); }
    FString GetPanelName() const override;
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;

    // The class row of this panel (its class's or the nearest listed base's;
    // null when not listed).
    virtual const FDaxPartyPanelClassRow* GetClassRow() const;
    int32 GetRootKey() const;
    // The panel's controller, looked up through the manager every call.
    UDaxMenuPartyScreenCtrl* FindController() const;
    template <class T> T* FindControllerAs() const { return Cast<T>(DaxPartyPanel_FindScreenWindow(GetScreen())); }
    EDaxPartyScreen GetScreen() const;

    // ---- Steps (root key as anchor; the root widget itself stands at the
    // window position) ----
    // A text entry made from text widget Key (Text, or a text widget's own
    // label); a text box's box is set to the widget's size. The entry's
    // index, -1 without such a widget.
    int32 CreateWidgetText(int32 Key, const FPellCodes* Text = nullptr);
    // The same with Label looked up in the word sheet of Kind.
    int32 CreateWidgetLabelText(int32 Key, int32 Kind, const FString& Label);
    bool DrawImageWidget(FCanvas* Canvas, int32 Key, int32 MaterialSlot = -1,
                         const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The image step with the panel's own texture in place of a texture
    // widget's (null: its own); coordinates stay those of the widget's
    // texture, and a material widget draws its material.
    bool DrawImageWidgetWithTexture(FCanvas* Canvas, int32 Key, UTexture2D* Texture, float OffsetX = 0.0f,
                                    float OffsetY = 0.0f,
                                    const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    bool DrawBitmapFontNumber(FCanvas* Canvas, int32 Key, int32 Value,
                              const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
                              float OffsetX = 0.0f, float OffsetY = 0.0f);
    // Nothing for an entry bound to a widget the scene does not hold.
    bool DrawWidgetText(FCanvas* Canvas, int32 Index, float OffsetX = 0.0f, float OffsetY = 0.0f,
                        const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Where widget Key draws (window position plus its place below the root);
    // the window position without such a widget.
    FVector2D GetWidgetPosition(int32 Key);
    // Effect entry Index at the UI effect widget Key (switched off).
    bool CreateWidgetEffect(int32 Index, int32 Key);
    // Entry Index placed at widget Key's centre plus the offset, switched on.
    bool PlaceWidgetEffect(int32 Index, int32 Key, float OffsetX = 0.0f, float OffsetY = 0.0f);
    void HideWidgetEffects();

private:
    // What the kit's place of Widget lacks for a widget that is the root.
    FVector2D RootCorrection(const UUIObject* Widget) const;

    mutable const FDaxPartyPanelClassRow* CachedRow = nullptr;
    mutable bool bRowLooked = false;
};
