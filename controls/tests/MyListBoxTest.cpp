/*
 * Checks a list box, a panel and a track bar that hand decisions to callbacks. The list box passes
 * OnChange the old and the new index; a refusal holds back keys and clicks, while SetItemIndex
 * asks but moves regardless. The panel shows what OnPaint draws, and the track bar turns a click
 * into a position when TrackByClick is set, reporting it through OnTracking.
 */
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "MyListBox.h"

namespace {

TEST(MyListBoxTest, AVetoKeepsTheSelectionAgainstKeysAndClicks)
{
    TMyListBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    box.resize(120, 120);
    box.show();
    box.SetItemIndex(0);
    std::vector<std::pair<int, int>> asked;
    bool allow = false;
    box.OnChange = [&](bool& change, int index, int newIndex) {
        asked.push_back({index, newIndex});
        change = allow;
    };
    QTest::keyPress(&box, Qt::Key_Down);
    EXPECT_EQ(0, box.GetItemIndex());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(std::make_pair(0, 1), asked.front());
    // A click on another entry is swallowed.
    asked.clear();
    const QRect second = box.visualItemRect(box.item(2));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(0, box.GetItemIndex());
    // A click asks exactly once; for the key above just the first question is checked.
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(std::make_pair(0, 2), asked[0]);
    // Allowed, the click moves it; from code the answer is not used.
    allow = true;
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(2, box.GetItemIndex());
    allow = false;
    asked.clear();
    box.SetItemIndex(1);
    EXPECT_EQ(1, box.GetItemIndex());
    EXPECT_EQ(1u, asked.size());
}

TEST(MyPanelTest, PaintingIsTheOwnersAlone)
{
    QWidget back;
    back.resize(40, 40);
    QPalette palette = back.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    back.setPalette(palette);
    back.setAutoFillBackground(true);
    auto* panel = new TMyPanel(&back);
    panel->setGeometry(0, 0, 40, 40);
    // Without OnPaint the panel draws nothing, so the blue of its parent shows through.
    EXPECT_EQ(QColor(Qt::blue).rgb(), back.grab().toImage().pixel(20, 20));
    panel->OnPaint = [](TMyPanel& sender, QPainter& painter) { painter.fillRect(sender.rect(), Qt::red); };
    EXPECT_EQ(QColor(Qt::red).rgb(), back.grab().toImage().pixel(20, 20));
}

TEST(MyTrackBarTest, AClickJumpsToItsPositionOnlyWhenAsked)
{
    TMyTrackBar bar;
    bar.setRange(0, 100);
    bar.resize(200, 30);
    bar.show();
    int tracked = 0;
    bar.OnTracking = [&](TMyTrackBar&) { ++tracked; };
    bar.TrackByClick = true;
    // The value is x * 100 / 200, rounded: 101 gives 50.5 and so 51, and 200, one past the last
    // pixel, gives 100.
    for (auto [x, expected] : {std::pair{50, 25}, {0, 0}, {200, 100}, {101, 51}}) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x, 15));
        EXPECT_EQ(expected, bar.value()) << x;
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x, 15));
    }
    EXPECT_EQ(4, tracked);
    bar.TrackByClick = false;
    tracked = 0;
    bar.setValue(0);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_EQ(0, tracked);
    // A jump to 150 would give 75, so another value shows that the click was not taken as a
    // position.
    EXPECT_NE(75, bar.value());
}

} // namespace
