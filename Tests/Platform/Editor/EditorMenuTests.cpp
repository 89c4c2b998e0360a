/*
 * Checks the editor's menu model without opening a window: the order of items after inserts and
 * removals, lookups through sub-menus and the menu bar, and the common entries of the browser's
 * context menu. Order is compared as one short string built from the whole menu, so an item that
 * lands in the wrong place or appears twice is seen at once. Lookups by id go down into sub-menus,
 * while positions count a menu's own items only, separators included. The tests share no state, as
 * each builds its own menus.
 */
#include "Platform/Editor/EditorMenu.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using EKind = EEditorMenuItemKind;

// The menu as "id:kind" words, separators as "-".
std::string Shape(const FEditorMenu& Menu)
{
    std::string Out;
    for (const FEditorMenuItem& Item : Menu.GetItems())
    {
        if (!Out.empty())
            Out += ' ';
        if (Item.IsSeparator())
        {
            // A separator is written without its id, so tests need not know which id separators
            // carry.
            Out += '-';
            continue;
        }
        Out += std::to_string(Item.Id);
        switch (Item.Kind)
        {
            case EKind::Check:
                Out += ":c";
                break;
            case EKind::Radio:
                Out += ":r";
                break;
            case EKind::SubMenu:
                Out += ":s";
                break;
            // Plain commands get no suffix: items 1 and 2, a separator and a check item 3 read as
            // "1 2 - 3:c".
            default:
                break;
        }
    }
    return Out;
}

TEST(EditorMenu, InsertsAfterAnIdAndAtClampedPositions)
{
    FEditorMenu Menu(TEXT("Edit"));
    Menu.Append(1, TEXT("Undo"));
    Menu.Append(2, TEXT("Redo"));
    Menu.AppendSeparator();
    Menu.Append(3, TEXT("Grid"), TEXT("Show the grid"), EKind::Check);
    ASSERT_EQ(Shape(Menu), "1 2 - 3:c");

    // The new item comes directly after item 2 and so before the separator; it does not go to the
    // end of the group.
    ASSERT_NE(Menu.InsertAfter(2, 10, TEXT("Copy name")), nullptr);
    EXPECT_EQ(Shape(Menu), "1 2 10 - 3:c");
    // After the last item is the end.
    ASSERT_NE(Menu.InsertAfter(3, 11, TEXT("Snap"), {}, EKind::Radio), nullptr);
    EXPECT_EQ(Shape(Menu), "1 2 10 - 3:c 11:r");
    // No such id: nothing moves.
    EXPECT_EQ(Menu.InsertAfter(99, 12, TEXT("Lost")), nullptr);
    EXPECT_EQ(Shape(Menu), "1 2 10 - 3:c 11:r");

    // A position below zero becomes the start and one past the end becomes the end. The separator
    // then goes in at 1, counted after those two inserts, which puts it between 20 and 1.
    Menu.Insert(-5, 20, TEXT("First"));
    Menu.Insert(1000, 21, TEXT("Last"));
    Menu.InsertSeparator(1);
    EXPECT_EQ(Shape(Menu), "20 - 1 2 10 - 3:c 11:r 21");

    const FEditorMenuItem* Grid = Menu.FindItem(3);
    ASSERT_NE(Grid, nullptr);
    EXPECT_EQ(Grid->Label, TEXT("Grid"));
    EXPECT_EQ(Grid->Help, TEXT("Show the grid"));

    EXPECT_TRUE(Menu.Remove(10));
    // The id is gone after the first removal, so the second finds nothing and says so.
    EXPECT_FALSE(Menu.Remove(10));
    EXPECT_EQ(Shape(Menu), "20 - 1 2 - 3:c 11:r 21");
}

TEST(EditorMenu, FindsItemsInSubMenusButPositionsOnlyInItsOwnItems)
{
    // The test keeps its own shared pointers to the inner menus, so it can later look at them
    // directly and see whether a change made through Top reached the same objects.
    auto Inner = std::make_shared<FEditorMenu>(TEXT("Inner"));
    Inner->Append(300, TEXT("Deep"));
    auto Middle = std::make_shared<FEditorMenu>(TEXT("Middle"));
    Middle->Append(200, TEXT("Mid"));
    Middle->AppendSubMenu(201, TEXT("Inner"), Inner);
    FEditorMenu Top;
    Top.Append(100, TEXT("Top"));
    Top.AppendSeparator();
    Top.AppendSubMenu(101, TEXT("Middle"), Middle);
    // A sub-menu item made without a menu gets an empty one.
    Top.Append(102, TEXT("Empty"), {}, EKind::SubMenu);

    for (const int32 Id : {100, 101, 102, 200, 201, 300})
        EXPECT_NE(Top.FindItem(Id), nullptr) << Id;
    EXPECT_EQ(Top.FindItem(999), nullptr);
    // Top does hold a separator, but its id is shared by all separators and names no single item,
    // so a lookup by it gives nothing.
    EXPECT_EQ(Top.FindItem(FEditorMenu::SeparatorId), nullptr);
    EXPECT_EQ(Top.FindItem(300)->Label, TEXT("Deep"));
    ASSERT_NE(Top.FindItem(102)->SubMenu, nullptr);
    EXPECT_TRUE(Top.FindItem(102)->SubMenu->IsEmpty());

    EXPECT_EQ(Top.FindPosition(100), 0);
    // The separator takes position 1, which leaves 2 for the sub-menu item.
    EXPECT_EQ(Top.FindPosition(101), 2);
    // Item 300 can be found by id from Top, but it has no position there because it lives two
    // menus down.
    EXPECT_EQ(Top.FindPosition(300), -1);
    EXPECT_EQ(Top.FindPosition(FEditorMenu::SeparatorId), -1);

    // Enable and check reach the item where it lives.
    EXPECT_TRUE(Top.Enable(300, false));
    EXPECT_TRUE(Top.Check(200, true));
    EXPECT_FALSE(Top.Enable(999, false));
    EXPECT_FALSE(Inner->GetItems()[0].bEnabled);
    EXPECT_TRUE(Middle->GetItems()[0].bChecked);
}

TEST(EditorMenu, BarFindsMenusByTitleAndItemsInAnyMenu)
{
    FEditorMenuBar Bar;
    Bar.Append(TEXT("File")).Append(1, TEXT("Open"));
    // This form takes a menu and returns a pointer. Given null it makes a new menu, which can be
    // filled straight away.
    Bar.Append(TEXT("View"), nullptr)->Append(2, TEXT("Browser"));
    ASSERT_EQ(Bar.Menus.size(), 2u);
    // Titles match without regard to case: "view" finds "View".
    EXPECT_EQ(Bar.FindMenu(TEXT("view")), Bar.Menus[1].second.get());
    EXPECT_EQ(Bar.FindMenu(TEXT("Tools")), nullptr);
    ASSERT_NE(Bar.FindItem(2), nullptr);
    EXPECT_EQ(Bar.FindItem(2)->Label, TEXT("Browser"));
    EXPECT_EQ(Bar.FindItem(3), nullptr);
}

TEST(EditorMenu, CommonObjectItemsComeOnceAfterTheTypesOwnItems)
{
    WxMBGenericBrowserContext Menu;
    // The type's own item is added first, because the common ones go behind whatever is already in
    // the menu.
    Menu.Append(IDM_GB_OPEN_EDITOR, TEXT("test run script"));
    Menu.AppendCommonObjectItems();
    const std::string Once = Shape(Menu);
    // The second call must leave the menu exactly as it was, so callers need not track whether the
    // common items are in.
    Menu.AppendCommonObjectItems();
    EXPECT_EQ(Shape(Menu), Once);

    ASSERT_GT(Menu.Num(), 1);
    EXPECT_EQ(Menu.GetItems()[0].Id, IDM_GB_OPEN_EDITOR);
    EXPECT_EQ(Menu.GetItems()[0].Label, TEXT("test run script"));
    EXPECT_FALSE(Menu.GetItems()[1].IsSeparator());

    std::set<int32> Ids;
    for (const FEditorMenuItem& Item : Menu.GetItems())
    {
        if (Item.IsSeparator())
            continue;
        // The insert reports false for an id already in the set, which catches duplicates.
        EXPECT_TRUE(Ids.insert(Item.Id).second) << "twice: " << Item.Id;
        EXPECT_FALSE(Item.Label.IsEmpty()) << Item.Id;
        // Without editor texts the keys stand as labels.
        EXPECT_EQ(Item.Label.InStr(TEXT("<?")), -1) << Item.Label.ToUtf8();
    }
    for (const int32 Id : {int32(IDM_GB_COPY_REFERENCE), int32(IDM_GB_EXPORT), int32(IDM_GB_DUPLICATE),
                           int32(IDM_GB_RENAME), int32(IDM_GB_DELETE)})
        EXPECT_TRUE(Ids.count(Id)) << Id;

    // An empty menu gets them too.
    WxMBGenericBrowserContext Plain;
    Plain.AppendCommonObjectItems();
    // The difference is just the one item of the type, so the common part has the same length,
    // separators included, whether or not something stands before it.
    EXPECT_EQ(Plain.Num(), Menu.Num() - 1);
}

TEST(EditorMenu, EditorTextFallsBackToItsKey)
{
    EXPECT_EQ(LocalizeUnrealEd(TEXT("NoSuchEditorKey_F")), TEXT("NoSuchEditorKey_F"));
    // An empty key falls back to itself as well, which gives an empty text.
    EXPECT_TRUE(LocalizeUnrealEd(FString()).IsEmpty());
}
} // namespace
