#pragma once

#include "core/framework/RecentFileList.h"
#include "gui/framework/DocTemplate.h"

#include <QObject>
#include <QPointer>

class QMdiArea;

namespace varnholt {

class ChildFrame;
class Document;

// Opens documents by path into an MDI area: one document per path, with its frames and
// views made from the template; keeps the recent-file list.
class DocumentManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentManager)

public:
    DocumentManager(DocTemplate docTemplate, QMdiArea *area, QObject *parent = nullptr);
    ~DocumentManager() override;

    // Unwraps a quoted path (a leading double quote, cut at the last one), makes the path
    // absolute and resolves symbolic links.
    static QString normalizedPath(const QString &raw);

    // Opens the document at the path, or activates its window when it is already open.
    // Returns the document, or nullptr when its open failed (all its windows are gone) or
    // there is no area to show it in any more.
    Document *openDocumentFile(const QString &raw);
    Document *findDocument(const QString &normalizedPath) const;
    // Another frame and view on an open document; nullptr without an area.
    ChildFrame *createFrame(Document *document);
    QList<Document *> documents() const;
    void closeAllDocuments();

    RecentFileList &recentFiles() { return m_recentFiles; }

Q_SIGNALS:
    void openFailed(const QString &path, const QString &reason);
    // An open succeeded: the document was opened, or was open already and came forward.
    void documentOpened(const QString &path);

private:
    DocTemplate m_template;
    // The area goes with the main window, which may go first.
    QPointer<QMdiArea> m_area;
    QList<QPointer<Document>> m_documents;
    RecentFileList m_recentFiles{4};
};

} // namespace varnholt
