#pragma once

#include "core/framework/CommandTarget.h"

#include <QList>
#include <QObject>
#include <QString>

namespace varnholt {

// A document of the document/view layer: opened from a path, shown by one or more views,
// deleted after its last view is gone.
class Document : public QObject, public CommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Document)

public:
    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    // Opens the document from an absolute path; false discards the document and its windows,
    // and openFailureReason() says why.
    virtual bool OnOpenDocument(const QString &path) = 0;
    QString openFailureReason() const { return m_openFailure; }

    QString pathName() const { return m_pathName; }
    // Sets the path and, with it, the title: the file's display name.
    void setPathName(const QString &path);
    QString title() const { return m_title; }
    // Another title than the file's name (a name the user gave it); titleChanged() tells.
    void setTitle(const QString &title);

    // Whether the document's work goes on (a process it runs, say); the windows of a document
    // whose work has ended say so, until it goes on again.
    bool isActive() const { return m_active; }
    // One sentence on the document's state for the status bar; empty when there is nothing
    // to tell.
    QString statusText() const { return m_statusText; }

    void addView(QObject *view);
    // The last view's removal deletes the document.
    void removeView(QObject *view);
    int viewCount() const { return static_cast<int>(m_views.size()); }
    QList<QObject *> views() const { return m_views; }

    // Closes every window of the document; the document goes with its last view.
    void closeDocument();

Q_SIGNALS:
    void titleChanged();
    void viewsChanged();
    void stateChanged();
    void closeRequested();

protected:
    void setOpenFailure(const QString &reason) { m_openFailure = reason; }
    void setEnded(const QString &statusText);
    // The work goes on, again if it had ended.
    void setStatusText(const QString &statusText);

private:
    QString m_pathName;
    QString m_title;
    QString m_openFailure;
    QString m_statusText;
    bool m_active = true;
    QList<QObject *> m_views;
};

} // namespace varnholt
