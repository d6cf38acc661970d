// The support and node pages of the input panel in the started program on
// the example: one docked page per support kind, an edit on it as one step,
// the node page of a tee or cut-in, and new units on pages shown before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QFrame>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Amort.h"
#include "AttributeBox.h"
#include "EditEx.h"
#include "Elbow.h"
#include "ElementSheet.h"
#include "FloatEdit.h"
#include "Item.h"
#include "MainFormFixture.h"
#include "MainRefresh.h"
#include "MertvOpor.h"
#include "MeasureListBox.h"
#include "Node.h"
#include "OptionsDlg.h"
#include "PanelVvoda.h"
#include "Podvesk.h"
#include "PodveskPage.h"
#include "ProjectView.h"
#include "Prug.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "UnitTables.h"
#include "UpOpor.h"

namespace {

// Opens the example in a shown main window and picks one section inside a run as the place to work
// on. Tests put a single support there with Place, which also selects it and refreshes the panel,
// and then look at the page docked for its kind. Supports taken off are kept in Removed and not
// deleted at once.
class PanelSupportPagesTest : public MainFormTest {
protected:
    void Open()
    {
        StartProject({Example()});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_NE(nullptr, InputPanel);
        // The support pages are docked on this tab, so it is made current before a test measures
        // or types on them.
        InputPanel->PageControl->setCurrentWidget(InputPanel->tbsSection);
        // Takes the first segment that starts strictly between the two ends of its run and away
        // from a node, so that no node page gets mixed up with the support pages. Once Middle is
        // set, the null check lets the rest of the loops pass without effect.
        for (TSuperElement* run : document->GetRuns())
            for (TSegment* segment : run->GetSegments())
                if (Middle == nullptr && segment->GetStartIndex() > 0 &&
                    segment->GetStartIndex() < run->GetSectionCount() - 1 &&
                    !run->GetSection(segment->GetStartIndex())->IsAtNode())
                    Middle = segment;
        ASSERT_NE(nullptr, Middle);
    }
    // Looked up anew on each call through the run and the start index, so no section pointer is
    // kept between steps.
    TSection* Section() { return Middle->GetRun()->GetSection(Middle->GetStartIndex()); }
    // The section holds only this support, selected, and the panel refreshed.
    template <class T> T* Place()
    {
        TSection* section = Section();
        RemoveSupports(section);
        auto* support = new T();
        section->Elements.Append(support);
        support->AttachToSection(section);
        // A new support must have as many load variants as the document.
        support->SetVariantCount(document->LoadVariants.GetCount());
        // The old selection goes first, then the section and its support are selected, and the
        // refresh comes last so that the panel sees the finished selection.
        document->ClearSelection();
        document->SelectAt(Middle, Middle->GetStartIndex(), 4);
        document->SelectElement(support);
        GetShellServices().UpdateInputPanel();
        return support;
    }
    // Enters a value the way a user does: the line of the item is selected, its editor opened, the
    // old text cleared, the new one typed and Return pressed. The text is in the units the page
    // shows, not in those the model stores.
    void Type(TPrpPage* page, CItem* item, const char* text)
    {
        TAttributeBox* box = page->AttributeBox;
        box->SelectLine(box->LineOfItem(item));
        box->OpenEditor();
        TEditEx* edit = box->GetEdit();
        ASSERT_TRUE(edit != nullptr && edit->isVisible()) << item->GetName();
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The supports taken off a section; the panel may still point at one, so
    // they live until the window has gone.
    void RemoveSupports(TSection* section)
    {
        // Walks over a copy of the list, because Remove changes the original during the loop.
        // Elements that are not supports stay on the section.
        for (TElement* element : std::vector<TElement*>(section->Elements.begin(), section->Elements.end()))
            if (dynamic_cast<TSupport*>(element) != nullptr) {
                section->Elements.Remove(element);
                // From here on Removed owns the element, so it must be handed over once only and
                // no longer be in a section's list.
                Removed.emplace_back(element);
            }
    }
    // A member and not a local of the helper: googletest destroys the fixture only after TearDown
    // has run.
    std::vector<std::unique_ptr<TElement>> Removed;
    TSegment* Middle = nullptr;
};

// On the laptop screen the docked spring page shows all its lines: the
// panel scrolls to them, the box keeps none out of sight; brought up, the
// page is scrolled into sight.
TEST_F(PanelSupportPagesTest, TheDockedPageShowsEveryLineOfItsBox)
{
    Open();
    form->resize(1280, 800);
    Place<TPrug>();
    // Lets the pending layout of the newly docked page take place before its lines are measured.
    QCoreApplication::processEvents();
    TPrpPage* page = InputPanel->GetDockedSupportPage(207);
    ASSERT_NE(nullptr, page);
    TAttributeBox* box = page->AttributeBox;
    // Makes sure the box has enough lines for the fit below to mean something.
    ASSERT_GE(box->count(), 10);
    // If the last row ends inside the viewport and does not start above its top edge, the box
    // needs no scrolling of its own to show it.
    const QRect last = box->visualItemRect(box->item(box->count() - 1));
    EXPECT_LE(last.bottom(), box->viewport()->height()) << box->count() << " lines in " << box->height();
    EXPECT_GE(last.top(), 0);

    // Brought up from another tab (a double click on the support): the
    // section tab, scrolled so that the page's title is in sight.
    InputPanel->PageControl->setCurrentWidget(InputPanel->tbsGeom);
    GetShellServices().ShowSupportPage();
    QTest::qWait(50);
    EXPECT_EQ(InputPanel->tbsSection, InputPanel->PageControl->currentWidget());
    // A QScrollArea puts its content into a viewport widget, so the area itself is two parents up
    // from the panel.
    auto* scroller = qobject_cast<QScrollArea*>(InputPanel->parentWidget()->parentWidget());
    ASSERT_NE(nullptr, scroller);
    // The title's rectangle is moved into viewport coordinates, so contains asks for the whole
    // title to be in sight and not just a part of it.
    const QRect title(page->Title->mapTo(scroller->viewport(), QPoint(0, 0)), page->Title->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(title)) << title.y() << " in " << scroller->viewport()->height();
}

TEST_F(PanelSupportPagesTest, EachSupportKindShowsItsOwnDockedPageOnce)
{
    Open();
    // Pairs the number under which the panel files a page with a call that places a support of
    // that kind.
    const struct {
        int Kind;
        std::function<TSupport*()> Place;
    } kinds[] = {{202, [this] { return Place<TMertvOpor>(); }}, {207, [this] { return Place<TPrug>(); }},
                 {208, [this] { return Place<TPodvesk>(); }},   {209, [this] { return Place<TAmort>(); }},
                 {220, [this] { return Place<TUpOpor>(); }}};
    std::vector<TPrpPage*> first;
    // The first round collects the pages as they appear; the second shows every kind again and
    // expects the same objects, so pages are reused and not built anew.
    for (int round = 0; round < 2; ++round)
        for (const auto& k : kinds) {
            SCOPED_TRACE(k.Kind);
            k.Place();
            TPrpPage* page = InputPanel->GetDockedSupportPage(k.Kind);
            ASSERT_NE(nullptr, page);
            EXPECT_EQ(InputPanel->gbOpors, page->parentWidget());
            // isHidden looks at the page's own state, whatever tab or window it lies in.
            EXPECT_FALSE(page->isHidden());
            // In the first round the pages of kinds not yet placed may not exist, hence the null
            // check; those that do exist must be hidden.
            for (const auto& other : kinds)
                if (other.Kind != k.Kind && InputPanel->GetDockedSupportPage(other.Kind) != nullptr) {
                    EXPECT_TRUE(InputPanel->GetDockedSupportPage(other.Kind)->isHidden()) << other.Kind;
                }
            // k refers into the kinds array, so its distance from the start is the index of its
            // page: kind 207 is second in the table and gives 1.
            if (round == 0)
                first.push_back(page);
            else
                EXPECT_EQ(first[static_cast<std::size_t>(&k - kinds)], page) << "the same object each time";
        }
    // No support: no page.
    Place<TMertvOpor>();
    RemoveSupports(Section());
    GetShellServices().UpdateInputPanel();
    EXPECT_TRUE(InputPanel->GetDockedSupportPage(202)->isHidden());
    // The placement toolbar carries the pipeline window's actions.
    auto* button = InputPanel->tbOpors->findChild<QToolButton*>(QStringLiteral("InsPrugBtn"));
    ASSERT_NE(nullptr, button);
    // The button has to carry an action, as without one a click would start no command.
    EXPECT_NE(nullptr, button->defaultAction());
}

// The example's spring stands where its elbow starts; a click on it makes the
// elbow's middle point current, which must then show and select the spring.
TEST_F(PanelSupportPagesTest, ASpringWhereAnElbowStartsIsReachedFromTheElbowsMiddlePoint)
{
    Open();
    TPrug* spring = nullptr;
    TElbow* elbow = nullptr;
    for (TSuperElement* run : document->GetRuns())
        for (int i = 0; i < run->GetSectionCount() && spring == nullptr; ++i)
            for (TElement* element : run->GetSection(i)->Elements)
                if ((spring = dynamic_cast<TPrug*>(element)) != nullptr) {
                    // Stays null if the spring's section does not belong to an elbow, which the
                    // check below reports as a changed example.
                    elbow = dynamic_cast<TElbow*>(run->GetSection(i)->GetSegment());
                    break;
                }
    ASSERT_NE(nullptr, spring);
    ASSERT_NE(nullptr, elbow) << "the example's spring stands where an elbow starts";
    // The middle point is addressed by the bitwise complement of the start index, so it cannot be
    // mistaken for an ordinary section: a start index of 4 gives -5.
    const std::int32_t middle = ~elbow->GetStartIndex();
    for (const int mode : {2, 6}) {
        SCOPED_TRACE(mode);
        GetActiveProjectView()->SetEditMode(mode);
        document->ClearSelection();
        document->SelectAt(elbow, middle, 4);
        ASSERT_EQ(elbow->GetRun()->GetSection(middle), document->GetCurrentSection());
        // The support stands at the elbow's start and not in the current section, so the search
        // has to look beyond the point it is given.
        EXPECT_EQ(spring, document->FindSectionSupport(document->GetCurrentSection()));
        const auto& selected = document->GetSelectedElements();
        EXPECT_NE(selected.end(), std::find(selected.begin(), selected.end(), spring));
        GetShellServices().UpdateInputPanel();
        TPrpPage* page = InputPanel->GetDockedSupportPage(207);
        ASSERT_NE(nullptr, page);
        EXPECT_FALSE(page->isHidden());
        PlaceElementSheet();
        ASSERT_NE(nullptr, ElementSheet);
        TPrpPage* listed = ElementSheet->FindPage("Пружинная подвеска", false);
        ASSERT_NE(nullptr, listed) << "the «Детали» pages list the spring";
        // The sheet finds the page by its plain name, while the caption adds the number in
        // brackets.
        EXPECT_EQ(std::string("Пружинная подвеска (1)"), listed->GetCaption());
    }
    // Taking the spring off leaves the middle point without a support.
    document->ClearSelection();
    // Taken off the section the spring really stands in, which is not the middle point selected
    // here. The selection is cleared first so that it does not keep naming the spring.
    spring->GetSection()->Elements.Remove(spring);
    Removed.emplace_back(spring);
    document->SelectAt(elbow, middle, 4);
    EXPECT_EQ(nullptr, document->FindSectionSupport(document->GetCurrentSection()));
    GetShellServices().UpdateInputPanel();
    EXPECT_TRUE(InputPanel->GetDockedSupportPage(207)->isHidden());
}

// Every button of the support strip and of the geometry tools shows its whole
// caption inside its bar, however narrow the panel is: the buttons wrap into
// rows.
TEST_F(PanelSupportPagesTest, TheButtonBarsShowEveryCaptionWhole)
{
    Open();
    QWidget* geometry = InputPanel->findChild<QWidget*>(QStringLiteral("GeometryTools"));
    ASSERT_NE(nullptr, geometry);
    // The number of buttons is fixed for each bar, so a command added to or dropped from a bar has
    // to be matched here.
    const struct {
        QWidget* Tab;
        QWidget* Bar;
        std::size_t Buttons;
    } bars[] = {{InputPanel->tbsSection, InputPanel->tbOpors, 12u}, {InputPanel->tbsGeom, geometry, 4u}};
    for (const auto& b : bars) {
        InputPanel->PageControl->setCurrentWidget(b.Tab);
        // 0 leaves the parent at the width it has, and 400 then forces it wider. The order
        // matters, because the minimum width stays set afterwards.
        for (const int width : {0, 400}) {
            SCOPED_TRACE(b.Bar->objectName().toStdString() + " " + std::to_string(width));
            if (width != 0)
                b.Bar->parentWidget()->setMinimumWidth(width);
            // Gives the layout time to wrap the buttons again; the sizes read earlier would belong
            // to the previous width.
            QTest::qWait(100);
            const QRect bar = b.Bar->rect();
            const auto buttons = b.Bar->findChildren<QToolButton*>();
            ASSERT_EQ(b.Buttons, buttons.size());
            for (const QToolButton* button : buttons) {
                SCOPED_TRACE(button->objectName().toStdString());
                EXPECT_FALSE(button->text().isEmpty());
                // The size hint has room for the whole caption, so a button at least that large
                // does not cut it off.
                EXPECT_GE(button->width(), button->sizeHint().width());
                EXPECT_GE(button->height(), button->sizeHint().height());
                EXPECT_TRUE(bar.contains(button->geometry()))
                    << button->x() << "," << button->y() << " in " << bar.width() << "x" << bar.height();
            }
            if (b.Bar == InputPanel->tbOpors) {
                // A separator line lies between the damper and the delete button.
                const auto* sep = b.Bar->findChild<QFrame*>(QStringLiteral("Sep1"));
                const auto* damper = b.Bar->findChild<QToolButton*>(QStringLiteral("InsDamperBtn"));
                const auto* remove = b.Bar->findChild<QToolButton*>(QStringLiteral("DelSupportBtn"));
                ASSERT_TRUE(sep != nullptr && damper != nullptr && remove != nullptr);
                EXPECT_TRUE(sep->isVisible());
                EXPECT_TRUE(bar.contains(sep->geometry()));
                // Geometry is relative to the bar and y grows downwards, so these two checks put
                // the damper's row above the line and the delete button's row below it.
                EXPECT_LE(damper->geometry().bottom(), sep->geometry().top());
                EXPECT_LE(sep->geometry().bottom(), remove->geometry().top());
            }
        }
    }
}

TEST_F(PanelSupportPagesTest, AnEditOnTheDockedPageIsOneStepAndNewUnitsReachHiddenPages)
{
    Open();
    TPodvesk* hanger = Place<TPodvesk>();
    auto* page = static_cast<TPodveskPage*>(InputPanel->GetDockedSupportPage(208));
    ASSERT_NE(nullptr, page);
    // Counted after the hanger was placed, so the difference measures the edit alone.
    const int steps = document->GetUndoList().GetCount();
    Type(page, page->Length, "2000");
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    // The typed number is in the current unit of group 2, and the model holds it multiplied by
    // that unit's factor.
    EXPECT_FLOAT_EQ(2000.0f * PipelineUnitGroups[2].GetCurrentFactor(), hanger->L);
    document->Undo();
    // Undo has to bring back the length the hanger had when it was placed.
    EXPECT_FLOAT_EQ(15000.0f, hanger->L);

    // Another support takes the page's place, which leaves the hanger's page hidden but alive, the
    // state in which the unit change must still reach it.
    Place<TMertvOpor>();
    ASSERT_TRUE(page->isHidden());
    CUnitGroup& force = PipelineUnitGroups[9];
    const int unit = force.GetCurrent();
    // Picks a unit that is sure to differ from the current one: 0 becomes 1 and any other becomes
    // 0.
    force.SetCurrent(unit == 0 ? 1 : 0);
    RefreshUnitDisplays();
    EXPECT_STREQ(force.GetCurrentName(), page->StaticLoad->GetUnits());
    // The unit table is global, so the former unit is put back and the displays refreshed for
    // whatever runs next.
    force.SetCurrent(unit);
    RefreshUnitDisplays();
}

// Units chosen in the options dialog reach the input panel's length edits
// and the docked pages, the hidden ones too.
TEST_F(PanelSupportPagesTest, UnitsChosenInTheOptionsReachTheLengthEditsAndTheDockedPages)
{
    Open();
    // The comma operator makes the order certain: the hanger is placed first, and only then is its
    // page asked for.
    auto* page = static_cast<TPodveskPage*>((Place<TPodvesk>(), InputPanel->GetDockedSupportPage(208)));
    ASSERT_NE(nullptr, page);
    Place<TMertvOpor>();
    ASSERT_TRUE(page->isHidden());
    CUnitGroup& length = PipelineUnitGroups[0]; // "Геометрия"
    CUnitGroup& force = PipelineUnitGroups[9];
    const int lengthUnit = length.GetCurrent(), forceUnit = force.GetCurrent();
    // Stays -1 if no unit has this name. The checks below also refuse index 0 and the unit already
    // in use, since choosing that one would change nothing.
    int metres = -1;
    for (int i = 0; i < length.GetCount(); ++i)
        if (std::string(length.GetUnitName(i)) == "м")
            metres = i;
    ASSERT_GT(metres, 0);
    ASSERT_NE(metres, lengthUnit);
    const int otherForce = forceUnit == 0 ? 1 : 0;
    // Queued first, because the command below blocks until the dialog is closed. For the same
    // reason the locals captured by reference are still alive when the call runs.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            auto* dialog = dynamic_cast<TOptionsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            // Counts only the groups the dialog lists, which turns a table index into a row: group
            // 0 is row 0, while group 9 has as many rows before it as there are listed groups
            // below 9.
            int item = 0;
            for (int i = 0; i < PipelineUnitGroupCount; ++i)
                if (IsOptionsUnitGroup(i)) {
                    if (i == 0)
                        dialog->MeasureListBox1->GetUnitGroup(item)->SetCurrent(metres);
                    if (i == 9)
                        dialog->MeasureListBox1->GetUnitGroup(item)->SetCurrent(otherForce);
                    ++item;
                }
            dialog->OKClick();
        },
        Qt::QueuedConnection);
    document->OptionsCommand();
    EXPECT_EQ(metres, length.GetCurrent());
    TFloatEdit* edit = InputPanel->EditL;
    EXPECT_EQ("м", edit->GetUnitName());
    ASSERT_GT(edit->GetValue(), 0.0f);
    // The value stays in millimetres while the text is in metres, so 2500 should read 2.5. An
    // empty text becomes -1, which cannot match a positive value, and so fails the check where
    // stod would throw.
    EXPECT_NEAR(edit->GetValue() / 1000.0, FromQString(edit->text()).empty() ? -1.0 : std::stod(FromQString(edit->text())),
                1e-3);
    for (TFloatEdit* other : {InputPanel->EditX, InputPanel->EditY, InputPanel->EditZ, InputPanel->EditLp})
        EXPECT_EQ("м", other->GetUnitName());
    EXPECT_STREQ(force.GetUnitName(otherForce), page->StaticLoad->GetUnits());
    // Both groups are put back, as OK changed the global table and not just the dialog's copies.
    length.SetCurrent(lengthUnit);
    force.SetCurrent(forceUnit);
    RefreshUnitDisplays();
}

TEST_F(PanelSupportPagesTest, TheNodePageNamesACutInAndATeeFittingLocksTheGeometry)
{
    Open();
    TSuperElement* run = Middle->GetRun();
    // The tee is made at the node where the run begins, which is the point the loop selects with
    // index 0 of the first segment.
    TTroinik* tee = document->GetOrCreateNode(run->GetStartNode())->GetOrCreateTroinik();
    const struct {
        std::int32_t Form;
        const char* Title;
        bool Geometry;
    } cases[] = {{TeeFormInsert, "Врезка трубы в трубу", true}, {TeeFormDetail, "Тройник", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        // The same tee changes its form between the cases, so the page already docked has to take
        // the new title and not keep the one it was first shown with.
        tee->Form = c.Form;
        document->ClearSelection();
        document->SelectAt(run->GetSegments().front(), 0, 4);
        GetShellServices().UpdateInputPanel();
        TPrpPage* page = InputPanel->GetDockedNodePage(1);
        ASSERT_NE(nullptr, page);
        EXPECT_FALSE(page->isHidden());
        EXPECT_EQ(ToQString(c.Title), page->Title->text());
        // A cut-in leaves the coordinates open for editing, while a tee fitting locks them.
        EXPECT_EQ(c.Geometry, InputPanel->EditX->isEnabled());
    }
}

// A nozzle listed before the tee at the same node: only the tee's page shows.
TEST_F(PanelSupportPagesTest, ATeeAtTheNodeHidesTheNozzlesPage)
{
    Open();
    TSuperElement* run = Middle->GetRun();
    TNode* node = document->GetOrCreateNode(run->GetStartNode());
    // Created before the tee, so the node lists it first and a panel that simply took the first
    // element would show the wrong page.
    ASSERT_NE(nullptr, node->GetOrCreateVessel());
    document->ClearSelection();
    document->SelectAt(run->GetSegments().front(), 0, 4);
    GetShellServices().UpdateInputPanel();
    ASSERT_NE(nullptr, InputPanel->GetDockedNodePage(3));
    EXPECT_FALSE(InputPanel->GetDockedNodePage(3)->isHidden()) << "the nozzle alone shows its page";
    // The selection stays as it was; adding the tee and refreshing must be enough to change the
    // page.
    node->GetOrCreateTroinik()->Form = TeeFormInsert;
    GetShellServices().UpdateInputPanel();
    ASSERT_NE(nullptr, InputPanel->GetDockedNodePage(1));
    EXPECT_FALSE(InputPanel->GetDockedNodePage(1)->isHidden());
    EXPECT_TRUE(InputPanel->GetDockedNodePage(3)->isHidden());
}

} // namespace
