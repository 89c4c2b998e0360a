// The settings main panel's tests: the settings screen opened through the
// info menu over the content's scene, word sheets whose texts are their own
// labels ("unknown" of the misc sheet reads "???"), a probe panel that
// records each page call and reports a cursor widget, and the shared
// cursor's placements recorded.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Records the page calls and reports ReportWidget with ReportOffset.
class UDaxSettingPageProbe : public UDaxMenuInfoSettingPanelMain
{
    DECLARE_CLASS(UDaxSettingPageProbe, UDaxMenuInfoSettingPanelMain, CLASS_Transient, QuorGame)

public:
    struct FCall
    {
        int32 Page;
        int32 Active;
        int32 SlotCounter;
        FVector2D PageOffset;
    };
    void DrawSystemPage(FCanvas*, int32 Active, int32& Slot, const FVector2D& Page, const FVector2D&,
                        FVector2D& Offset, int32& Widget) override
    {
        Record(0, Active, Slot, Page, Offset, Widget);
    }
    void DrawGraphicsPage(FCanvas*, int32 Active, int32& Slot, const FVector2D& Page, const FVector2D&,
                          FVector2D& Offset, int32& Widget) override
    {
        Record(1, Active, Slot, Page, Offset, Widget);
    }
    void DrawKeyboardPage(FCanvas*, int32 Active, int32& Slot, const FVector2D& Page, const FVector2D&,
                          FVector2D& Offset, int32& Widget) override
    {
        Record(2, Active, Slot, Page, Offset, Widget);
    }
    void DrawPadPage(FCanvas*, int32 Active, int32& Slot, const FVector2D& Page, const FVector2D&,
                     FVector2D& Offset, int32& Widget) override
    {
        Record(3, Active, Slot, Page, Offset, Widget);
    }
    void DrawMousePage(FCanvas*, int32 Active, int32& Slot, const FVector2D& Page, const FVector2D&,
                       FVector2D& Offset, int32& Widget) override
    {
        Record(4, Active, Slot, Page, Offset, Widget);
    }

    std::vector<FCall> Calls;
    int32 ReportWidget = -1;
    FVector2D ReportOffset{0.0f, 0.0f};

private:
    void Record(int32 Page, int32 Active, int32& Slot, const FVector2D& PageOffset, FVector2D& Offset,
                int32& Widget)
    {
        Calls.push_back({Page, Active, Slot, PageOffset});
        Widget = ReportWidget;
        Offset = ReportOffset;
    }
};

class FSettingPanelMainTest : public FSettingScreenTest
{
protected:
    // Every word_menu_command label the panel asks for.
    static constexpr const TCHAR* CommandLabels[] = {
        TEXT("system_category_system"),
        TEXT("system_category_gra"),
        TEXT("system_category_key"),
        TEXT("system_category_pad"),
        TEXT("system_category_mouse"),
        TEXT("sys_setting_reso_full"),
        TEXT("sys_setting_reso_window"),
        TEXT("sys_setting_lang_ja"),
        TEXT("sys_setting_lang_us"),
        TEXT("sys_setting_lang_fr"),
        TEXT("sys_setting_lang_de"),
        TEXT("sys_setting_lang_it"),
        TEXT("sys_setting_lang_sp"),
        TEXT("sys_setting_qua_high"),
        TEXT("sys_setting_qua_med"),
        TEXT("sys_setting_qua_low"),
        TEXT("sys_setting_qua_none"),
        TEXT("sys_setting_frame_60"),
        TEXT("sys_setting_frame_30"),
        TEXT("sys_setting_keysignal_type_360"),
        TEXT("sys_setting_keysignal_type_pad"),
        TEXT("sys_setting_keysignal_type_key"),
        TEXT("sys_setting_assign_none"),
        TEXT("sys_setting_assign_preset_pad_a"),
        TEXT("sys_setting_assign_preset_pad_f"),
        TEXT("sys_setting_assign_analogpad_none"),
        TEXT("sys_setting_assign_analogpad_setted"),
        TEXT("sys_setting_mouse_camera_type_none"),
        TEXT("sys_setting_mouse_camera_type_normal"),
        TEXT("sys_setting_mouse_camera_type_center"),
        TEXT("sys_setting_assign_menu_p_right"),
        TEXT("sys_setting_assign_field_city"),
        TEXT("sys_setting_assign_btl_ct_center"),
        TEXT("ks_setting_page"),
    };

    void SetUp() override
    {
        FSettingScreenTest::SetUp();
        UDaxSettingPageProbe::StaticClass();
        UDaxMenuInfoPanelCursor::StaticClass();
        UObject::StaticInitClasses();
        SetWords(true);
        SavedInfoLinks = DaxMenuInfo_GetLinks();
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        FSettingScreenTest::TearDown();
    }

    // The command words as their labels (without the resolution modes when
    // bModes is clear), and "unknown".
    void SetWords(bool bModes)
    {
        std::vector<std::pair<const TCHAR*, FPellCodes>> Rows;
        for (const TCHAR* Label : CommandLabels)
            if (bModes || (FString(Label) != TEXT("sys_setting_reso_full") &&
                           FString(Label) != TEXT("sys_setting_reso_window")))
                Rows.push_back({Label, Word(Label)});
        SetSheet(QuorPlanSheet::word_menu_command, Rows);
        SetSheet(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Unknown()}});
    }
    void SetSheet(int32 Sheet, const std::vector<std::pair<const TCHAR*, FPellCodes>>& Rows)
    {
        Sheets.SetRows(Sheet, 4, int32(Rows.size()));
        for (size_t R = 0; R < Rows.size(); ++R)
        {
            const FPellCodes& Codes = Rows[R].second;
            Sheets.Poke<int32>(Sheet, int32(R), 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
            Set->Sheets[size_t(Sheet)].Labels[R] = FName(Rows[R].first);
        }
    }
    static FPellCodes Word(const FString& Label) { return PellMessage_FromString(Label.Str()); }
    static FPellCodes Unknown() { return PellMessage_FromString(u"???"); }

    // The codes text N of the panel holds; empty without a text.
    static FPellCodes TextOf(const UDaxMenuInfoSettingPanelMain* Panel, int32 N)
    {
        const FPellTextEntry* Entry = Messages().FindText(Panel->GetTextHandle(N));
        return Entry ? Entry->Codes : FPellCodes();
    }
    // Texts the message manager holds.
    static int32 LiveTexts()
    {
        int32 Count = 0;
        for (int32 I = 0; I < Messages().GetSlotCount(); ++I)
            Count += Messages().GetSlot(I).Handle > 0 ? 1 : 0;
        return Count;
    }
    static size_t EffectComponents()
    {
        AActor* Actor = PellUI_GetEffectActor();
        return Actor ? Actor->GetComponents().size() : 0;
    }

    // The screen opened with a probe panel beside its main panel, open.
    UDaxSettingPageProbe* OpenProbe()
    {
        Ctrl = OpenScreen();
        if (!Ctrl)
            return nullptr;
        // The screen's opening installs the info menu's links: the recorder after it.
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y) {
            CursorPlaces.push_back({X, Y});
        };
        Ctrl->KeyboardTypeNames = {TEXT("JA 106/109"), TEXT("US 101/104")};
        auto* Probe = Create<UDaxSettingPageProbe>();
        Probe->BindAnimations();
        UntilOpen(Probe);
        Probe->Calls.clear();
        CursorPlaces.clear();
        return Probe;
    }
    // One draw of the panel alone (no tick), its tiles read back.
    std::vector<FDrawnGlyph> DrawOnly(UDaxMenuInfoSettingPanelMain* Panel)
    {
        Canvas = std::make_unique<FCanvas>(&Target);
        CursorPlaces.clear();
        Panel->Draw(Canvas.get());
        return Glyphs();
    }
    // Tiles of that drawing at (X, Y) of size W x H.
    static std::vector<FDrawnGlyph> TilesAt(const std::vector<FDrawnGlyph>& Tiles, float X, float Y, float W,
                                            float H)
    {
        std::vector<FDrawnGlyph> Out;
        for (const FDrawnGlyph& T : Tiles)
            if (std::abs(T.X - X) < 0.01f && std::abs(T.Y - Y) < 0.01f && std::abs(T.W - W) < 0.01f &&
                std::abs(T.H - H) < 0.01f)
                Out.push_back(T);
        return Out;
    }
    // Whether text N was placed for drawing (texts start above the screen).
    static bool WasPlaced(const UDaxMenuInfoSettingPanelMain* Panel, int32 N)
    {
        const FPellTextEntry* Entry = Messages().FindText(Panel->GetTextHandle(N));
        return Entry && Entry->OriginY != PELLMENUSCREEN_TEXT_START_Y;
    }
    static bool IsEffectOn(const UDaxMenuInfoSettingPanelMain* Panel, int32 Slot)
    {
        const UParticleSystemComponent* Effect = Panel->GetEffect(Slot);
        return Effect && Effect->bIsActive;
    }

    UDaxMenuInfoSettingCtrl* Ctrl = nullptr;
    std::vector<FVector2D> CursorPlaces;
    FDaxMenuInfoLinks SavedInfoLinks;
};
