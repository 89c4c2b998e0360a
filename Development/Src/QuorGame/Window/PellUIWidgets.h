// The game's own widgets of the UI scenes: a scene that owns the screen
// effect actor, images, animation panels, texts, text boxes, bitmap-font
// numbers, 3D models and particle effects. In the running game the windows
// read their geometry and values and draw with them; the widgets draw
// themselves mostly as a preview for the UI editor.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/UIScene.h"

class AActor;
class FCanvas;
class FSceneView;
class UAnimSet;
class UParticleSystem;
class UParticleSystemComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
class UTexture2D;

// Helpers of the windows' widget search.

// The first widget among Container's children, child by child and inside
// each depth first through its own children, whose widget id is Id; null
// when none (and for a null container).
UUIObject* PellUI_FindChildWidget(UUIObject* Container, int32 Id);
// The centre of the widget's render bounds; (0, 0) for null.
FVector2D PellUI_GetBoundsCenter(const UUIObject* Widget);

// The editor's outline preview: the four sides of the render bounds as
// canvas lines.
void PellUI_DrawOutline(FCanvas* Canvas, const UUIObject& Widget, const FLinearColor& Color);

// A colour kept as four floats R, G, B, A in the data.
inline FLinearColor PellUI_Color(const float (&C)[4])
{
    return FLinearColor(C[0], C[1], C[2], C[3]);
}

class UPellUIScene : public UUIScene
{
    DECLARE_CLASS(UPellUIScene, UUIScene, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The scene's update, then the effect actor's tick and, when the actor
    // ticked, every one of its components.
    void UpdateScene(float DeltaSeconds) override;

    // The scene's effect actor, spawned (transient) on first use; null
    // without a world.
    AActor* GetEffectActor();

    AActor* EffectActor = nullptr;
};

class UPellUIImage : public UUIImage
{
    DECLARE_CLASS(UPellUIImage, UUIImage, CLASS_None, QuorGame)
public:
    // Draws only in scene preview or when no game runs.
    void Render(FCanvas* Canvas) override;

    // Replaces the draw component's UI texture object.
    void SetImageTexture(UUITexture* Texture);
    // Hands a surface (a texture or a material; anything else is taken as
    // null) to the draw component.
    void SetImage(UObject* Surface);
};

class UPellUIAnimPanel : public UUIPanel
{
    DECLARE_CLASS(UPellUIAnimPanel, UUIPanel, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // The outline preview in the editor.
    void Render(FCanvas* Canvas) override;

    FLinearColor GetColor() const { return PellUI_Color(m_Color); }

    uint8 m_Flags = 0; // bit 0: outline preview in the editor
    FString m_Name;
    // The layer record the general windows bind: curve (0 accelerate, 1
    // decelerate, 2 linear), duration and delay in frames of 1/30 s, colour.
    uint8 m_Curve = 0;
    float m_Duration = 0.0f;
    float m_Delay = 0.0f;
    float m_Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Sheets a text widget's label is looked up in, by its label kind.
enum EPellUITextLabelKind : uint8
{
    PELLUI_LABEL_MenuCommand = 0, // "word_menu_command"
    PELLUI_LABEL_MenuCaption = 1, // "word_menu_caption"
    PELLUI_LABEL_MenuMisc = 2,    // "word_menu_misc"
};

class UPellUIText : public UUIObject
{
    DECLARE_CLASS(UPellUIText, UUIObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Resolves the label.
    void Initialize(UUIScene* InScene, UUIObject* InParent) override;
    // A new label is resolved; scales of 0 or less become 1e-6.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    // The resolved text in the widget's box, outside the game only.
    void Render(FCanvas* Canvas) override;

    // Looks m_MsgLabel up in the sheet of m_LabelKind: the plan-data string
    // the row names, or empty when the sheet lacks the label (or the kind is
    // above 2). An empty label leaves the text as it is.
    void ResolveLabel();

    FLinearColor GetColor() const { return PellUI_Color(m_Color); }

    uint8 m_HAlign = 0;    // 0..6
    uint8 m_VAlign = 0;    // 0..3
    uint8 m_LabelKind = 0; // EPellUITextLabelKind
    uint8 m_FontNo = 0;    // 0..4
    FString m_MsgLabel;
    float m_Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_FontScale[2] = {1.0f, 1.0f};
    int32 m_Spacing = 0;

    // The encoded text of the label.
    FPellCodes ResolvedText;
};

class UPellUITextBox : public UUIObject
{
    DECLARE_CLASS(UPellUITextBox, UUIObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // An x scale of 0 or less, or a negative y scale, becomes 1e-6.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    // Fills the box with the text repeated (scene preview and editor).
    void Render(FCanvas* Canvas) override;
    // The repeated fill itself, from the box's top-left.
    void DrawFill(FCanvas* Canvas);

    void SetNumber(int32 Value) { m_Number = Value; }
    // Stores the string and clears bit 0 of the state word.
    void SetString(const FString& Value);

    FLinearColor GetColor() const { return PellUI_Color(m_Color); }

    uint8 m_FontNo = 0;
    uint8 m_Flags = 0; // bit 0: outline preview in the editor
    // The text's alignment in the box, as a text widget's (0..6, 0..3).
    uint8 m_HAlign = 0;
    uint8 m_VAlign = 0;
    FString m_Text;
    float m_FontScale[2] = {1.0f, 1.0f};
    float m_Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32 m_LineSpacing = 0;
    int32 m_CharSpacing = 0;
    int32 m_Number = 0;
    FString m_String;
    uint32 m_State = 0;
};

// How a bitmap-font number shows its sign.
enum EPellUISignMode : uint8
{
    PELLUI_SIGN_None = 0,
    PELLUI_SIGN_Both = 1,      // plus above 0, minus below 0
    PELLUI_SIGN_PlusOnly = 2,  // plus above 0
    PELLUI_SIGN_MinusOnly = 3, // minus below 0
};
inline constexpr int32 PELLUI_GLYPH_Plus = 10;
inline constexpr int32 PELLUI_GLYPH_Minus = 11;

class UPellUIBitmapFont : public UUIObject
{
    DECLARE_CLASS(UPellUIBitmapFont, UUIObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The all-nines preview outside the game, the value in the game.
    void Render(FCanvas* Canvas) override;

    void SetValue(int32 InValue) { Value = InValue; }
    int32 GetValue() const { return Value; }

    // Draws Number at (X, Y) in layout units with the digit texture: at most
    // Maximum (or the digit count's nines when Maximum is -1), zero-padded
    // to the digit count when asked, moved right for Alignment 1 (half the
    // free cells) and 2 (all of them). Without bShowDigits the digit count
    // of minus glyphs in grey.
    void DrawNumber(FCanvas* Canvas, float X, float Y, int32 Number, int32 Alignment, float R, float G, float B,
                    float A, int32 Maximum, bool bZeroPad, bool bShowDigits) const;

    // The largest number of the digit count (all nines); 0 below one digit.
    int32 GetDigitLimit() const;

    FLinearColor GetColor() const { return PellUI_Color(m_Color); }

    int32 m_DigitCount = 1;
    float m_GlyphScaleX = 1.0f;
    float m_GlyphScaleY = 1.0f;
    int32 m_CellSize = 64; // texels
    float m_Spacing = 0.0f;
    float m_Color[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // the alpha caps every alpha drawn
    uint8 m_SignMode = PELLUI_SIGN_None;
    uint8 m_Align = 0;
    UTexture2D* m_DigitTexture = nullptr;

    int32 Value = 0;
};

class UPellUISkeletalMesh : public UUIObject
{
    DECLARE_CLASS(UPellUISkeletalMesh, UUIObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Draws nothing flat.
    void Render(FCanvas*) override {}
    // In the game: makes the holder and the mesh component on first use and
    // turns the component toward the widget's centre seen from the view.
    void Render3D(const FSceneView& View) override;

    // The direction from the eye through the centre of the widget's
    // rectangle: the centre as a fraction of the 1280 x 720 layout, into
    // clip space, through the inverse projection and the inverse view.
    static FVector UnprojectDirection(const FSceneView& View, float FractionX, float FractionY);
    // The transform Render3D gives the component: the view's axes turned so
    // that forward points through the widget's centre, at the eye.
    FMatrix MakeComponentTransform(const FSceneView& View) const;

    USkeletalMesh* m_SkeletalMesh = nullptr;
    UAnimSet* m_AnimSet = nullptr;

    AActor* Holder = nullptr;
    USkeletalMeshComponent* MeshComponent = nullptr;
};

class UPellUIVFX : public UUIObject
{
    DECLARE_CLASS(UPellUIVFX, UUIObject, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void BeginDestroy() override;
    // In scene preview: the effect component on the UI effect actor.
    void Initialize(UUIScene* InScene, UUIObject* InParent) override;
    // Places the component (scene preview) or draws the icon (editor).
    void Render(FCanvas* Canvas) override;

    // The centre of the render bounds.
    FVector2D GetCenter() const { return PellUI_GetBoundsCenter(this); }

    UParticleSystem* m_Template = nullptr;
    float m_Scale = 1.0f; // the component's scale
    UTexture2D* m_IconTexture = nullptr;

    UParticleSystemComponent* Component = nullptr;
};
