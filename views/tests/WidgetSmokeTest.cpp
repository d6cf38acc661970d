// The real widget on a display with GL (Xvfb): the view gets its context, the
// window shows the view's picture, and a plain right click opens the popup.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "OpenGLView.h"
#include "OpenGLWidget.h"

TEST(WidgetSmokeTest, ShowsThePictureAndOpensThePopupOnAPlainRightClick)
{
    TOpenGLView view;
    view.SetGradient(false);
    view.SetTopColor(0x0000FF); // red
    QMenu popup;
    popup.addAction(QStringLiteral("Redraw"));
    {
        TOpenGLWidget widget;
        widget.SetView(&view);
        widget.SetPopupMenu(&popup);
        widget.resize(120, 90);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QApplication::processEvents();
        ASSERT_TRUE(view.HasContext());
        EXPECT_EQ(120, view.Width);
        EXPECT_EQ(90, view.Height);
        view.Redraw();
        ASSERT_EQ(QSize(120, 90), widget.GetShownPicture().size());
        const QImage window = widget.grabFramebuffer();
        EXPECT_EQ(qRgb(255, 0, 0), window.pixel(5, 5) | 0xFF000000u);
        EXPECT_EQ(qRgb(255, 0, 0), window.pixel(110, 80) | 0xFF000000u);

        QTest::mouseClick(&widget, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
        EXPECT_TRUE(popup.isVisible());
        popup.hide();
        view.MouseMode = 3; // a drag tool with Shift ends the drag instead
        QTest::mousePress(&widget, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 30));
        QTest::mouseRelease(&widget, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 30));
        EXPECT_FALSE(popup.isVisible());
    }
    EXPECT_FALSE(view.HasContext()); // the widget took the picture with its context

    // A view that goes first leaves the widget harmless.
    TOpenGLWidget widget;
    {
        TOpenGLView shortLived;
        widget.SetView(&shortLived);
        widget.resize(40, 30);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        EXPECT_TRUE(shortLived.HasContext());
    }
    EXPECT_EQ(nullptr, widget.GetView());
    widget.resize(60, 50);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    widget.update();
    QApplication::processEvents();
}

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::puts("No display: the widget test is skipped (run it under xvfb-run).");
        return 77;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
