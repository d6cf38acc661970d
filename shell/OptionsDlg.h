#pragma once
// The options dialog "Настройки" of the pipe edition: it shows the settings
// in force and copies them back only on OK, after the edits' checks. What
// the new values change elsewhere is the business of the options command.
#include <QDialog>
#include <QFont>
#include <array>
#include <functional>

#include "EditionSettings.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFloatEdit;
class TIntEdit;
class TMeasureListBox;
class TMyColorBox;

// The font dialog: true with the chosen font when the user confirmed.
using TFontChooser = std::function<bool(QWidget* owner, QFont& font)>;
// Null puts the toolkit's font dialog back.
void SetFontChooser(TFontChooser chooser);

class TOptionsDlg : public QDialog {
public:
    explicit TOptionsDlg(QWidget* parent = nullptr);

    // The fonts in the order of their rows on the font tab.
    enum TFontRow { NodeRow, SectionRow, MarkerRow, SizeRow, TextRow, LegendRow, CtrlRow, RazbivkaRow, FontRowCount };

    void OKClick();
    void cbAutoSaveClick();
    void rgPreModelClick();
    void DBPathBtnClick();
    void DefaultPathBtnClick();
    void FillColorBoxes();
    // The font button of the row: the sample takes the font the user confirms.
    void EditFont(int row);

    QTabWidget* PageControl1 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    TIntEdit* EditFileCount = nullptr;
    TFloatEdit* EditEps = nullptr;
    QLineEdit* DBPathEdit = nullptr;
    QPushButton* DBPathBtn = nullptr;
    QPushButton* DefaultPathBtn = nullptr;
    QCheckBox* cbQuickDraw = nullptr;
    QCheckBox* cbAutoSave = nullptr;
    TIntEdit* IntervalEdit = nullptr;
    QCheckBox* cbPerformSave = nullptr;
    QCheckBox* cbReservCopy = nullptr;
    QCheckBox* cbExtendedGL = nullptr;
    std::array<QLineEdit*, FontRowCount> FontEdits{};
    std::array<QPushButton*, FontRowCount> FontButtons{};
    QButtonGroup* rgPreModel = nullptr;
    TMyColorBox* MyColorBoxCommon = nullptr;
    QCheckBox* cbGradientGround = nullptr;
    TMyColorBox* MyColorBox2D = nullptr;
    TMyColorBox* MyColorBox3D = nullptr;
    TIntEdit* EditFramesCount = nullptr;
    QCheckBox* CheckBoxRTM = nullptr;
    TMyColorBox* MyColorBoxPost3D = nullptr;
    TMyColorBox* MyColorBoxPost2D = nullptr;
    QCheckBox* cbNemodalDlg = nullptr;
    TMeasureListBox* MeasureListBox1 = nullptr;

private:
    void BuildGeneralTab();
    void BuildFontTab();
    void BuildColorTab();
    void BuildPostTab();
    void BuildUnitsTab();
    void ShowSampleFont(int row);

    struct TFontSample {
        TStoredFont* Setting;
        TStoredFont Record;
        QFont Font;
        // An untouched record goes back as it came, bit for bit.
        bool Changed = false;
    };
    std::array<TFontSample, FontRowCount> m_Fonts{};
};

// The unit groups the units tab lists: listed ones with more than one unit.
bool IsOptionsUnitGroup(int index);

// The dialog run over the settings in force; after OK the timer's interval,
// the recent-file lists' length, the views' settings and the database folder
// take the new values. What the document's options command does after it is
// left to that command.
bool RunOptionsDialog();
