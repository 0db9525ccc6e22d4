/*
 * Implements UserPrompts for tests: each kind of question pops its answer from the front of its
 * own reply queue, and each call is logged in a matching list or counter. A test fills the queues
 * before driving the code and checks the logs afterwards. When a queue runs dry, the call adds a
 * line to unexpected and returns a refusal. BeginWait and EndWait track how deeply waits are
 * nested, and the deepest point reached.
 */
#pragma once

#include "storage/UserPrompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

// Answers the program's questions from a script and records what was asked.
// An unscripted question fails the test (it returns Cancel or false and is
// recorded in Unexpected).
class ScriptedPrompts : public UserPrompts
{
public:
    // The arguments of one ShowMessage call, as kept in messages.
    struct Shown
    {
        QString text;
        QString caption;
        int buttons = 0;
        Icon icon = NoIcon;
    };

    // Replies, consumed in order by the matching call.
    std::deque<Button> messageReplies;
    std::deque<std::pair<bool, QString>> passwordReplies;    // confirmed?, text
    std::deque<std::pair<bool, QString>> newPasswordReplies; // confirmed?, text
    std::deque<std::pair<bool, QString>> fileReplies;        // confirmed?, path
    std::deque<int> choiceReplies;                            // the index of the answer

    // What happened.
    QList<Shown> messages;
    QStringList passwordPrompts;
    struct Choice
    {
        QString text;
        QString caption;
        QStringList choices;
    };
    QList<Choice> choices;
    int newPasswordDialogs = 0;
    struct FileRequest
    {
        FileKind kind;
        bool forSaving;
        QString folder;
        QString name;
    };
    QList<FileRequest> fileRequests;
    QStringList unexpected;
    int waitDepth = 0;
    int maxWaitDepth = 0;

    Button ShowMessage(const QString& text, const QString& caption, int buttons, Icon icon) override
    {
        messages.append({text, caption, buttons, icon});
        // OK-only messages always answer Ok without needing a script. A queued Ok at the front is
        // consumed, so a script may list it, but any other queued reply stays for the next
        // question.
        if (buttons == OkOnly) {
            if (!messageReplies.empty() && messageReplies.front() == Ok)
                messageReplies.pop_front();
            return Ok;
        }
        // Only questions with a real choice of buttons need a scripted reply.
        if (messageReplies.empty()) {
            unexpected << QStringLiteral("message: ") + text;
            return Cancel;
        }
        const Button reply = messageReplies.front();
        messageReplies.pop_front();
        return reply;
    }

    int AskChoice(const QString& text, const QString& caption, const QStringList& offered, Icon) override
    {
        choices.append({text, caption, offered});
        if (choiceReplies.empty()) {
            unexpected << QStringLiteral("choice: ") + text;
            // With nothing queued, the answer is the last offered index, or -1 when nothing was
            // offered.
            return int(offered.size()) - 1;
        }
        const int reply = choiceReplies.front();
        choiceReplies.pop_front();
        return reply;
    }

    bool AskPassword(const QString& prompt, QString& password) override
    {
        passwordPrompts << prompt;
        if (passwordReplies.empty()) {
            unexpected << QStringLiteral("password: ") + prompt;
            return false;
        }
        auto [ok, text] = passwordReplies.front();
        passwordReplies.pop_front();
        // An unconfirmed reply leaves the caller's password untouched, as in the two methods
        // below.
        if (ok)
            password = text;
        return ok;
    }

    bool AskNewPassword(QString& password) override
    {
        ++newPasswordDialogs;
        if (newPasswordReplies.empty()) {
            unexpected << QStringLiteral("new password");
            return false;
        }
        auto [ok, text] = newPasswordReplies.front();
        newPasswordReplies.pop_front();
        if (ok)
            password = text;
        return ok;
    }

    bool PickFile(FileKind kind, bool forSaving, const QString& folder, const QString& name,
                  QString& chosenPath) override
    {
        fileRequests.append({kind, forSaving, folder, name});
        if (fileReplies.empty()) {
            unexpected << QStringLiteral("file picker");
            return false;
        }
        auto [ok, path] = fileReplies.front();
        fileReplies.pop_front();
        if (ok)
            chosenPath = path;
        return ok;
    }

    void BeginWait() override
    {
        ++waitDepth;
        // Keeps the peak, so Begin, Begin, End leaves waitDepth 1 and maxWaitDepth 2. Balanced
        // calls bring waitDepth back to 0.
        maxWaitDepth = std::max(maxWaitDepth, waitDepth);
    }
    // Nothing clamps this, so an extra EndWait makes waitDepth negative.
    void EndWait() override { --waitDepth; }
};
