#pragma once

#include "UserDialogs.h"

#include <QQueue>
#include <QStringList>

namespace pw::test {

// Answers the program's questions from queues that a test fills beforehand,
// and records everything it was shown. An unexpected question answers
// No / Cancel and is recorded, so a test sees it in `asked`.
class ScriptedDialogs : public UserDialogs {
public:
    ScriptedDialogs() { m_previous = setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(m_previous); }

    QStringList messages;           // texts of message boxes shown
    QStringList asked;              // texts of confirmations and inputs asked
    QQueue<bool> confirmAnswers;
    QQueue<QString> inputAnswers;   // a null QString cancels
    QQueue<QString> folderAnswers;  // empty cancels
    QQueue<QString> fileAnswers;    // empty cancels

    void message(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text) override
    {
        asked.append(text);
        return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
    }
    bool input(const QString &, const QString &prompt, QString &value) override
    {
        asked.append(prompt);
        if (inputAnswers.isEmpty())
            return false;
        const QString answer = inputAnswers.dequeue();
        if (answer.isNull())
            return false;
        value = answer;
        return true;
    }
    QString chooseFolder(const QString &title, const QString &) override
    {
        asked.append(title);
        return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
    }
    QString openFile(const QString &title, const QString &, const QString &) override
    {
        asked.append(title);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
    QString saveFile(const QString &title, const QString &, const QString &) override
    {
        asked.append(title);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }

private:
    UserDialogs *m_previous = nullptr;
};

} // namespace pw::test
