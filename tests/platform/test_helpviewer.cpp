/*
 * Tests the help viewer from finding a file to painting it: the order of folders searched, the
 * refusal of oversized or deeply nested pages, jumps, links, and the files a page may not reach.
 * Most tests run in a fixture that makes a fresh temporary folder the current one, so a page
 * written there is found by its bare name. Viewers report through the fixture's fake services, so
 * a refusal is read back as an entry in its list of error texts. The nesting measurement is also
 * tested on its own, on page text without a window. Random table pages at the end compare the
 * tables Qt really built with the bounds.
 */
#include "platform/desktop/desktopservices.h"
#include "platform/help/helppage.h"
#include "platform/help/helpviewer.h"
#include "tests/support/fakeservices.h"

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
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

using ovalith::platform::HelpViewer;

namespace {

// Records every URL that would have been handed to the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // A slot, because QDesktopServices calls its URL handler by method name: the string "open"
    // given at registration must match this one, and the compiler would not notice a mismatch.
    void open(const QUrl& url) { opened.append(url); }
};

// A fresh current folder for each test.
class HelpViewerTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test writes its pages into
    // whatever folder the program was started in. The old folder is noted before the switch, as it
    // could not be asked for afterwards.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }
    // The current folder belongs to the whole process, so it is put back for the next test. This
    // happens before m_folder is destroyed, which deletes the folder from disk.
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    // Collects the error texts of the viewers made with its errorBox(). A viewer local to a test
    // body is gone before this member is.
    FakeServices services;

    // Follows the process's current folder at the moment of the call, not m_folder: after the
    // resources test has moved into "help", the same call names files there.
    static QString inFolder(const QString& name) { return QDir::current().absoluteFilePath(name); }

    // Replaces the content of an existing file, which lets loops reuse one name for page after
    // page. The file is closed when this returns, so the bytes are written out before a viewer
    // reads them.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Shows the file and waits until the window is exposed, because scroll ranges and click
    // positions need a finished layout. The small fixed size makes the long page overflow. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void showShown(HelpViewer& viewer, const QString& file) {
        viewer.resize(320, 200);
        ASSERT_TRUE(viewer.showContents(file));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        EXPECT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
    }

    // A page long enough to scroll, with a link of each kind at its top and an anchor at its end.
    static QByteArray longPage(const QByteArray& top) {
        QByteArray page = "<html><body><p><a name=\"start\"></a>" + top + "</p>";
        // Two hundred paragraphs against a window 200 pixels high put the "end" anchor far below
        // the first screen, so a jump to it must move the scroll bar.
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
    // Finds the first match on the page, ignoring case, so the link's text must not occur earlier
    // in other words.
    const QTextCursor found = viewer.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(viewer.document());
    // One character into the link, since a cursor's rectangle lies at the boundary before its
    // position. For "web" at the very start of the page this is position 1, between "w" and "e";
    // position 0 would be the link's outer edge.
    middle.setPosition(found.selectionStart() + 1);
    // cursorRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the viewer around it.
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, viewer.cursorRect(middle).center());
}

} // namespace

// The one test that puts a file into the installed data folder beside the test program, so that no
// other test sees it.
TEST_F(HelpViewerTest, resolve_looksInTheCurrentFolderThenInTheInstalledFolder) {
    const QString name = QStringLiteral("resolve-order.hlp");
    const QString share = QCoreApplication::applicationDirPath() + QStringLiteral("/../share");
    // Has to be read before mkpath creates the folder, after which it would always be true. The
    // clean-up at the end depends on it.
    const bool shareExisted = QDir(share).exists();
    const QDir installed(share + QStringLiteral("/ovalith"));
    ASSERT_TRUE(QDir().mkpath(installed.absolutePath()));
    // Compares canonical paths because the installed path contains "/../" and may be spelled
    // differently by the viewer. An empty result is ruled out first: the canonical path of a file
    // that does not exist is empty too, so two failures would count as equal.
    const auto sameFile = [](const QString& a, const QString& b) {
        return !a.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
    };

    writeFile(installed.absoluteFilePath(name), "installed");
    // With no file in the current folder the search goes on to the installed one.
    EXPECT_TRUE(sameFile(HelpViewer::resolve(name), installed.absoluteFilePath(name)));
    // A folder of that name in the current folder is no help file.
    ASSERT_TRUE(QDir::current().mkdir(name));
    EXPECT_TRUE(sameFile(HelpViewer::resolve(name), installed.absoluteFilePath(name)));
    // The folder has to go before a file of the same name can be written in its place.
    ASSERT_TRUE(QDir::current().rmdir(name));
    writeFile(inFolder(name), "current");
    // Both copies exist now, so this is the check that settles the order: the current folder wins.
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
    // Compared as plain text, unlike the checks above: an absolute name comes back exactly as
    // given.
    EXPECT_EQ(HelpViewer::resolve(inFolder("absolute.hlp")), inFolder("absolute.hlp"));
    EXPECT_TRUE(HelpViewer::resolve(inFolder("missing.hlp")).isEmpty());
    EXPECT_TRUE(HelpViewer::resolve(QString()).isEmpty());
}

// A file that cannot be read fails silently: showContents returns false, nothing becomes visible
// and no error text appears. That differs from a page refused for its size or nesting, which
// leaves one message.
TEST_F(HelpViewerTest, showContents_ofAFileThatCannotBeReadShowsNothing) {
    QDir::current().mkdir(QStringLiteral("folder.hlp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(inFolder("pipe.hlp")).constData(), 0600), 0);
    writeFile(inFolder("locked.hlp"), "<p>locked</p>");
    // Takes away all permissions, the owner's included, so that opening the file fails for an
    // ordinary user.
    QFile::setPermissions(inFolder("locked.hlp"), QFileDevice::Permissions());

    QStringList unreadable = {QStringLiteral("missing.hlp"), QStringLiteral("folder.hlp"),
                              QStringLiteral("pipe.hlp"), // no file: opening it would wait for a writer
                              // Opens, but every read of it fails.
                              QStringLiteral("/proc/self/mem")};
    // Root may read a file whatever its permission bits say, so the locked file is a case only for
    // other users.
    if (geteuid() != 0)
        unreadable.append(QStringLiteral("locked.hlp"));
    for (const QString& file : unreadable) {
        SCOPED_TRACE(file.toStdString());
        // A new viewer for each name, so that the checks for an empty text and an empty current
        // file are not met by what an earlier round left.
        HelpViewer viewer(services.errorBox());
        EXPECT_FALSE(viewer.showContents(file));
        EXPECT_FALSE(viewer.isVisible());
        EXPECT_TRUE(viewer.currentFile().isEmpty());
        EXPECT_TRUE(viewer.toPlainText().isEmpty());
        // The macro jumps within a shown page, so it has to be refused while there is none.
        EXPECT_FALSE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")")));
    }
    EXPECT_TRUE(services.errorTexts.isEmpty());
}

TEST_F(HelpViewerTest, showContents_findsTheFileInTheCurrentFolderAndShowsIt) {
    writeFile(inFolder("ov.hlp"), "<html><head><title>T</title></head><body><h1>Found here</h1></body></html>");
    HelpViewer viewer(services.errorBox());
    ASSERT_TRUE(viewer.showContents(QStringLiteral("ov.hlp")));
    EXPECT_TRUE(viewer.isVisible());
    // The file was asked for by its bare name, but the viewer reports the absolute path it was
    // found under.
    EXPECT_EQ(viewer.currentFile(), inFolder("ov.hlp"));
    // The title in the page's head is not part of the text, so only the heading is left.
    EXPECT_EQ(viewer.toPlainText(), QStringLiteral("Found here"));
    EXPECT_TRUE(viewer.isWindow());
}

TEST_F(HelpViewerTest, runMacro_jumpsToTheStartOrToATopicAndKnowsNoOtherMacro) {
    writeFile(inFolder("long.hlp"), longPage("Top"));
    HelpViewer viewer(services.errorBox());
    EXPECT_FALSE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")"))); // nothing shown yet
    showShown(viewer, QStringLiteral("long.hlp"));
    QScrollBar* bar = viewer.verticalScrollBar();
    // Without a scroll range each later check of the bar's value would pass or fail for the wrong
    // reason, so the test stops here.
    ASSERT_GT(bar->maximum(), 0);

    // The second argument names the anchor to jump to; when it is empty, as two lines below, the
    // jump goes to the start of the page.
    EXPECT_TRUE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"end\")")));
    // Where exactly the anchor ends up depends on fonts and window size, so the check asks only
    // for the lower half of the range.
    EXPECT_GT(bar->value(), bar->maximum() / 2);
    EXPECT_TRUE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")")));
    EXPECT_EQ(bar->value(), 0);

    // Parked at the far end, so that a text wrongly taken for a jump to the start would show as
    // movement. The texts tried are another macro, a JumpID without its closing bracket, a program
    // start and nothing at all.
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
    // The linked page really exists, so a viewer that followed the link would succeed and show
    // different text.
    writeFile(inFolder("other.hlp"), "<p>Other page</p>");
    UrlRecorder recorder;
    // Redirects these three schemes from the desktop to the recorder, so that a followed link is
    // recorded and no browser starts. It has to be in place before the first click.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");

    HelpViewer viewer(services.errorBox());
    showShown(viewer, QStringLiteral("links.hlp"));
    const QString page = viewer.toPlainText();
    // Following a link would show in one of four ways: other text, a source set, a moved scroll
    // bar, or a URL in the recorder. Each is checked.
    for (const char* text : {"web", "passwd", "other"}) {
        SCOPED_TRACE(text);
        clickLink(viewer, QLatin1String(text));
        EXPECT_EQ(viewer.toPlainText(), page);
        EXPECT_TRUE(viewer.source().isEmpty());
        EXPECT_EQ(viewer.verticalScrollBar()->value(), 0);
    }
    EXPECT_TRUE(recorder.opened.isEmpty());

    // Clicked last, because the jump scrolls the other links out of the visible part, where a
    // click could no longer reach them.
    clickLink(viewer, QStringLiteral("down"));
    EXPECT_GT(viewer.verticalScrollBar()->value(), 0);
    EXPECT_EQ(viewer.toPlainText(), page);

    // The handlers are set for the whole process and point at the local recorder, so they are
    // taken out before it is destroyed.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

// Every file or pipe the page's resources could name, relative, above the current folder and
// absolute, in each of the ways a page names them. Opening a pipe for reading waits for a writer,
// so a viewer that opens one never comes back; opening a picture is seen by inotify, and a picture
// shown paints red.
TEST_F(HelpViewerTest, resources_noFileThePageNamesIsOpened) {
    // Remembered as a fixed folder before the switch below; the three sibling folders are still
    // named through it afterwards.
    const QDir root = QDir::current();
    for (const char* folder : {"help", "outside", "elsewhere"})
        ASSERT_TRUE(root.mkdir(QLatin1String(folder)));
    // The page will live in "help", which makes "../outside" a real way out of its folder.
    // TearDown returns to the folder from before the test.
    ASSERT_TRUE(QDir::setCurrent(root.absoluteFilePath(QStringLiteral("help"))));
    const QStringList folders = {root.absoluteFilePath(QStringLiteral("help")),
                                 root.absoluteFilePath(QStringLiteral("outside")),
                                 root.absoluteFilePath(QStringLiteral("elsewhere"))};
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const QString& folder : folders) {
        // Real pictures are written next to the pipes, because a pipe can only show an attempt to
        // open by hanging, while a picture that is loaded can be seen in the window.
        ASSERT_TRUE(red.save(folder + QStringLiteral("/red.png")));
        for (const char* pipe : {"/pipe.png", "/pipe.css"})
            ASSERT_EQ(mkfifo(QFile::encodeName(folder + QLatin1String(pipe)).constData(), 0600), 0);
    }
    const QByteArray elsewhere = QFile::encodeName(folders[2]);
    QByteArray page = "<html><head><link rel=\"stylesheet\" href=\"pipe.css\">"
                      "<link rel=\"stylesheet\" href=\"" +
                      elsewhere +
                      "/pipe.css\">"
                      "<style>@import url(../outside/pipe.css); p { background-image: url(pipe.png) }</style>"
                      "</head><body background=\"../outside/pipe.png\"><table><tr><td background=\"" +
                      elsewhere + "/pipe.png\">cell</td></tr></table><p style=\"background-image: url(" +
                      elsewhere + "/pipe.png)\">";
    // The pipe and the picture are each named in four ways: beside the page, through the parent
    // folder, by absolute path and as a file URL. The fixed 40 by 40 size would give a loaded
    // picture plenty of pixels to be found by.
    for (const QByteArray& name :
         {QByteArray("pipe.png"), QByteArray("../outside/pipe.png"), elsewhere + "/pipe.png",
          "file://" + elsewhere + "/pipe.png", QByteArray("red.png"), QByteArray("../outside/red.png"),
          elsewhere + "/red.png", "file://" + elsewhere + "/red.png"})
        page += "<img width=\"40\" height=\"40\" src=\"" + name + "\">";
    writeFile(inFolder("ov.hlp"), page + "</p></body></html>");

    // Created after the pictures and the page are written, so the test's own opening of them is
    // not counted. Non-blocking, so that the reading loop further down ends once the queue is
    // empty instead of waiting for another event.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    // A watch on a folder reports the opening of the entries in it along with their names, so
    // three watches cover all the pipes and pictures.
    for (const QString& folder : folders)
        ASSERT_GE(inotify_add_watch(watcher, QFile::encodeName(folder).constData(), IN_OPEN), 0);

    HelpViewer viewer(services.errorBox());
    viewer.resize(400, 400);
    ASSERT_TRUE(viewer.showContents(QStringLiteral("ov.hlp")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // Grabbing paints the viewport, so a resource fetched only when it is drawn is asked for
    // before the events are read. The calls after it let pending work run too.
    const QImage shown = viewer.viewport()->grab().toImage();
    QCoreApplication::processEvents();

    QStringList opened;
    // Aligned for the event structure, because the loop reads the headers directly out of this
    // buffer.
    alignas(inotify_event) char events[4096];
    // One read can return several events. It returns -1 when none are waiting, which ends the
    // loop.
    for (ssize_t length; (length = read(watcher, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // An event about the watched folder itself carries no name and says nothing about a
            // file in it.
            if (event->len > 0)
                opened.append(QFile::decodeName(event->name));
            // Records differ in length: len counts the name with its zero padding, so the next
            // header starts after the fixed part plus len. With a 16-byte header and a len of 16
            // that is 32 bytes on.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    close(watcher);
    // The page itself has to be opened to be shown, so it is the one name allowed here.
    opened.removeAll(QStringLiteral("ov.hlp"));
    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();

    // Proves that the page was really shown; a page turned away would also have opened nothing and
    // painted no red.
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("cell")));
    bool anyRed = false;
    for (int y = 0; y < shown.height() && !anyRed; ++y)
        for (int x = 0; x < shown.width() && !anyRed; ++x)
            anyRed = shown.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_FALSE(anyRed);
}

namespace {

// Puts a single "x" inside the innermost element. An empty close leaves all the elements open at
// the end of the page.
QByteArray nested(const QByteArray& open, const QByteArray& close, int times) {
    return open.repeated(times) + "x" + close.repeated(times);
}

struct HostilePage {
    const char* what;
    // Empty stands for the program's own help file, which is read from the source tree; other
    // pages are written to the test's folder first.
    QByteArray page;
    const char* refusal; // a part of the message; none when the page is shown
};

} // namespace

// Pages the rich-text engine would take minutes or gigabytes to show are turned away at once with
// a message; pages near the bounds, and pages that only look deep, are shown.
TEST_F(HelpViewerTest, hostilePages_areShownOrTurnedAwayWithAMessage) {
    // 26 characters repeated 1,200 times make 31,200 bytes, just under the limit of 32 KB
    // (32,768). The text is shown as it is, but refused in a huge font.
    const QByteArray words = QByteArray("Plain words of help text. ").repeated(1200);
    // Several limits are tested from both sides: 4 nested tables are shown and 5 refused, 64
    // divisions are shown and 65 refused. The expected message also fixes which limit speaks
    // first. 20,000 nested list items are too deep as well, yet are reported by size; 25 nested
    // tables are 75 elements deep, above 64, yet are reported as tables. The 2,001 list items pass
    // the limit of 2,000 elements without being deep.
    const HostilePage pages[] = {
        {"25 nested tables", nested("<table><tr><td>", "</td></tr></table>", 25), "more than 4 tables"},
        {"20 nested tables", nested("<table><tr><td>", "</td></tr></table>", 20), "more than 4 tables"},
        {"5 nested tables", nested("<table><tr><td>", "</td></tr></table>", 5), "more than 4 tables"},
        {"20,000 nested list items", nested("<ul><li>", "</li></ul>", 20000), "larger than 32 KB"},
        {"100,000 nested divisions", nested("<div>", "</div>", 100000), "larger than 32 KB"},
        {"200,000 nested bold italics", nested("<b><i>", "</i></b>", 200000), "larger than 32 KB"},
        {"16 MiB of text", QByteArray(16 * 1024 * 1024, 'x'), "larger than 32 KB"},
        {"65 nested divisions", nested("<div>", "</div>", 65), "more than 64 elements inside one another"},
        {"1,000 nested bold italics", nested("<b><i>", "</i></b>", 1000), "more than 64 elements inside"},
        {"closing tags hidden in quotes", nested("<div title=\"</div>\">", "", 100), "more than 64 elements"},
        {"closing tags hidden in a name", nested("<div><&#98;>", "</b></div>", 40), "more than 4 tables"},
        {"2,001 list items", "<ul>" + QByteArray("<li>x").repeated(2001) + "</ul>", "more than 2000 elements"},
        {"many cells in nested tables",
         QByteArray("<table><tr><td>").repeated(3) + "<table><tr>" + QByteArray("<td>x").repeated(600),
         "too many cells"},
        {"cells spanning many columns",
         "<table>" + QByteArray("<tr><td colspan=\"2000\">x").repeated(10) + "</table>",
         "too many rows and columns"},
        {"a style sheet too large for its elements",
         "<style>" + QByteArray("q * { color: red }\n").repeated(200) + "</style>" +
             nested("<div>", "</div>", 60) + QByteArray("<b>x</b>").repeated(1000),
         "style sheet is too large"},
        {"a huge font", "<p style=\"font-size: 2000px\">" + words + "</p>", "font larger than 100 pixels"},
        {"a huge point size", "<p style=\"font-size: 2000pt\">x</p>", "font larger than 75 points"},
        {"a huge picture", "<img width=\"99999\" height=\"99999\" src=\"a\">", "larger than 2000 pixels"},
        {"a huge margin", QByteArray("<p style=\"margin-top: 100000px\">x</p>").repeated(100),
         "larger than 2000"},
        {"the program's own page", {}, nullptr},
        {"64 nested divisions", nested("<div>", "</div>", 64), nullptr},
        {"4 nested tables", nested("<table><tr><td>", "</td></tr></table>", 4), nullptr},
        {"1,000 paragraphs left open", QByteArray("<p>Paragraph").repeated(1000), nullptr},
        {"a table of rows and cells left open",
         "<table>" + QByteArray("<tr>" + QByteArray("<td>cell").repeated(20)).repeated(20) + "</table>",
         nullptr},
        {"nesting inside a comment", "<!--" + QByteArray("<div>").repeated(1000) + "--><p>x</p>", nullptr},
        {"31 KB of words", words, nullptr},
        {"a style sheet for a few elements",
         "<style>" + QByteArray("p b { color: red }\n").repeated(100) + "</style><p>A <b>few</b> words.</p>",
         nullptr},
    };
    for (const HostilePage& hostile : pages) {
        SCOPED_TRACE(hostile.what);
        // The services live as long as the whole test, so the list is emptied for each page; the
        // check for exactly one message then speaks of this page alone.
        services.errorTexts.clear();
        const QString file = hostile.page.isEmpty() ? QStringLiteral(OVALITH_SOURCE_DIR "/help/ov.hlp")
                                                    : inFolder(QStringLiteral("hostile.hlp"));
        if (!hostile.page.isEmpty())
            writeFile(file, hostile.page);
        HelpViewer viewer(services.errorBox());
        viewer.resize(320, 200);
        const bool shown = viewer.showContents(file);
        // A page without an expected refusal has to be shown, and one with a refusal must not be.
        EXPECT_EQ(shown, hostile.refusal == nullptr);
        EXPECT_EQ(viewer.isVisible(), shown);
        if (shown) {
            EXPECT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
            // Painting makes the engine lay the page out, so the cost the limits are there to hold
            // down is really paid here.
            viewer.viewport()->grab();
            EXPECT_FALSE(viewer.toPlainText().isEmpty());
        } else {
            // Stops the test when the count is wrong, since first() below needs an entry.
            ASSERT_EQ(services.errorTexts.size(), 1);
            const QString message = services.errorTexts.first();
            EXPECT_TRUE(
                message.startsWith(QStringLiteral("The help file ") + file + QStringLiteral(" is not shown: ")))
                << message.toStdString();
            // Only a part of the message is compared, so the table can leave out the wording
            // around the limit.
            EXPECT_TRUE(message.contains(QLatin1String(hostile.refusal))) << message.toStdString();
            EXPECT_TRUE(viewer.toPlainText().isEmpty());
            EXPECT_TRUE(viewer.currentFile().isEmpty());
        }
    }
}

namespace {

// The expected measurement of one page. Both depths count from 1 and a table counts in both: a
// cell in a row in a table is 3 elements deep and 1 table deep.
struct ShapeCase {
    const char* page;
    std::size_t deepest;
    std::size_t deepestTables;
};

} // namespace

// The nesting as the parser builds it: what it closes by itself, what it adds, what is no tag,
// and the deeper reading wherever a name is in doubt.
TEST(HelpPageShape, measuresTheNestingTheParserBuilds) {
    // A new list item closes the one before it, so three of them in a list reach depth 2, not 4. A
    // name written with a character reference counts as table, row and cell, and the closing tag
    // after it takes nothing away: in the bold case that gives 1 + 3 + 1 = 5. In the last case
    // three tags at three levels each make 9, with 3 tables.
    const ShapeCase cases[] = {
        {"", 0, 0},
        {"plain text", 0, 0},
        {"<b><i>x</i></b><u>y</u>", 2, 0},
        {"<DIV><Div>x</div></DIV><div>", 2, 0},
        {"<p>a<p>b<p>c", 1, 0},
        {"<ul><li>a<li>b<li>c</ul>", 2, 0},
        {"<table><tr><td>a<td>b<tr><td>c</table><p>", 3, 1},
        {"<td>a<td>b", 3, 1}, // a table and a row around stray cells
        {"<table><tbody><tr><td>a<tbody><tr><td>b", 4, 1},
        {"<dl><dt>a<dd>b<dt>c<dd>d</dl>", 3, 0},
        {"<div><br><img src=a><hr><meta x=y></div>", 1, 0},
        {"<div/><div x=\"1\"/><div x=a/>", 0, 0},
        {"<div x=\"a/b\"><div x='a/b'>", 2, 0},
        {"<div title=\"</div>\"><div title='</div>'>", 2, 0},
        {"<div title='it\\'s </div>'><div>", 2, 0}, // a quote after a backslash ends nothing
        {"<!-- <div><div> --><b>", 1, 0},
        {"<!DOCTYPE html><b>", 1, 0},
        {"< div>\xC2\xA0<\xC2\xA0"
         "div>",
         2, 0},                      // the parser skips any whitespace after "<"
        {"</b></b><b></ b>", 1, 0},  // closing what is not open closes nothing
        {"<b><&#98;></b><b>", 5, 1}, // the name in doubt may be a cell in a table
        {"<div><table><tr><td><table>x</table></td></tr></table><table>", 5, 2},
        {"<div a&amp;=\"x>\"><div><div>", 9, 3}, // attributes unreadable: three levels a tag
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.page);
        const ovalith::platform::HelpPageShape measured = ovalith::platform::measureHelpPage(shape.page);
        EXPECT_EQ(measured.deepestNesting, shape.deepest);
        EXPECT_EQ(measured.deepestTableNesting, shape.deepestTables);
    }
    // Cells count once for each time the layout goes over them.
    EXPECT_EQ(ovalith::platform::measureHelpPage("<table><tr><td>a<td>b</table>").cellLayouts, 2u);
    // One cell at each of three levels. A table inside another is gone over twice as often as the
    // one around it, so the cells count 1, 2 and 4, together 7.
    EXPECT_EQ(
        ovalith::platform::measureHelpPage(nested("<table><tr><td>", "</td></tr></table>", 3).toStdString())
            .cellLayouts,
        1u + 2u + 4u);
    // The stray cell brings a table and a row with it, which makes three; the second row and the
    // line break bring the count to five.
    EXPECT_EQ(ovalith::platform::measureHelpPage("<td>a<tr>b<br>").elements, 5u);
    // A grid's places: its rows and the rows spanned past them, by its widest row.
    EXPECT_EQ(ovalith::platform::measureHelpPage("<table><tr><td colspan=3>a<tr><td rowspan='2'>b</table>")
                  .gridLayouts,
              (2u + 2u) * (3u + 1u));
}

// The program's own help page: every contents link leads to an anchor of the page, no link leaves
// it, and it names every command's shortcut.
TEST_F(HelpViewerTest, helpPage_loadsWithAnAnchorForEachOfItsLinks) {
    HelpViewer viewer(services.errorBox());
    showShown(viewer, QStringLiteral(OVALITH_SOURCE_DIR "/help/ov.hlp"));
    QStringList anchors;
    QStringList links;
    // Links and anchors are properties of character formats, so the walk goes through each block's
    // fragments, the runs of text sharing one format.
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            anchors.append(format.anchorNames());
            // A named anchor without a target counts as an anchor for Qt too; the target sets the
            // links apart.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append(format.anchorHref());
        }
    }
    links.removeDuplicates();
    // Duplicates are gone by now, so this asks for eight different targets. It also keeps the loop
    // below from passing on an empty list.
    EXPECT_GE(links.size(), 8);
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        ASSERT_TRUE(link.startsWith(QLatin1Char('#')));
        // Drops the "#" to get the anchor's name: "#end" needs an anchor called "end".
        EXPECT_TRUE(anchors.contains(link.mid(1)));
    }
    const QString text = viewer.toPlainText();
    for (const char* shortcut : {"Ctrl+S", "Ctrl+L", "Ctrl+Q", "F1", "Ctrl+A"})
        EXPECT_TRUE(text.contains(QLatin1String(shortcut))) << shortcut;
    EXPECT_TRUE(viewer.runMacro(QStringLiteral("JumpID(\"\",\"\")")));
}

TEST_F(HelpViewerTest, desktopServices_sendTheMacroOnlyToAShownHelpFile) {
    // Hides the fixture's fake services: this test runs the real ones, and the relative name is
    // looked up in the fixture's folder.
    ovalith::platform::DesktopServices services;
    EXPECT_FALSE(services.helpMacro(QStringLiteral("JumpID(\"\",\"\")")));
    EXPECT_FALSE(services.showHelp(QStringLiteral("ov.hlp")));
    // The failed showHelp must not count as a shown help file, so the macro is still refused.
    EXPECT_FALSE(services.helpMacro(QStringLiteral("JumpID(\"\",\"\")")));
    writeFile(inFolder("ov.hlp"), "<p>Help</p>");
    EXPECT_TRUE(services.showHelp(QStringLiteral("ov.hlp")));
    EXPECT_TRUE(services.helpMacro(QStringLiteral("JumpID(\"\",\"\")")));
}

#include "test_helpviewer.moc"

namespace {

// The deepest nesting of tables in the frame and the places of their grids, the places of a
// table inside another counted twice.
void tablesIn(const QTextFrame* frame, std::size_t depth, double layouts, std::size_t& deepest,
              double& places) {
    // childFrames lists direct children only, so the recursion is what reaches tables further in.
    for (const QTextFrame* child : frame->childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            deepest = std::max(deepest, depth + 1);
            // An outermost table of 2 rows and 3 columns adds 6 places; one of 2 by 2 inside it
            // has weight 2 and adds 8, making 14.
            places += layouts * table->rows() * table->columns();
            tablesIn(child, depth + 1, 2 * layouts, deepest, places);
        } else {
            // A frame that is no table adds no level and keeps the weight, but may still hold
            // tables.
            tablesIn(child, depth, layouts, deepest, places);
        }
    }
}

} // namespace

// Random pages of table parts, quotes, comments, spans and names in doubt: whatever tables the
// document builds of a page that is shown stay within the bounds, however the tags nest them.
TEST_F(HelpViewerTest, randomTablePages_shownOnlyWithinTheTableBounds) {
    // Pieces of a page, not whole elements: an opened quote or comment swallows the pieces after
    // it until its end happens to be drawn. The cell spanning 900 columns passes 4,096 places once
    // its table has five rows, as 5 times 900 is 4,500.
    const char* const parts[] = {"<table>",
                                 "<table border=1>",
                                 "</table>",
                                 "<tr>",
                                 "</tr>",
                                 "<td>",
                                 "</td>",
                                 "<th colspan=3>",
                                 "<td rowspan=2>",
                                 "<td colspan='2' rowspan=\"3\">",
                                 "<tbody>",
                                 "<caption>",
                                 "<div>",
                                 "</div>",
                                 "<p>",
                                 "<li>",
                                 "x",
                                 " ",
                                 "<div title=\"",
                                 "\">",
                                 "'",
                                 "<!--",
                                 "-->",
                                 "<&#116;able>",
                                 "< td>",
                                 "<td/>",
                                 "</ table>",
                                 "<b>",
                                 "</b>",
                                 "<td colspan=900>"};
    // The fixed seed gives the same pages on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20261219);
    // Both ends of the distribution are included, so the upper one is the last index.
    std::uniform_int_distribution<std::size_t> part(0, std::size(parts) - 1);
    std::uniform_int_distribution<int> length(1, 60);
    // One viewer serves all the runs, so a page is also shown right after others that were shown
    // or refused.
    HelpViewer viewer(services.errorBox());
    int shown = 0;
    for (int run = 0; run < 2000; ++run) {
        QByteArray page;
        for (int count = length(random); count > 0; --count)
            page += parts[part(random)];
        // A failure prints the page that caused it, as its text is known nowhere else.
        SCOPED_TRACE(page.toStdString());
        writeFile(inFolder("random.hlp"), page);
        services.errorTexts.clear();
        // A refused page has no tables to measure, but it must have left its one message; silence
        // would mean that the file could not be read.
        if (!viewer.showContents(QStringLiteral("random.hlp"))) {
            ASSERT_EQ(services.errorTexts.size(), 1);
            continue;
        }
        ++shown;
        std::size_t deepest = 0;
        double places = 0;
        // Starts outside any table, at depth 0 and weight 1, so outermost tables count once.
        tablesIn(viewer.document()->rootFrame(), 0, 1, deepest, places);
        ASSERT_LE(deepest, 4u);
        ASSERT_LE(places, 4096.0);
    }
    // Most such pages are fine.
    EXPECT_GT(shown, 1000);
}
