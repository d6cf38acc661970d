#pragma once
// The frame shared by the analysis parameter windows: a page control with
// the setting pages, "Расчет", "Применить" and "Отмена", the equation-solver
// choice, and the Apply scheme: edits checked, stale results discarded,
// settings stored, notices shown. Each window supplies its own comparison,
// checks, storing and notices; the settings reach the model only in Apply.
#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TCustomEdit;
class TDocument;
class TFloatEdit;
class TIntEdit;

class TCalcParamWnd : public QDialog {
    Q_OBJECT
public:
    // kindBit: the analysis' bit of the results (1 static ... 16 dynamics).
    TCalcParamWnd(TDocument& document, int kindBit, int helpContext, const char* caption, QWidget* parent = nullptr);

    // Validates and stores; ask: whether to ask before results are discarded.
    bool Apply(bool ask);
    void CalcBtnClick();
    void ApplyActionExecute();
    // Enabled exactly while a control differs from the model.
    void ApplyActionUpdate();
    // Closes only while the normal cursor shows.
    void CancelBtnClick();

    int GetHelpContext() const { return m_HelpContext; }
    int GetKindBit() const { return m_KindBit; }
    // True when any control differs from its setting.
    virtual bool IsChanged() = 0;

    QTabWidget* PageControl = nullptr;
    QPushButton* CalcBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QAction* ApplyAction = nullptr;
    QLabel* lbSolver = nullptr;
    QComboBox* cbSolver = nullptr;

protected:
    void reject() override; // Esc and the close box act as "Отмена"

    // Step 1 of Apply: every edit with its own range, the warning shown.
    virtual bool CheckEdits() = 0;
    // Step 2: the window's own checks.
    virtual bool CheckOwn() { return true; }
    // Step 4: every setting of the window into the model.
    virtual void StoreSettings() = 0;
    // Step 5.
    virtual void ShowNotices() {}

    QWidget* AddPage(const char* caption);
    // A real edit above (strict) or from zero, unbounded above.
    static TFloatEdit* NewRealEdit(QWidget* parent, bool strict);
    // The box of the direct integration's two parameters, each above zero,
    // under their labels; and the box of the mass-matrix types with the
    // diagonal one of the program chosen.
    QGroupBox* AddIntegrationGroup(QWidget* page, const char* caption, const QString& alphaLabel,
                                   const QString& gammaLabel, TFloatEdit*& alpha, TFloatEdit*& gamma);
    QGroupBox* AddMassMatrixGroup(QWidget* page, QComboBox*& list);
    // Changes of these controls update "Применить"; an edit's Enter takes
    // its text over silently (EditReturn).
    void Watch(QComboBox* box);
    void Watch(QCheckBox* box);
    void Watch(TCustomEdit* edit);
    // An arrow pair beside an integer edit, over its range.
    QScrollBar* AddUpDown(TIntEdit* edit);
    // Shows the value in the edit and sets its arrows.
    void SetIntValue(TIntEdit* edit, int value);
    void EditReturn(TCustomEdit* edit);
    // With the expansion in mode shapes the friction option belongs to the
    // natural-frequency analysis: the box returns to it with a warning.
    void UndoModalOption(QCheckBox* box, bool modalValue);
    // An edit's own check with its message; edits in a hidden group pass
    // as hidden edits do.
    bool CheckShown(TIntEdit* edit);
    bool CheckShown(TFloatEdit* edit);

    TDocument& m_Document;
    // Set while the constructor fills the controls: handlers ignore it.
    bool m_Filling = false;

private:
    int m_KindBit;
    int m_HelpContext;
};
