#pragma once
// The element sheet: the properties of the current selection, one page per
// element kind chosen in its list. Its pages come with the property pages;
// until then the sheet lists no page.
#include <QWidget>
#include <string>

class QComboBox;

class TElementSheet : public QWidget {
public:
    explicit TElementSheet(QWidget* owner);
    ~TElementSheet() override;

    // Rebuilds the page list from the selection; point elements too when
    // the flag is set (the sheet docked on the input panel itself).
    void BuildPages(bool pointElements);
    // Shows the listed page of that caption; false when none is listed.
    bool ShowPageByName(const std::string& name);
    // The flag of the last BuildPages.
    bool WithPointElements() const { return PointElements; }

    QComboBox* PagesList = nullptr;

private:
    bool PointElements = false;
};

// The one element sheet, made on first use in the pipe edition.
extern TElementSheet* ElementSheet;
