// The flange-joint page docked over two joints and in dialog mode: the rows
// the joint type, the calculation switch, the gasket type and creep show,
// the two bolt-count rows, and the gasket chosen from the catalogue.
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "CatalogueFolder.h"
#include "DbfTable.h"
#include "FlLabelForm.h"
#include "Flanc.h"
#include "FlangePage.h"
#include "FrameDlg.h"
#include "FlForms.h"
#include "PageTestFixture.h"
#include "QtText.h"

namespace {

// Docks a TFlangePage over the placed joints, so that a test edits through the page's rows and
// then reads Joints to see what arrived. Many checks look at Joints[0] for one value and Joints[1]
// for another, which shows that an edit reaches both.
class FlangePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Joints = Place<TFlanc>();
        // Dock takes the joints that Place returned, so the two calls cannot change places.
        Page = Dock<TFlangePage>(Joints);
    }
    // The page's own TFlanc, separate from those in Joints. The dialog test writes values here and
    // lets ApplyToElement carry them to another joint.
    TFlanc* Copy() const { return Page->Flanc(); }
    std::vector<TFlanc*> Joints;
    TFlangePage* Page = nullptr;
};

// An item counts as shown only when it and each of its parents are visible, so a visible row
// inside a hidden group gives false. A null item gives true, because the loop body does not run.
bool Shown(const CItem* item)
{
    for (; item != nullptr; item = item->GetParent())
        if (!item->GetVisible())
            return false;
    return true;
}

TEST_F(FlangePageTest, TheJointTypeShowsItsWeightsAndFlangeGroups)
{
    CItem* type = Page->Find(1);
    // The flange groups stay hidden while the calculation is off, whatever the joint type, so it
    // is switched on before the types are tried.
    Pick(Page, Page->RdHeader, 1);
    EXPECT_EQ(1, Joints[1]->FlancRd);
    struct Case {
        int type;
        bool whole, free;
    };
    // Type 0 shows the whole flange's weight and group, type 1 the free flange's, and type 2 both.
    // The type also indexes the names array below, so it must stay within 0 to 2.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
        Pick(Page, type, c.type);
        EXPECT_EQ(c.type, Joints[0]->GetConnectionType());
        const char* const names[] = {"Цельное", "Свободное", "Комбинированное"};
        EXPECT_STREQ(names[c.type], type->GetText());
        EXPECT_EQ(c.whole, Shown(Page->WholeWeight)) << c.type;
        EXPECT_EQ(c.free, Shown(Page->FreeWeight)) << c.type;
        EXPECT_EQ(c.whole, Shown(Page->FlangeHeaders[0])) << c.type;
        EXPECT_EQ(c.free, Shown(Page->FlangeHeaders[1])) << c.type;
    }
    // The last pick changed type 1 to type 2 as one step, so a single undo removes that step and
    // brings type 1 back.
    const int steps = Steps();
    document.Undo();
    EXPECT_EQ(steps - 1, Steps());
    EXPECT_EQ(1, Joints[0]->GetConnectionType());
}

TEST_F(FlangePageTest, TheCalculationSwitchAndTheGasketTypeShowTheirGroups)
{
    // Id 2 is looked up inside GasketHeader, not on the whole page; the entry picked in this row
    // is stored as Gasket.V.Int(1).
    CItem* gasket = Page->GasketHeader->FindById(2);
    ASSERT_NE(nullptr, gasket);
    // Finds a gasket row by its displayed name, so renaming a row on the page means changing the
    // names used here.
    auto row = [&](const char* name) { return Page->GasketHeader->FindByName(name); };
    // Off: only the header, and the ring group for gasket types 2 to 5.
    for (CHeader* group : {Page->LoadHeader, Page->GasketHeader, Page->BoltHeader, Page->WasherHeader,
                           Page->FlangeHeaders[0], Page->FlangeHeaders[1]})
        EXPECT_FALSE(Shown(group)) << group->GetName();
    EXPECT_TRUE(Shown(Page->RdHeader));
    EXPECT_FALSE(Shown(Page->RingHeader));
    Pick(Page, Page->RdHeader, 1);
    for (CHeader* group : {Page->LoadHeader, Page->GasketHeader, Page->BoltHeader, Page->WasherHeader,
                           Page->FlangeHeaders[0]})
        EXPECT_TRUE(Shown(group)) << group->GetName();
    EXPECT_FALSE(Shown(Page->FlangeHeaders[1])) << "a whole-flange joint";

    struct Case {
        int type;
        bool teeth, seating, modulus, ring;
    };
    // Among the types tried, the tooth rows belong to type 0 alone, the seating pressure to type 2
    // alone, the elastic modulus to 0, 1 and 3, and the ring group to 2, 3 and 5. Each column
    // holds both true and false, so a row that is permanently shown or hidden fails somewhere.
    for (const Case c : {Case{0, true, false, true, false}, Case{1, false, false, true, false},
                         Case{2, false, true, false, true}, Case{3, false, false, true, true},
                         Case{5, false, false, false, true}}) {
        Pick(Page, gasket, c.type);
        EXPECT_EQ(c.type, Joints[1]->Gasket.V.Int(1));
        EXPECT_EQ(c.teeth, Shown(row("Количество зубцов"))) << c.type;
        EXPECT_EQ(c.teeth, Shown(row("Шаг зубцов"))) << c.type;
        EXPECT_EQ(c.seating, Shown(row("Удельное давление обжатия"))) << c.type;
        EXPECT_EQ(c.modulus, Shown(row("Модуль упругости"))) << c.type;
        EXPECT_EQ(c.ring, Shown(Page->RingHeader)) << c.type;
    }
    // The text is that of type 5, the last one picked in the loop. The same type is what keeps the
    // ring group shown after the calculation is switched off below.
    EXPECT_STREQ("Фторопластовая", gasket->GetText());
    Pick(Page, Page->RdHeader, 0);
    EXPECT_TRUE(Shown(Page->RingHeader)) << "the ring group does not follow the switch";
    EXPECT_FALSE(Shown(Page->GasketHeader));
}

// With the calculation on, each switch shows its rows: the load mode the
// five loads (no results loaded: only by hand, and editable then), the
// mounting flag its moment, the washers their values, a metric thread hides
// the design and mean diameters, cross-section II the bevel rows.
TEST_F(FlangePageTest, TheLoadMountingWasherThreadAndBevelRowsFollowTheirSwitches)
{
    Pick(Page, Page->RdHeader, 1);
    struct Case {
        CItem* list;
        int entry;
        CItem* row;
        bool shown;
    };
    // The row pointers are collected once, with the calculation already on, and stay in use
    // through all the picks. Each switch is tried hiding its row first and then showing it; for
    // the thread and the bevel it is entry 1 that hides and entry 0 that shows.
    const std::vector<Case> cases = {
        {Page->LoadHeader, 0, Page->Loads[0], false},
        {Page->LoadHeader, 1, Page->Loads[0], true},
        {Page->Find(7), 0, Page->MountingMoment, false},
        {Page->Find(7), 1, Page->MountingMoment, true},
        {Page->WasherHeader, 0, Page->WasherHeader->GetItem(0), false},
        {Page->WasherHeader, 1, Page->WasherHeader->GetItem(0), true},
        {Page->Find(9), 1, Page->ThreadRows.at(0), false},
        {Page->Find(9), 0, Page->ThreadRows.at(0), true},
        {Page->Find(200), 1, Page->BevelRows[0].at(0), false},
        {Page->Find(200), 0, Page->BevelRows[0].at(0), true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.list);
        Pick(Page, c.list, c.entry);
        EXPECT_EQ(c.shown, Shown(c.row)) << c.list->GetName() << " " << c.entry << ": " << c.row->GetName();
    }
    // This relies on the loop: its last pick on LoadHeader was entry 1, loads by hand, and the
    // later cases touch other switches.
    for (CItem* load : Page->Loads)
        EXPECT_FALSE(load->GetReadOnly()) << "typed by hand: " << load->GetName();
    Pick(Page, Page->LoadHeader, 0);
    EXPECT_TRUE(Page->Loads[4]->GetReadOnly()) << "\"Авто\" leaves them to the analysis";
}

TEST_F(FlangePageTest, LongTermStrengthRowsAppearAbove400WithTheSwitch)
{
    // The joints are changed directly and not through the page. The calculation must be on, or the
    // creep rows would be hidden with their groups at any temperature.
    for (TFlanc* joint : Joints) {
        joint->FlancRd = 1;
        joint->Connection.SetInt(1, 1);
    }
    struct Case {
        float temperature;
        int mode;
        bool creep;
    };
    // The limit is strict: 400 with the mode on still hides the rows and 401 shows them. At 450
    // with the mode off they are hidden again, so both conditions are needed.
    for (const Case c : {Case{400.0f, 1, false}, Case{401.0f, 1, true}, Case{450.0f, 0, false}}) {
        for (TFlanc* joint : Joints) {
            joint->Connection.SetReal(6, c.temperature);
            joint->Connection.SetInt(1, c.mode);
        }
        // The page does not learn of values written straight into the joints, so it is loaded
        // again and refreshed before the rows are checked. Both joints were given the same values.
        Page->LoadFromElement(Joints[0]);
        ASSERT_TRUE(Page->Refresh());
        EXPECT_EQ(c.creep, Shown(Page->BoltCreepRows[0])) << c.temperature;
        EXPECT_EQ(c.creep, Shown(Page->CreepRows[0][0])) << c.temperature;
        EXPECT_FALSE(Shown(Page->CreepRows[1][0])) << "the free flange of a whole-flange joint";
    }
}

TEST_F(FlangePageTest, RangesOfTheWeightAndStrengthRows)
{
    Pick(Page, Page->RdHeader, 1);
    // Type 2 shows the groups of both flanges together with both weights, so the rows in the table
    // below are on screen.
    Pick(Page, Page->Find(1), 2);
    CHeader* whole = Page->FlangeHeaders[0];
    struct Case {
        CItem* row;
        const char* text;
        bool accepted;
    };
    // Here false means that no undo step was added, either because the text was refused or because
    // the value did not change. The order matters: the first bolt count of 0 equals the starting
    // value, and would count as a change if it came after the 8.
    const Case cases[] = {
        {Page->Overload, "0.9", false},
        {Page->Overload, "1.2", true},
        {Page->BoltCount, "0", false}, // as before
        {Page->BoltCount, "8", true},
        {Page->BoltCount2, "0", false},
        {Page->BoltHeader->FindByName("Диаметр резьбы"), "11", false},
        {Page->BoltHeader->FindByName("Диаметр резьбы"), "16", true},
        {whole->FindByName("Коэффициент запаса по пределу прочности при расч. темп. (0 - по нормам)"), "0.5", false},
        {whole->FindByName("Коэффициент запаса по пределу прочности при расч. темп. (0 - по нормам)"), "1.5", true},
        {whole->FindByName("Коэффициент запаса по пределу прочности при расч. темп. (0 - по нормам)"), "0", true},
        {Page->BoltHeader->FindByName("Коэффициент запаса по пределу текучести при норм. темп."), "0", false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.row);
        // The steps are counted anew for each case, so an accepted entry adds exactly one to
        // whatever the earlier cases left.
        const int before = Steps();
        Type(Page, c.row, c.text);
        EXPECT_EQ(c.accepted ? before + 1 : before, Steps()) << c.row->GetName() << " " << c.text;
    }
    // The 8 typed in the weight group's row is still there, as the 0 typed afterwards in the bolt
    // group's row was refused.
    EXPECT_EQ(8, Joints[1]->GetBoltCount());
    EXPECT_STREQ("8", Page->BoltCount2->GetText()) << "both rows edit the same value";
    // The safety factor went to 1.5 and then to 0, which is accepted as the value meaning "by the
    // norms"; the last one stays.
    EXPECT_EQ(0.0f, Joints[1]->Whole.V.Real(28));
    // The weight group's row takes a count of 0, which the bolt group refuses.
    const int before = Steps();
    Type(Page, Page->BoltCount, "0");
    EXPECT_EQ(before + 1, Steps());
    EXPECT_EQ(0, Joints[1]->GetBoltCount());
    EXPECT_STREQ("0", Page->BoltCount2->GetText());
}

TEST_F(FlangePageTest, InTheDialogTheBoltRowsFollowEachOtherAndOkGivesBothFlangesTheBolts)
{
    Pick(Page, Page->RdHeader, 1);
    // From here the page works in dialog mode, and each bolt-count row must copy its value to the
    // other. They are tried in both directions, 12 one way and 16 the other.
    Page->SetEmbedded(true);
    Type(Page, Page->BoltCount2, "12");
    EXPECT_STREQ("12", Page->BoltCount->GetText());
    Type(Page, Page->BoltCount, "16");
    EXPECT_STREQ("16", Page->BoltCount2->GetText());
    // Switched off, the calculation's empty inputs are not checked at OK.
    Pick(Page, Page->RdHeader, 0);
    // The two flanges get different values in slot 22, so that the result shows which one wins:
    // the whole flange's 90 replaces the free flange's 70.
    Copy()->Whole.V.SetReal(22, 90.0f);
    Copy()->Free.V.SetReal(22, 70.0f);
    ASSERT_TRUE(Page->Validate()) << (dialogs.Boxes.empty() ? "" : dialogs.Boxes.back());
    // Counted after the edits above, so the comparison covers ApplyToElement alone. The joint it
    // fills is a local one outside the document, and no undo step may appear.
    const int steps = Steps();
    TFlanc joint;
    Page->ApplyToElement(&joint);
    EXPECT_EQ(steps, Steps());
    EXPECT_EQ(16, joint.Whole.V.Int(6));
    EXPECT_EQ(16, joint.Free.V.Int(6));
    EXPECT_EQ(90.0f, joint.Whole.V.Real(22));
    EXPECT_EQ(90.0f, joint.Free.V.Real(22));
}

TEST_F(FlangePageTest, TheWeightsLockLeavesTheCalculationInputsEditable)
{
    auto* page = new TFlangePage();
    // Owned takes over the new page and drops whatever it held before, so the rest of the test
    // goes through the local pointer and not through Page.
    Owned.reset(page);
    // The lock is set before InitRows because the rows are checked right after it, with no refresh
    // between. BoltCount2 is locked too, although it stands in the bolt group: it edits the same
    // count as the weight group's row.
    page->WeightsLock = true;
    page->InitRows();
    for (CItem* row : {page->WholeWeight, page->Overload, page->BoltCount, page->BoltCount2})
        EXPECT_TRUE(row->GetReadOnly()) << row->GetName();
    EXPECT_FALSE(page->BoltHeader->FindByName("Диаметр резьбы")->GetReadOnly());
    EXPECT_FALSE(page->GasketOuter->GetReadOnly());
}

// "Авто" takes the loads the opener computed into both joints as one step.
TEST_F(FlangePageTest, TheAutomaticLoadModeTakesTheComputedLoads)
{
    Pick(Page, Page->RdHeader, 1);
    // The mode is first put to 1, by hand, so that the later pick of 0 is a real change and gives
    // a step.
    Pick(Page, Page->LoadHeader, 1);
    for (TFlanc* joint : Joints)
        ASSERT_EQ(1, joint->Connection.Int(4)) << "set by hand";
    // Five different numbers, so that two loads stored in each other's place would be noticed. The
    // first two go to Connection.Real(6) and Real(7), the other three to Loads.V.Real(1) to
    // Real(3).
    const float computed[5] = {250.0f, 20.0f, 1.6f, 3.5f, 0.7f};
    std::copy(computed, computed + 5, Page->AutoLoads);
    Page->HasAutoLoads = true;
    const int before = Steps();
    Pick(Page, Page->LoadHeader, 0);
    // The mode and the five loads, in both joints, make up one step together.
    EXPECT_EQ(before + 1, Steps());
    for (TFlanc* joint : Joints) {
        EXPECT_EQ(0, joint->Connection.Int(4));
        EXPECT_FLOAT_EQ(250.0f, joint->Connection.Real(6));
        EXPECT_FLOAT_EQ(20.0f, joint->Connection.Real(7));
        EXPECT_FLOAT_EQ(1.6f, joint->Loads.V.Real(1));
        EXPECT_FLOAT_EQ(3.5f, joint->Loads.V.Real(2));
        EXPECT_FLOAT_EQ(0.7f, joint->Loads.V.Real(3));
    }
    EXPECT_FLOAT_EQ(250.0f, Page->Loads[0]->GetRealValue());
    // The calculation's rows discard no results: with results loaded the
    // pick asks nothing and takes the loads again.
    Pick(Page, Page->LoadHeader, 1);
    // 300 differs from the 250 taken earlier, so finding it in the joint proves that the loads
    // were taken again and not merely left there.
    Page->AutoLoads[0] = 300.0f;
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    // Without loaded results the empty question list below would prove nothing, so the test stops
    // here if there are none.
    ASSERT_TRUE(document.HasAnyResults());
    shell.Questions.clear();
    Pick(Page, Page->LoadHeader, 0);
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_TRUE(document.HasAnyResults());
    EXPECT_FLOAT_EQ(300.0f, Joints[0]->Connection.Real(6));
    document.DestroyAllResults();
}

// The gasket catalogue: a list naming one table of executions, with the
// case of the names as a file system that ignores it may have them.
class GasketCatalogueTest : public FlangePageTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the catalogue is created under Folder.
        FlangePageTest::SetUp();
        Root() = std::filesystem::path(Folder) / "db";
        std::filesystem::create_directories(Root() / "flanges");
        Table(Root() / "flanges" / "fllabel.DBF",
              {{"ПОН", "ГОСТ", "Pon.dbf"}, {"ПМБ", "ГОСТ", "pmb.dbf"}, {"Нет", "", "none.dbf"},
               {"Вне", "", "..\\flanges\\PON.DBF"}});
        // The list above writes "Pon.dbf" where the file is "PON.DBF", so a lookup has to ignore
        // case. In each row here the third text is the pressure, the fourth the outer and the
        // fifth the inner diameter: 40, 107 and 57 for "1-50".
        Table(Root() / "flanges" / "PON.DBF", {{"1-50", "50", "40", "107", "57"}, {"1-80", "80", "40", "142", "89"}});
        Table(Root() / "flanges" / "PMB.dbf", {{"2-25", "25", "10", "60", "30", "3"}});
        SetCatalogueFolderSource([] { return Root().string(); });
    }
    void TearDown() override
    {
        // The folder source is set outside the fixture and would otherwise stay in force for the
        // tests that run next.
        SetCatalogueFolderSource(nullptr);
        FlangePageTest::TearDown();
    }
    // A static function, so the source's lambda can reach the path without capturing the fixture.
    // The path is shared by the tests of the class and assigned anew in each SetUp.
    static std::filesystem::path& Root()
    {
        static std::filesystem::path root;
        return root;
    }
    // Writes a table of text fields named F1, F2 and so on. The first row fixes the number of
    // fields, so no later row may be longer; the name has one digit, which allows nine fields.
    // Texts must fit in 20 characters: the longest, the path in the list's fourth row, has 18.
    static void Table(const std::filesystem::path& file, std::vector<std::vector<const char*>> rows)
    {
        CDbfTable dbf(file.string(), true);
        for (std::size_t f = 0; f < rows[0].size(); ++f)
            ASSERT_TRUE(dbf.AddField(std::string("F") + char('1' + f), 'C', 20, 0));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_TRUE(dbf.AppendRecord());
            for (std::size_t f = 0; f < rows[r].size(); ++f)
                ASSERT_TRUE(dbf.SetFieldText(static_cast<int>(r), static_cast<int>(f), rows[r][f]));
        }
        ASSERT_TRUE(dbf.Save());
    }
};

// Double-clicks entry `entry` of the list the next modal window shows.
void DoubleClickInNextModal(int entry)
{
    // The timer fires once an event loop runs, which is that of the window opened next, so this
    // must be called before the window opens. The entry is captured by value because the function
    // has returned by then.
    QTimer::singleShot(0, [entry] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, modal);
        auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ASSERT_NE(nullptr, tree);
        ASSERT_LT(entry, tree->topLevelItemCount());
        // The entry is made current before the signal, because the double-click handling works on
        // the selected entry and does nothing without one.
        tree->setCurrentItem(tree->topLevelItem(entry));
        emit tree->itemDoubleClicked(tree->topLevelItem(entry), 0);
    });
}

TEST_F(GasketCatalogueTest, TheWindowsTakeTheDoubleClickedExecution)
{
    TFlLabelTable form;
    // The folder and file are asked for in another case than on disk, and with a backslash, so
    // Open succeeds only if the lookup copes with both.
    form.SetFileName(ResolveCatalogueFile("FLANGES\\FLLABEL.dbf"));
    ASSERT_TRUE(form.Open());
    // The executions window opens from inside the list's loop.
    QTimer::singleShot(0, [] {
        // Queued before the double click below, since that emit does not return until the
        // executions window has closed. The inner timer runs in that window's loop and takes entry
        // 1 of "PON.DBF", the "1-80" with diameters 142 and 89.
        DoubleClickInNextModal(1);
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, modal);
        auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        tree->setCurrentItem(tree->topLevelItem(0));
        emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
    });
    ASSERT_TRUE(RunFlLabelForm(form, nullptr));
    EXPECT_FLOAT_EQ(142.0f, form.OuterDiameter);
    EXPECT_FLOAT_EQ(89.0f, form.InnerDiameter);
}

// The page's own windows: a grade whose table is missing or lies outside the
// folder shows the error and leaves the grade window open; then a grade with
// the pressure 10 kgf/cm2 gives 0.981 MPa.
TEST_F(GasketCatalogueTest, TheButtonOpensTheGradeAndExecutionWindows)
{
    Pick(Page, Page->RtmHeader, 1);
    bool listed = false;
    // ButtonClick at the end blocks until the windows close, so the steps to perform in them are
    // queued beforehand. The flag listed shows afterwards that the grade window did open and these
    // checks ran.
    QTimer::singleShot(0, [&] {
        auto* grades = dynamic_cast<TFlLabelForm*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, grades);
        listed = true;
        EXPECT_EQ(" Прокладки плоские эластичные ГОСТ 15180-86", FromQString(grades->windowTitle()));
        EXPECT_EQ(103450, grades->HelpContext);
        ASSERT_EQ(4, grades->ListView1->topLevelItemCount());
        EXPECT_EQ("ГОСТ", FromQString(grades->ListView1->topLevelItem(1)->text(1)));
        // No selection: nothing happens.
        grades->ListView1->clearSelection();
        grades->ListView1DblClick();
        EXPECT_TRUE(dialogs.Boxes.empty());
        // Entry 2 names a file that does not exist, and entry 3 a path that climbs out of the
        // folder with "..". Each must add one message and leave the window visible.
        for (int refused : {2, 3}) {
            grades->ListView1->setCurrentItem(grades->ListView1->topLevelItem(refused));
            grades->ListView1DblClick();
            EXPECT_TRUE(grades->isVisible()) << refused;
        }
        ASSERT_EQ(2u, dialogs.Boxes.size());
        EXPECT_EQ("Ошибка при открытии базы данных " + (Root() / "flanges" / "none.dbf").string(),
                  dialogs.Boxes[0]);
        // A result of 0 means that the message begins with this text; the path after it is not
        // compared.
        EXPECT_EQ(0u, dialogs.Boxes[1].find("Ошибка при открытии базы данных "));
        QTimer::singleShot(0, [] {
            auto* executions = dynamic_cast<TFlForm*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, executions);
            EXPECT_EQ("Выбор исполнения", FromQString(executions->windowTitle()));
            // Field 1 is not shown: the designation, then fields 3 to 6.
            QTreeWidgetItem* item = executions->ListView1->topLevelItem(0);
            ASSERT_NE(nullptr, item);
            // "PMB.dbf" has six fields and one is left out, which gives five columns; text(4) is
            // therefore the sixth field, "3".
            EXPECT_EQ(5, executions->ListView1->columnCount());
            EXPECT_EQ("2-25", FromQString(item->text(0)));
            EXPECT_EQ("10", FromQString(item->text(1)));
            EXPECT_EQ("3", FromQString(item->text(4)));
            executions->ListView1->setCurrentItem(item);
            executions->ListView1DblClick();
        });
        grades->ListView1->setCurrentItem(grades->ListView1->topLevelItem(1));
        grades->ListView1DblClick();
    });
    CItem* button = Page->RtmHeader->FindById(1005);
    // ButtonClick acts on the selected line, so the button's line is selected first.
    Page->AttributeBox->SelectLine(Page->AttributeBox->LineOfItem(button));
    Page->AttributeBox->ButtonClick();
    EXPECT_TRUE(listed);
    EXPECT_EQ(60.0f, Joints[0]->FlancDHG);
    EXPECT_EQ(30.0f, Joints[1]->FlancDBG);
    EXPECT_EQ(0.981f, Joints[0]->FlancPF);
}

TEST_F(GasketCatalogueTest, TheGasketComesFromTheCatalogue)
{

    Pick(Page, Page->RtmHeader, 1);
    EXPECT_TRUE(Shown(Page->GasketOuter));
    // Replaces the windows with a direct choice of the first grade and its first execution, "1-50"
    // of "PON.DBF". Returning true reports that a choice was made.
    Page->ShowGasketForm = [](TFlLabelTable& form) { return form.ChooseExecution(0, 0); };
    CItem* button = Page->RtmHeader->FindById(1005);
    Page->AttributeBox->SelectLine(Page->AttributeBox->LineOfItem(button));
    Page->AttributeBox->ButtonClick();
    EXPECT_FLOAT_EQ(107.0f, Joints[0]->FlancDHG);
    EXPECT_FLOAT_EQ(57.0f, Joints[1]->FlancDBG);
    // The table's 40 is multiplied by 0.0981, which gives 3.924.
    EXPECT_FLOAT_EQ(40.0f * 0.0981f, Joints[1]->FlancPF);
    EXPECT_STREQ("107", Page->GasketOuter->GetText());

    // A catalogue that cannot be opened: the message, the values kept.
    std::filesystem::remove(Root() / "flanges" / "fllabel.DBF");
    dialogs.Boxes.clear();
    // The button's line is still selected from the first click. The boxes were cleared just
    // before, so the one message counted below comes from this click.
    Page->AttributeBox->ButtonClick();
    ASSERT_EQ(1u, dialogs.Boxes.size());
    EXPECT_EQ(0u, dialogs.Boxes[0].find("Ошибка при открытии базы данных "));
    EXPECT_FLOAT_EQ(107.0f, Joints[0]->FlancDHG);
}

TEST_F(FlangePageTest, OkInTheFrameDialogGivesBothFlangesTheBoltsTyped)
{
    TFlanc joint;
    joint.Whole.V.SetReal(22, 85.0f);
    auto* page = new TFlangePage();
    // Queued before RunPageDialog, whose loop runs it. The dialog is fetched inside the timer
    // because page->window() is the dialog only once the page has been placed in it.
    QTimer::singleShot(0, [&] {
        auto* dialog = static_cast<TFrameDlg*>(page->window());
        Type(page, page->BoltCount, "24");
        QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(RunPageDialog(page, joint));
    EXPECT_EQ(24, joint.Whole.V.Int(6));
    EXPECT_EQ(24, joint.Free.V.Int(6));
    // The free flange takes the whole flange's 85 in slot 22, just as both take the 24 bolts.
    EXPECT_EQ(85.0f, joint.Free.V.Real(22));
}

} // namespace

namespace {

// Results kept («Нет»): the joint type picked and a weight typed are refused;
// both joints, the row texts and the undo list stay as they were.
TEST_F(FlangePageTest, AChangeWhoseResultsAreKeptIsRefused)
{
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_TRUE(document.HasAnyResults());
    // One No for each of the two edits below, the type picked and the weight typed; the two
    // questions counted later match them.
    shell.Answers = {IDNO, IDNO};
    shell.Questions.clear();
    // The weights are written straight into the joints, so the page is docked again to load them.
    // Rows must be looked up on the new page, which is why Find comes after it.
    Joints[0]->FlancWeightFcel = Joints[1]->FlancWeightFcel = 3.0f;
    Page = Dock<TFlangePage>(Joints);
    CItem* type = Page->Find(1);
    const std::int32_t before = Joints[0]->GetConnectionType();
    // The texts are copied into strings, so they still hold the old wording when the row is asked
    // again after the refusal.
    const std::string text = type->GetText();
    const std::string weight = Page->WholeWeight->GetText();
    // Picks a type other than the present one, since picking the same type would change nothing: 1
    // goes to 0, and 0 or 2 goes to 1.
    Pick(Page, type, before == 1 ? 0 : 1);
    Type(Page, Page->WholeWeight, "12");
    EXPECT_EQ(2u, shell.Questions.size());
    EXPECT_TRUE(document.HasAnyResults());
    for (TFlanc* joint : Joints) {
        EXPECT_EQ(before, joint->GetConnectionType());
        EXPECT_EQ(3.0f, joint->FlancWeightFcel);
    }
    // The page's copy must go back as well, not only the joints, or the page would hold a type
    // that the document refused.
    EXPECT_EQ(before, Copy()->GetConnectionType());
    EXPECT_EQ(text, type->GetText());
    EXPECT_EQ(weight, Page->WholeWeight->GetText());
    EXPECT_EQ(0, Steps());
}

} // namespace
