#pragma once

#include "platform/desktop/services.h"

#include <QColor>
#include <QList>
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
    bool helpAnswer = false;

    QStringList confirmTexts;
    QStringList errorTexts; // as the error box shows them
    QList<QColor> colorInitials;
    QList<ovalith::platform::FileDialogSpec> fileDialogs; // as they were opened
    QStringList helpFiles;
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
        return answer;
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
