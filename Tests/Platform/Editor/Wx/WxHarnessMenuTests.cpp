/*
 * Describes menus as FEditorMenu data, turns them into wx menus with WxMakeMenuBar and WxMakeMenu,
 * and reads the result back through wx. The first test carries a whole bar through a frame and
 * compares labels, help, kinds and states item by item. The second covers menus with nothing in
 * them.
 */
#include "Platform/Editor/Wx/WxMenus.h"

#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

namespace
{
FString T(const char16_t* Text)
{
    return FString(Text);
}

TEST(WxHarnessMenu, ItemsKindsStatesAndSubMenusComeFromTheData)
{
    FEditorMenuBar Bar;
    FEditorMenu& File = Bar.Append(T(u"&File"));
    File.Append(100, T(u"&Open...\tCtrl+O"), T(u"Opens a package"));
    File.AppendSeparator();
    File.Append(101, T(u"Show grid"), T(u""), EEditorMenuItemKind::Check).bChecked = true;
    File.Append(102, T(u"Hide all"), T(u""), EEditorMenuItemKind::Check);
    File.Append(103, T(u"Small"), T(u""), EEditorMenuItemKind::Radio);
    // wx joins neighbouring radio items into one group and starts with the first of them checked.
    // Finding 104 checked and 103 not therefore shows that bChecked was carried over.
    File.Append(104, T(u"Large"), T(u""), EEditorMenuItemKind::Radio).bChecked = true;
    File.Append(105, T(u"パッケージを指定開く"), T(u"名前で開く")).bEnabled = false;
    auto Recent = std::make_shared<FEditorMenu>();
    Recent->Append(110, T(u"TST_0010"));
    Recent->Append(111, T(u"SE_SYSTEM_00")).bEnabled = false;
    File.AppendSubMenu(106, T(u"Recent"), Recent, T(u"Recent maps"));
    Bar.Append(T(u"&View")).Append(200, T(u"Refresh"));

    wxFrame* Frame = new wxFrame(nullptr, wxID_ANY, "Menus");
    // The frame owns the menu bar from here on, and the menus go with it when the frame is
    // destroyed.
    Frame->SetMenuBar(WxMakeMenuBar(Bar));
    wxMenuBar* Made = Frame->GetMenuBar();
    ASSERT_EQ(Made->GetMenuCount(), 2u);
    EXPECT_EQ(Made->GetMenuLabel(0), "&File");
    EXPECT_EQ(Made->GetMenuLabel(1), "&View");
    wxMenu* Menu = Made->GetMenu(0);
    // Items 100 to 105, the separator and the entry 106 make eight. Items 110 and 111 belong to
    // the sub-menu and are not counted here.
    ASSERT_EQ(Menu->GetMenuItemCount(), 8u);
    EXPECT_TRUE(Menu->FindItemByPosition(1)->IsSeparator());

    struct FRow
    {
        int Id;
        const char* Label; // as wx keeps it, mnemonic and accelerator included
        const char* Help;
        wxItemKind Kind;
        bool bEnabled;
        bool bChecked;
    };
    const FRow Rows[] = {
        {100, "&Open...\tCtrl+O", "Opens a package", wxITEM_NORMAL, true, false},
        {101, "Show grid", "", wxITEM_CHECK, true, true},
        {102, "Hide all", "", wxITEM_CHECK, true, false},
        {103, "Small", "", wxITEM_RADIO, true, false},
        {104, "Large", "", wxITEM_RADIO, true, true},
        {105, "パッケージを指定開く", "名前で開く", wxITEM_NORMAL, false, false},
        {110, "TST_0010", "", wxITEM_NORMAL, true, false},
        {111, "SE_SYSTEM_00", "", wxITEM_NORMAL, false, false},
    };
    for (const FRow& Row : Rows)
    {
        SCOPED_TRACE(Row.Id);
        // The menu bar's FindItem also searches sub-menus, which is how 110 and 111 are found with
        // the rest.
        wxMenuItem* Item = Made->FindItem(Row.Id);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->GetItemLabel().utf8_string(), Row.Label);
        EXPECT_EQ(Item->GetHelp().utf8_string(), Row.Help);
        EXPECT_EQ(Item->GetKind(), Row.Kind);
        EXPECT_EQ(Item->IsEnabled(), Row.bEnabled);
        // wx allows IsChecked for check and radio items alone, so plain items skip this
        // comparison.
        if (Item->IsCheckable())
        {
            EXPECT_EQ(Item->IsChecked(), Row.bChecked);
        }
    }
    wxMenuItem* Sub = Made->FindItem(106);
    ASSERT_NE(Sub, nullptr);
    ASSERT_NE(Sub->GetSubMenu(), nullptr);
    EXPECT_EQ(Sub->GetSubMenu()->GetMenuItemCount(), 2u);
    EXPECT_EQ(Sub->GetHelp(), "Recent maps");
    Frame->Destroy();
}

TEST(WxHarnessMenu, EmptyMenusAndAMissingSubMenuMakeEmptyMenus)
{
    FEditorMenu Menu;
    // A null sub-menu must still give an entry that opens an empty menu, not a plain item.
    Menu.AppendSubMenu(1, T(u"Nothing"), nullptr);
    // A menu attached to no bar or window belongs to the caller, hence the unique_ptr.
    std::unique_ptr<wxMenu> Made(WxMakeMenu(Menu));
    ASSERT_EQ(Made->GetMenuItemCount(), 1u);
    ASSERT_NE(Made->FindItem(1)->GetSubMenu(), nullptr);
    EXPECT_EQ(Made->FindItem(1)->GetSubMenu()->GetMenuItemCount(), 0u);
    std::unique_ptr<wxMenu> Empty(WxMakeMenu(FEditorMenu()));
    EXPECT_EQ(Empty->GetMenuItemCount(), 0u);
}
} // namespace
