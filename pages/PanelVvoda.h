#pragma once
// The input panel: the tool window's form with the pages of details, of the
// node and of the section, the coordinate and length edits and the group of
// the support pages, which it creates on demand and keeps.
#include <QWidget>
#include <vector>

class QGroupBox;
class QSplitter;
class QTabWidget;
class TFloatEdit;
class TPrpPage;

class TPanelVvoda : public QWidget {
public:
    explicit TPanelVvoda(QWidget* owner);
    ~TPanelVvoda() override;

    // Shows the form and the control that hosts it.
    void ShowPanel();
    // Refreshes the panel from the current selection.
    void Update();
    // The five edits take the current length unit.
    void ApplyUnits();

    // The height of the support group under the splitter, kept as the
    // settings store it ("SpliterOporHeight").
    int GetSupportGroupHeight() const { return OporHeight; }
    void SetSupportGroupHeight(int height);

    // A support page the panel created; the panel owns it from then on.
    void AddSupportPage(TPrpPage* page);
    const std::vector<TPrpPage*>& GetSupportPages() const { return SupportPages; }
    // Frees the support pages (the main window at close).
    void FreeSupportPages();

    QTabWidget* PageControl = nullptr;
    QWidget* tbsDetal = nullptr;
    QWidget* tbsNode = nullptr;
    QWidget* tbsSection = nullptr;
    TFloatEdit* EditX = nullptr;
    TFloatEdit* EditY = nullptr;
    TFloatEdit* EditZ = nullptr;
    TFloatEdit* EditL = nullptr;
    TFloatEdit* EditLp = nullptr;
    QGroupBox* gbOpors = nullptr;

private:
    QSplitter* Spliter = nullptr;
    int OporHeight = 0;
    std::vector<TPrpPage*> SupportPages;
};

// The one input panel; null in the general-structures edition.
extern TPanelVvoda* InputPanel;
