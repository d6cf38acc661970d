#pragma once
// "Сводные таблицы": the tables the model and its results offer for one
// result type, the paper, font and viewer of the report, and the user's
// table sets. Moving tables between the lists and producing the document
// are the composer's and not here yet.
#include <QFont>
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
    // The item an entry of lbSource or lbTarget carries.
    static TReportItem* ItemOf(const QListWidget* list, int row);
    // A set named so (trimmed) with the kind codes of lbTarget in order,
    // appended to TableSets and selected; false for an empty name.
    bool AddSet(const std::string& name);
    void AddSetBtnClick();
    void DelSetBtnClick();
    void cbSetChange();
    void cbViewerChange();
    // The font and size the boxes show.
    QFont ChosenFont() const;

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
    QListWidget* lbSource;
    QListWidget* lbTarget;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* DelAllBtn;
    QPushButton* SelectBtn;
    QPushButton* ViewBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

private:
    // The papers and their records, in cbPaperName's order.
    std::vector<TPaperEntry> Papers;
    void UpdateSample();
};
