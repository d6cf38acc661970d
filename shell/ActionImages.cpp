/*
 * Turns an action's name into an icon and hands such icons out to the actions under an owner
 * object. GiveActionImages asks ActionImage for a picture for each action that has none;
 * ActionImage looks the name up in a fixed table and answers with a desktop theme icon or a
 * TLayeredSvgEngine, which renders one or two SVG resources on demand. ActionDrawing and
 * EditionIcon reach drawings without the table. The functions that return an icon call
 * InitActionImages first, because the resource paths do not resolve until it has run.
 */
#include "ActionImages.h"

#include <QAction>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QImageReader>
#include <cstring>

#include "VisualisationActions.h"

namespace {

// One row ties an action to its picture. Action and Glyph must be set in every row, since one is
// compared as a string and the other made into a path with no null test; Badge and Theme are
// tested and may be null.
struct TActionImageRow {
    const char* Action;
    // Bare file name without folder or extension, as ImagePath adds both; Badge takes the same
    // form.
    const char* Glyph;
    const char* Badge; // null: none
    const char* Theme; // null: our drawing only
};

// clang-format off
const TActionImageRow ActionImageRows[] = {
    // Files, clipboard, history, printing and help: the theme's, else ours.
    {"SaveDocumentAction", "save", nullptr, "document-save"},
    {"SaveAction", "save", nullptr, "document-save"},
    {"SaveDocumentAsAction", "saveas", nullptr, "document-save-as"},
    {"SaveAsAction", "saveas", nullptr, "document-save-as"},
    {"OpenDocumentAction", "open", nullptr, "document-open"},
    {"NewDocumentAction", "new", nullptr, "document-new"},
    {"PrintAction", "print", nullptr, "document-print"},
    {"PrintPreviewAction", "print", "badge-show", "document-print-preview"},
    {"UndoAction", "undo", nullptr, "edit-undo"},
    {"RedoAction", "redo", nullptr, "edit-redo"},
    {"CopyAction", "copy", nullptr, "edit-copy"},
    {"PasteAction", "paste", nullptr, "edit-paste"},
    {"DynamicZoomAction", "zoomrect", nullptr, "zoom-in"},
    {"ViewAllAction", "fit", nullptr, "zoom-fit-best"},
    {"HelpAction", "help", nullptr, "help-contents"},
    {"SysCalculatorAction", "calculator", nullptr, "accessories-calculator"},
    {"OptionsAction", "gear", nullptr, nullptr},
    // The main window's own.
    {"OpenProjectAction", "project", nullptr, nullptr},
    {"OutputWndAction", "messages", nullptr, nullptr},
    {"InputPanelAction", "panel", nullptr, nullptr},
    {"CopyPictureAction", "camera", nullptr, nullptr},
    {"SaveToAVIAction", "film", nullptr, nullptr},
    {"ControlDataAction", "check", nullptr, nullptr},
    // Editing the pipeline.
    {"DelDetailAction", "pipe", "badge-del", nullptr},
    {"AddSEAction", "se", "badge-add", nullptr},
    {"DelSEAction", "se", "badge-del", nullptr},
    {"InvertSEAction", "se", "badge-invert", nullptr},
    {"RotateSEAction", "se", "badge-rotate", nullptr},
    {"ReflectSEAction", "se", "badge-mirror", nullptr},
    {"MoveSEAction", "se", "badge-move", nullptr},
    {"SelectSEAction", "selse", nullptr, nullptr},
    {"FindSEAction", "findse", nullptr, nullptr},
    {"InsNodeAction", "node", "badge-ins", nullptr},
    {"DelNodeAction", "node", "badge-del", nullptr},
    {"NodeNumberAction", "node", "badge-number", nullptr},
    {"InsNodeInCrossAction", "cross", "badge-ins", nullptr},
    {"ClearInNodeAction", "clearnode", nullptr, nullptr},
    {"AddOffsetAction", "offset", "badge-add", nullptr},
    {"ClearOffsetAction", "offset", "badge-clear", nullptr},
    {"DeleteSectionAction", "section", "badge-del", nullptr},
    {"MoveSectionAction", "section", "badge-move", nullptr},
    {"SetSectionCoordAction", "seccoord", nullptr, nullptr},
    {"SetModelCoordAction", "coord", nullptr, nullptr},
    {"TileSegmentAction", "tile", nullptr, nullptr},
    {"CrashSegmentAction", "crash", nullptr, nullptr},
    {"ResizeSegmentAction", "resize", nullptr, nullptr},
    {"CopyPropertyAction", "copyprop", nullptr, nullptr},
    // Details.
    {"AddPipeAction", "pipe", "badge-add", nullptr},
    {"AddReducerAction", "reducer", "badge-add", nullptr},
    {"InsReducerAction", "reducer", "badge-ins", nullptr},
    {"AddArmatureAction", "valve", "badge-add", nullptr},
    {"InsArmatureAction", "valve", "badge-ins", nullptr},
    {"AddCompenseAction", "compens", "badge-add", nullptr},
    {"InsCompenseAction", "compens", "badge-ins", nullptr},
    {"InsElbowAction", "elbow", "badge-ins", nullptr},
    {"InsTrnAction", "tee", "badge-ins", nullptr},
    {"InsTrnOldAction", "teeold", "badge-ins", nullptr},
    {"InsVrezkAction", "branch", "badge-ins", nullptr},
    {"InsCapAction", "cap", "badge-ins", nullptr},
    {"InsVesselAction", "vessel", "badge-ins", nullptr},
    {"AddRigidAction", "rigid", "badge-add", nullptr},
    {"AddNkolcAction", "ring", "badge-add", nullptr},
    // Supports.
    {"AddMertvOporAction", "anchor", "badge-add", nullptr},
    {"AddNepodvOporAction", "fixed", "badge-add", nullptr},
    {"AddSlideOporAction", "slide", "badge-add", nullptr},
    {"AddNaprOporAction", "guide", "badge-add", nullptr},
    {"AddPodveskAction", "hanger", "badge-add", nullptr},
    {"AddPrugAction", "springhanger", "badge-add", nullptr},
    {"AddUpOporAction", "stopup", "badge-add", nullptr},
    {"AddCommonOporAction", "general", "badge-add", nullptr},
    {"AddLinksOporAction", "links", "badge-add", nullptr},
    {"AddAmortAction", "absorber", "badge-add", nullptr},
    {"AddDamperAction", "damper", "badge-add", nullptr},
    {"DelSupportAction", "dropsupport", "badge-del", nullptr},
    // Navigation and selection.
    {"SelectSegmentAction", "selsegment", nullptr, nullptr},
    {"SelectSectionAction", "selsection", nullptr, nullptr},
    {"SelectGroupAction", "selgroup", nullptr, nullptr},
    {"ShowNodeAction", "selnode", nullptr, nullptr},
    {"EditElementAction", "edit", nullptr, nullptr},
    {"GetSizeAction", "ruler", nullptr, nullptr},
    {"SelectWeightAction", "weight", nullptr, nullptr},
    {"FindByMarkerAction", "findmarker", nullptr, nullptr},
    {"HideSelectElementAction", "hide", nullptr, nullptr},
    {"ClearSelectionAction", "clearsel", nullptr, nullptr},
    {"ShowSelectElementAction", "showsel", nullptr, nullptr},
    {"ShowAllElementAction", "showall", nullptr, nullptr},
    {"InvertFragmentAction", "fraginvert", nullptr, nullptr},
    {"FragmentAction", "fragment", nullptr, nullptr},
    {"ComponentsAction", "components", nullptr, nullptr},
    {"SelInvertAction", "selinvert", nullptr, nullptr},
    {"SelectAllAction", "selall", nullptr, nullptr},
    // Data, loads and analyses.
    {"ParametrViewAction", "params", nullptr, nullptr},
    {"ReportSourceAction", "source", "badge-report", nullptr},
    {"LoadVariantsAction", "loadvariants", nullptr, nullptr},
    {"LoadCombinationsAction", "combine", nullptr, nullptr},
    {"DynAffectsAction", "dyn", "badge-protocol", nullptr},
    {"VibrAffectsAction", "vibr", "badge-protocol", nullptr},
    {"SeismAffectsAction", "seism", "badge-protocol", nullptr},
    {"PipelineCalcStacAction", "static", "badge-run", nullptr},
    {"PipelineCalcDynAction", "dyn", "badge-run", nullptr},
    {"PipelineCalcVibrAction", "vibr", "badge-run", nullptr},
    {"PipelineCalcSeismAction", "seism", "badge-run", nullptr},
    {"PipelineCalcFormAction", "form", "badge-run", nullptr},
    {"PipelineCalcTrnAction", "tee", "badge-run", nullptr},
    {"PipelineCalcElbAction", "elbow", "badge-run", nullptr},
    {"PipelineCalcCompenseAction", "compens", "badge-run", nullptr},
    {"PipelineCalcReducerAction", "reducer", "badge-run", nullptr},
    {"PipelineCalcShovAction", "weld", "badge-run", nullptr},
    {"PipelineCalcJointAction", "joint", "badge-run", nullptr},
    {"PodborDetalAction", "pick", nullptr, nullptr},
    // Results.
    {"FormViewAction", "form", nullptr, nullptr},
    {"FormAnimateAction", "form", "badge-run", nullptr},
    {"ForceViewAction", "force", nullptr, nullptr},
    {"DisplViewAction", "displ", nullptr, nullptr},
    {"StressViewAction", "stress", nullptr, nullptr},
    {"PrugResultAction", "springres", nullptr, nullptr},
    {"NagrOporViewAction", "supportload", nullptr, nullptr},
    {"VeloViewAction", "velo", nullptr, nullptr},
    {"AccelViewAction", "accel", nullptr, nullptr},
    {"ShowDiagramAction", "diagram", nullptr, nullptr},
    {"AnimateFramesAction", "frames", nullptr, nullptr},
    {"StopAnimateAction", "stop", nullptr, nullptr},
    {"SpeedAnimationAction", "speed", nullptr, nullptr},
    {"ReportStacAction", "static", "badge-report", nullptr},
    {"ReportSeismAction", "seism", "badge-report", nullptr},
    {"ReportFormAction", "form", "badge-report", nullptr},
    {"ReportDynAction", "dyn", "badge-report", nullptr},
    {"ReportVibrAction", "vibr", "badge-report", nullptr},
    {"ReportUserAction", "sheet", nullptr, nullptr},
    {"ProtocolStacAction", "static", "badge-protocol", nullptr},
    {"ProtocolDynAction", "dyn", "badge-protocol", nullptr},
    {"ProtocolVibrAction", "vibr", "badge-protocol", nullptr},
    {"ProtocolSeismAction", "seism", "badge-protocol", nullptr},
    {"ProtocolFormAction", "form", "badge-protocol", nullptr},
    {"ProtocolConvergenceAction", "diagram", "badge-protocol", nullptr},
    {"PrevStacAction", "static", "badge-prev", nullptr},
    {"PrevDynAction", "dyn", "badge-prev", nullptr},
    {"PrevVibrAction", "vibr", "badge-prev", nullptr},
    {"PrevSeismAction", "seism", "badge-prev", nullptr},
    {"PrevMGSAction", "gas", "badge-prev", nullptr},
    // Coordination axes and structures.
    {"RazbivkiAction", "axes", nullptr, nullptr},
    {"SetUrovenAction", "level", nullptr, nullptr},
    {"InsHolePolygonAction", "holepolygon", "badge-ins", nullptr},
    {"InsRectAction", "rect", "badge-ins", nullptr},
    {"InsCircleAction", "circle", "badge-ins", nullptr},
    {"InsPolygonAction", "polygon", "badge-ins", nullptr},
    {"InsColumnAction", "column", "badge-ins", nullptr},
    {"InsHoleRectAction", "holerect", "badge-ins", nullptr},
    {"InsHoleCircleAction", "holecircle", "badge-ins", nullptr},
    {"InsBeamAction", "beam", "badge-ins", nullptr},
    // Views.
    {"DynamicRotateAction", "rotate", nullptr, nullptr},
    {"DynamicMoveAction", "move", nullptr, nullptr},
    {"DynamicScaleAction", "scale", nullptr, nullptr},
    {"UndoViewAction", "viewundo", nullptr, nullptr},
    {"DrawSectionsAction", "ticks", nullptr, nullptr},
    {"DrawAllSectionsAction", "manyticks", nullptr, nullptr},
    {"DrawSizeAction", "dimension", nullptr, nullptr},
    {"Draw3DAction", "cube", nullptr, nullptr},
    {"DrawFractureAction", "fracture", nullptr, nullptr},
    {"DrawUklonAction", "slope", nullptr, nullptr},
    {"ShowRazbivkaAction", "axes", "badge-show", nullptr},
    {"ViewXplusAction", "axisx", "badge-add", nullptr},
    {"ViewXminusAction", "axisx", "badge-del", nullptr},
    {"ViewYplusAction", "axisy", "badge-add", nullptr},
    {"ViewYminusAction", "axisy", "badge-del", nullptr},
    {"ViewZplusAction", "axisz", "badge-add", nullptr},
    {"ViewZminusAction", "axisz", "badge-del", nullptr},
    {"ViewNEIsoAction", "iso", "badge-ne", nullptr},
    {"ViewNWIsoAction", "iso", "badge-nw", nullptr},
    {"ViewSEIsoAction", "iso", "badge-se", nullptr},
    {"ViewSWIsoAction", "iso", "badge-sw", nullptr},
    {"NumberNodeAction", "numnode", nullptr, nullptr},
    {"NumberMarkerAction", "nummarker", nullptr, nullptr},
    {"NumberSectionAction", "numsection", nullptr, nullptr},
    {"TileHorizontalAction", "tileh", nullptr, nullptr},
    {"TileVerticalAction", "tilev", nullptr, nullptr},
    {"CascadeAction", "cascade", nullptr, nullptr},
    {"NewWindowAction", "newwindow", nullptr, nullptr},
    // The result display.
    {"SetOtnValueAction", "percent", nullptr, nullptr},
    {"MashtabAction", "mashtab", nullptr, nullptr},
    {"SetColor2Action", "colors2", nullptr, nullptr},
    {"SetColor3Action", "colors3", nullptr, nullptr},
    {"SetupColorTableAction", "colortable", nullptr, nullptr},
    {"SetColorCustomAction", "palette", nullptr, nullptr},
    {"MinMaxViewAction", "minmax", nullptr, nullptr},
    {"ViewAngleAction", "angle", nullptr, nullptr},
    {"ViewSourceAction", "source", nullptr, nullptr},
    {"SelectAllValuesAction", "allvalues", nullptr, nullptr},
    {"ClearValuesAction", "clearvalues", nullptr, nullptr},
    {"ResultLCSAction", "lcs", nullptr, nullptr},
    {"OtrivOtOporAction", "liftoff", nullptr, nullptr},
};
// clang-format on

QString ImagePath(const char* name)
{
    // For example, save becomes :/images/save.svg. The name is read as Latin-1, so table names
    // must stay within that set; plain ASCII does.
    return QStringLiteral(":/images/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// Draws the subject and the badge over it at any size; a disabled image is
// drawn faint, as the toolkit greys its own.
class TLayeredSvgEngine : public QIconEngine {
public:
    TLayeredSvgEngine(QString glyph, QString badge) : m_Glyph(std::move(glyph)), m_Badge(std::move(badge)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A painter without a device counts as unscaled. For a 24 by 24 rect at ratio 1.5 the next
        // line asks for 36 by 36 pixels, so strokes stay sharp on scaled screens.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        // Tells the painter that those 36 pixels cover 24 logical units; without it the picture
        // would be drawn one and a half times too large.
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    // Size is in real pixels here, as paint() has already applied the ratio. The on/off state is
    // ignored, so a checked action shows the same picture, and of the modes only Disabled changes
    // the result.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap layers(size);
        layers.fill(Qt::transparent);
        {
            // The inner block ends this painter before layers is returned or drawn into the faint
            // copy, since a pixmap should not be copied or read while a painter is still active on
            // it.
            QPainter painter(&layers);
            // Through the toolkit's SVG image plug-in, which the first icon
            // drawn loads: linked to the program, Qt SVG would be loaded
            // before its first window.
            for (const QString& path : {m_Glyph, m_Badge})
                if (!path.isEmpty()) {
                    // The glyph comes first in the list and the badge second, so the badge ends up
                    // on top.
                    QImageReader reader(path, "svg");
                    // Set before read(), so the vector drawing is rendered straight at the target
                    // size rather than scaled as a bitmap afterwards. Glyph and badge both fill
                    // the whole area, so a badge's place in the corner comes from its own file.
                    reader.setScaledSize(size);
                    const QImage layer = reader.read();
                    // A file that is missing or cannot be read gives a null image and is left out;
                    // the other layer is still drawn.
                    if (!layer.isNull())
                        painter.drawImage(QPoint(0, 0), layer);
                }
        }
        if (mode != QIcon::Disabled)
            return layers;
        // The whole picture faint at once: strokes that cross stay as faint.
        QPixmap faint(size);
        faint.fill(Qt::transparent);
        QPainter painter(&faint);
        // Opacity applies to the finished picture in one draw. Were each stroke drawn at 0.35
        // instead, two crossing ones would reach 1 - 0.65 * 0.65, about 0.58, where they meet.
        painter.setOpacity(0.35);
        painter.drawPixmap(0, 0, layers);
        return faint;
    }

    // QIcon calls this when a shared icon has to detach, and the caller owns the copy. The two
    // paths are the engine's whole state, so copying them gives an equal engine.
    QIconEngine* clone() const override { return new TLayeredSvgEngine(m_Glyph, m_Badge); }
    QString key() const override { return QStringLiteral("KestruneLayeredSvg"); }

private:
    QString m_Glyph;
    QString m_Badge;
};

// Linear search that compares text, not pointers, with case. The first match wins, so a second row
// with the same action would never be reached. The result points into the static table: it stays
// valid and must not be freed.
const TActionImageRow* FindRow(const std::string& name)
{
    for (const TActionImageRow& row : ActionImageRows)
        if (name == row.Action)
            return &row;
    return nullptr;
}

} // namespace

// The drawings live in this static library: its resources are registered by hand.
static void InitActionImages()
{
    // The static local runs the lambda on the first call only, and C++ makes that initialisation
    // thread-safe.
    static const bool done = [] {
        // This macro declares a function and has to be used outside any namespace, so
        // InitActionImages must stay a static function here and not move into the unnamed
        // namespace above.
        Q_INIT_RESOURCE(images);
        return true;
    }();
    (void)done;
}

QIcon ActionDrawing(const QString& path)
{
    InitActionImages();
    // The existence test matters because an icon holding this engine does not count as null even
    // if its file is missing, and a caller testing isNull() would accept a blank picture. The
    // QIcon takes ownership of the engine.
    return QFile::exists(path) ? QIcon(new TLayeredSvgEngine(path, QString())) : QIcon();
}

QIcon ActionImage(const std::string& name)
{
    InitActionImages();
    const TActionImageRow* row = FindRow(name);
    // Only the glyph is checked: without it there is no icon at all, not even the theme's, while a
    // missing badge just leaves the glyph bare.
    if (row == nullptr || !QFile::exists(ImagePath(row->Glyph)))
        return QIcon();
    // AddPipeAction, for example, gets :/images/pipe.svg with :/images/badge-add.svg over it. The
    // files are read when the icon is drawn, not here.
    QIcon ours(new TLayeredSvgEngine(ImagePath(row->Glyph), row->Badge ? ImagePath(row->Badge) : QString()));
    // A theme icon replaces the glyph and the badge together. PrintPreviewAction shows
    // document-print-preview where the theme has it, and otherwise print with badge-show. Rows
    // without a theme name never consult the theme.
    if (row->Theme != nullptr && QIcon::hasThemeIcon(QString::fromLatin1(row->Theme)))
        return QIcon::fromTheme(QString::fromLatin1(row->Theme), ours);
    return ours;
}

QIcon EditionIcon(int resourceId)
{
    InitActionImages();
    // 101 gives :/edition/101.svg and 102 gives :/edition/102.svg, while 7, like any other number,
    // gives :/edition/main.svg.
    const QString path = resourceId == 101 || resourceId == 102
                             ? QStringLiteral(":/edition/%1.svg").arg(resourceId)
                             : QStringLiteral(":/edition/main.svg");
    return QIcon(path);
}

int GiveActionImages(QObject* owner, TImageList& images)
{
    int given = 0;
    // findChildren searches the whole tree below the owner, so actions held by nested child
    // objects are included.
    for (QAction* action : owner->findChildren<QAction*>()) {
        // Icons set earlier are kept. It also means that a repeated call skips the actions served
        // before and does not add their images to the list again.
        if (!action->icon().isNull())
            continue;
        // An action without an object name, or with one the table lacks, gets a null icon and is
        // passed over before Add(), so it takes no place in the list and receives no ImageIndex.
        const QIcon icon = ActionImage(action->objectName().toStdString());
        if (icon.isNull())
            continue;
        action->setProperty("ImageIndex", images.Add(icon));
        action->setIcon(icon);
        ++given;
    }
    return given;
}
