#pragma once
// "Сводные таблицы": the tables the model and its results offer for one
// result type, the paper, font and viewer of the report, the user's table
// sets; the tables chosen with their options become the report job, which
// Myrden turns into the document the chosen viewer shows.
#include <QFont>
#include <functional>
#include <string>
#include <vector>

#include "HelpFrm.h"
#include "ReportCatalogue.h"
#include "ReportModelFacts.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class TMlnListBox;
class TPipelineDoc;
class TSTDisplDlg;
struct TReportJobContext;
class QPushButton;
class QRadioButton;
class TPipeline;
class TReportItem;

class TReportDlg : public THelpForm {
public:
    // A null model offers only the rows without a condition.
    TReportDlg(int resultType, const TPipeline* pipeline, const QFont& reportFont, QWidget* parent = nullptr);

    void FillPaperList();
    void BuildSortamentLists(const TPipeline* pipeline);
    // The offered tables of each result type; each selects the first.
    void FillStaticCatalogue(const TReportModelFacts& facts) { FillCatalogue(1, facts); }
    void FillModalCatalogue(const TReportModelFacts& facts) { FillCatalogue(2, facts); }
    void FillDynamicCatalogue(int resultType, const TReportModelFacts& facts) { FillCatalogue(resultType, facts); }
    void FillUserCatalogue(const TReportModelFacts& facts) { FillCatalogue(6, facts); }
    // The item an entry of lbSource or lbTarget carries.
    static TReportItem* ItemOf(const QListWidget* list, int row);
    // A set named so (trimmed) with the kind codes of lbTarget in order,
    // appended to TableSets and selected.
    bool AddSet(const std::string& name);
    void AddSetBtnClick();
    void DelSetBtnClick();
    void cbSetChange();
    void cbViewerChange();
    // The font and size the boxes show.
    QFont ChosenFont() const;

    // --- moving tables and their choices ---
    // position -1 appends; false when a check or the choice stopped it.
    bool AddItem(TReportItem* item, int position);
    // The item's choice dialogs; reopen is the double click's form.
    bool ChooseItem(TReportItem& item, bool reopen);
    void AddBtnClick();
    void DeleteBtnClick();
    void DelAllBtnClick();
    void lbTargetDblClick();
    void lbTargetClick();
    void ApplySetBtnClick();
    // The drop of a drag at the entry row of lbTarget (-1 below them).
    void DropOnTarget(const QListWidget* from, int row);
    int SourcePositionFor(const TReportItem& item) const;
    void cbSizeChange();
    bool ChoosePipeSortaments();
    bool ChooseElbowSortaments();
    bool ChooseTeeSortaments();
    bool ChooseActions(std::vector<std::int32_t>& actions);

    // --- producing the document ---
    void SaveBtnClick();
    void ViewBtnClick();
    // Writes the job and the project copy and runs Myrden on it; false when
    // nothing was run.
    bool WriteJobAndRun(const std::string& output);
    // The job's header settings and model facts as the controls give them.
    TReportJobContext MakeJobContext(const std::string& output) const;

    // The document the report is made of; null: no job can be written.
    TPipelineDoc* Document = nullptr;
    // Where Myrden lies, with its separator; empty: the program's folder.
    static inline std::string ProgramFolder;
    // Opens a produced HTML file in the built-in viewer (the shell's).
    static inline std::function<void(const std::string&)> HtmlViewer;
    // Asked while Myrden runs; true stops it. Null: the progress window's
    // cancel button and Esc ask the user.
    static inline std::function<bool()> StopQuery;

    float FormEps = 0.0f;
    std::vector<std::int32_t> AccelActions, MgsActions, MgsTeeActions;
    // The viewer's file after the last view; empty when none appeared.
    std::string LastOutput;

    int ResultType;
    int DropIndex = -1;
    TReportSortaments Sortaments;
    std::vector<std::uint8_t> PipeFlags, ElbowFlags, TeeFlags;
    std::vector<PipeSortament> ChosenPipeSortaments;
    std::vector<ElbowSortament> ChosenElbowSortaments;
    std::vector<TeeSortament> ChosenTeeSortaments;

    QFontComboBox* cbFont;
    QComboBox* cbSize;
    QLabel* FontLabel;
    QCheckBox* cbSplitPage;
    QComboBox* cbPaperName;
    QGroupBox* rgOrient;
    QRadioButton* OrientPortrait;
    QRadioButton* OrientLandscape;
    QComboBox* cbViewer;
    QGroupBox* gbSet;
    QComboBox* cbSet;
    QPushButton* AddSetBtn;
    QPushButton* ApplySetBtn;
    QPushButton* DelSetBtn;
    TMlnListBox* lbSource;
    TMlnListBox* lbTarget;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* DelAllBtn;
    QPushButton* SelectBtn;
    QPushButton* ViewBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCatalogue(int resultType, const TReportModelFacts& facts);
    bool ChooseStages(TReportItem& item, int member);
    // The members of the stage choice, each with its results and filter.
    bool ChooseStressItems(TReportItem& item);
    bool ChooseSeismicStressItems(TReportItem& item);
    bool ChooseTeeStressItems(TReportItem& item);
    bool ChooseReducerStressItems(TReportItem& item);
    bool ChooseCompensatorItems(TReportItem& item);
    bool ChooseDisplacementItems(TReportItem& item);
    bool ChooseForceItems(TReportItem& item);
    bool ChooseColumns(TReportItem& item);
    bool ChooseModes(TReportItem& item);
    bool ChooseModeShapes(TReportItem& item) { return ChooseModes(item); }
    bool ChooseModeMaxima(TReportItem& item) { return ChooseModes(item); }
    bool ChooseSeismicForceActions(TReportItem& item);
    bool NeedsSection(int kind) const;
    void UpdateAfterMove();
    // The papers and their records, in cbPaperName's order.
    std::vector<TPaperEntry> Papers;
    void UpdateSample();
    void ConnectComposer();
};
