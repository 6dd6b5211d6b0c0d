#include "test_mainfixture.h"

#include "platform/desktop/systemcolors.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/shape.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <set>

// How the windows look on the desktop's fonts and colours: every text shows whole in its box,
// every text stands out from its background on a dark scheme, and every control can be named by
// assistive tools.

namespace {

using ovalith::platform::contrastRatio;
using ovalith::ui::CharacterMap;

// The qt6ct "darker" colour scheme, role by role.
QPalette darkerScheme() {
    const char* colors[] = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                            "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                            "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (int role = 0; role < static_cast<int>(std::size(colors)); ++role)
        palette.setColor(static_cast<QPalette::ColorRole>(role),
                         QColor::fromString(QLatin1String(colors[role])));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return palette;
}

// A control's own text, which a test can take away and give back.
struct ShownText {
    QString text;
    std::function<void(const QString&)> set;
};

std::optional<ShownText> shownText(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control))
        return ShownText{label->text(), [label](const QString& text) { label->setText(text); }};
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return ShownText{button->text(), [button](const QString& text) { button->setText(text); }};
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return ShownText{box->text(), [box](const QString& text) { box->setText(text); }};
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return ShownText{memo->toPlainText(), [memo](const QString& text) { memo->setPlainText(text); }};
    if (auto* bar = qobject_cast<QStatusBar*>(control))
        return ShownText{bar->currentMessage(), [bar](const QString& text) { bar->showMessage(text); }};
    return std::nullopt;
}

int difference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The pixels of a text: where a picture with it differs from one without it by at least half the
// largest difference, so that faint edges of the glyphs count alike in any colours.
struct Ink {
    QRect bounds;
    QPoint darkest; // the pixel that differs most, the most covered by the glyphs
};

Ink inkBetween(const QImage& with, const QImage& without, const QRect& within) {
    int largest = 0;
    Ink ink;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const int d = difference(with.pixel(x, y), without.pixel(x, y));
            if (d > largest) {
                largest = d;
                ink.darkest = QPoint(x, y);
            }
        }
    }
    if (largest == 0)
        return ink;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (2 * difference(with.pixel(x, y), without.pixel(x, y)) >= largest)
                ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The text's pixels drawn on its own, black on white, with nothing to cut it.
QRect freeInk(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 40, metrics.height() + 40);
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(20, 20 + metrics.ascent()), text);
    painter.end();
    return inkBetween(drawn, blank, drawn.rect()).bounds;
}

// The part of a control that its parents leave visible, in its own coordinates. What a scroll
// area holds is visible once scrolled to.
QRect visiblePart(const QWidget* control) {
    QRect visible = control->rect();
    for (const QWidget* child = control; !child->isWindow(); child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            break;
        visible &= QRect(control->mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return visible;
}

// A control shown with and without its text, in what its parents leave visible of it.
struct Rendering {
    QImage with;
    QImage without;
    QRect visible;
    Ink ink;
};

Rendering render(QWidget* control, const ShownText& shown) {
    Rendering rendering;
    // A memo draws its text in its viewport.
    auto* memo = qobject_cast<QPlainTextEdit*>(control);
    QWidget* surface = memo ? memo->viewport() : control;
    rendering.with = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.set(QString());
    rendering.without = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.set(shown.text);
    rendering.visible = visiblePart(surface) & rendering.with.rect();
    rendering.ink = inkBetween(rendering.with, rendering.without, rendering.visible);
    return rendering;
}

// Every shown control of the program's four windows that has a text.
std::vector<QWidget*> textControls(TForm1& window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const std::optional<ShownText> shown = shownText(widget);
        if (shown && !shown->text.isEmpty() && widget->isVisibleTo(widget->window()))
            controls.push_back(widget);
    }
    return controls;
}

// The windows as a user sees them after opening each one, the statistics window showing the
// colour given.
void showAllWindows(TForm1& window, ovalith::ColorValue statistics) {
    window.findChild<TForm3*>()->showColors(statistics, statistics);
    window.findChild<TForm2*>()->show();
    window.findChild<TOKBottomDlg*>()->show();
    QApplication::processEvents();
}

class ApplicationFont {
public:
    explicit ApplicationFont(const QString& family) : m_previous(QApplication::font()) {
        if (!family.isEmpty())
            QApplication::setFont(QFont(family));
    }
    ~ApplicationFont() { QApplication::setFont(m_previous); }

private:
    QFont m_previous;
};

class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette) : m_previous(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(m_previous); }

private:
    QPalette m_previous;
};

class LooksTest : public MainWindowTest, public testing::WithParamInterface<const char*> {};

} // namespace

// Each text is drawn whole: its pixels reach as far as the text drawn freely does, in what the
// control and its parents show. The statistics boxes are checked with a code and values of every
// digit. An empty family is the application font the machine gives.
TEST_P(LooksTest, everyTextShowsWhole) {
    const QString family = QString::fromLatin1(GetParam());
    if (!family.isEmpty() && !QFontInfo(QFont(family)).family().startsWith(family))
        GTEST_SKIP() << "no " << GetParam() << " installed";
    const ApplicationFont font(family);
    TForm1& form = startShown();
    int checked = 0;
    for (const char digit : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}) {
        const int level = QString(2, QLatin1Char(digit)).toInt(nullptr, 16);
        showAllWindows(form, ovalith::plainColor(level, level, level));
        for (QWidget* control : textControls(form)) {
            const bool statisticsBox = qobject_cast<QLineEdit*>(control) != nullptr;
            if (digit != '0' && !statisticsBox)
                continue;
            const ShownText shown = *shownText(control);
            SCOPED_TRACE(control->objectName().toStdString() + " \"" + shown.text.toStdString() + "\"");
            if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
                EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "lines below the box";
                continue;
            }
            const Rendering rendering = render(control, shown);
            const QRect free = freeInk(control->font(), shown.text);
            EXPECT_GE(rendering.ink.bounds.width(), free.width() - 1);
            EXPECT_GE(rendering.ink.bounds.height(), free.height() - 1);
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

INSTANTIATE_TEST_SUITE_P(Fonts, LooksTest,
                         testing::Values("", "DejaVu Sans", "DejaVu Sans Mono", "URW Bookman", "C059"),
                         [](const auto& info) {
                             std::string name = info.param[0] ? info.param : "machineFont";
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// On a dark scheme, each text of an enabled control stands out from what is drawn behind it by at
// least 4.5:1, measured in the pixels: the glyphs' most covered pixel against the same pixel
// without the text.
TEST_F(MainWindowTest, darkScheme_everyTextIsReadable) {
    const ApplicationPalette dark(darkerScheme());
    TForm1& form = startShown();
    showAllWindows(form, ovalith::clBlack);
    int checked = 0;
    for (QWidget* control : textControls(form)) {
        if (!control->isEnabled())
            continue;
        const ShownText shown = *shownText(control);
        SCOPED_TRACE(control->objectName().toStdString() + " \"" + shown.text.toStdString() + "\"");
        const Rendering rendering = render(control, shown);
        ASSERT_FALSE(rendering.ink.bounds.isEmpty());
        const QColor text(rendering.with.pixel(rendering.ink.darkest));
        const QColor background(rendering.without.pixel(rendering.ink.darkest));
        EXPECT_GE(contrastRatio(text, background), ovalith::platform::ReadableContrast)
            << text.name().toStdString() << " on " << background.name().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// On a light scheme every box keeps the colours it is designed in and the text on it the
// desktop's own colour, here a navy that is readable on all of them.
TEST_F(MainWindowTest, lightScheme_boxesKeepTheDesignedColoursAndTheDesktopsText) {
    QPalette light = QApplication::palette();
    const QColor navy(0, 0, 128);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ToolTipText})
        light.setColor(role, navy);
    const ApplicationPalette desktop(light);
    TForm1& form = start();
    for (const char* name : {"FBoldx", "FItalicx", "FUnderlinex", "FStrikeoutx"}) {
        auto* box = control<QCheckBox>(name);
        EXPECT_EQ(box->palette().color(QPalette::Window),
                  ovalith::platform::displayColor(ovalith::clInactiveCaptionText))
            << name;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), navy) << name;
    }
    EXPECT_EQ(control<QLabel>("Label3")->palette().color(QPalette::WindowText), navy);
    auto* statistics = form.findChild<TForm3*>();
    auto* box = statistics->findChild<QLineEdit*>(QStringLiteral("StatTRGB"));
    EXPECT_EQ(box->palette().color(QPalette::Base), ovalith::platform::displayColor(ovalith::clBtnHighlight));
    EXPECT_EQ(box->palette().color(QPalette::Text), navy);
    EXPECT_EQ(statistics->findChild<QLabel*>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
              navy);
    EXPECT_EQ(form.findChild<TOKBottomDlg*>()->findChild<QPlainTextEdit*>()->palette().color(QPalette::Text),
              navy);
}

// What assistive tools read off the windows: every control has a name, and a control without a
// text of its own also a description; the blank buttons and the indicators each their own.
TEST_F(MainWindowTest, accessibility_everyControlIsNamedAndDescribed) {
    TForm1& form = startShown();
    showAllWindows(form, ovalith::clBlack);
    std::set<QString> blankNames;
    int checked = 0;
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child)
                continue;
            visit(child);
            QWidget* widget = qobject_cast<QWidget*>(child->object());
            const bool control =
                widget &&
                (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QSlider*>(widget) ||
                 qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                 qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QStatusBar*>(widget) ||
                 qobject_cast<ovalith::ui::CharacterMap*>(widget) || qobject_cast<ovalith::ui::Shape*>(widget));
            if (!control)
                continue;
            SCOPED_TRACE(widget->objectName().toStdString());
            const QString name = child->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty());
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button || button->text().isEmpty()) {
                EXPECT_FALSE(child->text(QAccessible::Description).isEmpty());
                EXPECT_NE(child->text(QAccessible::Description), name);
            }
            if ((button && button->text().isEmpty()) || qobject_cast<ovalith::ui::Shape*>(widget))
                blankNames.insert(name);
            ++checked;
        }
    };
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.findChild<TForm2*>()),
                            static_cast<QWidget*>(form.findChild<TForm3*>()),
                            static_cast<QWidget*>(form.findChild<TOKBottomDlg*>())}) {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(root, nullptr);
        visit(root);
    }
    EXPECT_EQ(blankNames.size(), 9u)
        << "Button1, Button9, Button10, Shape1 … Shape5 and the filter's menu button share names";
    EXPECT_GT(checked, 40);
}

// The character map is a table of its 256 cells, each named by its character and reached by row
// and column, the current cell selected; the slot buttons, alike in caption, name their slot.
TEST_F(MainWindowTest, accessibility_characterMapCellsAndSlotButtonsAreNamed) {
    TForm1& form = startShown();
    CharacterMap* map = Charset(form);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(map);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 16);
    EXPECT_EQ(table->tableInterface()->columnCount(), 16);
    ASSERT_EQ(table->childCount(), 256);

    const struct {
        int column;
        int row;
        QString name;
    } cells[] = {{1, 4, QStringLiteral("A")},
                 {0, 8, QStringLiteral("\u20AC")},
                 {15, 15, QStringLiteral("\u00FF")},
                 {0, 0, QStringLiteral("Code 0")}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), c.name);
        EXPECT_EQ(cell->text(QAccessible::Description),
                  QStringLiteral("Code %1").arg(c.row * CharacterMap::Columns + c.column));
        EXPECT_EQ(cell->parent(), table);
        EXPECT_EQ(table->indexOfChild(cell), c.row * CharacterMap::Columns + c.column);
        EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c.column);
    }

    // The cell picked with the mouse is the selected one, found also at its place on the screen.
    const QRect drawn = map->cellRect(1, 4);
    map->verticalScrollBar()->setValue(0);
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, map->cellRect(1, 4).center());
    QAccessibleInterface* picked = table->tableInterface()->cellAt(4, 1);
    EXPECT_TRUE(picked->state().selected);
    EXPECT_EQ(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{picked});
    EXPECT_FALSE(table->tableInterface()->cellAt(0, 0)->state().selected);
    const QPoint onScreen = map->viewport()->mapToGlobal(map->cellRect(1, 4).center());
    EXPECT_EQ(table->childAt(onScreen.x(), onScreen.y()), picked);
    EXPECT_EQ(picked->rect().size(), drawn.size());
    EXPECT_TRUE(table->tableInterface()->cellAt(15, 0)->state().offscreen);

    for (int slot = 1; slot <= 5; ++slot) {
        for (const char* kind : {"Export", "Import"}) {
            const QString objectName = QStringLiteral("BC%1%2").arg(QLatin1Char(kind[0])).arg(slot);
            auto* button = controlOf<QPushButton>(form, objectName);
            ASSERT_NE(button, nullptr) << objectName.toStdString();
            EXPECT_EQ(button->text(), QLatin1String(kind));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                      QStringLiteral("%1 slot %2").arg(QLatin1String(kind)).arg(slot));
        }
    }
}
