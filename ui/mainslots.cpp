/*
 * Carries samples between the main window and the five comparison slots of Form2, numbered from 1.
 * An export hands Form2 a snapshot of m_sample; an import asks first, then feeds the snapshot
 * through the apply functions and brings the controls in line. A slot's used flag, indicator
 * colour and import button change together in markSlot. The handlers use the other windows without
 * a null check, so setWindows has to come first.
 */
#include "ui/main.h"

#include "ui/about.h"
#include "ui/prev1.h"
#include "ui/statistic.h"
#include "ui/widgets/shape.h"
#include "ui/windowsetup.h"

#include <QPushButton>

#include <array>
#include <initializer_list>
#include <optional>

namespace {

const QString ImportQuestion = QStringLiteral("This will overwrite the current settings. Continue?");

QString clearQuestion(int slot) {
    // Slots count from 1 and the array from 0, so slot 3 reads index 2, "third"; a slot outside 1
    // to 5 would read past the array.
    static const std::array<const char*, 5> ordinals = {"first", "second", "third", "fourth", "fifth"};
    return QStringLiteral("This will empty the %1 comparison box. Continue?")
        .arg(QLatin1String(ordinals[static_cast<std::size_t>(slot - 1)]));
}

// What a cleared slot shows: not the look of a slot never used, but Arial 8 pt, black on white.
ovalith::SlotSnapshot clearedSnapshot() {
    // The family stays empty, so Form2 finds one for Arial itself and keeps that in its copy.
    ovalith::SlotSnapshot cleared;
    cleared.background = ovalith::clWhite;
    cleared.fontColor = ovalith::clBlack;
    cleared.fontName = "Arial";
    cleared.size = 8;
    cleared.text = TForm2::NotUsedText;
    return cleared;
}

} // namespace

void TForm1::setWindows(TForm2* form2, TForm3* form3, TOKBottomDlg* okBottomDlg) {
    Form2 = form2;
    Form3 = form3;
    OKBottomDlg = okBottomDlg;
    for (QWidget* window : std::initializer_list<QWidget*>{form2, form3, okBottomDlg}) {
        if (window)
            watchTextBoxes(window);
    }
}

void TForm1::Button9Click() { Form3->showColors(m_sample.textColor, m_sample.backgroundColor); }

void TForm1::Button10Click() { ovalith::ui::showAndRaise(Form2); }

void TForm1::BCE1Click() { exportSlot(1); }
void TForm1::BCE2Click() { exportSlot(2); }
void TForm1::BCE3Click() { exportSlot(3); }
void TForm1::BCE4Click() { exportSlot(4); }
void TForm1::BCE5Click() { exportSlot(5); }

void TForm1::Shape1MouseDown() { clearSlot(1); }
void TForm1::Shape2MouseDown() { clearSlot(2); }
void TForm1::Shape3MouseDown() { clearSlot(3); }
void TForm1::Shape4MouseDown() { clearSlot(4); }
void TForm1::Shape5MouseDown() { clearSlot(5); }

void TForm1::BCI1Click() { importSlot(1); }
void TForm1::BCI2Click() { importSlot(2); }
void TForm1::BCI3Click() { importSlot(3); }
void TForm1::BCI4Click() { importSlot(4); }
void TForm1::BCI5Click() { importSlot(5); }

void TForm1::About1Click() { ovalith::ui::showAndRaise(OKBottomDlg); }

ovalith::ui::Shape* TForm1::slotShape(int slot) const {
    return std::array{Shape1, Shape2, Shape3, Shape4, Shape5}[static_cast<std::size_t>(slot - 1)];
}

QPushButton* TForm1::slotImportButton(int slot) const {
    return std::array{BCI1, BCI2, BCI3, BCI4, BCI5}[static_cast<std::size_t>(slot - 1)];
}

void TForm1::exportSlot(int slot) {
    // The snapshot is stored before the slot is marked used, which is what lets importSlot count
    // on finding one. The family drawn travels beside the font name, so that an import can bring
    // back both.
    Form2->showSnapshot(slot, {m_sample.backgroundColor, m_sample.textColor, m_sample.fontName,
                               shownFamily(m_sample.fontName).toStdString(), m_sample.size, m_sample.style,
                               m_sample.text});
    markSlot(slot, true);
    ovalith::ui::showAndRaise(Form2);
}

void TForm1::importSlot(int slot) {
    if (!m_services.confirm(this, ImportQuestion))
        return;
    // Only a used slot's import button is enabled, and a used slot holds a snapshot.
    const std::optional<ovalith::SlotSnapshot> snapshot = Form2->snapshot(slot);
    if (!snapshot)
        return;
    applyBackgroundColor(snapshot->background);
    applyTextColor(snapshot->fontColor);
    // Set before applyFontName, which redraws the sample and asks shownFamily for the family.
    if (!snapshot->family.empty())
        m_pickedFamily = QString::fromStdString(snapshot->family);
    applyFontName(snapshot->fontName);
    applySize(snapshot->size);
    applyText(snapshot->text);
    // The slot's style is not taken over: a bold slot comes back as regular text, and
    // uncheckStyleBoxes below makes the boxes agree.
    applyStyle(0);
    showSelectedFont(m_sample.fontName);
    showFontName(m_sample.fontName);
    showSize(m_sample.size);
    uncheckStyleBoxes();
    selectFontInList(m_sample.fontName);
}

// An unused slot is passed over without a question. After clearing, Form2 still holds a snapshot,
// the cleared one; the disabled import button is what keeps it from being imported.
void TForm1::clearSlot(int slot) {
    if (m_flags.slotUsed(slot) == 0)
        return;
    if (!m_services.confirm(this, clearQuestion(slot)))
        return;
    markSlot(slot, false);
    Form2->showSnapshot(slot, clearedSnapshot());
}

// A used slot's indicator is red and its import button enabled; an empty one's green and disabled.
void TForm1::markSlot(int slot, bool used) {
    m_flags.slotUsed(slot) = used ? 1 : 0;
    slotShape(slot)->setBrushColor(used ? ovalith::clRed : ovalith::clLime);
    slotImportButton(slot)->setEnabled(used);
}
