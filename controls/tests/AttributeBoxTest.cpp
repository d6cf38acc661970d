/*
 * Drives a TAttributeBox with Qt mouse and key events and with direct calls, and checks its lines,
 * editors, drawing and stored values. The fixture binds its rows to plain variables. A value goes
 * from the variable into the row, from there into the in-place editor, back into the row on
 * commit, and reaches the variable through ApplyValues. New rows get their lines from Rebuild, and
 * the tests derive their click points from those lines. TRecordingDialogs collects messages and
 * colour questions, so nothing waits for a user.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "AttributeBox.h"
#include "Cp1251Assert.h"
#include "EditEx.h"
#include "QtText.h"
#include "RecordingDialogs.h"

namespace {

// A box of 500 by 300 pixels with two groups: lengths in metres over
// millimetres, and flags with a yes/no and a colour row.
struct BoxFixture : testing::Test {
    // Declared before the window, so it is destroyed after it and still exists while the box goes
    // down.
    TRecordingDialogs dialogs;
    QWidget window;
    TAttributeBox* box;
    CHeader* geo;
    CItem* length;
    CItem* wall;
    CItem* name;
    CHeader* misc;
    CItem* yesNo;
    CItem* color;
    // The rows are given the addresses of these variables. Values are in base units: 1500
    // millimetres with the factor 1000 is shown as 1.5 m.
    float lengthVar = 1500;
    float wallVar = 3;
    char nameVar[16] = "Труба";
    uint8_t flagVar = 0;
    // The low byte is red: 0x0000FF is drawn as QColor(0xFF, 0, 0).
    int32_t colorVar = 0x0000FF;

    BoxFixture() : box(new TAttributeBox(&window))
    {
        window.resize(500, 300);
        // Without a frame the viewport starts at the box's own corner, so viewport points also
        // serve as pixel positions in a grabbed image.
        box->setFrameShape(QFrame::NoFrame);
        box->setGeometry(0, 0, 500, 300);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        box->setFont(font);
        window.show();
        box->CreateEditors(7);
        geo = box->AddHeader("Геометрия", isNone, itNone, nullptr, 1);
        length = geo->AddItem("Длина", isEdit, itReal, "м", 1000);
        length->SetData(&lengthVar);
        // The last two arguments choose the kind of limit, 2 for strict and 1 for inclusive, so
        // the range reads 0 < value <= 10000. The limits are in millimetres, not in the shown
        // metres.
        length->SetRealRange(0, 10000, 2, 1);
        wall = geo->AddItem("Толщина стенки", isEdit, itReal, "мм", 1);
        wall->SetData(&wallVar);
        wall->SetPrecision(1);
        name = geo->AddItem("Имя", isEdit, itText, nullptr, 1);
        name->SetData(nameVar, sizeof nameVar);
        name->SetText(nameVar);
        misc = box->AddHeader("Прочее", isNone, itNone, nullptr, 1);
        yesNo = misc->AddItem("Изоляция", isPickList, itYesNo, nullptr, 1);
        yesNo->SetData(&flagVar);
        yesNo->SetYesNo(false);
        color = misc->AddItem("Цвет", isButton, itColor, nullptr, 1);
        color->SetData(&colorVar);
        color->SetColor(colorVar);
        length->LoadFromData();
        wall->LoadFromData();
        // Makes the lines out of the rows. CellPoint looks up a line, so this has to follow the
        // last AddItem.
        box->Rebuild();
    }

    // Gives a point in the row's caption or value cell, at mid-height of its line. With a row
    // height of 17 and the divider at 300, that is x = 27, past the expand column, or x = 320. The
    // item must have a line at that moment.
    QPoint CellPoint(CItem* item, bool valueColumn) const
    {
        const QRect r = box->visualItemRect(box->item(box->LineOfItem(item)));
        return QPoint(valueColumn ? box->GetNameWidth() + 20 : box->GetRowHeight() + 10, r.center().y());
    }
    // Sends the event straight to the viewport, so it is handled before the call returns. The
    // argument buttons tells what is held down, which is nothing on a release or a hover.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent e(type, at, box->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &e);
    }
    void DoubleClick(QPoint at)
    {
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void Click(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    std::vector<CItem*> Lines() const
    {
        std::vector<CItem*> lines;
        for (int i = 0; i < box->count(); ++i)
            lines.push_back(box->ItemOfLine(i));
        return lines;
    }
};

// 0.6 of 500 is 300 and 0.6 of 1000 is 600: the divider keeps its share when the box is resized.
TEST_F(BoxFixture, DividerStartsAtSixTenthsAndFollowsTheWidth)
{
    EXPECT_EQ(300, box->GetNameWidth());
    box->resize(1000, 300);
    EXPECT_EQ(600, box->GetNameWidth());
    // 10 pt at 96 pixels per inch: 13 + 4.
    EXPECT_EQ(10 * box->logicalDpiY() / 72 + 4, box->GetRowHeight());
}

// A move too near an edge is ignored rather than clamped. With a row height of 17 the refused
// points are x = 51 and x = 466, so the divider remains at the last accepted place, 150.
TEST_F(BoxFixture, DividerDragStaysAwayFromTheEdges)
{
    const int h = box->GetRowHeight();
    const QPoint start(box->GetNameWidth(), CellPoint(length, false).y());
    Mouse(QEvent::MouseButtonPress, start);
    Mouse(QEvent::MouseMove, QPoint(150, start.y()));
    Mouse(QEvent::MouseMove, QPoint(3 * h, start.y())); // too close to the left
    Mouse(QEvent::MouseMove, QPoint(500 - 2 * h, start.y())); // too close to the right
    Mouse(QEvent::MouseButtonRelease, QPoint(500 - 2 * h, start.y()), Qt::NoButton);
    EXPECT_EQ(150, box->GetNameWidth());
}

TEST_F(BoxFixture, LinesFollowVisibilityAndFolding)
{
    EXPECT_EQ((std::vector<CItem*>{geo, length, wall, name, misc, yesNo, color}), Lines());
    // A double click in the expand column folds a header; on a child it does nothing.
    const QPoint expandOfGeo(box->GetRowHeight() / 2, CellPoint(geo, false).y());
    DoubleClick(expandOfGeo);
    EXPECT_FALSE(geo->IsExpanded());
    EXPECT_EQ((std::vector<CItem*>{geo, misc, yesNo, color}), Lines());
    DoubleClick(QPoint(box->GetRowHeight() / 2, CellPoint(yesNo, false).y()));
    EXPECT_EQ(4, box->count());
    box->ToggleExpand(0);
    EXPECT_EQ(7, box->count());

    // Hiding children stops at the first that is already hidden.
    wall->SetVisible(false);
    // Rebuild follows a flag set on the item itself. SetChildrenVisible and SetItemVisible on the
    // box need no such call, as the checks below show.
    box->Rebuild();
    // The walk hides length, then meets wall, which is already hidden, and ends, so name keeps its
    // line.
    box->SetChildrenVisible(geo, false);
    EXPECT_FALSE(length->GetVisible());
    EXPECT_TRUE(name->GetVisible());
    EXPECT_EQ((std::vector<CItem*>{geo, name, misc, yesNo, color}), Lines());
    box->SetItemVisible(wall, true);
    EXPECT_EQ((std::vector<CItem*>{geo, wall, name, misc, yesNo, color}), Lines());
    // Hiding a header takes its children's lines away but keeps their own flags: when it returns,
    // wall and name are back while length is still hidden.
    box->SetItemVisible(geo, false);
    EXPECT_EQ((std::vector<CItem*>{misc, yesNo, color}), Lines());
    box->SetItemVisible(geo, true);
    EXPECT_EQ((std::vector<CItem*>{geo, wall, name, misc, yesNo, color}), Lines());
    box->SetItemVisible(misc, false);
    box->SetItemVisible(misc, true);
    EXPECT_EQ((std::vector<CItem*>{geo, wall, name, misc, yesNo, color}), Lines());
}

TEST_F(BoxFixture, DrawingShowsExpandBoxesGridAndSwatches)
{
    misc->ForEach([](CItem* item) { item->SetVisible(false); });
    misc->AddItem("Скрытый", isNone, itNone, nullptr, 1)->SetVisible(false);
    color->SetVisible(true);
    box->Rebuild();
    box->SetItemVisible(color, false);
    const int h = box->GetRowHeight();
    const QImage image = box->grab().toImage();
    auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    const QColor text = box->palette().color(QPalette::Text);
    const QColor background = box->palette().color(QPalette::Base);

    // The minus of the unfolded "Геометрия": its centre is drawn in the text colour.
    const int geoY = CellPoint(geo, false).y();
    EXPECT_EQ(text, at(h / 2, geoY));
    // "Прочее" has no visible child: no box in its expand column.
    const int miscY = CellPoint(misc, false).y();
    // The expand column is one row height wide; its pixels along the middle of the line must be
    // plain background.
    for (int x = 0; x < h; ++x)
        EXPECT_EQ(background, at(x, miscY)) << x;
    // Grid and divider in grey.
    EXPECT_EQ(QColor(0xA0, 0xA0, 0xA0), at(box->GetNameWidth(), geoY));

    // A folded header shows a plus: the vertical stroke above the centre.
    box->ToggleExpand(0);
    const QImage folded = box->grab().toImage();
    EXPECT_EQ(text, folded.pixelColor(h / 2, geoY - 2));
    // The first image, taken while geo was unfolded, has background at the same point, because a
    // minus has no stroke above its centre.
    EXPECT_EQ(background, image.pixelColor(h / 2, geoY - 2));

    // A colour row shows its colour.
    box->ToggleExpand(0);
    box->SetItemVisible(color, true);
    const QImage swatch = box->grab().toImage();
    EXPECT_EQ(QColor(0xFF, 0, 0), swatch.pixelColor(box->GetNameWidth() + 20, CellPoint(color, true).y()));
}

TEST_F(BoxFixture, ValuesAreEditedInPlaceWithExpressions)
{
    // Without an OnEditExit handler the text is stored as it stands.
    EXPECT_STREQ("1.5", length->GetText());
    Click(CellPoint(length, true));
    box->GetEdit()->clear();
    QTest::keyClicks(box->GetEdit(), QStringLiteral("2*3"));
    QTest::keyClick(box->GetEdit(), Qt::Key_Return);
    // Without a handler the expression is not calculated: the leading 2 is read and multiplied by
    // the factor 1000, which gives 2000 and not 6000.
    EXPECT_FLOAT_EQ(2000, length->GetRealValue());

    std::vector<std::string> offered;
    bool refuse = false;
    // The handler receives the text after the expression has been calculated, so 2*3 arrives as 6.
    // Its third argument decides whether the value is taken.
    box->OnEditExit = [&](CItem* item, const char* text, bool& accept) {
        EXPECT_EQ(length, item);
        offered.push_back(text);
        accept = !refuse;
        return true;
    };
    Click(CellPoint(length, true));
    TEditEx* edit = box->GetEdit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ("2", edit->GetText());
    EXPECT_TRUE(edit->Transcriptor);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("2*3"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FLOAT_EQ(6000, length->GetRealValue());
    EXPECT_STREQ("6", length->GetText());

    // The owner refuses a text by clearing Accept.
    refuse = true;
    Click(CellPoint(length, true));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("1+1"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ((std::vector<std::string>{"6", "2"}), offered);
    EXPECT_FLOAT_EQ(6000, length->GetRealValue());

    // Passing through the editor leaves the value exactly as it was.
    box->OnEditExit = nullptr;
    wall->SetPrecision(-1);
    wall->SetRealValue(1.2345678f);
    Click(CellPoint(wall, true));
    QTest::keyClick(edit, Qt::Key_Return);
    // Compared exactly, since EXPECT_FLOAT_EQ tolerates a difference of four units in the last
    // place.
    EXPECT_EQ(1.2345678f, wall->GetRealValue());

    // Tab confirms and opens the next line; a press outside commits too.
    Click(CellPoint(length, true));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("4"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FLOAT_EQ(4000, length->GetRealValue());
    // The same editor widget now stands on wall, so it stays visible and the next text goes to
    // that row.
    EXPECT_EQ(box->LineOfItem(wall), box->SelectedLine());
    ASSERT_TRUE(edit->isVisible());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("7"));
    // The click is sent to the window itself, although the box covers this point, so it counts as
    // a press outside the box.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(490, 290));
    EXPECT_FLOAT_EQ(7, wall->GetRealValue());
}

// A page over several elements shows differing values as undefined: an
// emptied editor must leave them so, or every element would get 0.
TEST_F(BoxFixture, AnEmptyCommitKeepsAnUndefinedValue)
{
    for (const bool withHandler : {false, true}) {
        int offered = 0;
        box->OnEditExit = nullptr;
        if (withHandler)
            box->OnEditExit = [&](CItem*, const char*, bool&) { ++offered; return true; };
        length->SetUndefined(true);
        length->SetText("");
        Click(CellPoint(length, true));
        TEditEx* edit = box->GetEdit();
        ASSERT_TRUE(edit->isVisible()) << withHandler;
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(edit->isVisible()) << withHandler;
        EXPECT_TRUE(length->IsUndefined()) << withHandler;
        // A row without text may report null or an empty string. Both are accepted here, and the
        // conversion is needed because EXPECT_STREQ tells them apart.
        EXPECT_STREQ("", length->GetText() ? length->GetText() : "") << withHandler;
        EXPECT_EQ(0, offered) << withHandler;
        EXPECT_TRUE(box->ApplyValues()) << withHandler;
        EXPECT_FLOAT_EQ(1500, lengthVar) << withHandler;
        EXPECT_TRUE(dialogs.Messages.empty()) << withHandler;
    }
}

TEST_F(BoxFixture, ApplyValuesChecksThenStores)
{
    length->SetValueText("20"); // 20 m is beyond 10000 mm
    // Folded beforehand, so that length has no line and ApplyValues must unfold geo to select it.
    box->ToggleExpand(0);
    EXPECT_FALSE(box->ApplyValues());
    EXPECT_TRUE(geo->IsExpanded());
    EXPECT_EQ(box->LineOfItem(length), box->SelectedLine());
    ASSERT_EQ(1u, dialogs.Messages.size());
    // The message names the header with the child in brackets and gives the limits in base units,
    // 10000 and not 10.
    EXPECT_TEXT_EQ("Геометрия (Длина)\nНарушение диапазона\n0 < Значение <= 10000", dialogs.Messages[0].text);
    EXPECT_EQ(mbOk | mbIconWarning, dialogs.Messages[0].flags);
    EXPECT_FLOAT_EQ(1500, lengthVar);

    length->SetValueText("5");
    name->SetText("Отвод");
    yesNo->SetYesNo(true);
    color->SetColor(0x00FF00);
    wall->SetValueText("2.25");
    EXPECT_TRUE(box->ApplyValues());
    EXPECT_FLOAT_EQ(5000, lengthVar);
    // Rounded to the one decimal set for wall: 2.25 becomes 2.3.
    EXPECT_FLOAT_EQ(2.3f, wallVar);
    EXPECT_STREQ("Отвод", nameVar);
    EXPECT_EQ(1, flagVar);
    EXPECT_EQ(0x00FF00, colorVar);
}

TEST_F(BoxFixture, ReadOnlyHeadersAndDialogMode)
{
    // Read-only on a header covers its children: 20 m would break the range, yet the check passes
    // and lengthVar is not written.
    geo->SetReadOnly(true);
    length->SetValueText("20");
    EXPECT_TRUE(box->ApplyValues());
    EXPECT_FLOAT_EQ(1500, lengthVar);
    geo->SetReadOnly(false);

    length->SetRealValue(RealNotGiven());
    // A value that is not given passes outside dialog mode and leaves the row undefined. With
    // dialog mode on, the same row is refused with a message.
    EXPECT_TRUE(box->ApplyValues());
    EXPECT_TRUE(length->IsUndefined());
    box->SetDialogMode(true);
    EXPECT_FALSE(box->ApplyValues());
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Геометрия (Длина)\nНеверный формат вещественного числа!", dialogs.Messages[0].text);
}

// A header with an editor is checked like a child row. Its message carries just the caption,
// without a second name in brackets, and both limits are inclusive because the last two range
// arguments are 1.
TEST_F(BoxFixture, AHeaderCarriesItsOwnValue)
{
    CHeader* count = box->AddHeader("Количество", isEdit, itInteger, nullptr, 1);
    count->SetIntRange(1, 5, 1, 1);
    count->SetText("9");
    box->Rebuild();
    EXPECT_FALSE(box->ApplyValues());
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_TEXT_EQ("Количество\nНарушение диапазона\n1 <= Значение <= 5", dialogs.Messages[0].text);
    EXPECT_EQ(box->LineOfItem(count), box->SelectedLine());
}

TEST_F(BoxFixture, LookupsAndBulkFlags)
{
    wall->Id = 12;
    EXPECT_EQ(wall, box->FindItemById(12));
    EXPECT_EQ(length, box->FindItemByData(&lengthVar));
    // The search by name covers headers as well as children and is case-sensitive, so the
    // lower-case spelling below finds null.
    EXPECT_EQ(misc, box->FindItemByName("Прочее"));
    EXPECT_EQ(color, box->FindItemByName("Цвет"));
    EXPECT_EQ(nullptr, box->FindItemByName("цвет"));
    box->SetAllReadOnly(true);
    box->SetAllUndefined(true);
    for (CItem* item : Lines()) {
        EXPECT_TRUE(item->GetReadOnly());
        EXPECT_TRUE(item->IsUndefined());
    }
    // A read-only value opens no button.
    Click(CellPoint(yesNo, true));
    EXPECT_FALSE(box->GetButton()->isVisible());
    box->Clear();
    EXPECT_EQ(0, box->count());
    EXPECT_EQ(0, box->GetHeaderCount());
}

TEST_F(BoxFixture, YesNoAndColourButtons)
{
    Click(CellPoint(yesNo, true));
    ASSERT_TRUE(box->GetButton()->isVisible());
    // Opens the list for the selected row. The entry index equals the stored flag, so entry 0 is
    // current while the flag is false.
    box->ButtonClick();
    TPickList* list = box->GetPickList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(2, list->count());
    EXPECT_TEXT_EQ("Нет", list->GetEntry(0));
    EXPECT_TEXT_EQ("Да", list->GetEntry(1));
    EXPECT_EQ(0, list->currentRow());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(yesNo->GetYesNo());
    EXPECT_STREQ("Да", yesNo->GetText());
    EXPECT_FALSE(list->isVisible());

    int buttonClicks = 0;
    box->OnBtnClick = [&](CItem* item) {
        EXPECT_EQ(color, item);
        ++buttonClicks;
        return true;
    };
    dialogs.ColorChosen = true;
    dialogs.ColorAnswer = 0x12345678;
    Click(CellPoint(color, true));
    box->GetButton()->click();
    ASSERT_EQ(1u, dialogs.ColorAsked.size());
    EXPECT_EQ(0x0000FFu, dialogs.ColorAsked[0]);
    // The top byte of the answer is dropped: 0x12345678 becomes 0x345678.
    EXPECT_EQ(0x345678, color->GetColor());
    EXPECT_EQ(1, buttonClicks);
    EXPECT_FALSE(box->GetButton()->isVisible());
}

TEST_F(BoxFixture, PickListsOpenUnderTheCellAndStayOnTheScreen)
{
    CItem* kind = misc->AddItem("Тип", isPickList, itNone, nullptr, 1);
    box->Rebuild();
    // Fills the list when it opens: a narrow disabled entry, and one wide enough to push the list
    // beyond the cell's 200 pixels.
    box->OnCreateList = [](CItem*, TPickList* list) {
        list->AddEntry("короткий");
        list->AddEntry(std::string(25, 'W').c_str());
        list->SetItemDisabled(0, true);
        return true;
    };
    Click(CellPoint(kind, true));
    box->ButtonClick();
    TPickList* list = box->GetPickList();
    ASSERT_TRUE(list->isVisible());
    const QRect line = box->visualItemRect(box->item(box->LineOfItem(kind)));
    const QPoint cellLeft = box->viewport()->mapToGlobal(QPoint(box->GetNameWidth() + 1, line.bottom() + 1));
    EXPECT_GT(list->width(), 500 - box->GetNameWidth());
    EXPECT_EQ(cellLeft.x(), list->x());
    // Two entries and half a row: 2 * 17 + 8 = 42 at a row height of 17.
    EXPECT_EQ(2 * box->GetRowHeight() + box->GetRowHeight() / 2, list->height());
    // A disabled entry cannot be picked.
    box->PickListClick(0);
    EXPECT_EQ(nullptr, kind->GetText());
    box->PickListClick(1);
    EXPECT_EQ(std::string(25, 'W'), kind->GetText());

    // Near the screen's right edge the list ends at the cell's right edge.
    const QRect screen = window.screen()->geometry();
    // The window now ends near the screen's right edge, which leaves about 200 pixels from the
    // divider on, too few for the wide entry.
    window.move(screen.right() - 500, window.y());
    Click(CellPoint(kind, true));
    box->ButtonClick();
    ASSERT_TRUE(list->isVisible());
    const int cellRight = box->viewport()->mapToGlobal(QPoint(box->viewport()->width(), 0)).x();
    EXPECT_EQ(cellRight, list->x() + list->width());
}

TEST_F(BoxFixture, HintsShowClippedTextsOnly)
{
    CItem* longOne = misc->AddItem(std::string(80, 'W').c_str(), isNone, itText, nullptr, 1);
    longOne->SetText("короткий");
    box->Rebuild();
    // 80 letters W are wider than the caption cell, so the full text comes back. An empty string
    // means no hint: here for a value that fits, for the colour row, and for x = 2 in the expand
    // column.
    EXPECT_EQ(std::string(80, 'W'), box->HintTextAt(CellPoint(longOne, false)));
    EXPECT_EQ("", box->HintTextAt(CellPoint(longOne, true)));
    EXPECT_EQ("", box->HintTextAt(CellPoint(color, true)));
    EXPECT_EQ("", box->HintTextAt(QPoint(2, CellPoint(longOne, false).y())));

    // Moving over the clipped caption shows it in the hint window.
    Mouse(QEvent::MouseMove, CellPoint(longOne, false), Qt::NoButton);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(ToQString(std::string(80, 'W')), QToolTip::text());
    // The tooltip belongs to the application and not to the box, so it could still be showing in
    // the next test.
    QToolTip::hideText();
}

TEST_F(BoxFixture, UnitsGoFirstWhenTheValueIsTooWide)
{
    // Dark pixels in the last 30 pixels of the value cell: where the units stand.
    auto inkAtCellEnd = [&](CItem* item) {
        const QImage image = box->grab().toImage();
        const int y0 = box->visualItemRect(box->item(box->LineOfItem(item))).top();
        int ink = 0;
        // Two pixels are skipped at top and bottom to keep off the grid lines. Their grey 0xA0 has
        // a lightness of 160 and would not count below 128 anyway.
        for (int y = y0 + 2; y < y0 + box->GetRowHeight() - 2; ++y)
            for (int x = 500 - 32; x < 500 - 3; ++x)
                ink += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkAtCellEnd(length), 0); // "1.5" left, "м" right
    // The factor stays 1000, so the shown 1.5 does not change and the lost ink came from the
    // units.
    length->SetUnits("", 1000);
    box->viewport()->update();
    EXPECT_EQ(0, inkAtCellEnd(length));
    // Units alone too wide for the cell, without a text: nothing is drawn.
    length->SetUnits(std::string(60, 'W').c_str(), 1000);
    length->SetText("");
    box->viewport()->update();
    EXPECT_EQ(0, inkAtCellEnd(length));
    // With a text they are cut into the rest of the cell, right-aligned.
    length->SetText("1.5");
    box->viewport()->update();
    EXPECT_GT(inkAtCellEnd(length), 0);
}

TEST_F(BoxFixture, ScrollsByTheProgramCloseTheEditors)
{
    // Forty more rows make 47 lines, about 800 pixels at a row height of 17, so a box 300 pixels
    // high can scroll.
    for (int i = 0; i < 40; ++i)
        misc->AddItem("Строка", isEdit, itText, nullptr, 1);
    box->Rebuild();
    Click(CellPoint(name, true));
    ASSERT_TRUE(box->GetEdit()->isVisible());
    box->scrollToBottom();
    // Once the lines move, an open editor would stand over another row, so it has to close.
    EXPECT_FALSE(box->GetEdit()->isVisible());
}

TEST_F(BoxFixture, FontFromALogicalFontAddsStylesAndSetsTheRowHeight)
{
    TLogFont logFont;
    logFont.Height = -20;
    logFont.Weight = 700;
    logFont.Italic = true;
    logFont.FaceName = "DejaVu Sans";
    box->SetFontFromLogFont(logFont);
    EXPECT_TRUE(box->font().bold());
    EXPECT_TRUE(box->font().italic());
    EXPECT_EQ(20, box->font().pixelSize());
    // The pixel size goes through whole points and back. At 96 pixels per inch, 20 * 72 / 96 = 15
    // and 15 * 96 / 72 = 20, plus 4 makes 24. The divisions are on whole numbers and must keep
    // this order to match at other densities.
    EXPECT_EQ(20 * 72 / box->logicalDpiY() * box->logicalDpiY() / 72 + 4, box->GetRowHeight());
    // Flags are only added: a plain weight keeps the bold face.
    logFont.Weight = 400;
    logFont.Italic = false;
    box->SetFontFromLogFont(logFont);
    EXPECT_TRUE(box->font().bold());
    EXPECT_TRUE(box->font().italic());
}

TEST(AttributeBoxTest, FitTextToWidthCutsFromTheEnd)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QString text = QStringLiteral("abcdefghij");
    EXPECT_EQ(text, FitTextToWidth(metrics, text, 1000));
    EXPECT_EQ(QString(), FitTextToWidth(metrics, QString(), 1));
    // The limit is the exact width of the expected result: a text just as wide as the space still
    // fits.
    const QString cut = FitTextToWidth(metrics, text, metrics.horizontalAdvance(QStringLiteral("abcd...")));
    EXPECT_EQ(QStringLiteral("abcd..."), cut);
    // One letter and the dots are kept even where they do not fit.
    EXPECT_EQ(QStringLiteral("a..."), FitTextToWidth(metrics, text, 1));
}

} // namespace
