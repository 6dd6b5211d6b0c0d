#pragma once

#include "../support/fakeservices.h"
#include "ui/about.h"
#include "ui/main.h"
#include "ui/prev1.h"
#include "ui/statistic.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/shape.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// Whether an object of the window is its own rather than one of a window it owns; its menus are
// windows of their own too, but its own.
inline bool ownedByWindowItself(const QObject* object, const QWidget& window) {
    for (const QObject* owner = object->parent(); owner && owner != &window; owner = owner->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(owner);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            return false;
    }
    return true;
}

// A named control of a window, or else of a window it owns (those reuse some names, as Label2),
// failing the test when there is none.
template <typename Control> Control* controlOf(const QWidget& window, const QString& name) {
    const QList<Control*> found = window.findChildren<Control*>(name);
    EXPECT_FALSE(found.isEmpty()) << name.toStdString();
    for (Control* control : found) {
        if (ownedByWindowItself(control, window))
            return control;
    }
    return found.value(0);
}

// The main window's controls, found by their names as the window's design gives them.
inline QMenuBar* MainMenu1(const TForm1& form) { return controlOf<QMenuBar>(form, "MainMenu1"); }
inline QMenu* File1(const TForm1& form) { return controlOf<QMenu>(form, "File1"); }
inline QMenu* Help1(const TForm1& form) { return controlOf<QMenu>(form, "Help1"); }
inline QAction* Savesettings1(const TForm1& form) { return controlOf<QAction>(form, "Savesettings1"); }
inline QAction* Loadsettings1(const TForm1& form) { return controlOf<QAction>(form, "Loadsettings1"); }
inline QAction* N1(const TForm1& form) { return controlOf<QAction>(form, "N1"); }
inline QAction* Quit1(const TForm1& form) { return controlOf<QAction>(form, "Quit1"); }
inline QAction* Instruction1(const TForm1& form) { return controlOf<QAction>(form, "Instruction1"); }
inline QAction* N2(const TForm1& form) { return controlOf<QAction>(form, "N2"); }
inline QAction* About1(const TForm1& form) { return controlOf<QAction>(form, "About1"); }
inline ovalith::ui::FontList* Fonts(const TForm1& form) {
    return controlOf<ovalith::ui::FontList>(form, "Fonts");
}
inline ovalith::ui::LimitedTextEdit* Schrift(const TForm1& form) {
    return controlOf<ovalith::ui::LimitedTextEdit>(form, "Schrift");
}
inline ovalith::ui::LimitedTextEdit* GetChar(const TForm1& form) {
    return controlOf<ovalith::ui::LimitedTextEdit>(form, "GetChar");
}
inline ovalith::ui::CharacterMap* Charset(const TForm1& form) {
    return controlOf<ovalith::ui::CharacterMap>(form, "Charset");
}
inline QCheckBox* FBoldx(const TForm1& form) { return controlOf<QCheckBox>(form, "FBoldx"); }
inline QCheckBox* FItalicx(const TForm1& form) { return controlOf<QCheckBox>(form, "FItalicx"); }
inline QCheckBox* FUnderlinex(const TForm1& form) { return controlOf<QCheckBox>(form, "FUnderlinex"); }
inline QCheckBox* FStrikeoutx(const TForm1& form) { return controlOf<QCheckBox>(form, "FStrikeoutx"); }
inline QPushButton* Textcolor(const TForm1& form) { return controlOf<QPushButton>(form, "Textcolor"); }
inline QPushButton* BGColor(const TForm1& form) { return controlOf<QPushButton>(form, "BGColor"); }
inline QPushButton* Button1(const TForm1& form) { return controlOf<QPushButton>(form, "Button1"); }
inline QPushButton* Button9(const TForm1& form) { return controlOf<QPushButton>(form, "Button9"); }
inline QPushButton* Button10(const TForm1& form) { return controlOf<QPushButton>(form, "Button10"); }
inline QSlider* TrackBar1(const TForm1& form) { return controlOf<QSlider>(form, "TrackBar1"); }
inline QSlider* TrackBar2(const TForm1& form) { return controlOf<QSlider>(form, "TrackBar2"); }
inline QLabel* Label2(const TForm1& form) { return controlOf<QLabel>(form, "Label2"); }
inline QLabel* Label6(const TForm1& form) { return controlOf<QLabel>(form, "Label6"); }
inline QStatusBar* StatusBar1(const TForm1& form) { return controlOf<QStatusBar>(form, "StatusBar1"); }
// A comparison slot's row (1 ... 5): its indicator and its export and import buttons.
inline ovalith::ui::Shape* slotShape(const TForm1& form, int slot) {
    return controlOf<ovalith::ui::Shape>(form, QStringLiteral("Shape%1").arg(slot));
}
inline QPushButton* exportButton(const TForm1& form, int slot) {
    return controlOf<QPushButton>(form, QStringLiteral("BCE%1").arg(slot));
}
inline QPushButton* importButton(const TForm1& form, int slot) {
    return controlOf<QPushButton>(form, QStringLiteral("BCI%1").arg(slot));
}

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
        return controlOf<Control>(*m_window, QLatin1String(name));
    }

    TForm1& window() const { return *m_window; }

    FakeServices services;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<TForm1> m_window;
};

// A window test that opens font files: the families it added to the application's fonts go with it,
// so a later test in the same process sees the installed families alone.
class FontFileWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        QFontDatabase::removeAllApplicationFonts();
    }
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

// All the text of the sample text box replaced by a text pasted into it, which may hold any
// character (typing as keys gives only those of a keyboard).
inline void pasteSample(TForm1& form, const QString& text) {
    Schrift(form)->setFocus();
    Schrift(form)->selectAll();
    Schrift(form)->insertPlainText(text);
}

// Text and background colours picked with their buttons, the colour dialog answering each.
inline void pickColors(TForm1& form, FakeServices& services, const QColor& text, const QColor& background) {
    services.colorAnswers = {text, background};
    QTest::mouseClick(Textcolor(form), Qt::LeftButton);
    QTest::mouseClick(BGColor(form), Qt::LeftButton);
}

// Ctrl+E from the focused control, as a person reaches the font list's filter, then the text typed
// as keys.
inline void typeFontFilter(QLineEdit* filter, const QString& text) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, text);
}

// The size slider moved by a key pressed on it, as often as asked.
inline void moveSlider(TForm1& form, Qt::Key key, int times = 1) {
    TrackBar1(form)->setFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(TrackBar1(form), key);
}

// The row of the font list's entry of exactly that text, or -1.
inline int rowOf(const TForm1& form, const QString& entry) {
    return Fonts(form)->rowOf(entry);
}

// A mouse click on a font list entry, scrolled into view first as the user would.
inline void clickEntry(TForm1& form, int row, Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = {}) {
    Fonts(form)->scrollTo(Fonts(form)->entryIndex(row));
    QTest::mouseClick(Fonts(form)->viewport(), button, modifiers,
                      Fonts(form)->visualRect(Fonts(form)->entryIndex(row)).center());
}

// The font list's entry after a key press in it, chosen as the user would.
inline void chooseFontWith(TForm1& form, Qt::Key key) {
    Fonts(form)->setFocus();
    QTest::keyClick(Fonts(form), key);
}

// No style left: the four boxes unchecked, their flags clear and the sample shown plain.
inline void expectStyleReset(const TForm1& form) {
    for (const QCheckBox* box : {FBoldx(form), FItalicx(form), FUnderlinex(form), FStrikeoutx(form)})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(form.flags().BoldOn + form.flags().ItalicOn + form.flags().UnderlineOn + form.flags().StrikeoutOn,
              0);
    EXPECT_EQ(form.sample().style, 0);
    EXPECT_FALSE(Schrift(form)->font().bold());
    EXPECT_FALSE(Schrift(form)->font().italic());
    EXPECT_FALSE(Schrift(form)->font().underline());
}
