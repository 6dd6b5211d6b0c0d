// Texts from outside the program shown as typed: fonts whose family names are markup, opened from a
// folder whose name is markup too, in every window and tooltip that names them.
#include "test_mainfixture.h"

#include "../support/renamedfont.h"
#include "ui/fontinfo.h"
#include "ui/unicodechars.h"

#include <QDir>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString DejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Tells whether anything opened the named pipe for reading, and lets such a reader go at once, so
// that a text read as markup shows here instead of blocking the program for good: a writer opened
// without waiting succeeds only while a reader has the pipe open.
class PipeWatch {
public:
    explicit PipeWatch(const QString& path) : m_path(QFile::encodeName(path)) {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    close(fd);
                }
                usleep(200);
            }
        });
    }
    ~PipeWatch() {
        m_stop = true;
        m_thread.join();
    }
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};

// What a rich text shows, as a reader sees it.
QString shownText(const QString& richText) {
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

class PlainTextTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (!QFileInfo(DejaVuSans).isReadable())
            GTEST_SKIP() << "DejaVu Sans is not installed";
        // A short folder, so that the family naming its pipe fits the 31 characters of a sample's name.
        ASSERT_TRUE(m_pipeFolder.isValid());
        m_pipe = m_pipeFolder.filePath(QStringLiteral("p"));
        ASSERT_EQ(mkfifo(QFile::encodeName(m_pipe).constData(), 0600), 0);
        // A folder whose path, read as markup, is an image of the pipe.
        m_fontFolder = QDir::current().absoluteFilePath(QStringLiteral("<img src=") + m_pipeFolder.path());
        ASSERT_TRUE(QDir().mkpath(m_fontFolder));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QFontDatabase::removeAllApplicationFonts();
    }

    // DejaVu Sans under the family's name, in the markup folder.
    QString fontNamed(const QString& family, int number) const {
        QFile original(DejaVuSans);
        EXPECT_TRUE(original.open(QIODevice::ReadOnly));
        const QString path = m_fontFolder + QStringLiteral("/p>%1.ttf").arg(number);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(renamedFont(original.readAll(), family));
        return path;
    }

    QTemporaryDir m_pipeFolder{QStringLiteral("/tmp/ovXXXXXX")};
    QString m_pipe;
    QString m_fontFolder;
};

// Every label of every window of the program shows plain text; Qt's tooltip is one of the program's
// escaped texts.
void expectPlainLabels() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->inherits("QTipLabel"))
                continue;
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
}

} // namespace

TEST_F(PlainTextTest, familiesAndPathsOfMarkup_showAsTypedEverywhere_andOpenNoFileTheyName) {
    const QStringList families = {QStringLiteral("<img src=") + m_pipe + QLatin1Char('>'),
                                  QStringLiteral("<img src=/dev/zero>"), QStringLiteral("<b>Bold</b> & co"),
                                  QStringLiteral("<a href=\"/etc/passwd\">x</a>"),
                                  QStringLiteral("&lt;not a tag&gt;")};
    const PipeWatch watch(m_pipe);
    TForm1& form = startShown();
    QTest::mouseClick(control<QPushButton>("Button9"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Button10"), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
    // The Unicode characters window follows each family the loop opens.
    QTest::keyClick(&form, Qt::Key_U, Qt::ControlModifier);
    ASSERT_NE(form.findChild<TUnicodeChars*>(), nullptr);
    auto* fonts = control<ovalith::ui::FontList>("Fonts");

    for (int number = 0; number < families.size(); ++number) {
        const QString& family = families[number];
        SCOPED_TRACE(family.toStdString());
        ASSERT_LE(family.size(), 31);
        const QString path = fontNamed(family, number);
        form.openFontFiles({path});
        ASSERT_GE(fonts->currentRow(), 0);
        EXPECT_EQ(fonts->currentEntry(), family);
        EXPECT_EQ(control<QLabel>("Label6")->text(),
                  QStringLiteral("Charset (") + family + QStringLiteral("):"));
        EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(),
                  QStringLiteral("Selected font: ") + family);

        // The entry's tooltip names the file, as typed, and shows as the user points at the entry.
        const QString toolTip = fonts->currentIndex().data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(shownText(toolTip).contains(QDir::toNativeSeparators(path))) << toolTip.toStdString();
        fonts->scrollTo(fonts->currentIndex());
        const QRect entry = fonts->visualRect(fonts->currentIndex());
        QHelpEvent hover(QEvent::ToolTip, entry.center(), fonts->viewport()->mapToGlobal(entry.center()));
        QApplication::sendEvent(fonts->viewport(), &hover);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(toolTip));

        // Font information: its caption and its fields.
        QTest::keyClick(fonts, Qt::Key_I, Qt::ControlModifier);
        auto* info = form.findChild<TFontInfo*>(QStringLiteral("FontInfo"));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->windowTitle(), QStringLiteral("Font information: ") + family);
        EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("InfoFamily"))->text(), family);
        EXPECT_TRUE(info->findChild<QLabel*>(QStringLiteral("InfoFiles"))
                        ->text()
                        .startsWith(QDir::toNativeSeparators(path)));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->repaint();
        QToolTip::hideText();
        expectPlainLabels();
    }

    // A file that is no font, at a path of markup: the error box names it as typed.
    const QString bad = m_fontFolder + QStringLiteral("/<b>no font</b>.ttf");
    QFile(bad).open(QIODevice::WriteOnly);
    form.openFontFiles({bad});
    ASSERT_FALSE(services.errorTexts.isEmpty());
    EXPECT_TRUE(services.errorTexts.last().contains(QDir::toNativeSeparators(bad)))
        << services.errorTexts.last().toStdString();
    EXPECT_FALSE(watch.opened()) << "the named pipe was opened";
}
