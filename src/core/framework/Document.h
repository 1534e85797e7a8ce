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

    virtual bool onNewDocument();
    // Opens the document from an absolute path; false discards the document and its windows.
    virtual bool onOpenDocument(const QString &path);
    // Why the last open failed, in one sentence for the status bar (empty when unknown).
    virtual QString openFailureReason() const;

    QString pathName() const { return m_pathName; }
    // Sets the path and, with it, the title: the file's display name.
    void setPathName(const QString &path);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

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
    void closeRequested();

private:
    QString m_pathName;
    QString m_title;
    QList<QObject *> m_views;
};

} // namespace varnholt
