/*
 * Opens documents by path and looks for an open one under the same normalized path first, so
 * opening a file again activates its window instead of loading it twice. A new document gets its
 * frame and view from the template, is then loaded, and is listed with its path once loading has
 * succeeded. Outcomes are reported through documentOpened() and openFailed().
 */
#include "gui/framework/DocumentManager.h"

#include "core/framework/Document.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/View.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>

namespace varnholt {

DocumentManager::DocumentManager(DocTemplate docTemplate, QMdiArea *area, QObject *parent)
    : QObject(parent)
    , m_template(std::move(docTemplate))
    , m_area(area)
{
}

DocumentManager::~DocumentManager() = default;

QString DocumentManager::normalizedPath(const QString &raw)
{
    QString path = raw;
    // A quoted path is unwrapped. Only a leading quote marks one: unlike on Windows, a quote
    // is a legal character inside a file name here and must not cut it short.
    if (path.startsWith(QLatin1Char('"'))) {
        path.remove(0, 1);
        // With the leading quote gone, the last remaining one ends the path: "/tmp/a.log" x
        // becomes /tmp/a.log. Without one, the rest is taken whole.
        const qsizetype lastQuote = path.lastIndexOf(QLatin1Char('"'));
        if (lastQuote >= 0)
            path.truncate(lastQuote);
    }
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // Canonical paths resolve links, so two routes to one file compare equal in findDocument().
    // The result is empty for a file that does not exist; the absolute path then stands in.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

Document *DocumentManager::findDocument(const QString &normalizedPath) const
{
    for (const auto &doc : m_documents) {
        if (doc && doc->pathName() == normalizedPath)
            return doc;
    }
    return nullptr;
}

QList<Document *> DocumentManager::documents() const
{
    QList<Document *> result;
    for (const auto &doc : m_documents) {
        if (doc)
            result.append(doc);
    }
    return result;
}

Document *DocumentManager::openDocumentFile(const QString &raw)
{
    const QString path = normalizedPath(raw);
    if (path.isEmpty() || !m_area)
        return nullptr;
    if (Document *open = findDocument(path)) {
        if (!open->views().isEmpty()) {
            if (ChildFrame *frame = ChildFrame::of(open->views().constFirst()))
                m_area->setActiveSubWindow(frame);
        }
        Q_EMIT documentOpened(path);
        return open;
    }

    Document *doc = m_template.createDocument();
    ChildFrame *frame = createFrame(doc);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = doc->OnOpenDocument(path);
    QApplication::restoreOverrideCursor();

    if (!opened) {
        // Read before the frame is deleted, since doc goes with it.
        const QString reason = doc->openFailureReason();
        // Deleting the frame deletes its view, and the last view the document.
        delete frame;
        Q_EMIT openFailed(path, reason);
        return nullptr;
    }
    // Entries of documents deleted since are null; they are dropped here and skipped by the
    // lookups.
    m_documents.removeAll(nullptr);
    m_documents.append(doc);
    doc->setPathName(path);
    m_recentFiles.add(path);
    frame->show();
    m_area->setActiveSubWindow(frame);
    Q_EMIT documentOpened(path);
    return doc;
}

ChildFrame *DocumentManager::createFrame(Document *document)
{
    if (!m_area)
        return nullptr;
    ChildFrame *frame = m_template.createFrame();
    frame->setWindowIcon(m_template.frameIcon);
    frame->setView(m_template.createView(document));
    m_area->addSubWindow(frame);
    return frame;
}

void DocumentManager::closeAllDocuments()
{
    // documents() returns a separate list, so closing can change m_documents without upsetting
    // this loop.
    for (Document *doc : documents())
        doc->closeDocument();
}

} // namespace varnholt
