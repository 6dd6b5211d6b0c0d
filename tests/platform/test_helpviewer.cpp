#include "platform/desktopservices.h"
#include "platform/helpviewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

using ovalith::platform::HelpViewer;

namespace {

// Records every URL that would have been handed to the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// A fresh current folder for each test.
class HelpViewerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    static QString inFolder(const QString& name) { return QDir::current().absoluteFilePath(name); }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static void showShown(HelpViewer& viewer, const QString& file) {
        viewer.resize(320, 200);
        ASSERT_TRUE(viewer.showContents(file));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    // A page long enough to scroll, with a link of each kind at its top and an anchor at its end.
    static QByteArray longPage(const QByteArray& top) {
        QByteArray page = "<html><body><p><a name=\"start\"></a>" + top + "</p>";
        for (int i = 0; i < 200; ++i)
            page += "<p>Paragraph " + QByteArray::number(i) + "</p>";
        return page + "<p><a name=\"end\"></a>The end</p></body></html>";
    }

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

// Clicks the link whose text is given, as a user would.
void clickLink(HelpViewer& viewer, const QString& text) {
    const QTextCursor found = viewer.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(viewer.document());
    middle.setPosition(found.selectionStart() + 1);
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, viewer.cursorRect(middle).center());
}

} // namespace

// The one test that puts a file into the installed data folder beside the test program, so that no
// other test sees it.
TEST_F(HelpViewerTest, resolve_looksInTheCurrentFolderThenInTheInstalledFolder) {
    const QString name = QStringLiteral("resolve-order.hlp");
    const QString share = QCoreApplication::applicationDirPath() + QStringLiteral("/../share");
    const bool shareExisted = QDir(share).exists();
    const QDir installed(share + QStringLiteral("/ovalith"));
    ASSERT_TRUE(QDir().mkpath(installed.absolutePath()));
    const auto sameFile = [](const QString& a, const QString& b) {
        return !a.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
    };

    writeFile(installed.absoluteFilePath(name), "installed");
    EXPECT_TRUE(sameFile(HelpViewer::resolve(name), installed.absoluteFilePath(name)));
    // A folder of that name in the current folder is no help file.
    ASSERT_TRUE(QDir::current().mkdir(name));
    EXPECT_TRUE(sameFile(HelpViewer::resolve(name), installed.absoluteFilePath(name)));
    ASSERT_TRUE(QDir::current().rmdir(name));
    writeFile(inFolder(name), "current");
    EXPECT_TRUE(sameFile(HelpViewer::resolve(name), inFolder(name)));
    QFile::remove(installed.absoluteFilePath(name));
    QFile::remove(inFolder(name));
    EXPECT_TRUE(HelpViewer::resolve(name).isEmpty());

    if (shareExisted)
        QDir(installed).removeRecursively();
    else
        QDir(share).removeRecursively();

    // An absolute name is taken as it is, and only when it is a file.
    writeFile(inFolder("absolute.hlp"), "absolute");
    EXPECT_EQ(HelpViewer::resolve(inFolder("absolute.hlp")), inFolder("absolute.hlp"));
    EXPECT_TRUE(HelpViewer::resolve(inFolder("missing.hlp")).isEmpty());
    EXPECT_TRUE(HelpViewer::resolve(QString()).isEmpty());
}

TEST_F(HelpViewerTest, showContents_ofAFileThatCannotBeReadShowsNothing) {
    QDir::current().mkdir(QStringLiteral("folder.hlp"));
    QFile oversized(inFolder("oversized.hlp"));
    ASSERT_TRUE(oversized.open(QIODevice::WriteOnly));
    ASSERT_TRUE(oversized.resize(17 * 1024 * 1024));
    oversized.close();
    writeFile(inFolder("locked.hlp"), "<p>locked</p>");
    QFile::setPermissions(inFolder("locked.hlp"), QFileDevice::Permissions());

    QStringList unreadable = {QStringLiteral("missing.hlp"), QStringLiteral("folder.hlp"),
                              QStringLiteral("oversized.hlp"),
                              // Opens, but every read of it fails.
                              QStringLiteral("/proc/self/mem")};
    if (geteuid() != 0)
        unreadable.append(QStringLiteral("locked.hlp"));
    for (const QString& file : unreadable) {
        SCOPED_TRACE(file.toStdString());
        HelpViewer viewer;
        EXPECT_FALSE(viewer.showContents(file));
        EXPECT_FALSE(viewer.isVisible());
        EXPECT_TRUE(viewer.currentFile().isEmpty());
        EXPECT_TRUE(viewer.toPlainText().isEmpty());
        EXPECT_FALSE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")")));
    }
}

TEST_F(HelpViewerTest, showContents_findsTheFileInTheCurrentFolderAndShowsIt) {
    writeFile(inFolder("ov.hlp"), "<html><head><title>T</title></head><body><h1>Found here</h1></body></html>");
    HelpViewer viewer;
    ASSERT_TRUE(viewer.showContents(QStringLiteral("ov.hlp")));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.currentFile(), inFolder("ov.hlp"));
    EXPECT_EQ(viewer.toPlainText(), QStringLiteral("Found here"));
    EXPECT_TRUE(viewer.isWindow());
}

TEST_F(HelpViewerTest, runMacro_jumpsToTheStartOrToATopicAndKnowsNoOtherMacro) {
    writeFile(inFolder("long.hlp"), longPage("Top"));
    HelpViewer viewer;
    EXPECT_FALSE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")"))); // nothing shown yet
    showShown(viewer, QStringLiteral("long.hlp"));
    QScrollBar* bar = viewer.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    EXPECT_TRUE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"end\")")));
    EXPECT_GT(bar->value(), bar->maximum() / 2);
    EXPECT_TRUE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")")));
    EXPECT_EQ(bar->value(), 0);

    bar->setValue(bar->maximum());
    for (const char* macro : {"CloseWindow(\"main\")", "JumpID(\"\"", "ExecProgram(\"xterm\", 0)", ""}) {
        SCOPED_TRACE(macro);
        EXPECT_FALSE(viewer.runMacro(QString::fromLatin1(macro)));
        EXPECT_EQ(bar->value(), bar->maximum());
    }
}

TEST_F(HelpViewerTest, links_onlyJumpsWithinThePageAreFollowed) {
    writeFile(inFolder("links.hlp"), longPage("<a href=\"https://example.com/\">web</a> "
                                              "<a href=\"file:///etc/passwd\">passwd</a> "
                                              "<a href=\"other.hlp\">other</a> "
                                              "<a href=\"#end\">down</a>"));
    writeFile(inFolder("other.hlp"), "<p>Other page</p>");
    UrlRecorder recorder;
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");

    HelpViewer viewer;
    showShown(viewer, QStringLiteral("links.hlp"));
    const QString page = viewer.toPlainText();
    for (const char* text : {"web", "passwd", "other"}) {
        SCOPED_TRACE(text);
        clickLink(viewer, QLatin1String(text));
        EXPECT_EQ(viewer.toPlainText(), page);
        EXPECT_TRUE(viewer.source().isEmpty());
        EXPECT_EQ(viewer.verticalScrollBar()->value(), 0);
    }
    EXPECT_TRUE(recorder.opened.isEmpty());

    clickLink(viewer, QStringLiteral("down"));
    EXPECT_GT(viewer.verticalScrollBar()->value(), 0);
    EXPECT_EQ(viewer.toPlainText(), page);

    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

// The page may name files beside it or anywhere else; none of them is read.
TEST_F(HelpViewerTest, resources_theHelpPageNamesAreNotLoaded) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(inFolder("picture.png")));
    writeFile(inFolder("style.css"), "p { color: red; }");
    writeFile(inFolder("pictures.hlp"), "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body>"
                                        "<p><img src=\"picture.png\"><img src=\"" +
                                            QUrl::fromLocalFile(inFolder("picture.png")).toEncoded() +
                                            "\"></p></body></html>");
    HelpViewer viewer;
    showShown(viewer, QStringLiteral("pictures.hlp"));
    QTextDocument* document = viewer.document();
    // Nothing read: no answer at all, or an empty one.
    const auto loaded = [document](int type, const QUrl& name) {
        const QVariant resource = document->resource(type, name);
        return resource.isValid() && !resource.toByteArray().isEmpty();
    };
    EXPECT_FALSE(loaded(QTextDocument::ImageResource, QUrl(QStringLiteral("picture.png"))));
    EXPECT_FALSE(loaded(QTextDocument::ImageResource, QUrl::fromLocalFile(inFolder("picture.png"))));
    EXPECT_FALSE(loaded(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("style.css"))));
    EXPECT_FALSE(loaded(QTextDocument::HtmlResource, QUrl(QStringLiteral("file:///etc/passwd"))));
}

// The program's own help page: every contents link leads to an anchor of the page, no link leaves
// it, and it names every command's shortcut.
TEST_F(HelpViewerTest, helpPage_loadsWithAnAnchorForEachOfItsLinks) {
    HelpViewer viewer;
    showShown(viewer, QStringLiteral(OVALITH_SOURCE_DIR "/help/ov.hlp"));
    QStringList anchors;
    QStringList links;
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            anchors.append(format.anchorNames());
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append(format.anchorHref());
        }
    }
    links.removeDuplicates();
    EXPECT_GE(links.size(), 8);
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        ASSERT_TRUE(link.startsWith(QLatin1Char('#')));
        EXPECT_TRUE(anchors.contains(link.mid(1)));
    }
    const QString text = viewer.toPlainText();
    for (const char* shortcut : {"Ctrl+S", "Ctrl+L", "Ctrl+Q", "F1", "Ctrl+A"})
        EXPECT_TRUE(text.contains(QLatin1String(shortcut))) << shortcut;
    EXPECT_TRUE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")")));
}

TEST_F(HelpViewerTest, desktopServices_sendTheMacroOnlyToAShownHelpFile) {
    ovalith::platform::DesktopServices services;
    EXPECT_FALSE(services.helpMacro(QStringLiteral("JumpID(\"\",\"\")")));
    EXPECT_FALSE(services.showHelp(QStringLiteral("ov.hlp")));
    EXPECT_FALSE(services.helpMacro(QStringLiteral("JumpID(\"\",\"\")")));
    writeFile(inFolder("ov.hlp"), "<p>Help</p>");
    EXPECT_TRUE(services.showHelp(QStringLiteral("ov.hlp")));
    EXPECT_TRUE(services.helpMacro(QStringLiteral("JumpID(\"\",\"\")")));
}

#include "test_helpviewer.moc"
