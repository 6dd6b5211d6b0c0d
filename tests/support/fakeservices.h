#pragma once

#include "platform/desktop/services.h"

#include <QColor>
#include <QFileInfo>
#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// Answers the windows' dialogs from queued answers and records what they asked and showed. An
// empty queue answers as Cancel does.
class FakeServices : public ovalith::platform::Services {
public:
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QStringList>> filesAnswers;
    // The file type chosen in the next save or open dialog, by its description.
    std::deque<QString> filterAnswers;
    // A PDF file the next print dialog prints to, or nothing for Cancel.
    std::deque<std::optional<QString>> printAnswers;
    bool helpAnswer = false;

    QStringList confirmTexts;
    QStringList errorTexts; // as the error box shows them
    QList<QColor> colorInitials;
    QList<ovalith::platform::FileDialogSpec> fileDialogs; // as they were opened
    QStringList helpFiles;
    int printDialogs = 0;
    QStringList helpMacros;

    bool confirm(QWidget*, const QString& text) override {
        confirmTexts.append(text);
        return take(confirmAnswers).value_or(false);
    }

    void showError(QWidget*, const QString& message) override {
        errorTexts.append(ovalith::platform::errorBoxText(message));
    }

    std::optional<QColor> pickColor(QWidget*, const QColor& initial) override {
        colorInitials.append(initial);
        return take(colorAnswers).value_or(std::nullopt);
    }

    std::optional<QString> chooseFile(QWidget*, ovalith::platform::FileDialogSpec& spec) override {
        fileDialogs.append(spec);
        const std::optional<QString> answer = take(fileAnswers).value_or(std::nullopt);
        if (answer)
            spec.fileName = *answer;
        if (const std::optional<QString> filter = take(filterAnswers))
            spec.selectedFilter = *filter;
        return answer;
    }

    // As the desktop's dialog does, the folder of the chosen files is offered the next time.
    std::optional<QStringList> chooseFiles(QWidget*, ovalith::platform::FileDialogSpec& spec) override {
        fileDialogs.append(spec);
        const std::optional<QStringList> answer = take(filesAnswers).value_or(std::nullopt);
        if (answer && !answer->isEmpty())
            spec.initialDirectory = QFileInfo(answer->first()).absolutePath();
        return answer;
    }

    bool setUpPrinter(QWidget*, QPrinter& printer) override {
        ++printDialogs;
        const std::optional<QString> answer = take(printAnswers).value_or(std::nullopt);
        if (!answer)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*answer);
        return true;
    }

    bool showHelp(const QString& file) override {
        helpFiles.append(file);
        return helpAnswer;
    }

    bool helpMacro(const QString& macro) override {
        helpMacros.append(macro);
        return helpAnswer;
    }

    // The error box for a window that is given it as a function, as the help viewer is.
    auto errorBox() {
        return [this](QWidget* parent, const QString& message) { showError(parent, message); };
    }

private:
    template <typename Answer> static std::optional<Answer> take(std::deque<Answer>& answers) {
        std::optional<Answer> answer;
        if (!answers.empty()) {
            answer.emplace(std::move(answers.front()));
            answers.pop_front();
        }
        return answer;
    }
};
