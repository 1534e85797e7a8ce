#pragma once

#include "gui/framework/DocTemplate.h"
#include "core/framework/Document.h"
#include "gui/framework/View.h"

#include <QStringList>

namespace varnholt::test {

// A document type that stands in for the connection: its open fails for paths that contain
// "fail", and every open is recorded.
class TestDocument final : public Document
{
    Q_OBJECT

public:
    static inline QStringList opened;

    TestDocument();
    bool onOpenDocument(const QString &path) override;
    QString openFailureReason() const override { return QStringLiteral("cannot open"); }
};

class TestView final : public View
{
    Q_OBJECT

public:
    explicit TestView(Document *document);
};

// The test document type with plain child frames.
DocTemplate testTemplate();
// An empty file in dir; its canonical path, or empty when it could not be made.
QString makeFile(const QString &dir, const QString &name);

} // namespace varnholt::test

#include "gui/framework/Dialogs.h"

#include <functional>

namespace varnholt::test {

// Dialogs answered by the test: each call takes the next prepared answer.
class ScriptedDialogs final : public Dialogs
{
public:
    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList warnings;
    int openCalls = 0;
    int execCalls = 0;
    int execResult = 0;
    std::function<int(QDialog &)> onExec; // inspects and answers the dialog, when set

    QString openFileName(QWidget *) override
    {
        ++openCalls;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &) override
    {
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    bool printSetup(QWidget *, QPrinter *) override { return false; }
    bool print(QWidget *, QPrinter *) override { return true; }
    void warning(QWidget *, const QString &text) override { warnings.append(text); }
    int exec(QDialog &dialog) override
    {
        ++execCalls;
        return onExec ? onExec(dialog) : execResult;
    }
};

} // namespace varnholt::test
