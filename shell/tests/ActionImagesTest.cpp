// The toolbar actions' images: sound drawings on one grid, a badge in colour,
// the caption as the tip of an image button, and the main window's image list.
#include "ActionImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "QtText.h"
#include "Toolbar98.h"
#include "VisualisationActions.h"

namespace {

// Pixels that differ from the transparent background, and those in colour.
struct TInk {
    int Drawn = 0;
    int Coloured = 0;
};

// Counts a pixel as drawn at any opacity above zero, and as coloured when red or green lies more
// than 60 from blue. Grey (90, 90, 90) is only drawn, while green (0, 128, 0) is both. The margin
// keeps slightly tinted greys out of the count.
TInk InkOf(const QImage& image)
{
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++ink.Drawn;
            if (std::abs(qRed(pixel) - qBlue(pixel)) > 60 || std::abs(qGreen(pixel) - qBlue(pixel)) > 60)
                ++ink.Coloured;
        }
    return ink;
}

} // namespace

TEST(ActionImagesTest, ACaptionChangeFollowsIntoTheTipAndAnActionWithoutImageKeepsItsText)
{
    TToolbar98 toolbar;
    QAction drawn(ToQString("&Вставить отвод"));
    drawn.setObjectName(QStringLiteral("InsElbowAction"));
    // A tip of the action's own that differs from the caption, so the check below shows which of
    // the two the button uses.
    drawn.setToolTip(ToQString("Подсказка, не подпись"));
    drawn.setIcon(ActionImage("InsElbowAction"));
    ASSERT_FALSE(drawn.icon().isNull());
    TToolbarButton98* button = toolbar.AddButton(&drawn, 0);
    EXPECT_EQ(Qt::ToolButtonIconOnly, button->toolButtonStyle());
    EXPECT_EQ(ToQString("Вставить отвод"), button->toolTip());
    // A doubled ampersand stands for a literal one, a single one marks the shortcut letter. The
    // tip has to drop the mark, keep the literal and follow a change made after the button was
    // added.
    drawn.setText(ToQString("Отвод && колено"));
    EXPECT_EQ(ToQString("Отвод & колено"), button->toolTip());

    QAction plain(ToQString("Без картинки"));
    plain.setObjectName(QStringLiteral("NoSuchPictureAction"));
    // Establishes that the name has no drawing, so the text style below comes from the missing
    // image.
    EXPECT_TRUE(ActionImage("NoSuchPictureAction").isNull());
    TToolbarButton98* text = toolbar.AddButton(&plain, 1);
    EXPECT_EQ(Qt::ToolButtonTextOnly, text->toolButtonStyle());
    EXPECT_EQ(ToQString("Без картинки"), text->toolTip());
}

TEST(ActionImagesTest, EveryDrawingIsAValidPictureOnTheOneGridAndABadgeDrawsInColour)
{
    ActionImage("AddPipeAction"); // registers the resources
    const QStringList names = QDir(QStringLiteral(":/images")).entryList({QStringLiteral("*.svg")});
    // Without this an empty resource folder would let the loop pass with nothing checked.
    ASSERT_GT(names.size(), 100);
    for (const QString& name : names) {
        QSvgRenderer renderer(QStringLiteral(":/images/") + name);
        ASSERT_TRUE(renderer.isValid()) << name.toStdString();
        EXPECT_EQ(QRectF(0, 0, 24, 24), renderer.viewBoxF()) << name.toStdString();
        QImage image(24, 24, QImage::Format_ARGB32);
        // A new QImage has undefined contents, and leftover pixels would be counted as ink.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // Painting has to be finished before the pixels are read.
        painter.end();
        EXPECT_GT(InkOf(image).Drawn, 20) << name.toStdString();
    }

    const QImage plain = ActionImage("AddPipeAction").pixmap(48, 48).toImage();
    ASSERT_EQ(QSize(48, 48), plain.size());
    const TInk added = InkOf(plain);
    const TInk bare = InkOf(ActionImage("PipelineCalcStacAction").pixmap(48, 48).toImage());
    EXPECT_GT(added.Drawn, 150);
    // Half of the 48 by 48 square is 1152 pixels; a filled background would exceed that.
    EXPECT_LT(added.Drawn, 48 * 48 / 2) << "a line drawing, not a filled square";
    EXPECT_GT(added.Coloured, 10) << "the green plus";
    EXPECT_GT(bare.Coloured, 10) << "the run badge";
    // The counterpart to the two badges: a drawing without one must have no coloured pixel at all.
    EXPECT_EQ(0, InkOf(ActionImage("ViewSourceAction").pixmap(48, 48).toImage()).Coloured);

    // Disabled is drawn faint, not as a copy.
    const QImage faint = ActionImage("AddPipeAction").pixmap(QSize(48, 48), QIcon::Disabled).toImage();
    // The highest opacity in the picture: above 0 shows that something was drawn, below 128 that
    // no pixel reaches half of the full 255.
    int strongest = 0;
    for (int y = 0; y < faint.height(); ++y)
        for (int x = 0; x < faint.width(); ++x)
            strongest = std::max(strongest, qAlpha(faint.pixel(x, y)));
    EXPECT_GT(strongest, 0);
    EXPECT_LT(strongest, 128);
}

// Covers three cases in one pass: an action with a drawing and no icon, one that already has an
// icon, and one whose name has no drawing. Only the first may add to the list.
TEST(ActionImagesTest, TheImagesGoToTheImageListOnceAndAGivenIconStays)
{
    QObject owner;
    auto* pipe = new QAction(&owner);
    pipe->setObjectName(QStringLiteral("AddPipeAction"));
    auto* own = new QAction(&owner);
    own->setObjectName(QStringLiteral("InsElbowAction"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // This name does have a drawing, so the red icon would be lost if given icons were replaced.
    // The pixel in the middle is checked below.
    own->setIcon(QIcon(red));
    auto* unknown = new QAction(&owner);
    unknown->setObjectName(QStringLiteral("NoSuchPictureAction"));
    TImageList images;
    EXPECT_EQ(1, GiveActionImages(&owner, images));
    EXPECT_EQ(1, images.Count());
    EXPECT_EQ(0, pipe->property("ImageIndex").toInt());
    EXPECT_EQ(qRgb(255, 0, 0), own->icon().pixmap(16, 16).toImage().pixel(8, 8));
    EXPECT_TRUE(unknown->icon().isNull());
    // The first action has its icon by now, so repeating the pass must neither count it nor
    // lengthen the list.
    EXPECT_EQ(0, GiveActionImages(&owner, images)) << "a second pass adds nothing";
    EXPECT_EQ(1, images.Count());
}
