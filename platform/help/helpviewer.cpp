#include "platform/help/helpviewer.h"

#include "platform/help/helppage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ovalith::platform {

namespace {

// What the rich-text engine can show quickly. Its work grows with the square of the nesting depth
// and of the number of list items or pictures in a row, with each table nested in another twice
// as much for the cells inside, with the style sheet's selectors times the elements times the
// square of their depth, and without end for fonts and lengths past a certain size. The
// bounds lie far above what a help page needs (the program's own page is 6 KB, of about a
// hundred elements nested at most five deep, with one table of fourteen cells and no sizes of its
// own) and keep any page within them shown in well under a second.
constexpr qint64 MaxHelpFileSize = 32 * 1024;
constexpr std::size_t MaxElements = 2000;
constexpr std::size_t MaxNesting = 64;
constexpr std::size_t MaxTableNesting = 4;
constexpr std::size_t MaxCellLayouts = 4096;
constexpr double MaxGridLayouts = 4096; // the places of the tables' grids, spans included
constexpr double MaxStyleWork = 4e6;    // selectors × elements × the square of the levels
constexpr double MaxFontPixels = 100;
constexpr int MaxFontSizeAdjustment = 4; // the largest of the font element's seven sizes
constexpr double MaxLength = 2000;       // pixels, or any other number the page gives

// An answer of the kind each resource is read as, so that the document neither reads the named
// file itself (as it would for no answer) nor falls back to opening a picture by its name (as it
// would for data that is no picture). A picture stays an invisible pixel.
QVariant inertResource(int type) {
    if (type == QTextDocument::ImageResource) {
        static const QImage nothing = [] {
            QImage pixel(1, 1, QImage::Format_ARGB32);
            pixel.fill(Qt::transparent);
            return pixel;
        }();
        return nothing;
    }
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource ||
        type == QTextDocument::MarkdownResource)
        return QString();
    return QByteArray();
}

// The page parsed but never laid out, to read the sizes it asks for.
class ParsedPage : public QTextDocument {
public:
    explicit ParsedPage(const QString& html) { setHtml(html); }

protected:
    QVariant loadResource(int type, const QUrl&) override { return inertResource(type); }
};

bool numberWithin(const QVariant& value, double bound) {
    const auto within = [bound](double number) { return std::abs(number) <= bound; }; // false for NaN
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return within(value.toDouble());
    case QMetaType::QTextLength:
        return within(value.value<QTextLength>().rawValue());
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<QList<QTextLength>>()) {
        const QList<QTextLength> lengths = value.value<QList<QTextLength>>();
        return std::all_of(lengths.begin(), lengths.end(),
                           [&](const QTextLength& length) { return within(length.rawValue()); });
    }
    return true;
}

// The tables of a frame as the document built them, which is not always as the page's tags nest
// them: their deepest nesting, and the places of their grids, each counted once for every time the
// layout goes over it.
struct Tables {
    std::size_t deepest = 0;
    double gridLayouts = 0;
};

void addTables(const QTextFrame* frame, std::size_t depth, double layouts, Tables& tables) {
    for (const QTextFrame* child : frame->childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            tables.deepest = std::max(tables.deepest, depth + 1);
            tables.gridLayouts += layouts * table->rows() * table->columns();
            addTables(child, depth + 1, 2 * layouts, tables);
        } else {
            addTables(child, depth, layouts, tables);
        }
    }
}

// Why the sizes the page asks for cannot be shown, empty when they can.
QString oversize(const QTextDocument& page) {
    Tables tables;
    addTables(page.rootFrame(), 0, 1, tables);
    if (tables.deepest > MaxTableNesting)
        return QStringLiteral("it nests more than %1 tables inside one another").arg(MaxTableNesting);
    if (tables.gridLayouts > MaxGridLayouts)
        return QStringLiteral("its tables have too many rows and columns");
    const QList<QTextFormat> formats = page.allFormats();
    for (const QTextFormat& format : formats) {
        const QMap<int, QVariant> properties = format.properties();
        for (auto property = properties.begin(); property != properties.end(); ++property) {
            switch (property.key()) {
            case QTextFormat::FontPixelSize:
                if (!numberWithin(property.value(), MaxFontPixels))
                    return QStringLiteral("it asks for a font larger than %1 pixels").arg(MaxFontPixels);
                break;
            case QTextFormat::FontPointSize:
                if (!numberWithin(property.value(), MaxFontPixels * 72 / 96))
                    return QStringLiteral("it asks for a font larger than %1 points")
                        .arg(MaxFontPixels * 72 / 96);
                break;
            case QTextFormat::FontSizeAdjustment:
                if (!numberWithin(property.value(), MaxFontSizeAdjustment))
                    return QStringLiteral("it asks for a font larger than the largest font size");
                break;
            case QTextFormat::ObjectIndex: // an index, no size
                break;
            default:
                if (!numberWithin(property.value(), MaxLength))
                    return QStringLiteral("it asks for a size larger than %1 pixels").arg(MaxLength);
                break;
            }
        }
    }
    return {};
}

QString installedDataFolder() {
    return QDir(QCoreApplication::applicationDirPath() + "/../share/ovalith").absolutePath();
}

} // namespace

HelpViewer::HelpViewer(ErrorBox showError, QWidget* parent)
    : QTextBrowser(parent), m_showError(std::move(showError)) {
    setObjectName("HelpViewer");
    setWindowFlag(Qt::Window);
    setWindowTitle("Ovalith 2.0 Help");
    resize(640, 560);
    // Links are ours to follow: nothing outside the help file is opened or run.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
}

QString HelpViewer::resolve(const QString& helpFile) {
    if (helpFile.isEmpty())
        return {};
    const QFileInfo direct(helpFile);
    if (direct.isAbsolute())
        return direct.isFile() ? direct.absoluteFilePath() : QString();
    for (const QString& folder : {QDir::currentPath(), installedDataFolder()}) {
        const QFileInfo candidate(QDir(folder), helpFile);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

bool HelpViewer::showContents(const QString& helpFile) {
    const QString path = resolve(helpFile);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than a page may hold tells a page too large from one just large enough, also
    // where the file's size is not known before it is read.
    QByteArray content;
    if (file.size() <= MaxHelpFileSize) {
        content = file.read(MaxHelpFileSize + 1);
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    if (const QString why = refusal(path, std::max(file.size(), qint64(content.size())), content);
        !why.isEmpty()) {
        m_showError(QApplication::activeWindow(), why);
        return false;
    }
    m_file = path;
    setHtml(QString::fromUtf8(content));
    show();
    raise();
    activateWindow();
    return true;
}

bool HelpViewer::runMacro(const QString& macro) {
    static const QRegularExpression jump(R"re(^\s*JumpID\(\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\)\s*$)re");
    const QRegularExpressionMatch match = jump.match(macro);
    if (!match.hasMatch() || m_file.isEmpty())
        return false;
    const QString topic = match.captured(2);
    if (topic.isEmpty())
        verticalScrollBar()->setValue(0);
    else
        scrollToAnchor(topic);
    return true;
}

QString HelpViewer::refusal(const QString& path, qint64 size, const QByteArray& page) {
    const auto refused = [&path](const QString& why) {
        return QStringLiteral("The help file %1 is not shown: %2.").arg(QDir::toNativeSeparators(path), why);
    };
    if (size > MaxHelpFileSize)
        return refused(QStringLiteral("it is larger than %1 KB").arg(MaxHelpFileSize / 1024));
    // Measured as the engine reads it, invalid UTF-8 replaced.
    const QString html = QString::fromUtf8(page);
    const QByteArray text = html.toUtf8();
    const HelpPageShape shape = measureHelpPage(std::string_view(text.constData(), std::size_t(text.size())));
    if (shape.elements > MaxElements)
        return refused(QStringLiteral("it has more than %1 elements").arg(MaxElements));
    if (shape.deepestTableNesting > MaxTableNesting)
        return refused(QStringLiteral("it nests more than %1 tables inside one another").arg(MaxTableNesting));
    if (shape.deepestNesting > MaxNesting)
        return refused(QStringLiteral("it nests more than %1 elements inside one another").arg(MaxNesting));
    if (shape.cellLayouts > MaxCellLayouts)
        return refused(QStringLiteral("its tables have too many cells"));
    if (double(shape.gridLayouts) > MaxGridLayouts)
        return refused(QStringLiteral("its tables have too many rows and columns"));
    const double levels = double(shape.deepestNesting + 1);
    if (double(shape.styleSelectors) * double(shape.elements) * levels * levels > MaxStyleWork)
        return refused(QStringLiteral("its style sheet is too large for its elements"));
    if (const QString why = oversize(ParsedPage(html)); !why.isEmpty())
        return refused(why);
    return {};
}

QVariant HelpViewer::loadResource(int type, const QUrl&) { return inertResource(type); }

void HelpViewer::followLink(const QUrl& link) {
    // Only jumps within the page: "#topic".
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        scrollToAnchor(link.fragment());
}

} // namespace ovalith::platform
