/*
 * Drives real toolbars, tool windows and the customise dialog inside a QMainWindow and checks what
 * becomes of the controls, the saved layout and the lists. TFormFixture builds the window; Build
 * sets a toolbar's contents from letters and Shape reads them back, so an edit is checked as one
 * string. Layout tests go through the manager to a store or ini document and load into a second
 * window or the same one. CustomizeDlgTest adds scripted answers for the name dialog. Settle pumps
 * events where a check depends on layout or docking that Qt brings up to date later.
 */
#include "Toolbar98.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QPixmap>
#include <QTextEdit>
#include <cstdlib>
#include <memory>

#include "Cp1251Assert.h"
#include "CustomDlg.h"
#include "QtAction.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "SettingsStore.h"
#include "IniDocument.h"
#include "ToolbarsManager.h"

namespace {

// A main window as the program builds one: four docks, a manager with the
// catalogue, a toolbar of buttons, a tool window.
struct TFormFixture {
    // The docks, the manager and the bars get the window as parent and so are deleted with it.
    // Their names matter: the layout tests store places under "MainToolbar" and "InputPanelWnd"
    // and refer to docks by "LeftDock" or "BottomDock".
    TFormFixture()
    {
        Window = std::make_unique<QMainWindow>();
        Window->setCentralWidget(new QTextEdit);
        new TDock98(Window.get(), Qt::TopToolBarArea, "TopDock");
        new TDock98(Window.get(), Qt::BottomToolBarArea, "BottomDock");
        new TDock98(Window.get(), Qt::LeftToolBarArea, "LeftDock");
        new TDock98(Window.get(), Qt::RightToolBarArea, "RightDock");
        Actions = new TActionList(Window.get());
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        for (const char* name : {"FileOpen", "FileSave", "ViewZoom", "ViewPan"}) {
            TQtAction* action = Actions->AddAction(name, name);
            action->setIcon(QIcon(pixmap));
            SetActionCategory(action, std::string(name).substr(0, 4) == "File" ? "Файл" : "Вид");
        }
        // Calc has neither icon nor category, which the tests of the text button and of "Нет
        // категории" rely on. The dialog lists it as "Расчёт" and shows the part of the hint after
        // the bar.
        Actions->AddAction("Calc", "Расчёт|тот же")->SetHint("Расчёт|Запуск расчёта");
        Manager = new TToolsbarManager(Window.get());
        Manager->AddActionList(Actions);
        Main = new TToolbar98(Window.get());
        Main->setObjectName(QStringLiteral("MainToolbar"));
        Main->SetCaption("Стандартная");
        // Inserting at ControlCount appends, so Main reads open, save, zoom; ViewPan stays out and
        // serves as the spare command.
        for (const char* name : {"FileOpen", "FileSave", "ViewZoom"})
            Main->AddButton(Manager->FindAction(name), Main->ControlCount());
        Window->addToolBar(Qt::TopToolBarArea, Main);
        Panel = new TToolWindow98(Window.get());
        Panel->setObjectName(QStringLiteral("InputPanelWnd"));
        Panel->setWidget(new QWidget);
        Window->addDockWidget(Qt::LeftDockWidgetArea, Panel);
        Window->resize(800, 600);
        Window->show();
        Settle();
    }
    // The customise dialog works on this window's toolbars, so it is closed while they still
    // exist. The raw pointers below are no longer valid once the window is deleted.
    ~TFormFixture()
    {
        if (TCustomizeDlg* dialog = OpenCustomizeDialog())
            dialog->close();
        Window.reset();
    }
    static void Settle()
    {
        // Handling one event can post another, such as a layout after a show, so one round may not
        // be enough.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    TToolbarButton98* Button(TToolbar98* toolbar, int position) const
    {
        return dynamic_cast<TToolbarButton98*>(toolbar->ControlAt(position));
    }
    // The toolbar's controls as letters: B a button, S a separator, O other.
    static std::string Shape(const TToolbar98* toolbar)
    {
        std::string shape;
        for (int i = 0; i < toolbar->ControlCount(); ++i) {
            QWidget* control = toolbar->ControlAt(i);
            shape += dynamic_cast<TToolbarButton98*>(control) ? 'B' : dynamic_cast<TToolbarSep98*>(control) ? 'S' : 'O';
        }
        return shape;
    }
    void Build(TToolbar98* toolbar, const std::string& shape)
    {
        while (toolbar->ControlCount() > 0)
            toolbar->DeleteControl(0);
        for (const char c : shape) {
            // Every button made here runs ViewPan, so tests that use Build tell buttons apart by
            // pointer, not by action. Any letter but B makes a separator.
            if (c == 'B')
                toolbar->AddButton(Manager->FindAction("ViewPan"), toolbar->ControlCount());
            else
                toolbar->InsertControl(new TToolbarSep98(toolbar), toolbar->ControlCount());
        }
        Settle();
    }
    QPoint Centre(TToolbar98* toolbar, int position) const { return toolbar->ControlAt(position)->geometry().center(); }

    std::unique_ptr<QMainWindow> Window;
    TActionList* Actions;
    TToolsbarManager* Manager;
    TToolbar98* Main;
    TToolWindow98* Panel;
};

// GoogleTest makes a new object for each test, so the base's constructor and destructor give each
// one its own window.
class Toolbar98Test : public testing::Test, public TFormFixture {};

// One call drops at most one leading separator, one trailing one and one from a run. SBSSBS loses
// all three kinds and becomes BSB, while BSSSB still has a pair afterwards, BSSB. A lone S and an
// empty bar must both end empty.
TEST_F(Toolbar98Test, RemoveExtraSeparatorsTakesOneOfEachKindPerCall)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"SBB", "BB"}, {"BBS", "BB"}, {"BSSB", "BSB"}, {"SBSSBS", "BSB"}, {"BSSSB", "BSSB"}, {"S", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        Build(Main, c.before);
        Main->RemoveExtraSeparators();
        EXPECT_EQ(c.after, Shape(Main)) << c.before;
    }
}

TEST_F(Toolbar98Test, IndexesFollowTheControlsUnderThePoint)
{
    const QRect second = Main->ControlAt(1)->geometry();
    const int y = second.center().y();
    // An insert index is a gap between controls: just inside the left edge of control 1 gives 1,
    // just inside its right edge gives 2. Left of the first control gives 0 and right of the last
    // gives 3, the control count.
    EXPECT_EQ(0, Main->InsertIndexAt(Main->ControlAt(0)->geometry().left() - 1, y));
    EXPECT_EQ(1, Main->InsertIndexAt(second.left() + 1, y));
    EXPECT_EQ(2, Main->InsertIndexAt(second.right() - 1, y));
    EXPECT_EQ(3, Main->InsertIndexAt(Main->ControlAt(2)->geometry().right() + 20, y));
    EXPECT_EQ(1, Main->ButtonIndexAt(second.center().x(), y));
    EXPECT_EQ(3, Main->ButtonIndexAt(Main->ControlAt(2)->geometry().right() + 20, y));
}

TEST_F(Toolbar98Test, DroppingTheLastButtonPastTheEndPutsASeparatorBeforeIt)
{
    TToolbarButton98* last = Button(Main, 2);
    const QRect box = last->geometry();
    // The button is already last, so the drop 30 pixels to its right has nowhere to move it and
    // opens a gap instead: BBB becomes BBSB. The same widget stays, is selected, and the bar is
    // marked as customised.
    Main->DropControl({last}, box.right() + 30, box.center().y());
    EXPECT_EQ("BBSB", Shape(Main));
    EXPECT_EQ(last, Main->ControlAt(3));
    EXPECT_EQ(last, SelectedCustomizeButton());
    EXPECT_TRUE(Main->ButtonsCustomized());
}

TEST_F(Toolbar98Test, DroppingAButtonOnTheSeparatorBeforeItDeletesTheSeparator)
{
    Build(Main, "BSB");
    TToolbarButton98* button = Button(Main, 2);
    const QRect separator = Main->ControlAt(1)->geometry();
    // The drop point is on the separator at place 1, directly before the button at place 2, so the
    // separator goes and the button moves up to place 1.
    Main->DropControl({button}, separator.left(), separator.center().y());
    EXPECT_EQ("BB", Shape(Main));
    EXPECT_EQ(button, Main->ControlAt(1));
}

TEST_F(Toolbar98Test, MovingTheOnlyButtonBetweenSeparatorsAwayLeavesOneSeparator)
{
    // Taking the middle button out leaves BSSB, and the two separators that now meet are reduced
    // to one: BSB.
    Build(Main, "BSBSB");
    TToolbar98* other = new TToolbar98(Window.get());
    other->setObjectName(QStringLiteral("Other"));
    Window->addToolBar(Qt::BottomToolBarArea, other);
    other->AddButton(Manager->FindAction("FileOpen"), 0);
    Settle();
    TToolbarButton98* moved = Button(Main, 2);
    const QRect target = other->ControlAt(0)->geometry();
    // The drop is asked of the receiving bar, which takes the button from Main. It lands right of
    // the target's single button, so at place 1.
    other->DropControl({moved}, target.right() + 10, target.center().y());
    Settle();
    EXPECT_EQ("BSB", Shape(Main));
    EXPECT_EQ("BB", Shape(other));
    EXPECT_EQ(moved, other->ControlAt(1));
    EXPECT_EQ(nullptr, moved->defaultAction()) << "runs nothing until customising ends";
    EXPECT_EQ(Manager->FindAction("ViewPan"), moved->Action());
}

TEST_F(Toolbar98Test, ADroppedActionWithoutIconBecomesATextButtonAsWideAsItsCaptionPlus4)
{
    QAction* calc = Manager->FindAction("Calc");
    Main->DropAction({calc}, Main->ControlAt(0)->geometry().left() - 1, 5);
    TToolbarButton98* made = Button(Main, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(calc, made->Action());
    EXPECT_EQ(Qt::ToolButtonTextOnly, made->toolButtonStyle());
    EXPECT_EQ(made->fontMetrics().horizontalAdvance(calc->text()) + 4, made->width());
    EXPECT_EQ(Qt::ToolButtonIconOnly, Button(Main, 1)->toolButtonStyle());
    EXPECT_TRUE(Main->ButtonsCustomized());
}

TEST_F(Toolbar98Test, CustomisingDetachesTheActionsAndGivesThemBack)
{
    QAction* save = Manager->FindAction("FileSave");
    // A disabled command is chosen on purpose: while customising, its button must be enabled all
    // the same, and afterwards it must be disabled again along with the command.
    save->setEnabled(false);
    Settle();
    Main->SetCustomizing(true);
    TToolbarButton98* button = Button(Main, 1);
    EXPECT_EQ(nullptr, button->defaultAction());
    EXPECT_TRUE(button->isEnabled());
    int triggered = 0;
    QObject::connect(save, &QAction::triggered, [&] { ++triggered; });
    Main->SetCustomizing(false);
    EXPECT_EQ(save, button->defaultAction());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(2, button->GroupIndex);
    // Enabling the command must reach the button again, and one click must count exactly one run.
    save->setEnabled(true);
    button->click();
    EXPECT_EQ(1, triggered);
}

TEST_F(Toolbar98Test, LayoutComesBackInANewWindowFromTheStore)
{
    char pattern[] = "/tmp/kestrune-toolbars-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::string folder = pattern;
    // FileSave goes and a separator takes its place, so the bar reads open, separator, zoom. The
    // customised mark is set by hand here, whereas the drop tests find it set by the drop.
    Main->DeleteControl(1);
    Main->InsertControl(new TToolbarSep98(Main), 1);
    Main->SetButtonsCustomized(true);
    Window->addToolBar(Qt::BottomToolBarArea, Main);
    TToolbar98* user = MakeUserToolbar(Window.get(), "Мои команды");
    user->AddButton(Manager->FindAction("ViewPan"), 0);
    user->Float(QPoint(120, 130));
    user->show();
    Window->addDockWidget(Qt::RightDockWidgetArea, Panel);
    Settle();
    const std::string base = "Software\\Kestrune\\Toolbars";
    {
        // Closed before the file is read again, so what the second store gives comes from disk.
        TSettingsStore store(folder + "/s.ini");
        ASSERT_TRUE(Manager->SaveToRegistry(store, base));
    }

    // A second window in its default layout, where Main is at the top as BBB and the panel is on
    // the left, so the different places and buttons expected below must come from the store.
    TFormFixture fresh;
    TSettingsStore store(folder + "/s.ini");
    fresh.Manager->LoadFromRegistry(store, base);
    Settle();
    EXPECT_EQ(Qt::BottomToolBarArea, fresh.Window->toolBarArea(fresh.Main));
    EXPECT_EQ("BSB", Shape(fresh.Main));
    EXPECT_EQ(fresh.Manager->FindAction("ViewZoom"), Button(fresh.Main, 2)->Action());
    EXPECT_EQ(Qt::RightDockWidgetArea, fresh.Window->dockWidgetArea(fresh.Panel));
    TToolbar98* again = nullptr;
    // The search stays within the new window, because the first one is still alive and has a
    // toolbar with the same caption.
    for (TToolbar98* toolbar : ChildrenOf<TToolbar98>(fresh.Window.get())) {
        if (toolbar->Caption() == "Мои команды")
            again = toolbar;
    }
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->IsUserToolbar());
    EXPECT_TRUE(again->isWindow());
    EXPECT_EQ(QPoint(120, 130), again->pos());
    EXPECT_EQ("B", Shape(again));
    EXPECT_EQ(0, std::system(("rm -rf '" + folder + "'").c_str()));
}

// A window without named docks keeps its toolbars where they stand: each
// comes back in the row it was saved in, not all of them in the first row.
TEST(ToolbarRowsTest, ToolbarsOnAnUnnamedDockComeBackInTheirRows)
{
    char pattern[] = "/tmp/kestrune-toolbar-rows-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string base = "Software\\Kestrune\\Toolbars";
    struct TForm {
        // Members are initialised in the order declared, so the window must stand before the
        // manager that is built on it.
        std::unique_ptr<QMainWindow> Window = std::make_unique<QMainWindow>();
        TToolsbarManager* Manager = new TToolsbarManager(Window.get());
        std::vector<TToolbar98*> Bars;
        explicit TForm(bool rows)
        {
            Window->setCentralWidget(new QTextEdit);
            auto* actions = new TActionList(Window.get());
            actions->AddAction("One", "One");
            Manager->AddActionList(actions);
            for (const char* name : {"First", "Second", "Third"}) {
                auto* bar = new TToolbar98(Window.get());
                bar->setObjectName(QString::fromLatin1(name));
                bar->AddButton(Manager->FindAction("One"), 0);
                // A break before the second and third bars puts each in a row of its own; without
                // rows all three share the first.
                if (rows && std::string(name) != "First")
                    Window->addToolBarBreak(Qt::TopToolBarArea);
                Window->addToolBar(Qt::TopToolBarArea, bar);
                Bars.push_back(bar);
            }
            Window->resize(600, 400);
            Window->show();
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
        }
    };
    {
        TForm saved(true);
        ASSERT_LT(saved.Bars[0]->y(), saved.Bars[1]->y());
        TSettingsStore store(folder + "/s.ini");
        ASSERT_TRUE(saved.Manager->SaveToRegistry(store, base));
    }
    TForm fresh(false);
    ASSERT_EQ(fresh.Bars[0]->y(), fresh.Bars[2]->y()) << "made in one row";
    TSettingsStore store(folder + "/s.ini");
    fresh.Manager->LoadFromRegistry(store, base);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_LT(fresh.Bars[0]->y(), fresh.Bars[1]->y());
    EXPECT_LT(fresh.Bars[1]->y(), fresh.Bars[2]->y());
    EXPECT_EQ(Qt::TopToolBarArea, fresh.Window->toolBarArea(fresh.Bars[2]));
    EXPECT_EQ(0, std::system(("rm -rf '" + folder + "'").c_str()));
}

TEST_F(Toolbar98Test, IniLayoutFloatsAndIgnoresUnknownDocks)
{
    TIniDocument ini;
    ini.WriteString("Toolbar_MainToolbar", "DockedTo", "DockedToFloating");
    ini.WriteString("Toolbar_MainToolbar", "FloatLeft", "40");
    ini.WriteString("Toolbar_MainToolbar", "FloatTop", "50");
    ini.WriteString("ToolWnd_InputPanelWnd", "DockedTo", "NoSuchDock");
    Manager->LoadFromIni(ini);
    Settle();
    EXPECT_TRUE(Main->isWindow());
    EXPECT_EQ(QPoint(40, 50), Main->pos());
    EXPECT_FALSE(Main->isHidden());
    EXPECT_EQ(Qt::LeftDockWidgetArea, Window->dockWidgetArea(Panel));
    TIniDocument saved;
    Manager->SaveToIni(saved);
    EXPECT_EQ("DockedToFloating", saved.ReadString("Toolbar_MainToolbar", "DockedTo", ""));
    EXPECT_EQ("LeftDock", saved.ReadString("ToolWnd_InputPanelWnd", "DockedTo", ""));
}

TEST_F(Toolbar98Test, AToolWindowFloatsWithItsClientSizeAndNeverBelow20Pixels)
{
    TIniDocument ini;
    ini.WriteString("ToolWnd_InputPanelWnd", "DockedTo", "DockedToFloating");
    ini.WriteString("ToolWnd_InputPanelWnd", "FloatLeft", "60");
    ini.WriteString("ToolWnd_InputPanelWnd", "FloatTop", "70");
    ini.WriteString("ToolWnd_InputPanelWnd", "ClientWidth", "240");
    ini.WriteString("ToolWnd_InputPanelWnd", "ClientHeight", "5");
    Manager->LoadFromIni(ini);
    Settle();
    EXPECT_TRUE(Panel->isFloating());
    EXPECT_EQ(240, Panel->widget()->width());
    EXPECT_EQ(20, Panel->widget()->height());
    const TDockWindowState state = Panel->GetState();
    EXPECT_EQ(kDockedToFloating, state.DockedTo);
    EXPECT_EQ(240, state.ClientWidth);

    // Only the dock is changed and the float values stay in the document, so the panel must follow
    // DockedTo alone.
    ini.WriteString("ToolWnd_InputPanelWnd", "DockedTo", "BottomDock");
    Manager->LoadFromIni(ini);
    Settle();
    EXPECT_FALSE(Panel->isFloating());
    EXPECT_EQ(Qt::BottomDockWidgetArea, Window->dockWidgetArea(Panel));
    EXPECT_EQ("BottomDock", Panel->GetState().DockedTo);
}

class CustomizeDlgTest : public Toolbar98Test {
protected:
    void SetUp() override
    {
        // The hook is static and so outlives the test, while this lambda holds the test object;
        // TearDown must therefore replace it before that object goes.
        TCustomizeDlg::ExecuteNameDialog = [this](TPanelNameDlg& dialog) {
            // Types the answers in turn until one is taken, as a user would.
            Suggested.push_back(FromQString(dialog.EditName->text()));
            // Answers are used up from the front until OK is accepted. An empty list means the
            // user cancels, so false is returned.
            while (!Answers.empty()) {
                dialog.EditName->setText(ToQString(Answers.front()));
                Answers.erase(Answers.begin());
                dialog.OkBtnClick();
                if (dialog.result() == QDialog::Accepted)
                    return true;
            }
            return false;
        };
    }
    void TearDown() override
    {
        TCustomizeDlg::ExecuteNameDialog = [](TPanelNameDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    }
    TCustomizeDlg* Open()
    {
        Manager->ShowCustomizeDialog();
        return OpenCustomizeDialog();
    }
    std::vector<std::string> Suggested, Answers;
    TRecordingDialogs Dialogs;
};

TEST_F(CustomizeDlgTest, CatalogueListsCategoriesInTheOrderOfTheirFirstCommand)
{
    TCustomizeDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    std::vector<std::string> categories;
    for (int i = 0; i < dialog->CategoryListBox->count(); ++i)
        categories.push_back(FromQString(dialog->CategoryListBox->item(i)->text()));
    EXPECT_EQ((std::vector<std::string>{"Все команды", "Файл", "Вид", "Нет категории"}), categories);
    EXPECT_EQ(5, dialog->ActionsListBox->count());
    dialog->CategoryListBox->setCurrentRow(3);
    ASSERT_EQ(1, dialog->ActionsListBox->count());
    EXPECT_EQ(QStringLiteral("Расчёт"), dialog->ActionsListBox->item(0)->text());
    EXPECT_TEXT_EQ("Запуск расчёта", FromQString(dialog->HintLbl->text()));
    EXPECT_TRUE(Main->IsCustomizing());

    // Items are the larger of the font's height + 8 and the image height + 4 high.
    const int high = std::max(QFontMetrics(dialog->ActionsListBox->font()).height() + 8, 16 + 4);
    EXPECT_EQ(16, dialog->LargestImageHeight());
    EXPECT_EQ(high, dialog->ActionsListBox->visualItemRect(dialog->ActionsListBox->item(0)).height());
    EXPECT_EQ(high, dialog->CategoryListBox->visualItemRect(dialog->CategoryListBox->item(0)).height());

    // The selected command is drawn on the highlight, the others on the list's colour.
    dialog->ActionsListBox->setCurrentRow(0);
    Settle();
    const QImage shot = dialog->ActionsListBox->viewport()->grab().toImage();
    const QRect first = dialog->ActionsListBox->visualItemRect(dialog->ActionsListBox->item(0));
    // Both points lie near the right edge, clear of the short text. The second, at bottom + 2, is
    // already in the next row, one pixel below its top.
    EXPECT_EQ(dialog->ActionsListBox->palette().highlight().color(), shot.pixelColor(first.right() - 2, first.top() + 1));
    EXPECT_EQ(dialog->ActionsListBox->palette().base().color(), shot.pixelColor(first.right() - 2, first.bottom() + 2));

    dialog->CategoryListBox->setCurrentRow(2);
    // Asking again while it is open returns false, keeps the same object and sets both lists back
    // to row 0, though category 2 was chosen just before.
    EXPECT_FALSE(Manager->ShowCustomizeDialog()) << "the open dialog is shown again";
    EXPECT_EQ(dialog, OpenCustomizeDialog());
    EXPECT_EQ(0, dialog->CategoryListBox->currentRow());
    EXPECT_EQ(0, dialog->ActionsListBox->currentRow());

    dialog->close();
    EXPECT_EQ(nullptr, OpenCustomizeDialog());
    EXPECT_FALSE(Main->IsCustomizing());
}

TEST_F(CustomizeDlgTest, NewToolbarsAreSuggestedNumberedCaptionsAndNamesAreChecked)
{
    TCustomizeDlg* dialog = Open();
    // Earlier tests may have moved the counter, so its start is read here. A cancelled dialog does
    // not use up a number: the same one is suggested twice, then the next.
    const int first = CaptionCounter();
    dialog->AddBtnClick(); // cancelled
    // Blanks and a caption in use are refused with a message each; the third answer is accepted
    // and keeps its leading blank.
    Answers = {"   ", "Стандартная", " Моя"};
    dialog->AddBtnClick();
    Answers = {"Вторая"};
    dialog->AddBtnClick();
    const std::string n = std::to_string(first);
    EXPECT_EQ((std::vector<std::string>{"Настраиваемая" + n, "Настраиваемая" + n, "Настраиваемая" + std::to_string(first + 1)}),
              Suggested);
    ASSERT_EQ(2u, Dialogs.Messages.size());
    EXPECT_TEXT_EQ("Введите имя панели инструментов.", Dialogs.Messages[0].text);
    EXPECT_EQ(mbIconError, Dialogs.Messages[0].flags);
    EXPECT_TEXT_EQ("Панель инструментов \"Стандартная\" уже существует. Укажите другое имя.", Dialogs.Messages[1].text);
    TToolbar98* mine = FindToolbarByCaption(" Моя");
    ASSERT_NE(nullptr, mine);
    EXPECT_TRUE(mine->IsUserToolbar());
    EXPECT_TRUE(mine->IsCustomizing());
    EXPECT_TRUE(mine->isWindow());
    EXPECT_EQ(3, dialog->PanelListBox->count());
    EXPECT_TRUE(dialog->EditBtn->isEnabled());

    // Renaming to its own caption is refused like any caption in use.
    dialog->PanelListBox->setCurrentRow(1);
    Answers = {" Моя"};
    dialog->EditBtnClick();
    EXPECT_EQ(3u, Dialogs.Messages.size());
    Answers = {"Новое имя"};
    dialog->EditBtnClick();
    EXPECT_TEXT_EQ("Новое имя", mine->Caption());
    EXPECT_TEXT_EQ("Новое имя", FromQString(dialog->PanelListBox->item(1)->text()));
    dialog->PanelListBox->setCurrentRow(0);
    EXPECT_FALSE(dialog->DelBtn->isEnabled()) << "a designed toolbar cannot be deleted";
}

TEST_F(CustomizeDlgTest, DeletingRenumbersTheUserToolbarsBeforeTheDeletedOneGoes)
{
    TCustomizeDlg* dialog = Open();
    Answers = {"Первая", "Вторая"};
    dialog->AddBtnClick();
    dialog->AddBtnClick();
    TToolbar98* second = FindToolbarByCaption("Вторая");
    // "UserToolbar" has 11 letters, so the number starts at offset 11. Deleting gives both user
    // toolbars new numbers while the doomed one still exists: if the second was 2, the first takes
    // 3 and the second 4, hence before + 2.
    const int before = std::atoi(second->Name().c_str() + 11);
    dialog->PanelListBox->setCurrentRow(1);
    dialog->DelBtnClick();
    EXPECT_EQ(nullptr, FindToolbarByCaption("Первая"));
    EXPECT_EQ("UserToolbar" + std::to_string(before + 2), second->Name());
    EXPECT_EQ(2, dialog->PanelListBox->count());
    EXPECT_FALSE(dialog->DelBtn->isEnabled());
}

TEST_F(CustomizeDlgTest, ChecksShowAndHideToolbarsAndFollowThem)
{
    TCustomizeDlg* dialog = Open();
    QListWidgetItem* item = dialog->PanelListBox->item(0);
    EXPECT_EQ(Qt::Checked, item->checkState());
    item->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(Main->isHidden());
    // Shown from outside the dialog, so the check mark must follow the toolbar, not only lead it.
    Main->show();
    Settle();
    EXPECT_EQ(Qt::Checked, item->checkState());
}

TEST_F(CustomizeDlgTest, AButtonDroppedOnTheDialogIsDeleted)
{
    TCustomizeDlg* dialog = Open();
    Build(Main, "BSB");
    SelectCustomizeButton(Button(Main, 2), true);
    // Removing the last button of BSB leaves a separator at the end, which goes too, so B remains.
    // The selection is cleared, as it would otherwise point to a deleted button.
    dialog->DropToolbarControl(Main->ControlAt(2));
    EXPECT_EQ("B", Shape(Main));
    EXPECT_EQ(nullptr, SelectedCustomizeButton());
    EXPECT_TRUE(Main->ButtonsCustomized());
}

} // namespace
