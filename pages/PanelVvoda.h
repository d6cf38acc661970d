#pragma once
// The input panel: the tool window's form with the geometry of the current
// segment, the section's supports, attachments and marker, the details and
// the node pages. Geometry edits and the marker go to the model as one
// unnamed undo step each.
#include <QWidget>
#include <functional>
#include <vector>

#include "PanelGeometry.h"

class QAction;
class QGroupBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;
class TFloatEdit;
class TIntEdit;
class TPrpPage;
class TSectionPanel;
class TSegment;
class TSupport;

// Shown when the neighbouring elbows cannot take an edited segment.
inline constexpr const char* ElbowsRefuseVectorText = "Соседние отводы не помещаются на участке: изменение не выполнено";

class TPanelVvoda : public QWidget {
public:
    explicit TPanelVvoda(QWidget* owner);
    ~TPanelVvoda() override;

    // Narrow, as the tool window starts; the tabs scroll what does not fit.
    QSize sizeHint() const override;

    // Shows the form and the control that hosts it.
    void ShowPanel();
    // Refreshes the panel from the current selection.
    void Update();
    // The five length edits take the current length unit.
    void SetLengthUnits();
    void ApplyUnits() { SetLengthUnits(); }

    // The geometry toolbar's buttons take the pipeline window's actions of
    // those names (SetSectionCoordAction, MoveSecByUzelAction,
    // InsSegByUzelAction, AutoElbAction); a name not found keeps its button empty.
    void BindGeometryActions(const std::function<QAction*(const char* name)>& find);

    // The height of the support group under the splitter, kept as the
    // settings store it ("SpliterOporHeight").
    int GetSupportGroupHeight() const { return OporHeight; }
    void SetSupportGroupHeight(int height);

    // A support page the panel created; the panel owns it from then on.
    void AddSupportPage(TPrpPage* page);
    const std::vector<TPrpPage*>& GetSupportPages() const { return SupportPages; }
    // Frees the support pages (the main window at close).
    void FreeSupportPages();

    // The docked page of the support's kind, loaded from it and shown; every
    // other support page hidden (all of them for none or an unknown kind).
    void ShowSupportPage(const TSupport* support);
    // The node page of the code (1 tee, 2 cut-in, 3 vessel nozzle, 4 end
    // cap), the others hidden; any other code hides them all.
    void ShowNodePage(int code);
    // The support page shown for the current section; null for none.
    TPrpPage* GetShownSupportPage() const;
    // The docked page of a support kind or node code; null before first use.
    TPrpPage* GetDockedSupportPage(int kind) const;
    TPrpPage* GetDockedNodePage(int code) const;
    // The buttons of the support and node toolbars take the pipeline
    // window's actions of their names; a name not found keeps its button empty.
    void BindPageActions(const std::function<QAction*(const char* name)>& find);

    // The geometry handlers (Enter in an edit, the ±90° buttons) and the marker.
    void EditXReturn() { VectorEditReturn(TGeometryEdit::X, EditX); }
    void EditYReturn() { VectorEditReturn(TGeometryEdit::Y, EditY); }
    void EditZReturn() { VectorEditReturn(TGeometryEdit::Z, EditZ); }
    void EditLReturn() { VectorEditReturn(TGeometryEdit::L, EditL); }
    void EditLpReturn() { VectorEditReturn(TGeometryEdit::Lp, EditLp); }
    void EditPhi1Return() { VectorEditReturn(TGeometryEdit::Phi1, EditPhi1); }
    void EditThetaReturn() { VectorEditReturn(TGeometryEdit::Theta, EditTheta); }
    void EditUklonReturn() { VectorEditReturn(TGeometryEdit::Uklon, EditUklon); }
    void EditPhi2Return();
    void EditPhi3Return();
    void Phi2ButtonClick(int tag);
    void ThetaButtonClick(int tag);
    void MarkerEditReturn();

    QTabWidget* PageControl = nullptr;
    QWidget* tbsGeom = nullptr;
    QWidget* tbsSection = nullptr;
    QWidget* tbsDetal = nullptr;
    QWidget* tbsNode = nullptr;
    TFloatEdit* EditX = nullptr;
    TFloatEdit* EditY = nullptr;
    TFloatEdit* EditZ = nullptr;
    TFloatEdit* EditL = nullptr;
    TFloatEdit* EditLp = nullptr;
    TFloatEdit* EditPhi1 = nullptr;
    TFloatEdit* EditPhi2 = nullptr;
    TFloatEdit* EditPhi3 = nullptr;
    TFloatEdit* EditTheta = nullptr;
    TFloatEdit* EditUklon = nullptr;
    QToolButton* Phi2UpBtn = nullptr;
    QToolButton* Phi2DownBtn = nullptr;
    QToolButton* ThetaUpBtn = nullptr;
    QToolButton* ThetaDownBtn = nullptr;
    QToolButton* SetSectionCoordButton = nullptr;
    QToolButton* MoveSecByBtn = nullptr;
    QToolButton* InsSegByUzelBtn = nullptr;
    QToolButton* AutoElbBtn = nullptr;
    QGroupBox* gbOpors = nullptr;
    QWidget* tbOpors = nullptr;
    QWidget* tbNode = nullptr;
    QWidget* MarkerPanel = nullptr;
    TIntEdit* MarkerEdit = nullptr;
    // The attachments of the current section.
    TSectionPanel* SectionPanel = nullptr;

private:
    void BuildGeometryTab();
    void BuildSectionTab();
    // The geometry part of the refresh and the marker's text.
    void UpdateGeometry();
    void UpdateMarker();
    bool GeometryEditable() const;
    // Runs a handler; a thrown text is shown and nothing more happens.
    static void Guarded(const std::function<void()>& handler);
    void SetGeometryEnabled(bool flag);
    // The values of the edits as shown now.
    TPanelGeometry ShownGeometry() const;
    void VectorEditReturn(TGeometryEdit edit, TFloatEdit* source);
    // The run's tail turned by the angle (degrees) as one unnamed step.
    void TurnRunTail(TSegment* segment, double degrees, bool refreshPanel);

    void BuildPageToolbars();
    // The support and node part of the refresh.
    void UpdateDockedPages();
    // A page appended once to the list of docked pages under its parent.
    void DockPage(TPrpPage* page, QWidget* parent, int at);

    QSplitter* Spliter = nullptr;
    int OporHeight = 0;
    std::vector<TPrpPage*> SupportPages;
    std::vector<std::pair<int, TPrpPage*>> KindPages;
    TPrpPage* NodePages[3] = {};
    std::vector<std::pair<QToolButton*, const char*>> PageButtons;
};

// The one input panel; null in the general-structures edition.
extern TPanelVvoda* InputPanel;
