#pragma once

#include "../support/fakeservices.h"
#include "ui/about.h"
#include "ui/limitedtextedit.h"
#include "ui/main.h"
#include "ui/prev1.h"
#include "ui/statistic.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

inline void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A main window started in a fresh current folder, with or without an automatic settings file,
// its dialogs answered by fake services.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }

    void TearDown() override {
        m_window.reset();
        QDir::setCurrent(m_previousFolder);
    }

    // The bytes of "ovalith.ini", or none for a start without the file.
    TForm1& start(const std::optional<std::string>& settings = std::nullopt) {
        if (settings)
            writeFile(QStringLiteral("ovalith.ini"), *settings);
        // The windows as the program makes them: the main window first, then the others it owns.
        m_window = std::make_unique<TForm1>(services);
        m_window->setWindows(new TForm2(m_window.get()), new TForm3(m_window.get()),
                             new TOKBottomDlg(m_window.get()));
        return *m_window;
    }

    TForm1& startShown(const std::optional<std::string>& settings = std::nullopt) {
        start(settings);
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    // A named control of the window, failing the test when there is none.
    template <typename Control> Control* control(const char* name) const {
        auto* found = m_window->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    TForm1& window() const { return *m_window; }

    FakeServices services;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<TForm1> m_window;
};

// A settings file of the five parts, each line ended by CR LF.
inline std::string settingsFile(const std::string& font, const std::string& size,
                                const std::string& text = "Sample", const std::string& textColor = "clBlack",
                                const std::string& background = "clWhite") {
    return font + "\r\n" + size + "\r\n" + textColor + "\r\n" + background + "\r\n" + text + "\r\n";
}

// A file in the test's current folder.
inline QString inFolder(const QString& name) { return QDir::current().absoluteFilePath(name); }

// All the text of a box replaced by the lines, typed with Return between them.
inline void replaceText(QPlainTextEdit* box, const QStringList& lines) {
    box->setFocus();
    box->selectAll();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
}

// The size slider moved by a key pressed on it, as often as asked.
inline void moveSlider(TForm1& form, Qt::Key key, int times = 1) {
    form.TrackBar1->setFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(form.TrackBar1, key);
}

// The row of the font list's entry of exactly that text, or -1.
inline int rowOf(const TForm1& form, const QString& entry) {
    const QList<QListWidgetItem*> found =
        form.Fonts->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.isEmpty() ? -1 : form.Fonts->row(found.first());
}

// A mouse click on a font list entry, scrolled into view first as the user would.
inline void clickEntry(TForm1& form, int row, Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = {}) {
    form.Fonts->scrollToItem(form.Fonts->item(row));
    QTest::mouseClick(form.Fonts->viewport(), button, modifiers,
                      form.Fonts->visualItemRect(form.Fonts->item(row)).center());
}

// The font list's entry after a key press in it, chosen as the user would.
inline void chooseFontWith(TForm1& form, Qt::Key key) {
    form.Fonts->setFocus();
    QTest::keyClick(form.Fonts, key);
}

// No style left: the four boxes unchecked, their flags clear and the sample shown plain.
inline void expectStyleReset(const TForm1& form) {
    for (const QCheckBox* box : {form.FBoldx, form.FItalicx, form.FUnderlinex, form.FStrikeoutx})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(form.flags().BoldOn + form.flags().ItalicOn + form.flags().UnderlineOn + form.flags().StrikeoutOn,
              0);
    EXPECT_EQ(form.sample().style, 0);
    EXPECT_FALSE(form.Schrift->font().bold());
    EXPECT_FALSE(form.Schrift->font().italic());
    EXPECT_FALSE(form.Schrift->font().underline());
}
