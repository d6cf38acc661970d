/*
 * Checks the FE window and the project window through their actions and menus: what each command
 * is bound to, when it is on, how menus are ordered and merged, and what a triggered command
 * leaves in the document. Action states are not live, so the tests call UpdateAll after a change
 * and before they read them. Dialogs of the element library are answered by small functions put
 * into the global ElementLibraryPrimary.Execute, where a result of 1 means accepted; the tests
 * that do so save the old pointer first and put it back at the end. Views hold their document by
 * pointer, so the tests detach it before the document is emptied or goes away.
 */
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <cstring>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "CmdLine.h"
#include "EditionSettings.h"
#include "ElementLibrary.h"
#include "FormMenu.h"
#include "GModelWnd.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridView.h"
#include "OrvElbow.h"
#include "OrvLayout.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "QtText.h"

namespace {

// The names of a menu's items, "-" for a separator, a sub-menu by its caption.
std::vector<std::string> ItemNames(const QMenu& menu)
{
    std::vector<std::string> names;
    // The order of the checks matters: a sub-menu is named by its caption even if its action has
    // an object name. An item with neither comes out in quotes, so it cannot be mistaken for an
    // action's name.
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            names.emplace_back("-");
        else if (action->menu() != nullptr)
            names.push_back(FromQString(action->text()));
        else if (!action->objectName().isEmpty())
            names.push_back(FromQString(action->objectName()));
        else
            names.push_back("'" + FromQString(action->text()) + "'");
    }
    return names;
}

// Looks only at the menu's direct items and needs the exact caption, blanks and ampersands
// included. Returns null when there is no such sub-menu.
QMenu* SubMenu(const QMenu& menu, const char* caption)
{
    for (QAction* action : menu.actions())
        if (action->menu() != nullptr && FromQString(action->text()) == caption)
            return action->menu();
    return nullptr;
}

std::vector<std::string> BarCaptions(const QMenuBar& bar)
{
    std::vector<std::string> captions;
    for (QAction* action : bar.actions())
        captions.push_back(FromQString(action->text()));
    return captions;
}

// Sets the edition for one test and restores it.
class TEditionScope {
public:
    // The old edition is stored in the initialiser, before the body overwrites the global. An
    // object of this class has to be declared before the windows it is meant for, since they read
    // the edition while they are built.
    explicit TEditionScope(int mode) : Saved(EditionMode) { EditionMode = mode; }
    ~TEditionScope() { EditionMode = Saved; }

private:
    int32_t Saved;
};

} // namespace

TEST(GridWndTest, BindsEachCommandToItsTarget)
{
    // The commands are bound according to the kind of view. A pipeline view serves as an FE view
    // and as a geometry view, so all four targets get their bindings here.
    TGModelWnd window(new TPipelineView);
    EXPECT_EQ(67u, window.GetGridActions().Actions().size());
    EXPECT_EQ(8u, window.GetOrviaActions().Actions().size());
    EXPECT_EQ(8u, window.GetGModelActions().Actions().size());
    // 36 document pairs, the four limit-load graphs among them.
    EXPECT_EQ(36, window.CountBindings(TBindTarget::FEDocument));
    EXPECT_EQ(38, window.CountBindings(TBindTarget::FEView));
    EXPECT_EQ(4, window.CountBindings(TBindTarget::View));
    EXPECT_EQ(8, window.CountBindings(TBindTarget::GModelView));
    for (const char* name : {"TopAxleXAction", "TopAxleYAction", "TopAxleZAction"})
        EXPECT_NE(nullptr, window.GetActions().FindAction(name)) << name;
    EXPECT_EQ("Ось Y вверх|Ось Y вверх", window.FindWindowAction("TopAxleYAction")->GetHint());
    EXPECT_TRUE(window.FindWindowAction("JointAction")->isChecked());
    // The action exists, but it must carry no binding at all.
    EXPECT_EQ(nullptr, window.FindWindowAction("GridCopyPictureAction")->GetBinding());
}

TEST(GridWndTest, AViewThatIsNoFEViewLeavesTheFECommandsUnbound)
{
    TGModelWnd window(new TOpenGLView);
    EXPECT_EQ(nullptr, window.GetFEView());
    EXPECT_EQ(nullptr, window.GetGModelView());
    EXPECT_TRUE(window.GetBindRecords().empty());
    window.GetGridActions().UpdateAll();
    // Without a binding the update switches the action off, so a command with no target cannot be
    // started.
    EXPECT_FALSE(window.FindWindowAction("GridCalcAction")->isEnabled());
    // The base view's own commands stay.
    window.GetActions().UpdateAll();
    EXPECT_TRUE(window.FindWindowAction("ViewAllAction")->GetBinding() != nullptr);
}

TEST(GridWndTest, DocumentCommandsFollowTheFEDocumentOfTheView)
{
    // The window takes over the view, so the test keeps a plain pointer and does not delete it.
    auto* view = new TGridView;
    TGridWnd window(view);
    TQtAction* materials = window.FindWindowAction("GridMaterialsAction");
    TQtAction* info = window.FindWindowAction("GridModelInfoAction");
    TQtAction* tee = window.FindWindowAction("TroinikAction");

    window.GetGridActions().UpdateAll();
    EXPECT_FALSE(materials->isEnabled()); // no document yet

    // Declared after the window and therefore destroyed before it, which is why the view has to
    // let go of it at the end of the test.
    TGridDoc document;
    view->SetGridDocument(&document);
    window.GetGridActions().UpdateAll();
    EXPECT_FALSE(materials->isEnabled()); // no active model
    EXPECT_FALSE(info->isEnabled());

    // An active model is what the commands wait for: the document alone, checked just before, was
    // not enough.
    document.SetActiveModel(document.AddModel());
    window.GetGridActions().UpdateAll();
    EXPECT_TRUE(materials->isEnabled());
    EXPECT_TRUE(info->isEnabled());

    // The single-fitting commands show disabled.
    window.GetOrviaActions().UpdateAll();
    // The model is there, yet the command stays off: the view was given a bare FE document and not
    // the FE part of a project.
    EXPECT_FALSE(tee->isEnabled());
    view->SetGridDocument(nullptr);
}

TEST(GridWndTest, TheGridMenusHoldTheirItemsInOrder)
{
    // The main window's customisation items end the view menu.
    QWidget mainForm;
    // Nothing hands this widget to the FE window. The object names are the only link between them,
    // so they are set before the window builds its menus.
    mainForm.setObjectName(QStringLiteral("MainForm"));
    auto* toolbars = new QAction(&mainForm);
    toolbars->setObjectName(QStringLiteral("CustomizeToolbarsAction"));
    auto* style = new QAction(&mainForm);
    style->setObjectName(QStringLiteral("CustomizeStyleAction"));
    TGridWnd window(new TGridView);
    TFormMenu& menu = window.GetGridMenu();
    std::vector<std::string> captions;
    std::vector<int> groups;
    for (const TFormMenuItem& item : menu.GetItems()) {
        captions.push_back(FromQString(item.Menu->title()));
        groups.push_back(item.Group);
    }
    EXPECT_EQ((std::vector<std::string>{"Данные", "Редактор", "Расчёт", "Результаты", "&Вид"}), captions);
    // The group numbers decide the place in a merged menu bar: the four model menus share group
    // 100, and the view menu follows in group 200.
    EXPECT_EQ((std::vector<int>{100, 100, 100, 100, 200}), groups);

    EXPECT_EQ((std::vector<std::string>{"GridSuperElementsAction", "-", "GridETAction", "GridMaterialsAction",
                                        "GridSectionsAction", "GridLoadVariantAction", "-", "Перенумерация"}),
              ItemNames(*menu.Find("GridDataMenu")));
    QMenu* kinds = SubMenu(*menu.Find("GridCalcMenu"), "Тип элемента");
    ASSERT_NE(nullptr, kinds);
    EXPECT_EQ((std::vector<std::string>{"TroinikAction", "ElbowAction", "CompenseAction", "ReducerAction",
                                        "JointAction", "-", "WeldAction", "PipeAction", "-",
                                        "DeleteElementAction"}),
              ItemNames(*kinds));
    QMenu* view = menu.Find("GridViewMenu");
    std::vector<std::string> viewItems = ItemNames(*view);
    // Asserted first because fixed positions are read below, up to index 25. The last two are the
    // main window's customisation items, after a separator at 23.
    ASSERT_EQ(26u, viewItems.size());
    EXPECT_EQ("GridFragmentCalcFragAction", viewItems[22]);
    EXPECT_EQ("-", viewItems[23]);
    // Compared by pointer, so the menu must hold the very actions of the main form and not copies.
    EXPECT_EQ(toolbars, view->actions()[24]);
    EXPECT_EQ(style, view->actions()[25]);
    EXPECT_EQ("UndoViewAction", viewItems.front());
    EXPECT_EQ("'Перерисовать'", viewItems[11]); // carries no action
    EXPECT_EQ("CopyPictureAction", viewItems[12]);
    QMenu* axes = SubMenu(*view, "Ось вверх");
    EXPECT_EQ((std::vector<std::string>{"TopAxleXAction", "TopAxleYAction", "TopAxleZAction"}), ItemNames(*axes));
    for (QAction* action : axes->actions()) // radio items
        EXPECT_TRUE(action->actionGroup() != nullptr && action->actionGroup()->isExclusive());
    EXPECT_EQ(18u, ItemNames(*SubMenu(*view, "Виды")).size());
    // The blank at the end belongs to the caption. The search is exact and would find nothing
    // without it.
    EXPECT_NE(nullptr, SubMenu(*menu.Find("GridResultMenu"), "Графики (от параметра нагрузки) "));
}

TEST(GridWndTest, ChildMenusReplaceTheirGroupOrGoInGroupOrder)
{
    // Parent of every menu made here, so they are freed with it; the form menus only refer to
    // them.
    QWidget owner;
    auto menuOf = [&owner](const char* caption) { return new QMenu(QString::fromUtf8(caption), &owner); };
    TFormMenu main;
    main.Add(menuOf("File"), 0);
    main.Add(menuOf("Edit"), 100);
    main.Add(menuOf("Window"), 210);
    TFormMenu child;
    // Added out of group order on purpose. The merged bar must sort by group, yet keep Data before
    // Calc, which share group 100 and were added in that order.
    child.Add(menuOf("View"), 200);
    child.Add(menuOf("Data"), 100);
    child.Add(menuOf("Calc"), 100);

    struct TCase {
        const TFormMenu* Child;
        std::vector<std::string> Bar;
    };
    const TCase cases[] = {
        {&child, {"File", "Data", "Calc", "View", "Window"}},
        {nullptr, {"File", "Edit", "Window"}},
    };
    QMenuBar bar;
    for (const TCase& c : cases) {
        // The same bar serves both cases. The second merge has no child and must bring Edit back,
        // so a merge may leave nothing of the one before.
        MergeFormMenu(bar, main, c.Child);
        EXPECT_EQ(c.Bar, BarCaptions(bar));
    }
}

TEST(ProjectWndTest, TheEditionChoosesTheTabBarAndTheMenu)
{
    struct TCase {
        int Edition;
        bool TabsShown;
        int Tab;
        bool GridMenu;
        bool DataMenusShown;
    };
    // The tab bar shows only in edition 2, but the selected tab always equals the edition. Edition
    // 1 has the FE menus with the data, editor and geometry menus hidden; edition 0 has no form
    // menu.
    const TCase cases[] = {
        {0, false, 0, false, false},
        {1, false, 1, true, false},
        {2, true, 2, true, true},
    };
    for (const TCase& c : cases) {
        TEditionScope edition(c.Edition);
        TProjectWnd window(new TProjectView, true);
        // The window is not shown in this test, so isVisible would be false in every case.
        // isHidden tells whether the tab bar itself was switched off.
        EXPECT_EQ(c.TabsShown, !window.GetTabSet()->isHidden()) << c.Edition;
        EXPECT_EQ(c.Tab, window.GetTabSet()->currentIndex()) << c.Edition;
        EXPECT_EQ(c.Edition, window.GetMode());
        // Fatal on a mismatch, because the menu is used through this pointer just below.
        ASSERT_EQ(c.GridMenu, window.GetFormMenu() != nullptr) << c.Edition;
        if (c.GridMenu) {
            for (const char* name : {"GridDataMenu", "GridEditMenu", "GridGeomMenu"})
                EXPECT_EQ(c.DataMenusShown, window.GetFormMenu()->Find(name)->menuAction()->isVisible())
                    << c.Edition << name;
        }
    }
}

TEST(ProjectWndTest, TheModeGoesToTheDocumentAndTheMergedMenu)
{
    TEditionScope edition(2);
    TPipelineDoc document;
    TProjectWnd window(new TProjectView, true);
    window.GetView()->SetDocument(&document);
    QMenuBar bar;
    TFormMenu main;
    auto* file = new QMenu(QStringLiteral("File"), &bar);
    main.Add(file, 0);
    // Does the main window's part: after each change of mode the bar is merged anew from the
    // window's current form menu, which may be null.
    window.OnMenuChanged = [&](TProjectWnd& changed) { MergeFormMenu(bar, main, changed.GetFormMenu()); };

    // The geometry menu joins the FE menus in group 200.
    window.SetMode(2, true);
    EXPECT_EQ(2, document.GetViewMode());
    EXPECT_EQ((std::vector<std::string>{"File", "Данные", "Редактор", "Расчёт", "Результаты", "&Вид", "Геометрия"}),
              BarCaptions(bar));

    // "КЕСТРУН" brings the pipeline menu back and stores mode 0.
    window.GetTabSet()->setCurrentIndex(0);
    EXPECT_EQ(0, document.GetViewMode());
    EXPECT_EQ(nullptr, window.GetFormMenu());
    EXPECT_EQ((std::vector<std::string>{"File"}), BarCaptions(bar));

    // A document that stored mode 1: the tab follows and the data menus hide.
    window.SetMode(1, true);
    EXPECT_EQ(1, window.GetTabSet()->currentIndex());
    EXPECT_EQ(1, document.GetViewMode());
    EXPECT_FALSE(window.GetFormMenu()->Find("GridGeomMenu")->menuAction()->isVisible());

    // Any other mode is the pipeline menu with the segment selection.
    window.SetMode(7, false);
    // Mode 7 has no menu of its own, but the document still stores the number as it was given.
    EXPECT_EQ(nullptr, window.GetFormMenu());
    EXPECT_EQ(7, document.GetViewMode());
    EXPECT_EQ(1, window.GetTabSet()->currentIndex()); // no tab selection asked
    window.GetView()->SetDocument(nullptr);
}

TEST(ProjectWndTest, AClonePlacesItselfBesideItsSource)
{
    TEditionScope edition(2);
    TPipelineDoc document;
    QMdiArea area;
    // On the heap because it is deleted in the middle of the test, while its clone lives on.
    auto* source = new TProjectWnd(new TProjectView, true);
    area.addSubWindow(source);
    source->GetView()->SetDocument(&document);
    source->setWindowTitle(QStringLiteral("example"));
    source->SetClosable(false);
    // Differs from the edition's mode 2 on purpose. If the clone copied its source's mode, it
    // would show 0 below.
    source->SetMode(0, true);
    source->GetView()->Camera.Angles = CVector3D(10.0f, 20.0f, 30.0f);

    TProjectWnd* clone = source->CloneWindow();
    EXPECT_EQ(&area, clone->mdiArea());
    EXPECT_EQ(clone, area.activeSubWindow());
    EXPECT_EQ(QStringLiteral("example"), clone->windowTitle());
    EXPECT_TRUE(clone->IsClosable());
    EXPECT_FALSE(source->IsClosable());
    // The document is shared and not copied: both views point to the same object.
    EXPECT_EQ(&document, clone->GetView()->GetDocument());
    EXPECT_FLOAT_EQ(20.0f, clone->GetView()->Camera.Angles.y);
    // The clone starts in the edition's mode, whatever its source showed.
    EXPECT_EQ(2, clone->GetMode());
    EXPECT_FALSE(clone->GetTabSet()->isHidden());
    // Closing the source leaves the clone working.
    delete source;
    // With the source gone, a change of mode in the clone must still reach the shared document, so
    // the clone may depend on nothing the source owned.
    clone->SetMode(1, true);
    EXPECT_EQ(1, document.GetViewMode());
    clone->GetView()->SetDocument(nullptr);
}

namespace {
// The elbow's dialog as a library would answer it: a new angle, accepted.
std::int32_t AcceptElbowAt60(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    // Answers only the elbow's dialog. Any other request gets 0, as if the user had cancelled it.
    if (code != 13)
        return 0;
    const float angle = 60.0f;
    // Writes the four bytes of the angle at offset 1524 of the dialog's record. The offset has to
    // agree with the record's layout, or the angle would land in another field. memcpy needs no
    // alignment at that address.
    std::memcpy(static_cast<std::uint8_t*>(data) + 1524, &angle, sizeof angle);
    return 1;
}
} // namespace

// The FE window's kind commands reach the project's FE part: the elbow
// action opens the elbow's dialog, the accepted fitting is the part's and
// its action shows checked; the deletion is enabled with it.
TEST(GridWndTest, TheKindCommandsMakeTheFEPartsFitting)
{
    const TElementExecute saved = ElementLibraryPrimary.Execute;
    ElementLibraryPrimary.Execute = &AcceptElbowAt60;
    {
        // The block destroys the window and the project before the saved library function is put
        // back.
        TProjectDoc project;
        auto* view = new TGridView;
        TGridWnd window(view);
        view->SetGridDocument(&project.GridPart());
        TQtAction* elbow = window.FindWindowAction("ElbowAction");
        TQtAction* pipe = window.FindWindowAction("PipeAction");
        TQtAction* remove = window.FindWindowAction("DeleteElementAction");
        window.GetOrviaActions().UpdateAll();
        window.GetGridActions().UpdateAll();
        ASSERT_TRUE(elbow->isEnabled());
        EXPECT_FALSE(elbow->isChecked());
        EXPECT_FALSE(remove->isEnabled());

        // The handler runs inside this call, and the replaced library answers the dialog at once,
        // so the fitting can be looked up right after it.
        elbow->trigger();
        // The cast gives null for a missing fitting as well as for one of another kind, so the
        // check below covers both.
        auto* fitting = dynamic_cast<TOrvElbow*>(project.GridPart().Fitting);
        ASSERT_NE(nullptr, fitting);
        EXPECT_FLOAT_EQ(60.0f, fitting->BendAngle);
        // The new fitting shows in the checked and enabled states only after both lists are
        // updated: the kinds are in one, the deletion is in the other.
        window.GetOrviaActions().UpdateAll();
        window.GetGridActions().UpdateAll();
        EXPECT_TRUE(elbow->isChecked());
        EXPECT_FALSE(pipe->isChecked());
        EXPECT_TRUE(remove->isEnabled());
        // The view lets go of the document first, so that it holds no document whose fitting and
        // models are being deleted.
        view->SetGridDocument(nullptr);
        project.GridPart().DeleteContents();
    }
    ElementLibraryPrimary.Execute = saved;
}

namespace {
// The element library of a fitting window: the elbow's dialog and the
// generation window, both accepted as they come.
std::int32_t AcceptElbowAndGeneration(std::int32_t code, void*, std::int32_t, std::int32_t)
{
    // Accepts both windows without touching their data, so the fitting is built from the values it
    // came with.
    return code == 13 || code == 3 ? 1 : 0;
}
} // namespace

// The commands of the «Данные», «Редактор» and «Расчёт» menus, without a
// model, with one and with a fitting's: on when they do something, off when
// they would do nothing, run on no model or break the fitting.
TEST(GridWndTest, TheModelMenusCommandsAreOnWhenTheyDoSomething)
{
    const TElementExecute saved = ElementLibraryPrimary.Execute;
    ElementLibraryPrimary.Execute = &AcceptElbowAndGeneration;
    {
        // One document for each column of the table below: no model, a plain model, and the models
        // of a fitting.
        TProjectDoc none, plain, fitting;
        plain.GridPart().SetActiveModel(plain.GridPart().AddModel());
        auto* view = new TGridView;
        TGridWnd window(view);
        view->SetGridDocument(&fitting.GridPart());
        // One trigger does both steps: the accepted dialog makes the elbow, and the accepted
        // generation builds its models. The two assertions that follow make sure that the third
        // column really has models.
        window.FindWindowAction("ElbowAction")->trigger();
        ASSERT_NE(nullptr, fitting.GridPart().Fitting);
        ASSERT_FALSE(fitting.GridPart().Fitting->GetModels().empty());
        TProjectDoc* const states[] = {&none, &plain, &fitting};
        const struct {
            const char* name;
            bool on[3]; // no model, a model, a fitting
        } rows[] = {
            {"GridMaterialsAction", {false, true, true}},      {"GridSectionsAction", {false, true, true}},
            {"GridETAction", {false, true, true}},             {"GridLoadVariantAction", {false, true, true}},
            {"GridPackNodesAction", {false, true, true}},      {"GridPackElementsAction", {false, false, false}},
            {"GridPackMaterialsAction", {false, false, false}}, {"GridRCMAction", {false, true, true}},
            {"GridShuffleAction", {false, true, true}},
            // The formers would replace the models the fitting shares.
            {"GridIsoBoxAction", {true, true, false}},         {"GridPlateAction", {true, true, false}},
            {"GridBeamAction", {true, true, false}},
            {"GridParamAction", {false, true, true}},          {"GridCalcAction", {false, true, true}},
            {"GridCalcFormAction", {false, true, true}},       {"GridCalcDynAction", {false, true, false}},
            {"GridCalcVibrAction", {false, true, false}},      {"GridCalcSeismAction", {false, true, false}},
            {"GridDeleteResultAction", {false, false, false}}, {"GridExportResultAction", {false, false, false}},
        };
        for (int state = 0; state < 3; ++state) {
            // One window goes through all three documents, so an action must also switch off again
            // when the next document does not allow it.
            view->SetGridDocument(&states[state]->GridPart());
            window.GetGridActions().UpdateAll();
            for (const auto& row : rows) {
                TQtAction* action = window.FindWindowAction(row.name);
                ASSERT_NE(nullptr, action) << row.name;
                // A command counts as on only if it is both enabled and visible, so a hidden
                // action passes as off.
                EXPECT_EQ(row.on[state], action->isEnabled() && action->isVisible())
                    << row.name << " in state " << state;
                // An action that is on but has no handler would do nothing when chosen, so being
                // on also requires a handler.
                if (row.on[state])
                    EXPECT_TRUE(action->HasHandler()) << row.name;
            }
        }
        // Asked all the same, neither the formers nor the commands panel
        // take a fitting's models from it; the panel says why.
        TGridDoc& part = fitting.GridPart();
        // A copy of the pointers, taken before the calls below. Comparing with it shows whether
        // the same model objects are still there; a count alone would miss models that were
        // replaced.
        const std::vector<CGridModel*> models = part.Fitting->GetModels();
        part.GenerateIsoBox();
        part.GeneratePlate();
        part.GenerateBeam();
        TCmdLine commands;
        commands.SetDocument(&part);
        for (const char* line : {"SEDEL,1", "RESUME,model,db"}) {
            std::string text = line;
            EXPECT_FALSE(commands.Execute(text)) << line;
            // The refusal must give its reason, namely that a fitting's models are built from its
            // parameters.
            EXPECT_NE(std::string::npos, commands.Refusal.find("модели детали строятся по её параметрам")) << line;
        }
        EXPECT_EQ(models, part.Fitting->GetModels());
        // The document's list must match the fitting's in number and order, since both refer to
        // the same models.
        ASSERT_EQ(static_cast<int>(models.size()), part.GetModelCount());
        for (int i = 0; i < part.GetModelCount(); ++i)
            EXPECT_EQ(models[static_cast<std::size_t>(i)], part.GetModel(i));
        view->SetGridDocument(nullptr);
        part.DeleteContents();
    }
    ElementLibraryPrimary.Execute = saved;
}

namespace {
// The reducer's dialog as a library would answer it: a new length.
std::int32_t AcceptReducerOf08(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    // This dialog has its own code, 14, so the function also shows that the reducer does not go
    // through the elbow's dialog, which is 13.
    if (code != 14)
        return 0;
    const float length = 0.8f;
    // The length sits at offset 1520 of the reducer's record. It is the only field written, so
    // everything else in the fitting is what the reducer started with.
    std::memcpy(static_cast<std::uint8_t*>(data) + 1520, &length, sizeof length);
    return 1;
}
} // namespace

// The FE window's reducer command opens the reducer's own dialog; what it
// answers lands in the part's new reducer.
TEST(GridWndTest, TheReducerCommandOpensTheReducersDialog)
{
    const TElementExecute saved = ElementLibraryPrimary.Execute;
    ElementLibraryPrimary.Execute = &AcceptReducerOf08;
    {
        TProjectDoc project;
        auto* view = new TGridView;
        TGridWnd window(view);
        view->SetGridDocument(&project.GridPart());
        TQtAction* reducer = window.FindWindowAction("ReducerAction");
        window.GetOrviaActions().UpdateAll();
        ASSERT_TRUE(reducer->isEnabled());
        reducer->trigger();
        auto* fitting = dynamic_cast<TOrvReducer*>(project.GridPart().Fitting);
        ASSERT_NE(nullptr, fitting);
        EXPECT_FLOAT_EQ(0.8f, fitting->ReducerLength);
        // The dialog did not set this value. It shows that accepting a new length leaves the
        // reducer's own diameter as it was.
        EXPECT_FLOAT_EQ(0.325f, fitting->OuterDiameter1);
        // Its quarter shell models, one per symmetry variant, are built
        // for the window to draw and solve.
        ASSERT_EQ(4u, fitting->GetModels().size());
        for (const CGridModel* model : fitting->GetModels()) {
            // Fatal when a model is empty, because an element is fetched from it just below.
            ASSERT_GT(model->elements.GetCount(), 0);
            // The variants may differ in their symmetry but not in their mesh, so each has as many
            // elements as the first.
            EXPECT_EQ(fitting->GetModels()[0]->elements.GetCount(), model->elements.GetCount());
            EXPECT_TRUE(model->GetElement(1)->IsShell());
        }
        window.GetOrviaActions().UpdateAll();
        EXPECT_TRUE(reducer->isChecked());
        view->SetGridDocument(nullptr);
        project.GridPart().DeleteContents();
    }
    ElementLibraryPrimary.Execute = saved;
}
