#pragma once

#include <QDialog>

class QKeyEvent;
class QPushButton;

namespace ovalith::ui {
class GuardedTextEdit;
}

// The modeless about box: product name, version and credits. It is only ever hidden, so whatever the
// user types into the memo stays until the program ends. Only OK hides it: Escape does nothing.
class TOKBottomDlg : public QDialog {
    Q_OBJECT

public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OKBtnClick();

    QPushButton* OKBtn;
    ovalith::ui::GuardedTextEdit* Memo1;
};
