#pragma once
// The limit-load graphs of an FE or fitting model: one chart of the run's
// history against the load parameter, drawn from "%s_limitload.txt". It is
// the graph window's chart with its copy, markers and values.
#include <string>

#include "GraphWnd.h"

class TGraphView : public TGraphWnd, public TLimitLoadGraph {
public:
    explicit TGraphView(QWidget* parent = nullptr);

    QWidget* GetWidget() override { return this; }
    void SetTitle(const std::string& text) override { m_Title = text; }
    // Kind 1 the largest principal strain, 2 plastic and total work, 3 their
    // ratio, 4 the rate of relative plastic work. Empty path: the stored
    // one. A kind outside 1..4, or a file that does not open, changes
    // nothing.
    void ShowGraph(int kind, const std::string& path = std::string()) override;
    const std::string& GetFileName() const override { return m_FileName; }

    // "Показать всё": the zoom and moves undone, every point in sight.
    void ViewAllActionExecute() { ViewAllBtnClick(); }
    QAction* ViewAllAction = nullptr;

private:
    std::string m_Title;
    std::string m_FileName;
};
