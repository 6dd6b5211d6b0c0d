#pragma once

#include <QTextBrowser>

#include <functional>

namespace ovalith::platform {

// The program's own help window: shows one HTML help file and follows only the links inside it.
// It reads nothing but that file: whatever pictures or style sheets the page names stay unread.
class HelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    // Shows a message in the program's error box, over the window given.
    using ErrorBox = std::function<void(QWidget* parent, const QString& message)>;

    // A help file too large or too deeply nested to show quickly is turned away with a message in
    // the error box.
    explicit HelpViewer(ErrorBox showError, QWidget* parent = nullptr);

    // A relative name is looked up in the current folder first, then in the installed data
    // folder beside the program; an absolute name is taken as it is. Empty when found nowhere.
    static QString resolve(const QString& helpFile);

    // Shows the file's contents; false, showing nothing, when it cannot be found or read (silently)
    // or is turned away (with a message).
    bool showContents(const QString& helpFile);

    // Runs a help macro; only JumpID("file","topic") is known: it jumps to the topic's anchor,
    // the empty topic being the start of the page.
    bool runMacro(const QString& macro);

    QString currentFile() const { return m_file; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);
    // Why the page cannot be shown, empty when it can.
    static QString refusal(const QString& path, qint64 size, const QByteArray& page);

    ErrorBox m_showError;
    QString m_file;
};

} // namespace ovalith::platform
