#pragma once

#include "gui/framework/View.h"
#include "gui/view/PagePainter.h"
#include "gui/view/PagePrinter.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>

class QPrinter;
class QTimer;

namespace varnholt {

class CVarnholtDoc;
class Dialogs;
class PageFollower;

// The message pane of a connection window: the page of the client's messages that the
// document keeps, in green on white. Painting only lays out what the document already
// holds; it never reads from the client.
//
// The Windows view kept copies of the client's process and thread handles; here the
// document's ClientProcess is the one owner, so the view keeps only its document.
class CVarnholtView final : public View
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVarnholtView)

public:
    using PrinterSource = std::function<QPrinter *()>;

    // dialogs and printer serve Print and Print Preview; without them those are not answered.
    explicit CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs = nullptr, PrinterSource printer = {},
                           QWidget *parent = nullptr);
    // Stops the connection's client when this is the first of its views to go.
    ~CVarnholtView() override;

    // Prints the page without asking; empty, or why it failed.
    QString printDirect();
    // The page the pane shows, as printing draws it too.
    PageLayout::Page page() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The traffic under the page is counted only while it can be seen.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleRepaint();
    void reportPrinting(const QString &failure);

    CVarnholtDoc *m_pConnectionDoc;
    PageFollower *m_pages;
    std::optional<PagePrinter> m_printer;
    PagePainter m_painter;
    QTimer *m_repaintTimer;
    QElapsedTimer m_sinceLastPaint;
    qint64 m_lastPaintNs = 0;
};

} // namespace varnholt
