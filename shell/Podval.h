#pragma once
// The messages panel: the solvers' listings and the check reports, one line
// each, read-only, in the stored text font.
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "SolverListing.h"

class TPodval : public QPlainTextEdit, public TMessagesPanel {
public:
    explicit TPodval(QWidget* parent = nullptr);

    void ClearMessages() override;
    void AddMessage(const char* text) override;
    void ShowPanel() override;
    void SetMessagesVisible(bool visible) override;
    void BeginMessagesUpdate() override;
    void EndMessagesUpdate() override;
    std::vector<std::string> GetMessageLines() const override { return Lines; }
    // The stored text font and colour.
    void ApplyTextFont();

private:
    std::vector<std::string> Lines;
    int UpdateDepth = 0;
};

// The one messages panel; null in the general-structures edition.
extern TPodval* MessagesPanel;
