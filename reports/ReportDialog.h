#pragma once
// The small choice dialogs of the summary tables: stages or groups of a
// table, seismic actions, the displacement, velocity and acceleration
// options of one section. Each list entry carries an int key as item data.
#include <QDialog>

#include "MlnListBox.h"
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TReportDVAItem;

// A list that paints a black frame round the entry a drag is over (the
// mark's row; -1 none).
class TDropMarkList : public TMlnListBox {
public:
    TDropMarkList(QWidget* parent, const int& mark);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int& Mark;
};

// Two lists of keyed entries with the four move buttons, OK and Cancel;
// drops inside and between the lists go through the same moves.
class TTwoListDlg : public QDialog {
public:
    explicit TTwoListDlg(QWidget* parent = nullptr);

    void AddEntry(TMlnListBox* list, const char* text, int key);
    static int KeyOf(const TMlnListBox* list, int row);
    // The chosen keys in list order.
    std::vector<int> ChosenKeys() const;

    void RightBtnClick();
    void LeftBtnClick();
    void RightAllBtnClick();
    void LeftAllBtnClick();
    void UpdateButtons();
    void SelectFirst();
    // A drop onto lbTarget at the entry row (-1 below the entries), from the
    // list given.
    void DropOnTarget(const TMlnListBox* from, int row);
    // The row the drop mark is round; -1 when none.
    int DropIndex = -1;

    QLabel* SourceLabel;
    QLabel* TargetLabel;
    TMlnListBox* lbSource;
    TMlnListBox* lbTarget;
    QPushButton* RightBtn;
    QPushButton* LeftBtn;
    QPushButton* RightAllBtn;
    QPushButton* LeftAllBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    // Where the option controls go, under the lists.
    QWidget* Options;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReturnSelected();
};

// "Перемещения по этапам": stages or groups of a table with its output options.
class TSTDisplDlg : public TTwoListDlg {
public:
    explicit TSTDisplDlg(QWidget* parent = nullptr);
    void OkBtnClick();

    QGroupBox* gbOut;
    QComboBox* cbOut;
    QGroupBox* gbDisplType;
    QComboBox* cbDisplType;
    QGroupBox* gbCS;
    QComboBox* cbCS;
    QCheckBox* cbPrim;
    QCheckBox* cbMarker;
};

// The seismic actions of the seismic analysis as a two-list choice.
class TReportSelectDlg : public TTwoListDlg {
public:
    // One entry per action of the seismic analysis, given by its source's
    // type in list order.
    TReportSelectDlg(TReportDVAItem& item, const std::vector<int>& actionTypes, QWidget* parent = nullptr);
    void OkBtnClick();
    // True when the choice may be taken.
    virtual bool Validate();

protected:
    TReportDVAItem& Item;
};

// The displacement, velocity and acceleration options on their own.
class TDVAOptions {
public:
    void Build(QWidget* owner, const TReportDVAItem& item);
    // "Не выбраны результаты!" when none is ticked; else writes the item.
    bool Take(QWidget* owner, TReportDVAItem& item) const;

    QCheckBox* cbDisp = nullptr;
    QCheckBox* cbVelo = nullptr;
    QCheckBox* cbAccel = nullptr;
    QComboBox* cbComp = nullptr;
    QComboBox* cbCS = nullptr;
    QCheckBox* cbPrim = nullptr;
};

class TSelectExDVADlg : public TReportSelectDlg, public TDVAOptions {
public:
    TSelectExDVADlg(TReportDVAItem& item, const std::vector<int>& actionTypes, QWidget* parent = nullptr);
    bool Validate() override;
};

class TSelectDVADlg : public QDialog, public TDVAOptions {
public:
    explicit TSelectDVADlg(TReportDVAItem& item, QWidget* parent = nullptr);
    void OkBtnClick();

    QPushButton* OkBtn;
    QPushButton* CancelBtn;

private:
    TReportDVAItem& Item;
};

// The caption of a seismic action in the lists: spectrum (types 11 and 12)
// or accelerograms, numbered from 1.
std::string SeismicActionCaption(int index, int type);
