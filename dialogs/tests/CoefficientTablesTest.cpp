// The coefficient tables: what each (norm, kind) shows and what a double
// click takes, through the dialogs and through the runner the pages call.
#include "CoefficientTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "CodeTableData.h"
#include "DataDialogs.h"
#include "MyGrid.h"
#include "QtText.h"

namespace {

// The captions are read back through the header's model, so a header with no columns gives an
// empty vector, which is what the 403/11 case compares with.
std::vector<std::string> SectionTexts(const TTable9& dialog)
{
    std::vector<std::string> texts;
    QAbstractItemModel* model = dialog.HeaderControl1->model();
    for (int i = 0; i < model->columnCount(); ++i)
        texts.push_back(FromQString(model->headerData(i, Qt::Horizontal).toString()));
    return texts;
}

// Runs the body on the next modal dialog once it is shown.
void OnModal(std::function<void(QWidget*)> body)
{
    // The zero timer fires only once an event loop runs, which here is the loop of the modal
    // dialog the test opens next. OnModal therefore has to be called before the blocking Run call.
    // The body is captured by copy because the timer outlives this function.
    QTimer::singleShot(0, [body] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda, so the body is never handed a null widget.
        ASSERT_NE(modal, nullptr);
        body(modal);
    });
}

} // namespace

TEST(CoefficientTablesTest, TablesShowTheirRowsAndPickTheValueColumn)
{
    // Lines holds the expected number of text lines of each row, Pick the row that is double
    // clicked (-1 for none) and Value the number the dialog must then hold.
    struct Case {
        int Norm, Kind;
        const char* Caption;
        std::vector<std::string> Sections;
        std::vector<int> Lines;
        int Pick;
        float Value;
    };
    // The last case is a pair without a table: default caption, no sections, no rows, and a double
    // click that leaves the result and the value at 0.
    const Case cases[] = {
        {4, 9, "Таблица 9. СНиП 2.05.06-85", {"Характеристика труб", "k1"}, {6, 6, 3, 3}, 1, 1.40f},
        {404,
         14,
         "Таблицы 13-14. ГОСТ Р 55990-2014",
         {"Содерж. H2S", "Категория", "Yd"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         3,
         0.82f},
        {403, 12, "Таблица 12. ГОСТ Р 55989-2014", {"№ № п/п", "Характеристика труб", "Ymu"}, {6, 7, 7, 1}, 3, 1.55f},
        {403, 1356, "Пункт 13.5.6 ГОСТ Р 55989-2014", {"Тип грунта", "kH.s."}, {1, 1}, 1, 0.1f},
        {402, 1, "Таблица 1. СП 36.13330.2012", {"Категория трубопровода и его участка", "m"}, {1, 1, 1, 1, 1}, 4,
         0.99f},
        {403, 11, CodeTableDefaultCaption, {}, {}, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Norm) + "/" + std::to_string(c.Kind));
        TTable9 dialog(c.Norm, c.Kind);
        EXPECT_EQ(FromQString(dialog.windowTitle()), c.Caption);
        EXPECT_EQ(SectionTexts(dialog), c.Sections);
        // The row count has to match before the loop, because c.Lines is indexed by the grid's
        // row.
        ASSERT_EQ(dialog.MyGrid1->count(), static_cast<int>(c.Lines.size()));
        for (int row = 0; row < dialog.MyGrid1->count(); ++row)
            EXPECT_EQ(dialog.MyGrid1->LinesInRow(row), c.Lines[static_cast<std::size_t>(row)]) << row;
        // A header section is wider than its grid column by 3 for the first column and by 1 for
        // the others, which keeps the captions above their columns. A table without sections has
        // nothing to measure.
        for (int column = 0; column < dialog.MyGrid1->ColCount() && !c.Sections.empty(); ++column)
            EXPECT_EQ(dialog.HeaderControl1->sectionSize(column),
                      dialog.MyGrid1->GetColWidth(column) + (column == 0 ? 3 : 1));
        dialog.MyGrid1->setCurrentRow(c.Pick);
        dialog.MyGrid1DblClick();
        EXPECT_EQ(dialog.result(), c.Pick >= 0 ? ModalResultOk : 0);
        EXPECT_FLOAT_EQ(dialog.Value, c.Value);
    }
}

TEST(CoefficientTablesTest, NumbersAreReadUpToTheirEnd)
{
    // Leading blanks and tabs are skipped and reading stops at the first character that cannot
    // continue the number: "12.5.6" gives 12.5 and "-1.5x" gives -1.5. Text without a number gives
    // 0.
    const std::pair<const char*, float> cases[] = {
        {"     1.34    | | | | |", 1.34f}, {"  0.820\t", 0.82f}, {"\t\t 0.5 \t", 0.5f}, {" H ", 0.0f},
        {"", 0.0f},                        {"-1.5x", -1.5f},   {"12.5.6", 12.5f},    {"+.25x", 0.25f},
    };
    for (const auto& [text, value] : cases)
        EXPECT_FLOAT_EQ(ReadTableNumber(text), value) << text;
}

TEST(CoefficientTablesTest, Table53PicksTheCurrentCellAndIgnoresNone)
{
    TTable53 dialog;
    EXPECT_EQ(FromQString(dialog.windowTitle()), "Таблица 5.3 РД-10-400-01");
    EXPECT_EQ(dialog.KoeffGrid->currentRow(), -1);
    // With no current cell there is nothing to take, so the dialog must not close and its result
    // stays 0.
    dialog.KoeffGridDblClick();
    EXPECT_EQ(dialog.result(), 0);
    dialog.KoeffGrid->setCurrentCell(2, 1);
    dialog.KoeffGridDblClick();
    EXPECT_EQ(dialog.result(), ModalResultOk);
    EXPECT_FLOAT_EQ(dialog.Value, 1.15f);
}

TEST(CoefficientTablesTest, RunnerShowsTheTablesModally)
{
    TQtModalDialogs runner;
    TTable9Data data;
    data.Norm = 404;
    data.Table = 1256;
    // The handler is armed before RunTable9, which returns only after the double click inside it
    // has closed the dialog.
    OnModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TTable9*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FromQString(dialog->windowTitle()), "Пункт 12.5.6 ГОСТ Р 55990-2014");
        dialog->MyGrid1->setCurrentRow(0);
        dialog->MyGrid1DblClick();
    });
    EXPECT_EQ(runner.RunTable9(data), ModalResultOk);
    EXPECT_FLOAT_EQ(data.Value, 0.5f);

    // A value put in beforehand, so that a cancelled table can be seen to leave the caller's
    // number alone.
    float factor = 7.0f;
    OnModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TTable53*>(modal);
        ASSERT_NE(dialog, nullptr);
        // 27 is the key code of Escape, which ends the table as Cancel.
        dialog->FormKeyDown(27);
    });
    EXPECT_EQ(runner.RunTable53(factor), ModalResultCancel);
    EXPECT_FLOAT_EQ(factor, 7.0f);
    // A single-shot timer serves one dialog, so the second run needs a handler of its own.
    OnModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TTable53*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->KoeffGrid->setCurrentCell(0, 0);
        dialog->KoeffGridDblClick();
    });
    EXPECT_EQ(runner.RunTable53(factor), ModalResultOk);
    EXPECT_FLOAT_EQ(factor, 0.33f);
}
